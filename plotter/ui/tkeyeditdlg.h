#pragma once
// TKeyEditDlg: the keyword editor. Keeps the keyword file's records as a
// list sorted by keyword, edits one at a time (keyword, fill width, border,
// pattern with its density and colour) and writes the list back.

#include "graphics/patternlib.h"
#include "plotter/datafile/keyfile.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;

namespace plot {

class TKeyEditDlg : public QDialog {
    Q_OBJECT

public:
    explicit TKeyEditDlg(QWidget* parent = nullptr);
    ~TKeyEditDlg() override;

    // Opens the settings' pattern library and reads the settings' keyword
    // file; what is missing is reported and the editor stays empty.
    void load();

    QListWidget* ListBox1 = nullptr;
    QLineEdit* KeywordEDIT = nullptr;
    QLineEdit* FillEDIT = nullptr;
    QToolButton* FillSPINUp = nullptr;
    QToolButton* FillSPINDown = nullptr;
    QCheckBox* BorderCB = nullptr;
    QLabel* PatLBL = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* PatternBTN = nullptr;
    QPushButton* NewBTN = nullptr;
    QPushButton* DeleteBTN = nullptr;
    QPushButton* FindBTN = nullptr;
    QToolButton* FileMb = nullptr;
    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Append1 = nullptr;
    QAction* ViewAsText1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    const std::vector<plot::TKey>& keys() const { return m_keys; }
    int current() const { return m_current; }
    void setCurrent(int index);
    bool canSave() const { return m_canSave; }

    // Opens a document with the desktop's program; replaceable for tests.
    std::function<bool(const QString& path)> openDocument;

    void KeywordEDITChange(const QString& text);
    void KeywordEDITExit();
    void FillEDITChange();
    void FillSPINUpClick();
    void FillSPINDownClick();
    void BorderCBClick();
    void PatternBTNClick();
    void NewBTNClick();
    void DeleteBTNClick();
    void FindBTNClick();
    void Open1Click();
    // False when nothing was written.
    bool Save1Click();
    bool SaveAs1Click();
    void Append1Click();
    void ViewAsText1Click();
    void OKBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool readKeywordFile(const QString& path, bool append);
    bool writeKeywordFile(const QString& path);
    void rebuildList();
    void showCurrent();
    void drawPreview();
    plot::TKeyRec* currentRec();
    void updateSaveCommands();

    gfx::TPatternLib m_patterns;
    std::vector<plot::TKey> m_keys;
    int m_current = -1;
    bool m_canSave = false;
    bool m_showing = false;
};

// Shows the keyword editor modally; true when it was closed with OK.
bool ShowKeywordEditor(QWidget* parent);

}  // namespace plot
