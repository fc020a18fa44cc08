/*
 * Builds the printable pattern and symbol index pages as TSY drawings through a g_object writer,
 * and shows them. Each writer opens the page with startIndex, which creates a ".part" file and
 * draws the frame and title. It then lays its cells out in rows that wrap past x = 8.0. It ends
 * with finishIndex, which writes the header, reads the partial file back, deletes it and saves the
 * bytes under the real name. showIndex runs a writer into a temporary file and hands it to a
 * viewer window, removing the file when either step fails.
 */
#include "graphics/libraryindex.h"

#include "graphics/g_object.h"
#include "graphics/viewerwindowhook.h"
#include "kit/appsettings.h"
#include "kit/numbertext.h"
#include "kit/programdirs.h"
#include "platform/prompter.h"
#include "platform/savefile.h"
#include "base/error.h"

#include <QFile>
#include <exception>

namespace gfx {

namespace {

// The index is written beside its target and takes its place only once
// complete, as every file the programs write.
QString partialName(const QString& fileName)
{
    return fileName + QStringLiteral(".part");
}

void startIndex(g_object& g, const QString& fileName, const QString& title)
{
    // FileName keeps the partial name, which finishIndex reads back after Close.
    g.FileName = partialName(fileName);
    g.OpenWrite();
    g.WriteFont(kit::AppSettings().graphicFontName(), 8, 0);
    g.WritePenColor(0x8080);
    g.WriteRectangle(0, 0, 8.5, 11.0);
    g.WritePenColor(0x800000);
    g.WriteAlignedText(90, 111, 3.3, 10.9, 0, 0.3, 0, false, title);
}

void finishIndex(g_object& g, const QString& fileName)
{
    // The header takes the extents widened by every write, so it must come after the last record
    // and before Close.
    g.WriteHeader();
    g.Close();
    QFile partial(g.FileName);
    if (!partial.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::ReadPastEnd, g.FileName, partial.errorString());
    const QByteArray bytes = partial.readAll();
    partial.close();
    partial.remove();
    platform::saveFile(fileName, bytes);
}

double textWidth(g_object& g, const QString& text)
{
    double w = 0, h = 0;
    // Widths are measured at the 0.1 label height so that each number can be centred or
    // right-aligned against its cell.
    g.TextExtent(text, 0.1, w, h);
    return w;
}

bool showIndex(const QString& prefix, void (*write)(const QString&))
{
    const QString name = kit::MakeTempFileName(prefix);
    try {
        write(name);
    } catch (const std::exception& e) {
        QFile::remove(name);
        platform::prompter().error(QString::fromUtf8(e.what()));
        return false;
    }
    if (OpenInViewerWindow(name, true, 0.5, 0.95, true))
        return true;
    QFile::remove(name);
    platform::prompter().error(QStringLiteral("The index cannot be shown: no viewer window is available."));
    return false;
}

}  // namespace

void WritePatternIndex(const QString& fileName)
{
    g_object g;
    startIndex(g, fileName, QStringLiteral("Index To Patterns"));
    double x = 0.1, y = 10.5;
    // A cell is 0.51 wide with a 0.05 gap, so x = 0.1 + 0.56k. The 15th cell starts at 7.94, and
    // the next x of 8.5 wraps to a row 0.6 lower.
    for (int i = 1; i <= 250; ++i) {
        g.WritePenColor(0);
        g.WritePatternRect(i, x, y - 0.4, x + 0.51, y, 2.0, 2.0);
        g.WritePenColor(0xFF0000);
        g.WriteRectangle(x, y - 0.4, x + 0.51, y);
        const QString number = kit::IntToStrSep(i);
        const double w = textWidth(g, number);
        g.WritePenColor(255);
        // The number is centred on the cell's midpoint, x + 0.255, and sits 0.1 above the cell.
        g.WriteAlignedText(90, 111, x + 0.255 - w * 0.5, y + 0.1, 0, 0.1, 0, false, number);
        x += 0.51 + 0.05;
        if (x > 8.0) {
            x = 0.1;
            y -= 0.4 + 0.2;
        }
    }
    finishIndex(g, fileName);
}

void WriteSymbolIndex(const QString& fileName)
{
    g_object g;
    startIndex(g, fileName, QStringLiteral("Index To Symbols"));
    double x = 0.35, y = 10.5;
    // With x = 0.35 + 0.5k, the 16th symbol at 7.85 ends its row, and the next x of 8.35 wraps to
    // a row 0.5 lower.
    for (int i = 1; i <= 325; ++i) {
        const QString number = kit::IntToStrSep(i);
        const double w = textWidth(g, number);
        g.WritePenColor(255);
        // Starting at x - w makes the number end at the symbol's centre x.
        g.WriteAlignedText(90, 111, x - w, y + 0.1, 0, 0.1, 0, false, number);
        g.WritePenColor(0);
        g.WriteSymbol(i, x, y - 0.125, 0, 0.25, 0.25, 90);
        x += 0.5;
        if (x > 8.0) {
            x = 0.35;
            y -= 0.5;
        }
    }
    finishIndex(g, fileName);
}

bool ShowPatternIndex()
{
    return showIndex(QStringLiteral("PATIDX"), &WritePatternIndex);
}

bool ShowSymbolIndex()
{
    return showIndex(QStringLiteral("SYMIDX"), &WriteSymbolIndex);
}

}  // namespace gfx
