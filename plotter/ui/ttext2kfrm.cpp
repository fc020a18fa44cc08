/*
 * Edits one long text in a modal dialog and returns it with its lines joined. OK runs two checks:
 * plot::checkLongText first, then the optional refusal callback. A failed check shows its message
 * and keeps the dialog open, with focus back in the text.
 */
#include "plotter/ui/ttext2kfrm.h"

#include "plotter/datafile/dialogrules.h"
#include "plotter/ui/dialogparts.h"
#include "platform/prompter.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace plot {

TText2KFrm::TText2KFrm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Description Editor"));
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QToolBar(this);
    TextEditMem = new QPlainTextEdit(this);
    tools->addAction(QStringLiteral("Cut"), TextEditMem, &QPlainTextEdit::cut);
    tools->addAction(QStringLiteral("Copy"), TextEditMem, &QPlainTextEdit::copy);
    tools->addAction(QStringLiteral("Paste"), TextEditMem, &QPlainTextEdit::paste);
    layout->addWidget(tools);
    layout->addWidget(new QLabel(QStringLiteral("Maximum of 2000 characters"), this));
    layout->addWidget(TextEditMem, 1);
    // OK goes through OKBtnClick's checks rather than accepting directly.
    plot::addOkCancelHelp(this, layout, 83, [this] { OKBtnClick(); });
    resize(520, 320);
}

void TText2KFrm::OKBtnClick()
{
    if (auto problem = plot::checkLongText(TextEditMem->toPlainText())) {
        platform::prompter().warning(*problem);
        TextEditMem->setFocus();
        return;
    }
    if (refusal) {
        // refusal sees the text in the same joined form that EditLongText hands back.
        const QString why = refusal(plot::joinLongTextLines(TextEditMem->toPlainText()));
        if (!why.isEmpty()) {
            platform::prompter().warning(why);
            TextEditMem->setFocus();
            return;
        }
    }
    accept();
}

bool EditLongText(QString& text, const std::function<QString(const QString&)>& refusal)
{
    TText2KFrm dlg;
    dlg.refusal = refusal;
    dlg.TextEditMem->setPlainText(text);
    // On Cancel the caller's text is left untouched.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    text = plot::joinLongTextLines(dlg.TextEditMem->toPlainText());
    return true;
}

}  // namespace plot
