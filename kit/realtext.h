#pragma once
// The rules of the real-number edit control, free of widgets so that every
// dialog's validation and the tests share them. Numbers use "." as decimal
// and "," as thousands separator whatever the user's locale.

#include <QString>

namespace kit {

// True when the text (without thousands separators) converts to a number.
bool isRealText(const QString& text);

// Removes every thousands separator.
QString stripThousands(const QString& text);

// The display form: digits before the decimal point grouped in threes,
// always a decimal part, "0" before a leading point; anything that is not a
// number shows "0.0". Exponent notation is written out in fixed notation so
// that every shown value reads back as a number.
QString formatRealForDisplay(const QString& text);

// Whether a typed character may enter the field whose text is currentText.
bool isValidRealChar(QChar ch, const QString& currentText);

}  // namespace kit
