/*
 * Keeps the viewer's options as one shared instance in memory and one fixed-size block in a file
 * in the work folder, converted in both directions by walking the same field list from the header.
 * LoadGeneralOptions fills the shared instance from the file, or fills in the defaults and saves
 * them when the file cannot be used. ReadGeneralOptions gives a copy with the same fallback but
 * changes neither the file nor the instance. SaveGeneralOptions writes the shared instance back
 * whole.
 */
#include "viewer/options/tgeneraloptions.h"

#include "base/byteio.h"
#include "base/error.h"
#include "base/fields.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "platform/codepage.h"
#include "platform/filelookup.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <optional>

namespace viewer {

QByteArray toBytes(const TGeneralOptions& options)
{
    base::ByteWriter w;
    // writeFields walks the same field list that readFields uses, so the bytes come out in the
    // order and widths that generalOptionsFromBytes expects.
    base::writeFields(w, options);
    return w.data();
}

TGeneralOptions generalOptionsFromBytes(const QByteArray& bytes)
{
    // The length is checked before any field is read, so a block of the wrong size is refused with
    // both sizes named.
    if (bytes.size() != TGeneralOptions::Size)
        throw base::FormatError(QString(), 0,
                               QStringLiteral("The viewer options hold %1 bytes, not %2.")
                                   .arg(bytes.size())
                                   .arg(TGeneralOptions::Size));
    base::ByteReader r(bytes, QStringLiteral("viewer options"));
    return base::readFields<TGeneralOptions>(r);
}

TGeneralOptions& GeneralOptions()
{
    // Zero at program start; empty reserved fields are written as zeros.
    static TGeneralOptions options;
    return options;
}

QString GeneralOptionsFileName()
{
    return platform::resolveFileCase(kit::WorkDir() + QStringLiteral("Vistrl.CN1"));
}

namespace {

std::optional<TGeneralOptions> readGeneralOptionsFile()
{
    // One byte more than a block shows a longer file without reading it all.
    // Only a regular file is read: a named pipe of the name would hold the
    // start, and anything else counts as damaged too.
    const std::optional<QByteArray> bytes =
        platform::readRegularFile(GeneralOptionsFileName(), TGeneralOptions::Size + 1);
    // Only a file of exactly Size bytes is parsed; a read that returns Size + 1 bytes means the
    // file is longer. A nullopt here makes both callers fall back to the defaults.
    if (!bytes || bytes->size() != TGeneralOptions::Size)
        return std::nullopt;
    try {
        return generalOptionsFromBytes(*bytes);
    } catch (const base::FormatError&) {
        // A text longer than its field: the block is damaged.
        return std::nullopt;
    }
}

}  // namespace

void LoadGeneralOptions()
{
    // The shared instance is changed in place, so every window holding this reference sees the
    // loaded values.
    TGeneralOptions& o = GeneralOptions();
    const std::optional<TGeneralOptions> read = readGeneralOptionsFile();
    if (read)
        o = *read;
    // loaded is set before the defaults are saved, so the saved block carries 1 in that byte.
    o.loaded = 1;
    // The defaults are in the block before they are saved: a folder that
    // takes no file leaves the run on them, held in memory.
    if (!read)
        kit::SaveSettingsOrSay(SetDefaultGeneralOptions);
}

TGeneralOptions ReadGeneralOptions()
{
    std::optional<TGeneralOptions> read = readGeneralOptionsFile();
    if (!read) {
        // The copy starts from the shared instance, so the reserved bytes, which
        // FillDefaultGeneralOptions never sets, keep their in-memory values; only the copy is
        // marked loaded.
        read = GeneralOptions();
        FillDefaultGeneralOptions(*read);
    }
    read->loaded = 1;
    return *read;
}

void SetDefaultGeneralOptions()
{
    // loaded and the reserved fields are not touched here and keep what they held.
    FillDefaultGeneralOptions(GeneralOptions());
    SaveGeneralOptions();
}

void FillDefaultGeneralOptions(TGeneralOptions& o)
{
    o.printBlackWhite = 0;
    o.printUnitsItem = 0;
    o.dlgPlotUndefined = 1;
    o.dlgLineColor = 0xFF0000;
    o.dlgPenStyle = 0;
    o.dlgLineWidth = 1;
    // The path is converted to the file's Windows-1252 bytes and cut to 255 bytes, the length of
    // its short-string field, so a deep program folder gives a truncated path rather than an
    // overlong field.
    o.dlgAttributeTable = platform::toWindows1252(kit::ProgramDir() + QStringLiteral("Dlg_atrb.atd")).left(255);
    o.legendWidthMode = 1;
    o.legendWidthPercent = 25;
    o.legendNorthArrow = 1;
    o.legendNorthAngle = 0;
    o.legendArrowSize = 15.0;
    o.legendLogo = 0;
    o.legendLogoFile.clear();
    o.legendLogoSize = 15.0;
    o.legendMainTitle = 0;
    o.legendMainTitleText.clear();
    o.legendMainTitleHeight = 4.0;
    o.legendSecondTitle = 0;
    o.legendSecondTitleText.clear();
    o.legendSecondTitleHeight = 4.0;
    o.legendNotes = 0;
    for (QByteArray& line : o.legendNoteLines)
        line.clear();
    o.legendNotesHeight = 1.5;
    o.legendHScaleBar = 0;
    o.legendHTickStyle = 1;
    o.legendHLabelHeight = 2.0;
    o.legendHMinimum = 0.0;
    o.legendHMaximum = 100.0;
    o.legendHMajor = 10.0;
    o.legendHMinor = 2.0;
    o.legendVScaleBar = 0;
    o.legendVPosition = 1;
    o.legendVLabelHeight = 2.0;
    o.legendVTop = 0.0;
    o.legendVBottom = 100.0;
    o.legendVMajor = 10.0;
    o.legendVMinor = 2.0;
    // Nine bytes, within the 63 that legendFontName's field holds.
    o.legendFontName = QByteArrayLiteral("Courier New");
    o.lastAglFile.clear();
    o.rescaleXActive = 1;
    o.rescaleYActive = 1;
    o.rescaleXOrigin = 0.0;
    o.rescaleYOrigin = 0.0;
    o.rescaleXScale = 10.0;
    o.rescaleYScale = 10.0;
    o.utmCentralMeridian = 14;
    o.utmNorthern = 1;
}

void SaveGeneralOptions()
{
    const QString name = GeneralOptionsFileName();
    const QByteArray bytes = toBytes(GeneralOptions());
    platform::OutputFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        throw base::IoError(base::IoError::AccessDenied, name,
                           QStringLiteral("Cannot create %1: %2").arg(name, file.errorString()));
    // The condition short-circuits, so a short write throws without commit being called and the
    // partial block is never committed.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw base::IoError(base::IoError::WriteFailed, name,
                           QStringLiteral("Cannot write %1: %2").arg(name, file.errorString()));
}

}  // namespace viewer
