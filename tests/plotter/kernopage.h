#pragma once
// Page figures and small logs for the renderer tests: one x unit to the
// inch, depth units to the inch as given, on a page of the given pixels.

#include "plotter/render/kerno_object.h"

namespace testfix {

inline void setPage(plot::kerno_object& k, int ppi, int width, int height, double depthUnitsPerInch = 100.0)
{
    k.PixelsPerInch = ppi;
    k.XUnitsPerInch = 1.0;
    k.YUnitsPerInch = depthUnitsPerInch;
    k.UpdateScales();
    k.PageWidth = width;
    k.PageHeight = height;
}

// Writes a log whose first record is a line from (0, 0) to (x, depth), the
// records of more after it, with header heights zmin and zmax (inches).
template <class F>
void writeLineLog(plot::kerno_object& k, double x, double depth, double zmin, double zmax, F more)
{
    k.OpenWrite();
    k.WriteLine(0, 0, 0, x, depth, 0);
    more();
    k.extents().Zmin = zmin;
    k.extents().Zmax = zmax;
    k.Finish();
    k.Close();
}

}  // namespace testfix
