#pragma once
// TPatPercFrm: the ordered list of lithology keywords that heads a percent
// page. Keywords are added from the keyword selector and reordered by
// dragging.

#include <QDialog>
#include <functional>

class QListWidget;

namespace plot {

class TPatPercFrm : public QDialog {
    Q_OBJECT

public:
    explicit TPatPercFrm(QWidget* parent = nullptr);
    ~TPatPercFrm() override;
    QListWidget* PercentLb = nullptr;

    static constexpr int MaxKeywords = 20;
    // Adds a keyword picked in the keyword selector; refused past the limit.
    bool addKeyword(const QString& keyword);
    QStringList keywords() const;
    void deleteSelected();
    // Moves item from to the place of item to; to == count() moves it to the end.
    void moveItem(int from, int to);

public slots:
    void AddBtnClick();
    void done(int result) override;

signals:
    // The dialog is closing or going away: windows it lent itself to (the
    // keyword selector) go back where they came from, before they would
    // be deleted with it.
    void closing();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void announceClosing();
    bool m_closingAnnounced = false;
};

// Opens the keyword selector with the dialog as its target. Set by the
// program once the selector window exists.
using KeywordSelectorHook = std::function<void(TPatPercFrm* target)>;
void SetPercentKeywordSelector(KeywordSelectorHook hook);

// position: the stored top-left (x = -1 centres on the screen); updated
// when the dialog closes.
bool EditPercentHeaders(QStringList& keywords, QPoint& position);

}  // namespace plot
