/*
 * Searches the keyword list of a TKeyEditDlg for the search text, one match per Next click, and
 * makes each match the editor's current keyword. The window stays on top and upper-cases whatever
 * is typed. It remembers the index of its last match, so repeated clicks move past that match
 * instead of finding it again.
 */
#include "plotter/ui/tfindkeydlg.h"

#include "platform/prompter.h"
#include "plotter/datafile/keywordlist.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/tkeyeditdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace plot {

TFindKeyDlg::TFindKeyDlg(TKeyEditDlg* editor, QWidget* parent) : QDialog(parent), m_editor(editor)
{
    setWindowTitle(QStringLiteral("Search"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Search for:"), this));
    SrchEDIT = new QLineEdit(this);
    layout->addWidget(SrchEDIT);
    auto* row = new QHBoxLayout;
    NextBtn = new QPushButton(QStringLiteral("&Next"), this);
    NextBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    row->addStretch();
    row->addWidget(NextBtn);
    row->addWidget(CancelBtn);
    row->addWidget(HelpBtn);
    layout->addLayout(row);
    // The search text is typed in capitals, as the keywords are.
    connect(SrchEDIT, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so the position is saved first and put back
        // afterwards.
        const int pos = SrchEDIT->cursorPosition();
        SrchEDIT->setText(t.toUpper());
        SrchEDIT->setCursorPosition(pos);
    });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { plot::showHelpContext(204); });
}

bool TFindKeyDlg::NextBtnClick()
{
    const QString text = SrchEDIT->text().trimmed();
    // The first search starts at the editor's current keyword, never below 0. Later searches start
    // one past the last match, so after a match at 7 the next search starts at 8.
    const int start = m_lastFound < 0 ? std::max(0, m_editor->current()) : m_lastFound + 1;
    const int found = plot::findKeyFrom(m_editor->keys(), text, start);
    // When nothing is found, m_lastFound is left unchanged, so the next click searches from the
    // same place again.
    if (found >= 0) {
        m_lastFound = found;
        m_editor->setCurrent(found);
        platform::prompter().beep();
        return true;
    }
    // The message must not hide behind this window, which stays on top.
    lower();
    platform::prompter().information(QStringLiteral("The search string [") + text + QStringLiteral("] was not found!"));
    raise();
    return false;
}

}  // namespace plot
