#pragma once
// TKeySelectFrm ("Lithology Selector"): a modeless window beside the data
// editor listing the keywords of the keyword file with a preview of each
// one's pattern. The keyword picked goes to the target the window was
// opened for: a cell of a data grid or the percent header list.

#include "graphics/patternlib.h"
#include "plotter/datafile/keyfile.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractItemView;
class QLabel;
class QListWidget;
class QPushButton;

namespace plot {

class TPatPercFrm;

class TKeySelectFrm : public QWidget {
    Q_OBJECT

public:
    explicit TKeySelectFrm(QWidget* parent = nullptr);
    ~TKeySelectFrm() override;

    QListWidget* KeyViewLb = nullptr;
    QLabel* PatternImg = nullptr;
    QPushButton* SelectBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* EditBtn = nullptr;

    // Shows the selector for a target; take receives each keyword picked,
    // for as long as guard lives (a target that goes away while the
    // selector is open gets nothing, and nothing breaks).
    void ShowKeySelector(const QString& keyword, QObject* guard, std::function<void(const QString&)> take);
    // A data grid: mode 1 writes into the Lithology column of the current
    // row and moves to Description, mode 2 into the Material column;
    // modified is called after each write.
    void ShowKeySelector(const QString& keyword, QAbstractItemView* grid, int mode, std::function<void()> modified);
    // The percent header list (at most 20 keywords).
    void ShowKeySelector(const QString& keyword, TPatPercFrm* list);

    bool loaded() const { return m_loaded; }
    const std::vector<plot::TKey>& keys() const { return m_keys; }
    const QImage& patternImage() const { return m_image; }

    // Reads the keyword file and opens the pattern library when not yet done.
    void loadKeys();
    void KeyViewLbClick();
    // Hands the selected keyword to the target.
    void SelectBtnClick();
    void CloseBtnClick();
    void EditBtnClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void drawPattern(const plot::TKeyRec& rec);
    // A modal dialog blocks every window but its own, so the selector
    // becomes the percent dialog's window while that dialog is open.
    void lendTo(TPatPercFrm* dialog);
    void comeHome();
    void unload();

    gfx::TPatternLib m_patterns;
    std::vector<plot::TKey> m_keys;
    bool m_loaded = false;
    QPointer<QObject> m_guard;
    std::function<void(const QString&)> m_take;
    QImage m_image;
    QPointer<QWidget> m_home;  // the parent the selector was created with
    QPointer<TPatPercFrm> m_lentTo;
};

}  // namespace plot
