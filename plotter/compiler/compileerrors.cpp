/*
 * Turns the compiler's numeric error codes into the message shown for them, and lets a compile
 * result show its own detail text in place of that message. Codes 10 to 34 each map to one fixed
 * text, and code 11 fills in the key-file limit. Any other code, 0 included, maps to an empty
 * string.
 */
#include "plotter/compiler/compileerrors.h"

#include "plotter/datafile/keyfile.h"

namespace plot {

// The switch covers each code in the enum from 10 to 34 and no others, so a new code needs both an
// enum entry and a case here.
QString compileErrorText(int code)
{
    switch (code) {
    case 10: return QStringLiteral("Could not find default key file \r Kernavo.Key");
    // The message names the limit the compiler applies.
    case 11: return QStringLiteral("Key file has more than %1 entries.").arg(MaxKeyRecords);
    case 12: return QStringLiteral("Could not find default design format file.");
    case 13: return QStringLiteral("Could not find SETUP: command within data file.");
    case 14: return QStringLiteral("The entity name for this block is missing or does not match one in the format file.");
    case 15: return QStringLiteral("Improper number entry or format.");
    case 16: return QStringLiteral("Bad command block type name.");
    case 17: return QStringLiteral("Missing description endmark \r or more than 20 lines of text.");
    case 18: return QStringLiteral("Keyword length exceeds 60 characters.");
    case 19: return QStringLiteral("Missing end of block (END-DATA:).");
    case 20: return QStringLiteral("Logarithmic data must be greater than 0.");
    case 21: return QStringLiteral("Missing description terminatoion character \r     or more than 20 lines of text.");
    case 22: return QStringLiteral("This Edit-Text has no data.");
    case 23: return QStringLiteral("The Percent data block is missing lithology keywords.");
    case 24: return QStringLiteral("Invalid or missing Percentage column data.");
    case 25: return QStringLiteral("Invalid or missing Symbol data.");
    case 26: return QStringLiteral("Invalid or missing Curve data.");
    case 27: return QStringLiteral("Invalid Lithology data.");
    case 28: return QStringLiteral("Invalid Histogram data.");
    case 29: return QStringLiteral("Invalid Fill Bar data.");
    case 30: return QStringLiteral("Invalid Text column depth data.");
    case 31: return QStringLiteral("Invalid or missing Curve names.");
    case 32: return QStringLiteral("Invalid number in the depth column.");
    case 33: return QStringLiteral("Invalid Histogram name.");
    case 34: return QStringLiteral("Invalid number in the well construction column.");
    // A successful result (code 0) falls here, so text() of a result without detail is empty.
    default: return QString();
    }
}

QString CompileResult::text() const
{
    // A non-empty detail always wins, whatever the code. This is how a format file that cannot be
    // read whole reports its own reason under code 12.
    return detail.isEmpty() ? compileErrorText(errorCode) : detail;
}

}  // namespace plot
