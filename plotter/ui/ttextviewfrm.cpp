/*
 * Shows a text in a modal editor with menus, a toolbar and four status panels, and reports through
 * accept or reject whether its changes are kept. The caller fills it with loadText, which clears
 * the modified flag, and reads text() and modified() afterwards. Signals from the editor and the
 * clipboard keep the status panels and the enabled state of the edit actions current. Find,
 * Replace and Search Next share the last search text, replacement and flags held in members.
 * Closing goes through reject(), which asks before dropping modified text unless a close command
 * is running.
 */
#include "plotter/ui/ttextviewfrm.h"

#include "platform/prompter.h"
#include "platform/ui/toolimages.h"
#include "plotter/ui/dialogparts.h"
#include "plotter/ui/textsearchdlg.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace plot {

namespace {
constexpr int HelpContext = 90;
}

TTextViewFrm::TTextViewFrm(const QString& fileName, QWidget* parent) : QDialog(parent), m_fileName(fileName)
{
    setObjectName(QStringLiteral("TTextViewFrm"));
    setWindowTitle(QStringLiteral("Text View - ") + fileName);
    setSizeGripEnabled(true);
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    TextEdit = new QPlainTextEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextEdit"));
    TextEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab inserts a tab character instead of moving focus.
    TextEdit->setTabChangesFocus(false);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    TextEdit->setFont(mono);
    // Tab stops fall every eight space widths; with a 7-pixel space that is 56 pixels.
    TextEdit->setTabStopDistance(8 * TextEdit->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // Key presses reach eventFilter before the editor, so Insert can toggle the overwrite mode.
    TextEdit->installEventFilter(this);

    // buildMenus must run after TextEdit exists, because its actions are bound to it. Its toolbar
    // is added before the editor, so the toolbar sits above the text.
    buildMenus();
    layout->addWidget(TextEdit, 1);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // The panels show line:column, the modified mark, the line count and Insert or Overwrite, all
    // filled by updateStatus.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(status);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setMinimumWidth(90);
        status->addWidget(m_panels[i]);
    }
    layout->addWidget(status);

    connect(TextEdit, &QPlainTextEdit::cursorPositionChanged, this, [this] { updateStatus(); });
    connect(TextEdit, &QPlainTextEdit::textChanged, this, [this] { updateStatus(); });
    connect(TextEdit, &QPlainTextEdit::modificationChanged, this, [this] { updateStatus(); });
    connect(TextEdit, &QPlainTextEdit::copyAvailable, this, [this] { updateCommands(); });
    connect(TextEdit, &QPlainTextEdit::undoAvailable, this, [this] { updateCommands(); });
    connect(TextEdit, &QPlainTextEdit::redoAvailable, this, [this] { updateCommands(); });
    // Paste depends on what the clipboard holds, so a clipboard change also refreshes the
    // commands.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { updateCommands(); });

    // Returns nullopt on Cancel, so Go to Line can tell a cancel from an empty answer.
    inputBox = [this](const QString& title, const QString& prompt, const QString& initial) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, title, prompt, QLineEdit::Normal, initial, &ok);
        return ok ? std::optional<QString>(text) : std::nullopt;
    };
    // No signal has fired yet, so the panels and actions are set once here.
    updateStatus();
    updateCommands();
}

TTextViewFrm::~TTextViewFrm() = default;

