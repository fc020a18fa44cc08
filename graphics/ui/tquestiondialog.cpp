/*
 * Builds a small modal dialog with a centred, wrapping question, a one-line answer field of at
 * most 29 characters and OK and Cancel buttons; AskQuestion fills it in, runs it and copies the
 * answer back only on OK.
 */
#include "graphics/ui/tquestiondialog.h"

#include "graphics/ui/librarydialogsupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gfx {

TQuestionDialog::TQuestionDialog(QWidget* parent) : QDialog(parent)
{
    // With CustomizeWindowHint and only the title hint, the window asks for a title bar without
    // the other title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(261, 117);
    auto* layout = new QVBoxLayout(this);
    Question = new QLabel(this);
    Question->setAlignment(Qt::AlignCenter);
    Question->setWordWrap(true);
    layout->addWidget(Question);
    Answer = new QLineEdit(this);
    Answer->setMaxLength(29);
    layout->addWidget(Answer);
    auto* row = new QHBoxLayout;
    row->addStretch();
    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    // As the default button, OK is triggered by Enter in the answer field.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    row->addWidget(OkButton);
    row->addWidget(CancelButton);
    layout->addLayout(row);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

bool AskQuestion(const QString& caption, const QString& question, QString& answer)
{
    TQuestionDialog dlg;
    dlg.setWindowTitle(caption.left(80));
    dlg.Question->setText(question.left(80));
    dlg.Answer->setText(answer.left(80));
    // The preset answer is selected, so typing replaces it.
    dlg.Answer->selectAll();
    if (ExecLibraryDialog(dlg) != QDialog::Accepted)
        return false;
    // The field holds at most 29 characters, so the cut to 80 does not shorten what is returned.
    answer = dlg.Answer->text().left(80);
    return true;
}

}  // namespace gfx
