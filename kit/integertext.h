#pragma once
// The rules of the integer edit control, free of widgets. Numbers use ","
// as thousands separator whatever the user's locale.

#include <QString>
#include <cstdint>
#include <optional>

namespace kit {

// "1,234,567" and "-1,234": a separator after every third digit from the
// right that has a further digit to its left; the sign stays in front.
QString formatIntegerWithSeparators(std::int64_t value);

// The text without its separators as a whole number: an optional sign and
// at least one digit. Empty, malformed ("1-2", "-") or out-of-range texts
// give nothing.
std::optional<std::int32_t> parseIntegerText(const QString& text);

// Whether a typed character may enter the integer field: digits, "+", "-"
// and the separator, or a control character other than backspace and
// Enter. With the editor disabled only control characters other than
// backspace pass.
bool isValidIntegerChar(QChar ch, bool editorEnabled);

}  // namespace kit
