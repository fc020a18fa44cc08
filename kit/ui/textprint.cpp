/*
 * Prints a list of text lines to the system's default printer or, when no printer is found, to a
 * PDF file the user names. PrintTextLines asks the prompter's print dialog for the copy count and
 * then hands a device to PaintTextPages. PaintTextPages draws each line in a 10-point monospaced
 * font and starts a new page when the next line would run past the bottom. It also reports
 * progress to the status gauge after each line. Anything thrown while painting or saving is
 * reported, and the call returns false.
 */
#include "kit/ui/textprint.h"

#include "kit/status.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "platform/savefile.h"
#include "platform/savename.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace kit {

namespace {

std::function<bool()>& printerCheck()
{
    // A function-local static, so the check exists before first use whatever the start-up order;
    // it stays empty until SetPrinterCheck is called.
    static std::function<bool()> f;
    return f;
}

// Tabs are laid out as a text device lays them: to the next multiple of 8.
QString expandTabs(const QString& line)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    // The gap is measured from the expanded output, so earlier tabs count. For "ab\tc", out holds
    // 2 characters at the tab, 8 - 2 = 6 spaces follow, and 'c' lands in column 8.
    QString out;
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            out.append(QString(8 - out.size() % 8, QLatin1Char(' ')));
        else
            out.append(c);
    }
    return out;
}

}  // namespace

bool PrinterAvailable()
{
    // A check that has been set decides on its own; only an empty function falls back to asking Qt
    // for printer names.
    if (printerCheck())
        return printerCheck()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void SetPrinterCheck(std::function<bool()> available)
{
    printerCheck() = std::move(available);
}

void PaintTextPages(QPagedPaintDevice& device, const QStringList& lines, int copies,
                    const std::function<void(int, int)>& progress)
{
    QPainter painter(&device);
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(10);
    painter.setFont(font);
    const QFontMetrics metrics(font, &device);
    const int pageHeight = device.height();
    // At least 1, so y always moves down even if the font reports no line spacing.
    const int step = std::max(1, metrics.lineSpacing());
    const QString indent(10, QLatin1Char(' '));
    // A copy count below 1 prints one copy; for example, 50 lines and 2 copies give the gauge a
    // total of 100.
    const int total = int(lines.size()) * std::max(1, copies);
    int done = 0;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        // Every copy after the first begins on a fresh page.
        if (copy > 0)
            device.newPage();
        int y = metrics.ascent();
        for (const QString& line : lines) {
            // The page breaks only when the line would not fit and the page already holds a line,
            // so a line taller than the page is still drawn instead of producing endless blank
            // pages.
            if (y + metrics.descent() > pageHeight && y > metrics.ascent()) {
                device.newPage();
                y = metrics.ascent();
            }
            // y is the baseline; the ten-space indent comes before the tab expansion, so tab stops
            // are counted from the line's own text.
            painter.drawText(0, y, indent + expandTabs(line));
            y += step;
            ++done;
            if (progress)
                progress(done, total);
        }
    }
}

bool PrintTextLines(const QStringList& lines, const QString& docName)
{
    const bool printer = PrinterAvailable();
    platform::PrintRequest request;
    // Without a printer, the dialog names the PDF target instead of a printer.
    request.printerName = printer ? QPrinterInfo::defaultPrinter().printerName() : QStringLiteral("PDF file");
    const std::optional<platform::PrintChoice> choice = platform::prompter().printDialog(request);
    // A cancel or a copy count of zero returns before any file is asked for, so nothing is
    // written.
    if (!choice || choice->copies <= 0)
        return false;
    QString pdfName;
    if (!printer) {
        const std::optional<QString> name = platform::askSaveName(
            QStringLiteral("Print to PDF File"), QStringLiteral("PDF (*.pdf)|*.pdf|All Files (*.*)|*.*"),
            QStringLiteral("pdf"));
        if (!name)
            return false;
        pdfName = *name;
    }
    WriteStatusLine(QStringLiteral("Initializing printer ..."));
    // An empty line list gives a total of 0, and the gauge is then shown full.
    const auto progress = [](int done, int total) { ShowProgress(total > 0 ? double(done) / total : 1.0); };
    bool ok = true;
    try {
        if (printer) {
            QPrinter p(QPrinterInfo::defaultPrinter());
            p.setDocName(docName);
            PaintTextPages(p, lines, choice->copies, progress);
        } else {
            // The whole PDF is made in memory and put in place in one step,
            // so a failed print leaves an older file of that name whole.
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            {
                QPdfWriter writer(&buffer);
                writer.setTitle(docName);
                writer.setResolution(300);
                writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                                 QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
                PaintTextPages(writer, lines, choice->copies, progress);
            }
            platform::saveFile(pdfName, buffer.data(), QStringLiteral("the PDF file"));
        }
    } catch (...) {
        ok = false;
        HideStatus();
        platform::reportCurrentException();
    }
    HideStatus();
    return ok;
}

}  // namespace kit
