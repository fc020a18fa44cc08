#include "designer/design/logrange.h"

#include "designer/design/designroutines.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace designer {

namespace {
int roundEven(double v)
{
    // A range far beyond what a six-byte real holds cannot get here; the
    // clamp only keeps the conversion defined.
    return int(std::nearbyint(std::clamp(v, -1000.0, 1000.0)));
}
}  // namespace

double DecadesAbove(double minimum, int decades)
{
    // Repeated steps, not a power: the values the user sees follow the
    // arrows one decade at a time.
    double v = minimum;
    for (int i = 0; i < decades; ++i)
        v *= 10;
    for (int i = 0; i > decades; --i)
        v *= 0.1;
    return v;
}

LogRange ToLogRange(double minimum, double maximum)
{
    LogRange r;
    r.minimum = minimum > 0 ? minimum : 1;
    const double top = maximum > 0 ? maximum : 1;
    r.decades = roundEven(Log10(top) - Log10(r.minimum));
    if (r.decades == 0)
        r.decades = 1;
    r.maximum = DecadesAbove(r.minimum, r.decades);
    return r;
}

QString LogMaximumText(double maximum)
{
    const int d = maximum > 0 ? roundEven(Log10(maximum)) : 0;
    const int decimals = d >= 0 ? 1 : std::abs(d);
    return QString::asprintf("%0.*f", decimals, maximum);
}

}  // namespace designer
