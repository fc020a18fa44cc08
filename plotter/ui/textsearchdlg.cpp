/*
 * Builds a find or replace dialog prefilled with the last search text, the replacement and the
 * QTextDocument find flags, and reads the choices back after exec. The replacement edit and the
 * Replace All button exist only when replacing is true, so with() returns an empty string
 * otherwise. Both the main button and Replace All accept the dialog, and m_all records which one
 * was pressed. flags() rebuilds the flag set from the two check boxes and the Up button.
 */
#include "plotter/ui/textsearchdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plot {

TextSearchDlg::TextSearchDlg(bool replacing, const QString& what, const QString& with,
                             QTextDocument::FindFlags flags, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_what = new QLineEdit(what, this);
    form->addRow(tr("Fi&nd what:"), m_what);
    // The last search text stands selected, so typing replaces it.
    m_what->selectAll();
    m_what->setFocus();
    if (replacing) {
        m_with = new QLineEdit(with, this);
        form->addRow(tr("Re&place with:"), m_with);
    }
    layout->addLayout(form);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    m_word = new QCheckBox(tr("Match &whole word only"), this);
    m_word->setChecked(flags.testFlag(QTextDocument::FindWholeWords));
    m_case = new QCheckBox(tr("Match &case"), this);
    m_case->setChecked(flags.testFlag(QTextDocument::FindCaseSensitively));
    checks->addWidget(m_word);
    checks->addWidget(m_case);
    options->addLayout(checks);
    auto* direction = new QGroupBox(tr("Direction"), this);
    auto* dirLayout = new QHBoxLayout(direction);
    m_up = new QRadioButton(tr("&Up"), direction);
    auto* down = new QRadioButton(tr("&Down"), direction);
    (flags.testFlag(QTextDocument::FindBackward) ? m_up : down)->setChecked(true);
    dirLayout->addWidget(m_up);
    dirLayout->addWidget(down);
    options->addWidget(direction);
    layout->addLayout(options);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* go = buttons->addButton(replacing ? tr("&Replace") : tr("&Find Next"), QDialogButtonBox::AcceptRole);
    // As the default button it is the one Enter presses.
    go->setDefault(true);
    if (replacing) {
        QPushButton* all = buttons->addButton(tr("Replace &All"), QDialogButtonBox::AcceptRole);
        // m_all is set in the same click that accepts the dialog, before exec returns, so callers
        // read replaceAll() once exec has returned.
        connect(all, &QPushButton::clicked, this, [this] { m_all = true; });
    }
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TextSearchDlg::what() const
{
    return m_what->text();
}

QString TextSearchDlg::with() const
{
    // m_with is null when the dialog is not replacing.
    return m_with ? m_with->text() : QString();
}

QTextDocument::FindFlags TextSearchDlg::flags() const
{
    // Starts empty, and each checked option adds one flag; for example, Match case with Up gives
    // FindCaseSensitively | FindBackward.
    QTextDocument::FindFlags f;
    if (m_case->isChecked())
        f |= QTextDocument::FindCaseSensitively;
    if (m_word->isChecked())
        f |= QTextDocument::FindWholeWords;
    if (m_up->isChecked())
        f |= QTextDocument::FindBackward;
    return f;
}

}  // namespace plot
