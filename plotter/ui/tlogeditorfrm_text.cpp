// The data editor's pages as the text of a data file: printed, and edited
// in the text view and read back.

#include "plotter/ui/tlogeditorfrm.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/fonts.h"
#include "platform/prompter.h"
#include "platform/savename.h"
#include "plotter/datafile/datafile.h"
#include "plotter/datafile/filetext.h"
#include "plotter/datafile/logedsettings.h"
#include "plotter/datafile/printwrap.h"
#include "plotter/ui/ttextviewfrm.h"
#include "platform/savefile.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace plot {

namespace {

class BusyCursor {
public:
    BusyCursor() { platform::prompter().setBusy(true); }
    ~BusyCursor() { platform::prompter().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A line of the data file laid out as a text device lays it out: each tab
// moves on to the next stop, and the stops stand every eight average
// character widths of the font (the blank's width in the fixed-pitch
// font of the settings).
class TabbedLine {
public:
    TabbedLine(const QFontMetricsF& metrics) : m_metrics(metrics), m_stop(8 * metrics.averageCharWidth())
    {
        if (m_stop <= 0)
            m_stop = 8 * metrics.horizontalAdvance(QLatin1Char(' '));
    }
    // Calls draw(x, piece) for each run of text between tabs; returns the
    // width of the whole line.
    template <typename Draw>
    double layOut(const QString& line, Draw&& draw) const
    {
        double x = 0;
        qsizetype start = 0;
        for (;;) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'), start);
            const QString piece = line.mid(start, tab < 0 ? -1 : tab - start);
            if (!piece.isEmpty()) {
                draw(x, piece);
                x += m_metrics.horizontalAdvance(piece);
            }
            if (tab < 0)
                return x;
            x = m_stop > 0 ? (std::floor(x / m_stop + 1e-9) + 1) * m_stop : x;
            start = tab + 1;
        }
    }
    double width(const QString& line) const
    {
        return layOut(line, [](double, const QString&) {});
    }

private:
    const QFontMetricsF& m_metrics;
    double m_stop;
};

// Prints lines top to bottom on the device's pages in font, a line too
// wide for the page cut as printWrappedLines cuts it.
void printTextLines(QPagedPaintDevice& device, const QFont& font, const QStringList& lines, int copies)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw base::IoError(base::IoError::WriteFailed, QString(), QStringLiteral("The printer could not be opened."));
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &device);
    const TabbedLine tabbed(metrics);
    // The painter's origin is the printable area's corner.
    const double width = device.width();
    const double height = device.height();
    const double lineHeight = metrics.lineSpacing();
    const QStringList printed = plot::printWrappedLines(lines, [&](const QString& line) {
        return tabbed.width(line) <= width;
    });
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        double y = 0;
        if (!first)
            device.newPage();
        first = false;
        for (const QString& line : printed) {
            if (y + lineHeight > height && y > 0) {
                device.newPage();
                y = 0;
            }
            tabbed.layOut(line, [&](double x, const QString& piece) {
                painter.drawText(QPointF(x, y + metrics.ascent()), piece);
            });
            y += lineHeight;
        }
    }
    if (!painter.end())
        throw base::IoError(base::IoError::WriteFailed, QString(), QStringLiteral("The printing could not be finished."));
}

}  // namespace