void TTextViewFrm::buildMenus()
{
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(tr("&File"));
    connect(file->addAction(tr("Close and &Retain Changes")), &QAction::triggered, this, [this] { CloseAndRetain(); });
    connect(file->addAction(tr("&Close and Cancel  Changes")), &QAction::triggered, this, [this] { CloseAndCancel(); });

    QMenu* edit = bar->addMenu(tr("&Edit"));
    // Kept in members so updateCommands can enable and disable them.
    m_undo = edit->addAction(tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), TextEdit, &QPlainTextEdit::undo);
    m_redo = edit->addAction(tr("&Redo"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), TextEdit,
                             &QPlainTextEdit::redo);
    edit->addSeparator();
    m_cut = edit->addAction(tr("Cu&t"), TextEdit, &QPlainTextEdit::cut);
    m_copy = edit->addAction(tr("&Copy"), TextEdit, &QPlainTextEdit::copy);
    m_paste = edit->addAction(tr("&Paste"), TextEdit, &QPlainTextEdit::paste);
    edit->addSeparator();
    edit->addAction(tr("&Select All"), TextEdit, &QPlainTextEdit::selectAll);

    QMenu* search = bar->addMenu(tr("&Search"));
    QAction* find = search->addAction(tr("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F), this, [this] { Find1Click(); });
    QAction* replace =
        search->addAction(tr("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] { Replace1Click(); });
    search->addAction(tr("&Search Next"), QKeySequence(Qt::Key_F3), this, [this] { SearchNext1Click(); });
    search->addAction(tr("Go to &Line Number..."), this, [this] { GoToLine1Click(); });

    QMenu* help = bar->addMenu(tr("&Help"));
    QAction* helpItem = help->addAction(tr("&Help"), this, [] { plot::showHelpContext(HelpContext); });
    // setMenuBar places the bar above every layout item rather than as one of them.
    layout()->setMenuBar(bar);

    auto* tools = new QToolBar(this);
    tools->setIconSize(QSize(16, 16));
    using platform::ToolImage;
    // The toolbar reuses the menu's QAction objects, so a button and its menu item are enabled and
    // disabled together.
    auto tool = [&](QAction* a, ToolImage image) {
        a->setIcon(platform::toolImage(image));
        tools->addAction(a);
    };
    tool(m_cut, ToolImage::Cut);
    tool(m_copy, ToolImage::Copy);
    tool(m_paste, ToolImage::Paste);
    tools->addSeparator();
    tool(find, ToolImage::Find);
    tool(replace, ToolImage::Replace);
    tools->addSeparator();
    tool(helpItem, ToolImage::Help);
    static_cast<QVBoxLayout*>(layout())->addWidget(tools);
}

void TTextViewFrm::loadText(const QString& text)
{
    TextEdit->setPlainText(text);
    // Loaded text counts as unchanged, so closing without edits asks nothing.
    TextEdit->document()->setModified(false);
    updateStatus();
    updateCommands();
}

QString TTextViewFrm::text() const
{
    return TextEdit->toPlainText();
}

bool TTextViewFrm::modified() const
{
    return TextEdit->document()->isModified();
}

void TTextViewFrm::setModified(bool modified)
{
    TextEdit->document()->setModified(modified);
    updateStatus();
}

void TTextViewFrm::setOverwrite(bool on)
{
    TextEdit->setOverwriteMode(on);
    // A block caret tells overwriting apart from inserting.
    TextEdit->setCursorWidth(on ? TextEdit->fontMetrics().horizontalAdvance(QLatin1Char('M')) : 1);
    updateStatus();
}

bool TTextViewFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TextEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare Insert toggles the mode; returning true keeps the key from the editor.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            setOverwrite(!TextEdit->overwriteMode());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TTextViewFrm::updateStatus()
{
    const QTextCursor c = TextEdit->textCursor();
    // Qt counts lines and columns from 0. The caret at the start of the third line shows 3:1.
    m_panels[0]->setText(QStringLiteral("%1:%2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
    m_panels[1]->setText(modified() ? QStringLiteral("Modified") : QString());
    // With no wrapping, the block count is the number of lines.
    m_panels[2]->setText(QString::number(TextEdit->document()->blockCount()));
    m_panels[3]->setText(TextEdit->overwriteMode() ? QStringLiteral("Overwrite") : QStringLiteral("Insert"));
}

void TTextViewFrm::updateCommands()
{
    const bool selected = TextEdit->textCursor().hasSelection();
    m_cut->setEnabled(selected);
    m_copy->setEnabled(selected);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    // mimeData can be null, and then Paste is disabled.
    m_paste->setEnabled(mime && mime->hasText());
    m_undo->setEnabled(TextEdit->document()->isUndoAvailable());
    m_redo->setEnabled(TextEdit->document()->isRedoAvailable());
}

void TTextViewFrm::CloseAndRetain()
{
    // Raised only while this close runs, so any reject reached during it skips the save question.
    m_closing = true;
    accept();
    m_closing = false;
}

void TTextViewFrm::CloseAndCancel()
{
    // The text stays in the editor, but modified() now reads false.
    TextEdit->document()->setModified(false);
    m_closing = true;
    // This calls the base reject directly, which skips the save question in the override.
    QDialog::reject();
    m_closing = false;
}

void TTextViewFrm::reject()
{
    // Escape and the window's close button: changed text is not dropped
    // without asking.
    if (!m_closing && modified()) {
        const platform::Answer a = platform::prompter().ask(
            QStringLiteral("Do you want to save the changes to [%1].").arg(m_fileName), platform::Buttons::YesNoCancel);
        // Yes keeps the changes through accept; No falls through to a plain reject; Cancel leaves
        // the window open.
        if (a == platform::Answer::Cancel)
            return;
        if (a == platform::Answer::Yes) {
            CloseAndRetain();
            return;
        }
    }
    QDialog::reject();
}

void TTextViewFrm::closeEvent(QCloseEvent* event)
{
    // A hidden or already accepted window closes at once. Otherwise reject() decides, and if the
    // window is still visible afterwards (the user chose Cancel), the close is ignored.
    if (!isVisible() || result() == QDialog::Accepted) {
        event->accept();
        return;
    }
    reject();
    if (isVisible())
        event->ignore();
}

bool TTextViewFrm::findText(const QString& what, QTextDocument::FindFlags flags)
{
    // An empty search string is treated as a miss and shows the message. find searches from the
    // caret and selects the match.
    if (!what.isEmpty() && TextEdit->find(what, flags))
        return true;
    platform::prompter().information(QStringLiteral("Search string [%1] not found.").arg(what));
    return false;
}

int TTextViewFrm::replaceText(const QString& what, const QString& with, QTextDocument::FindFlags flags, bool all)
{
    int replaced = 0;
    bool found = false;
    // After insertText the caret sits past the new text, so the next search starts beyond it. A
    // replacement that contains the search string is not matched again. On No, the next search
    // starts past the kept selection.
    while (!what.isEmpty() && TextEdit->find(what, flags)) {
        found = true;
        if (!all) {
            const platform::Answer a =
                platform::prompter().ask(QStringLiteral("Replace this occurrence?"), platform::Buttons::YesNoCancel);
            // Cancel returns the number replaced so far.
            if (a == platform::Answer::Cancel)
                return replaced;
            if (a == platform::Answer::No)
                continue;
        }
        TextEdit->textCursor().insertText(with);
        ++replaced;
    }
    // The message appears only when nothing matched; reaching the end after matches is silent.
    if (!found)
        platform::prompter().information(QStringLiteral("Search string [%1] not found.").arg(what));
    return replaced;
}

void TTextViewFrm::Find1Click()
{
    // The dialog opens with the remembered text and flags.
    TextSearchDlg dlg(false, m_findText, m_replaceText, m_flags, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_findText = dlg.what();
    m_flags = dlg.flags();
    m_last = LastSearch::Find;
    findText(m_findText, m_flags);
}

void TTextViewFrm::Replace1Click()
{
    TextSearchDlg dlg(true, m_findText, m_replaceText, m_flags, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    m_findText = dlg.what();
    m_replaceText = dlg.with();
    m_flags = dlg.flags();
    m_last = LastSearch::Replace;
    replaceText(m_findText, m_replaceText, m_flags, dlg.replaceAll());
}

void TTextViewFrm::SearchNext1Click()
{
    // Before any search, Search Next opens Find. After Replace it repeats one occurrence at a time
    // and asks each time, never replacing all.
    switch (m_last) {
    case LastSearch::None: Find1Click(); break;
    case LastSearch::Find: findText(m_findText, m_flags); break;
    case LastSearch::Replace: replaceText(m_findText, m_replaceText, m_flags, false); break;
    }
}

void TTextViewFrm::GoToLine1Click()
{
    const int lines = TextEdit->document()->blockCount();
    const std::optional<QString> answer = inputBox(
        QStringLiteral("Go to Line Number"), QStringLiteral("Enter Line Number (1 to %1)").arg(lines),
        QStringLiteral("1"));
    if (!answer)
        return;
    bool ok = false;
    const int line = answer->trimmed().toInt(&ok);
    // Non-numbers and out-of-range values are ignored silently; with 10 lines, "12" does nothing.
    if (!ok || line < 1 || line > lines)
        return;
    moveToLine(line);
}

void TTextViewFrm::moveToLine(int line)
{
    // Lines count from 1 here but blocks count from 0.
    const QTextBlock block = TextEdit->document()->findBlockByNumber(line - 1);
    if (!block.isValid())
        return;
    TextEdit->setTextCursor(QTextCursor(block));
    // The target line is scrolled to the middle of the view.
    TextEdit->centerCursor();
    TextEdit->setFocus();
}

}  // namespace plot
