#pragma once
// TTextViewFrm: the data editor's pages as the text of a data file, in a
// text editor window with its own menus, search and replace. The window is
// shown modally; accepted means "keep the changes", rejected "cancel them".

#include <QDialog>
#include <QTextDocument>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QAction;

namespace plot {

class TTextViewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TTextViewFrm(const QString& fileName, QWidget* parent = nullptr);
    ~TTextViewFrm() override;

    QPlainTextEdit* TextEdit = nullptr;
    QLabel* statusPanel(int i) const { return m_panels[i]; }

    void loadText(const QString& text);
    QString text() const;
    bool modified() const;
    void setModified(bool modified);

    // Menu commands.
    void CloseAndRetain();
    void CloseAndCancel();
    void Find1Click();
    void Replace1Click();
    void SearchNext1Click();
    void GoToLine1Click();
    // Puts the caret at the start of line (from 1).
    void moveToLine(int line);

    // One search from the caret; a miss shows the not-found message.
    bool findText(const QString& what, QTextDocument::FindFlags flags);
    // Replaces each occurrence found from the caret: all asks nothing, else
    // each asks "Replace this occurrence?" (Yes, No, Cancel). Returns the
    // number replaced.
    int replaceText(const QString& what, const QString& with, QTextDocument::FindFlags flags, bool all);

    // The input box of Go to Line (title, prompt, initial text); nothing on
    // Cancel. Tests answer it.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> inputBox;

    void updateStatus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void updateCommands();
    void setOverwrite(bool on);

    QString m_fileName;
    QLabel* m_panels[4] = {};
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    // The last search, repeated by Search Next.
    enum class LastSearch { None, Find, Replace };
    LastSearch m_last = LastSearch::None;
    QString m_findText;
    QString m_replaceText;
    QTextDocument::FindFlags m_flags;
    bool m_closing = false;
};

}  // namespace plot