void TLogEditorFrm::Print1Click()
{
    if (!finishCellEditing())
        return;
    try {
        const bool toPrinter = m_dialogs.printerAvailable && m_dialogs.printerAvailable();
        platform::PrintRequest request;
        request.printerName = toPrinter ? QPrinterInfo::defaultPrinterName() : QStringLiteral("PDF file");
        const std::optional<platform::PrintChoice> choice = platform::prompter().printDialog(request);
        if (!choice || choice->copies <= 0)
            return;
        std::optional<QString> pdfName;
        if (!toPrinter) {
            pdfName = platform::askSaveName(QStringLiteral("Print to PDF File"),
                                            QStringLiteral("PDF (*.pdf)|*.pdf|All Files (*.*)|*.*"),
                                            QStringLiteral("pdf"));
            if (!pdfName)
                return;
        }
        BusyCursor busy;
        // The pages as the data file would hold them, without the date line.
        QString text = plot::dataFileText(m_doc, false);
        if (text.endsWith(QLatin1String("\r\n")))
            text.chop(2);
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // The grid font for printing, kept in the settings, not the font
        // the grids happen to be drawn in on the screen.
        QFont font(platform::substituteFontFamily(plot::LogEdSettings.printFontName));
        font.setPointSizeF(std::clamp(plot::LogEdSettings.printFontSize, 1, platform::MaxFontPoints));
        // The paper of Print Setup.
        QPageLayout layout = m_dialogs.printPageLayout ? m_dialogs.printPageLayout() : QPageLayout();
        if (!layout.isValid())
            layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                 QPageLayout::Point);
        if (toPrinter) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setDocName(QStringLiteral("Kernavo"));
            printer.setPageLayout(layout);
            printTextLines(printer, font, lines, choice->copies);
            return;
        }
        // The PDF takes the file's name only once it is complete.
        platform::OutputFile file(*pdfName);
        file.openOrThrow(QStringLiteral("the PDF file"));
        {
            QPdfWriter writer(&file);
            writer.setTitle(QStringLiteral("Kernavo - ") + m_fileName);
            writer.setResolution(300);
            writer.setPageLayout(layout);
            printTextLines(writer, font, lines, choice->copies);
        }
        file.commitOrThrow(QStringLiteral("the PDF file"));
    } catch (...) {
        platform::reportCurrentException();
    }
}

namespace {

// Replaces the file's bytes and reads them back: the text as a data file in
// the code page holds it.
QString roundTrip(QTemporaryFile& file, const QString& text)
{
    const QByteArray bytes = plot::toFileText(text);
    if (!file.resize(0) || !file.seek(0) || file.write(bytes) != bytes.size() || !file.flush())
        throw base::IoError(base::IoError::WriteFailed, file.fileName(),
                           QStringLiteral("Cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
    if (!file.seek(0))
        throw base::IoError(base::IoError::ReadPastEnd, file.fileName(),
                           QStringLiteral("Cannot read \"%1\": %2").arg(file.fileName(), file.errorString()));
    const QByteArray back = file.readAll();
    return plot::fromFileText(back);
}

}  // namespace

void TLogEditorFrm::TextView1Click()
{
    if (!finishCellEditing())
        return;
    // The text travels through a file of the run's work folder, unique to
    // this view and removed with it however the view ends, or with the
    // folder when the program is stopped meanwhile.
    QTemporaryFile textFile(kit::TempDir() + QStringLiteral("D_IN_XXXXXX.dat"));
    QString text;
    try {
        if (!textFile.open())
            throw base::IoError(base::IoError::AccessDenied, textFile.fileTemplate(),
                               QStringLiteral("Cannot create a temporary file: %1").arg(textFile.errorString()));
        text = roundTrip(textFile, plot::dataFileText(m_doc, false));
    } catch (...) {
        platform::reportCurrentException();
        return;
    }
    TTextViewFrm view(m_fileName, this);
    view.loadText(text);
    for (;;) {
        if (!m_dialogs.textView || !m_dialogs.textView(view))
            return;  // cancelled: the pages and their modified flag stay
        // The pages change only once the whole text has been read, so
        // every way back leaves them as they were.
        plot::DataDocument fresh;
        fresh.setTerminator(plot::LogEdSettings.terminator);
        QString back;
        try {
            back = roundTrip(textFile, view.text());
        } catch (...) {
            platform::reportCurrentException();
            view.setModified(true);
            continue;
        }
        plot::readDataText(fresh, back);
        if (fresh.unreadInformation()) {
            const platform::Answer a = platform::prompter().ask(
                QStringLiteral("%1 of the text could not be read.\r").arg(plot::unreadLinesText(fresh.unreadLines()))
                    + QStringLiteral("Cancel changes, return to the text view, or continue?"),
                platform::Buttons::CancelRetryIgnore);
            if (a == platform::Answer::Cancel)
                return;
            if (a == platform::Answer::Retry) {
                view.loadText(back);
                view.setModified(true);
                view.moveToLine(fresh.firstUnreadLine());
                continue;
            }
        }
        const int active = TabPC->currentIndex();
        m_doc = std::move(fresh);
        if (active >= 0 && active < m_doc.pageCount())
            m_doc.setActivePage(active);
        m_doc.setModified(true);
        RebuildPages();
        return;
    }
}

}  // namespace plot
