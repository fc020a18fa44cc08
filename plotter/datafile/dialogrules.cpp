/*
 * Holds the data editor's dialog rules as free functions: conversions between stored and shown
 * values, checks that return a message or nullopt, and a settings summary. Scale and margin
 * convert in opposite directions, because a scale is depth units per length while a margin is a
 * length. plotLengthProblem runs scaleProblem before dividing, so a length is computed only for a
 * positive finite scale. Comparisons are often written as negated tests so that NaN fails them.
 */
#include "plotter/datafile/dialogrules.h"

#include <cmath>

namespace plot {

double scaleForDisplay(double storedPerInch, bool inches)
{
    // Converting per inch to per centimetre divides by 2.54, so 254 units per inch shows as 100
    // per cm.
    return inches ? storedPerInch : storedPerInch / 2.54;
}

double scaleFromDisplay(double shown, bool inches)
{
    return inches ? shown : shown * 2.54;
}

double marginForDisplay(double storedInches, bool inches)
{
    // Converting inches to centimetres multiplies, so a 1-inch margin shows as 2.54.
    return inches ? storedInches : storedInches * 2.54;
}

double marginFromDisplay(double shown, bool inches)
{
    return inches ? shown : shown / 2.54;
}

std::optional<QString> scaleProblem(double scale)
{
    // The negated test refuses NaN along with zero and negative values; isfinite refuses infinity.
    if (!(scale > 0) || !std::isfinite(scale))
        return QStringLiteral("The Scale must be greater than 0.");
    if (scale > MaxScale)
        return QStringLiteral("The Scale must not be more than %1 depth units per inch.").arg(MaxScale, 0, 'f', 0);
    return std::nullopt;
}

double plotLengthInches(double top, double bottom, double scale)
{
    // The order of top and bottom does not matter: 100 to 0 at scale 20 gives 5 inches. A zero
    // scale would give infinity, which is why callers check the scale first.
    return std::fabs(top - bottom) / scale;
}

QString plotTooLongMessage(double lengthInches)
{
    // An infinite length would print as "inf", so it is named in words; a finite one gets three
    // significant digits, such as 1.5e+06.
    const QString length = std::isfinite(lengthInches) ? QString::number(lengthInches, 'g', 3)
                                                        : QStringLiteral("endless");
    return QStringLiteral("At this scale the log would be %1 inches long; a log can be at most %2 inches long. "
                          "Choose a larger scale or a shorter depth range.")
        .arg(length)
        .arg(MaxPlotInches, 0, 'f', 0);
}

std::optional<QString> plotLengthProblem(double top, double bottom, double scale)
{
    if (auto problem = scaleProblem(scale))
        return problem;
    const double length = plotLengthInches(top, bottom, scale);
    // The negated test counts a NaN length, from two infinite depths, as too long.
    if (!(length <= MaxPlotInches))
        return plotTooLongMessage(length);
    return std::nullopt;
}

std::optional<OptionsProblem> checkOptions(double scale, double density, const QString& terminator)
{
    // Checks run in field order and stop at the first problem; its field tells the dialog which
    // control the problem belongs to.
    if (auto problem = scaleProblem(scale))
        return OptionsProblem{OptionsField::Scale, *problem};
    if (!(density > 0))
        return OptionsProblem{OptionsField::Density, QStringLiteral("The Pattern Density Factor must be greater than 0.")};
    // Exactly one character is required, and both an empty text and a longer one get this message.
    if (terminator.size() != 1)
        return OptionsProblem{OptionsField::Terminator, QStringLiteral("The Description Terminator cannot be blank.")};
    // The data file reader takes these characters as part of numbers, depths
    // or keywords; a terminator made of one of them would make the file
    // unreadable.
    const QChar t = terminator.at(0);
    if (t == QLatin1Char(' ') || t == QLatin1Char('\t') || t.isDigit() || t == QLatin1Char('-')
        || t == QLatin1Char('.') || t == QLatin1Char(':'))
        return OptionsProblem{OptionsField::Terminator,
                              QStringLiteral("The Description Terminator cannot be a blank, a tab, a digit, \"-\", \".\" "
                                             "or \":\": the data file could not be read back.")};
    return std::nullopt;
}

std::optional<QString> checkDepths(double top, double bottom)
{
    // Equal values pass; only a top below the bottom is refused.
    if (top < bottom)
        return QStringLiteral("The bottom must be lower than the top of the boring log.");
    return std::nullopt;
}

std::optional<QString> checkEntityName(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("The entity name cannot be blank.");
    if (name.contains(QLatin1Char(':')))
        return QStringLiteral("The entity name cannot have a colon in it.");
    // The name stands in the block's heading, which the compiler cuts there.
    if (name.contains(QLatin1Char('{')))
        return QStringLiteral("The entity name cannot have a \"{\" in it: in a data file it starts a comment, "
                              "which hides the rest of the line.");
    return std::nullopt;
}

std::optional<QString> checkFill(double start, double end, double interval)
{
    // Filling runs downwards, so 10 to 0 passes and 0 to 10 does not.
    if (!(start > end))
        return QStringLiteral("The starting value must be greater than the ending value.");
    if (interval == 0)
        return QStringLiteral("The interval cannot be 0.");
    return std::nullopt;
}

HeaderRowsResult checkHeaderRows(const QStringList& rows)
{
    HeaderRowsResult r;
    // The column count is the 1-based index of the last non-empty row, so blank rows in between
    // still count: rows "A", "", "C" give 3.
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows[i].isEmpty())
            r.columns = i + 1;
    }
    // Only rows up to that count are checked, and the first name over 20 characters is reported.
    for (int i = 0; i < r.columns; ++i) {
        if (rows[i].size() > 20) {
            r.badRow = i + 1;
            r.message = QStringLiteral("The header name on line %1 is longer than 20 characters.").arg(i + 1);
            break;
        }
    }
    return r;
}

namespace {
int countLongTextChars(const QString& text)
{
    QString t = text;
    // A CR LF pair counts as one character, and a lone CR or LF also counts as one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return int(t.size());
}
}  // namespace

std::optional<QString> checkLongText(const QString& text)
{
    if (countLongTextChars(text) > LongTextLimit)
        return QStringLiteral("There are more than 2048 characters in this description.");
    return std::nullopt;
}

QString joinLongTextLines(const QString& text)
{
    QString t = text;
    // CR LF is replaced first so that the pair becomes one blank rather than two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return t;
}

}  // namespace plot

#include "plotter/datafile/logedsettings.h"

namespace plot {

QString depthDialogSummary(const TLogEdSettings& s)
{
    const QString unit = s.unitsInches ? QStringLiteral("inch") : QStringLiteral("cm");
    QStringList lines;
    // Scale and margin are shown in the chosen unit with two decimals; qPrintable turns the unit
    // into bytes because asprintf's %s takes bytes.
    lines << QStringLiteral("Settings Summary") << QStringLiteral("----------------")
          << QStringLiteral("  Format         - ") + s.formatFile
          << QString::asprintf("  Scale          - %0.2f units per %s", scaleForDisplay(s.scale, s.unitsInches),
                               qPrintable(unit))
          << QString::asprintf("  Header margin  - %0.2f %s's", marginForDisplay(s.headerMargin, s.unitsInches),
                               qPrintable(unit))
          << (s.headerOnEveryPage ? QStringLiteral("  Plot header on every page.")
                                  : QStringLiteral("  Header on first page only."));
    return lines.join(QLatin1Char('\n'));
}

}  // namespace plot
