/*
 * Opens the file, decodes its bytes as Windows-1252 and shows the text in a modal, read-only,
 * unwrapped, fixed-width box with a Close button; a file that cannot be opened gives an error
 * message and no window.
 */
#include "viewer/ui/textfileview.h"

#include "platform/codepage.h"
#include "platform/prompter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace viewer {

void ShowTextFileWindow(const QString& path, const QString& title, QWidget* parent)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        platform::prompter().error(QStringLiteral("Cannot open the file ") + path);
        return;
    }
    QDialog d(parent);
    d.setWindowTitle(title);
    d.resize(620, 480);
    auto* text = new QPlainTextEdit(&d);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(platform::fromWindows1252(f.readAll()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &d);
    // Close has the reject role, so pressing it emits rejected and ends exec.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(text);
    layout->addWidget(buttons);
    d.exec();
}

}  // namespace viewer
