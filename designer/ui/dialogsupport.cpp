#include "designer/ui/dialogsupport.h"

#include "platform/prompter.h"

#include <QDialog>
#include <QFontDialog>

namespace designer {

namespace {
DialogRunner& runner()
{
    static DialogRunner r;
    return r;
}
}  // namespace

int ExecDialog(QDialog& dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

DialogRunner SetDialogRunner(DialogRunner r)
{
    DialogRunner previous = std::move(runner());
    runner() = std::move(r);
    return previous;
}

void ShowHelpContext(int context)
{
    platform::prompter().information(
        QStringLiteral("No help file is installed with this program (help topic %1).").arg(context));
}

bool ChooseDesignFont(DesignFont& font, QWidget* parent)
{
    QFont initial(font.name);
    initial.setPointSize(std::max(1, int(font.size)));
    initial.setBold(font.style & 1);
    initial.setItalic(font.style & 2);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent, QString(), QFontDialog::DontUseNativeDialog);
    if (!ok)
        return false;
    font.name = chosen.family().left(32);
    font.size = chosen.pointSize() > 0 ? chosen.pointSize() : font.size;
    // The dialog offers bold and italic; underline and strike-out stay as they were.
    font.style = std::uint8_t((font.style & 0x0C) | (chosen.bold() ? 1 : 0) | (chosen.italic() ? 2 : 0));
    return true;
}

}  // namespace designer
