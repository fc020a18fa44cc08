// The data editor's pages as the text of a data file: printed, and edited
// in the text view and read back.

#include "plotter/ui/tlogeditorfrm.h"

#include "base/error.h"
#include "platform/exceptionreport.h"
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

namespace {

class BusyCursor {
public:
    BusyCursor() { platform::prompter().setBusy(true); }
    ~BusyCursor() { platform::prompter().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Prints lines top to bottom on the device's pages in font, a line too
// wide for the page cut as printWrappedLines cuts it.
void printTextLines(QPagedPaintDevice& device, const QFont& font, const QStringList& lines, int copies)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw kit::IoError(kit::IoError::WriteFailed, QString(), QStringLiteral("The printer could not be opened."));
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), &device);
    // The painter's origin is the printable area's corner.
    const double width = device.width();
    const double height = device.height();
    const double lineHeight = metrics.lineSpacing();
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs | Qt::TextSingleLine;
    const QStringList printed = plot::printWrappedLines(lines, [&](const QString& line) {
        return metrics.size(Qt::TextExpandTabs | Qt::TextSingleLine, line).width() <= width;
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
            painter.drawText(QRectF(0, y, width, lineHeight), flags, line);
            y += lineHeight;
        }
    }
    if (!painter.end())
        throw kit::IoError(kit::IoError::WriteFailed, QString(), QStringLiteral("The printing could not be finished."));
}

}  // namespace

void TLogEditorFrm::Print1Click()
{
    finishCellEditing();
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
        const QTableView* grid = gridView(0);
        const QFont font = grid ? grid->font() : this->font();
        const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                 QPageLayout::Point);
        if (toPrinter) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setDocName(QStringLiteral("Kernavo"));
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
        throw kit::IoError(kit::IoError::WriteFailed, file.fileName(),
                           QStringLiteral("Cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
    if (!file.seek(0))
        throw kit::IoError(kit::IoError::ReadPastEnd, file.fileName(),
                           QStringLiteral("Cannot read \"%1\": %2").arg(file.fileName(), file.errorString()));
    const QByteArray back = file.readAll();
    return plot::fromFileText(back);
}

}  // namespace

void TLogEditorFrm::TextView1Click()
{
    finishCellEditing();
    // The text travels through a file of the temporary folder, unique to
    // this view and removed with it however the view ends.
    QTemporaryFile textFile(QDir::tempPath() + QStringLiteral("/D_IN_XXXXXX.dat"));
    QString text;
    try {
        if (!textFile.open())
            throw kit::IoError(kit::IoError::AccessDenied, textFile.fileTemplate(),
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
                QStringLiteral("Line %1 of the text could not be read.\r").arg(fresh.firstUnreadLine())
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
