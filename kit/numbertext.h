#pragma once
// Number texts with "," thousands separators, and their reading back.
// Always the C locale: "." decimal and "," thousands, whatever the user's
// locale says.

#include <QString>
#include <cstdint>

namespace kit {

// "1,234,567"; negative numbers get no separators ("-5000").
QString IntToStrSep(std::int64_t n);

// v with d decimals; "," separators in the integer part for v of at least
// 1e3, 1e6, 1e9, 1e12 and 1e15 (none for negative values). With d above 0
// trailing zeros of the fraction go; a trailing "." always goes.
QString FloatToStrSep(double v, int decimals);

// The plain float-to-text conversion: the shortest general text of v with
// at most 15 significant digits ("0.25", "1250", "1e-07"); fixed notation
// from 0.00001 up to 15 digits before the point.
QString FloatToStr(double v);
// The same for a value read from a six-byte real: the shortest text that a
// six-byte real reads back as the same value, so the digits below its
// precision (about twelve) are not shown: the 0.2 a file holds shows "0.2".
QString Real6ToStr(double v);

// Removes every "," and every blank.
void StripSeparators(QString& text);

// Both strip the separators first. A text that is not a number gives 0;
// ok (when given) says whether the conversion succeeded.
int TextToInt(const QString& text, bool* ok = nullptr);
// The result is rounded to Real6 precision; a value beyond the Real6 range
// throws base::OverflowError.
double TextToReal(const QString& text, bool* ok = nullptr);

}  // namespace kit
