#pragma once
// TEntLstDlg: the entity list. Every entity of the design as one line of
// its kind, name and rectangle, sorted; from here the user deletes
// entities, opens the dialog of one ("Load Item") and views the list as a
// text file.

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace designer {

class DesignState;
class TWDComp;

class TEntLstDlg : public QDialog {
    Q_OBJECT
public:
    // The dialog's result after "Load Item" on a line.
    static constexpr int LoadResult = 6;

    TEntLstDlg(DesignState& state, QWidget* parent = nullptr);
    ~TEntLstDlg() override;

    // Takes an entity out of the design (with its widget and any selection of it).
    std::function<void(TWDComp*)> deleteEntity;
    // Opens the written listing with the desktop's viewer; false on failure.
    std::function<bool(const QString& file)> openTextFile;
    // Where the save dialog of "View as Text" starts.
    QString folder;

    // The entity of the highlighted line; nullptr when the list is empty.
    TWDComp* ChosenEntity() const;
    // Where the last listing was written; empty until then.
    const QString& ListingFile() const { return m_listingFile; }

    void FillList();
    void LoadBTNClick();
    void DeleteBTNClick();
    void ExportBtnClick();

    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* LoadBTN = nullptr;
    QPushButton* DeleteBTN = nullptr;
    QPushButton* BiewBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    DesignState& m_state;
    QString m_listingFile;
};

}  // namespace designer
