#pragma once
// Value-to-position mapping and out-of-range wrapping of curve and
// histogram columns.

namespace designfile {
class TDesignEntity;
}

namespace plot {

// The scale of one curve or histogram column.
struct ValueScale {
    double X1 = 0, X2 = 0;
    double minimum = 0, maximum = 0;
    float lo = 0, hi = 0;
    bool linear = true;
    bool reversed = false;  // maximum < minimum: values grow to the left
    double k = 0;           // inches per value unit (or per decade)
    // False when the scale cannot place values: minimum equal to maximum,
    // or a logarithmic scale with a bound of zero or less.
    bool usable = false;
    // The logarithms of the bounds as every value's placing takes them.
    double logMinimum = 0, logMaximum = 0;

    static ValueScale of(double x1, double x2, double minimum, double maximum, bool linear);
    double ValueToX(double value) const;
};

struct Wrapped {
    double value = 0;
    int count = 0;
};

// Most wraps counted for one value; a value farther out stops there.
constexpr int MaxWraps = 1000;

// mode 1 truncates to lo..hi, 2 wraps by the range, 3 by tenfold steps;
// any other mode leaves the value alone.
Wrapped WrapValue(double value, int mode, bool linear, double lo, double hi);

// value limited to the range between a and b, whichever is larger.
double ClampValue(double value, double a, double b);

}  // namespace plot
