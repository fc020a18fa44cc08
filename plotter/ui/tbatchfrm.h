#pragma once
// TBatchFrm: the batch list: data files, each with its own format file,
// depths, scale, header mode, print flag and output file, kept in ".btc"
// files and compiled in one run ("&Go").

#include "plotter/batch/tbatchobj.h"

#include <QDialog>
#include <functional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace plot {

class TBatchFrm : public QDialog {
    Q_OBJECT

public:
    // items is the list shown and changed; it must outlive the dialog.
    explicit TBatchFrm(std::vector<plot::TBatchObj>& items, QWidget* parent = nullptr);

    QTableWidget* BatchGrd = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* LoadBtn = nullptr;
    QPushButton* GoBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The item editor; the default shows TBatEditFrm. True on OK.
    std::function<bool(plot::TBatchObj& item)> editItem;

    bool listChanged() const { return m_changed; }
    // The list file last loaded or saved; empty while there is none.
    const QString& listFile() const { return m_listFile; }
    // The texts of the grid's rows (the header row not counted).
    QStringList rowTexts(int row) const;

    void done(int result) override;

public slots:
    void AddBtnClick();
    void EditBtnClick();
    void DeleteBtnClick();
    // False when nothing was saved (cancelled or failed).
    bool SaveBtnClick();
    void LoadBtnClick();
    void GoBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillGrid();
    int selectedItem() const;

    std::vector<plot::TBatchObj>& m_items;
    plot::TBatchObj m_next;  // where the next new item starts
    bool m_changed = false;
    QString m_listFile;
};

// Shows the batch list on items; true when the user pressed "&Go", with
// listFile the list file last loaded or saved.
bool RunBatchDialog(std::vector<plot::TBatchObj>& items, QString& listFile, QWidget* parent = nullptr);

}  // namespace plot
