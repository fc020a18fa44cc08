/*
 * Shows a text file in a read-only, unwrapped, fixed-pitch memo, with buttons to close, copy,
 * print and save a copy. The file is read once, on the first show, so a dialog that is built but
 * never shown never touches the disk. loadFile records which decoder accepted the bytes and
 * whether lines ended in CR LF, and SaveAsBtnClick uses those two flags to write the copy back the
 * same way. ShowTextFile makes a self-deleting, non-modal window and shows it, and that first show
 * starts the load.
 */
#include "kit/ui/ttextviewdialog.h"

#include "kit/ui/textprint.h"
#include "platform/codepage.h"
#include "platform/exceptionreport.h"
#include "platform/prompter.h"
#include "platform/savefile.h"
#include "platform/savename.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace kit {

namespace {

// Larger files are not notes; the viewer says so instead of filling memory.
constexpr qint64 MaxViewedBytes = 64LL * 1024 * 1024;

}  // namespace

TTextViewDialog::TTextViewDialog(const QString& caption, const QString& fileName, QWidget* parent)
    : QDialog(parent), m_fileName(fileName)
{
    setObjectName(QStringLiteral("TextViewDialog"));
    setWindowTitle(caption);
    setProperty("helpContext", 90);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* buttons = new QHBoxLayout;
    // Each button is a child of the dialog and is wired to a call on this. The lambda returns the
    // button so that the caller can set more on it, as Ok does with setDefault.
    auto add = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    add(tr("&Ok"), "OkBtn", [this] { close(); })->setDefault(true);
    add(tr("&Copy"), "CopyBtn", [this] { CopyBtnClick(); });
    add(tr("&Print"), "PrintBtn", [this] { PrintBtnClick(); });
    add(tr("Save &As"), "SaveAsBtn", [this] { SaveAsBtnClick(); });
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

bool TTextViewDialog::loadFile()
{
    // Set before any failure return, so a file that cannot be opened or is too large is reported
    // once and not again on each later show.
    m_loaded = true;
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::prompter().error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(m_fileName), f.errorString()));
        return false;
    }
    // The size on disk is checked before anything is read. A 100 MB file reports "(100 MB)" by
    // whole-megabyte division and leaves the memo empty.
    if (f.size() > MaxViewedBytes) {
        platform::prompter().error(QStringLiteral("The file \"%1\" is too large to view (%2 MB).")
                                       .arg(QDir::toNativeSeparators(m_fileName))
                                       .arg(f.size() / (1024 * 1024)));
        return false;
    }
    const QByteArray bytes = f.readAll();
    // Notes written on this system are UTF-8; the program's own files are
    // in its Windows code page. Whichever the bytes are valid in is taken.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // An error comes only from an invalid UTF-8 sequence. Plain ASCII decodes cleanly, so it
    // counts as UTF-8 and is saved back as UTF-8.
    m_utf8 = !utf8.hasError();
    if (!m_utf8)
        text = platform::fromWindows1252(bytes);
    // Tested on the raw bytes before the line ends are normalised. Lone CRs also become LF, so the
    // memo holds LF only, and a file that mixes CR LF with bare LF is saved with CR LF throughout.
    m_crlf = bytes.contains("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Memo->setPlainText(text);
    return true;
}

void TTextViewDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        // Centred on its own screen only on the first show, and after the base class has shown it,
        // so rect() already has the window's size.
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
        loadFile();
    }
}

void TTextViewDialog::CopyBtnClick()
{
    // Also highlights the text for the user. The clipboard gets the whole text whatever was
    // selected before.
    Memo->selectAll();
    QApplication::clipboard()->setText(Memo->toPlainText());
}

void TTextViewDialog::PrintBtnClick()
{
    // Splits on LF, the only line end left after loading, and passes the window title along with
    // the lines.
    PrintTextLines(Memo->toPlainText().split(QLatin1Char('\n')), windowTitle());
}

bool TTextViewDialog::SaveAsBtnClick()
{
    const std::optional<QString> name =
        platform::askSaveName(QStringLiteral("Save As ..."),
                              QStringLiteral("Text File (*.TXT)|*.TXT|All Files (*.*)|*.*|"), QStringLiteral("TXT"),
                              QStringLiteral("*.TXT"));
    if (!name)
        return false;
    QString text = Memo->toPlainText();
    // The copy keeps the line ends and the encoding of the file shown.
    if (m_crlf)
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = m_utf8 ? text.toUtf8() : platform::toWindows1252(text);
    // Any exception from writing is reported here and becomes false; it does not reach the
    // button's click handler.
    try {
        platform::saveFile(*name, bytes, QStringLiteral("the text file"));
    } catch (...) {
        platform::reportCurrentException();
        return false;
    }
    return true;
}

TTextViewDialog* ShowTextFile(const QString& caption, const QString& fileName, QWidget* parent)
{
    auto* dialog = new TTextViewDialog(caption, fileName, parent ? parent : QApplication::activeWindow());
    // The window deletes itself when closed, so the returned pointer must not be kept past that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->show();
    return dialog;
}

}  // namespace kit
