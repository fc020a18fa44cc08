#include "viewer/convert/tgtransform.h"

namespace viewer {

void TGTransForm::LoadSourceExtents()
{
    OpenRead();
    if (IsOpen())
        Close();
    m_xmin = Xmin;
    m_ymin = Ymin;
    m_zmin = Zmin;
}

void TGTransForm::MapPoint(double& x, double& y)
{
    x = double(XOrigin + ((long double)x - m_xmin) / XScaleFactor);
    y = double(YOrigin + ((long double)y - m_ymin) / YScaleFactor);
}

void TGTransForm::MapZ(double& z)
{
    z = double(ZOrigin + ((long double)z - m_zmin) / ZScaleFactor);
}

void TGTransForm::MapYSize(double& v)
{
    v = double((long double)v / YScaleFactor);
}

void TGTransForm::MapXSize(double& v)
{
    v = double((long double)v / XScaleFactor);
}

void TGTransForm::SetTarget(double newXMin, double newYMin, double newXMax, double newYMax)
{
    LoadSourceExtents();
    XOrigin = newXMin;
    YOrigin = newYMin;
    XScaleFactor = double(((long double)Xmax - Xmin) / ((long double)newXMax - newXMin));
    YScaleFactor = double(((long double)Ymax - Ymin) / ((long double)newYMax - newYMin));
    ZOrigin = 0.0;
    ZScaleFactor = 1.0;
}

}  // namespace viewer
