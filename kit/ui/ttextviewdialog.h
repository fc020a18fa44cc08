#pragma once
// The read-only text file viewer of both programs (revision notes and other
// text files), with copying, printing and saving.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace kit {

class TTextViewDialog : public QDialog {
    Q_OBJECT
public:
    TTextViewDialog(const QString& caption, const QString& fileName, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return Memo; }
    const QString& fileName() const { return m_fileName; }

    // Loads the file into the memo; a file that cannot be read is said and
    // the memo stays empty. Runs once, when the window is first shown.
    bool loadFile();

    void CopyBtnClick();
    void PrintBtnClick();
    // False when cancelled or the file could not be written (said).
    bool SaveAsBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_fileName;
    bool m_loaded = false;
    bool m_utf8 = false;  // the file's own encoding and line ends, kept for Save As
    bool m_crlf = false;
    QPlainTextEdit* Memo;
};

// Opens a viewer window (not modal) on the file; it frees itself on close.
// Opened from a modal dialog, it is that dialog's child so that it can be used.
TTextViewDialog* ShowTextFile(const QString& caption, const QString& fileName, QWidget* parent = nullptr);

}  // namespace kit
