#pragma once
// TQLGCompFrm ("AGL Compiler"): chooses an AGL file, whether its drawing is
// appended to the one shown or becomes a new one, and compiles it on OK
// into a temporary TSY file. A compile that fails keeps the dialog open.

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace viewer {

class TQLGCompFrm : public QDialog {
    Q_OBJECT
public:
    explicit TQLGCompFrm(QWidget* parent = nullptr);

    // The append choice and the file name from the viewer options.
    void load(bool append);
    // On OK: the compiled file, the append choice, and the file name back
    // into the viewer options.
    void store(bool& append, QString& output) const;
    const QString& output() const { return m_output; }

    void OKBtnClick();
    void BrowseBtnClick();
    void EditBtnClick();

    // The editor the Edit/Create button runs (ShowAglEditor unless replaced).
    std::function<bool(QString& path)> editAgl;

    QLineEdit* FileNameEd = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QRadioButton* AppendRb = nullptr;
    QRadioButton* CreateNewRb = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

private:
    QString m_output;
};

// Runs the dialog; true with the compiled file and the append choice when
// the user compiled with OK.
bool ShowAglCompiler(bool& append, QString& output, QWidget* parent = nullptr);

}  // namespace viewer
