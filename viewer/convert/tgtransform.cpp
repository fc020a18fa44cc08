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
    // A drawing that never wrote a z value keeps the placeholders (minimum
    // above maximum): there is no z minimum to start from.
    m_hasZRange = Zmin <= Zmax;
}

void TGTransForm::MapPoint(double& x, double& y)
{
    x = double(XOrigin + ((long double)x - m_xmin) / XScaleFactor);
    y = double(YOrigin + ((long double)y - m_ymin) / YScaleFactor);
}

void TGTransForm::MapZ(double& z)
{
    // Without a z range the placeholder would become every z value.
    if (!m_hasZRange)
        return;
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
