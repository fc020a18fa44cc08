#pragma once
// The about box of both programs: title, version and where the program
// lives, with the system information, the revision notes and the maker's
// web site a button away.

#include <QDialog>

class QLabel;

namespace kit {

class TProgInfoForm : public QDialog {
    Q_OBJECT
public:
    // exeBase: the executable's path without extension (the revision notes
    // are exeBase + ".INF"); title: the program's display name.
    TProgInfoForm(const QString& exeBase, const QString& title, QWidget* parent = nullptr);

    QString revisionFile() const;
    QLabel* titleLabel() const { return m_title; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* pathLabel() const { return m_path; }

    void SysInfoBtnClick();
    void RevisionBtnClick();
    void WebBtnClick();

private:
    QString m_exeBase;
    QLabel* m_title;
    QLabel* m_version;
    QLabel* m_path;
};

// Shows the about box modally.
void ShowAboutBox(const QString& exeBase, const QString& title);

// The running program's path without extension: the argument of ShowAboutBox.
QString ExecutableBase();

}  // namespace kit
