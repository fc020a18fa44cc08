#pragma once
// TLogFormatOpenDlg: choosing a log format file (.wdf) while seeing the JPEG
// preview the designer writes beside it. Both programs open it through
// OpenFormatFileDialog.

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace designfile {

class TLogFormatOpenDlg : public QDialog {
    Q_OBJECT

public:
    explicit TLogFormatOpenDlg(QWidget* parent = nullptr);

    // The name shown at start and, after OK, the chosen file's full path.
    QString resultName() const { return m_resultName; }
    void setResultName(const QString& name);
    void setHelpContext(int context) { m_helpContext = context; }

    // The folder whose format files the file list shows.
    QString folder() const { return m_folder; }
    void setFolder(const QString& folder);

    // Widgets, named as the form names them, for tests and layout.
    // The folder shown, in place of a drive box (there are no drives here).
    QLineEdit* FolderEd = nullptr;
    QListWidget* DirList = nullptr;
    QListWidget* FileList = nullptr;
    QLineEdit* FileNameEd = nullptr;
    QComboBox* ScaleCmb = nullptr;
    QLabel* Label1 = nullptr;  // "No Preview File Found"
    QLabel* PreviewImg = nullptr;
    QScrollArea* ScrollWin = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The path the list has selected, empty when none.
    QString selectedPath() const;
    void selectFile(const QString& fileName);
    // What OK would return for the current state.
    QString resolvedName() const;

public slots:
    void DirListActivated();
    void FileListChange();
    void FileNameEdChange();
    void FileListDblClick();
    void ScaleCmbChange();
    void OKBtnClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void loadPreview();
    QString previewPathFor(const QString& formatFile) const;

    QString m_resultName;
    QString m_folder;
    int m_helpContext = 0;
    bool m_pickedByDoubleClick = false;
    QImage m_jpeg;
};

// Shows the dialog modally. fileName is the name shown at start and, on OK,
// the chosen file. fallbackFormatFile is the plotting settings' current
// format file, whose folder is used when the current folder is an unmapped
// network path. startFolder is the folder the dialog shows first; empty: the
// process's current folder.
bool OpenFormatFileDialog(QString& fileName, int helpContext, const QString& fallbackFormatFile = QString(),
                          const QString& startFolder = QString());

}  // namespace designfile
