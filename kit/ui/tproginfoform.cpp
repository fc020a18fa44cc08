/*
 * Shows an about dialog with the program's title, its version, the executable's folder and a fixed
 * maker label, above a row of four buttons. The constructor places these labels in a grid beside
 * an information icon. It wires each button through the local add helper, which names the button
 * and connects its click. The buttons open the system information dialog modally, show the
 * revision notes file next to the executable, or open the maker's web site. ShowAboutBox runs the
 * dialog modally, and ExecutableBase supplies the path it expects.
 */
#include "kit/ui/tproginfoform.h"

#include "kit/programdirs.h"
#include "kit/ui/tsysinfoform.h"
#include "kit/ui/ttextviewdialog.h"
#include "kit/ui/website.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kit {

TProgInfoForm::TProgInfoForm(const QString& exeBase, const QString& title, QWidget* parent)
    : QDialog(parent), m_exeBase(exeBase)
{
    setObjectName(QStringLiteral("ProgInfoForm"));
    setWindowTitle(tr("About %1").arg(title));

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("TitleLbl"));
    QFont big = m_title->font();
    // The title is 1.6 times the label's font size and bold; for example, 9 points become 14.4.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    m_title->setFont(big);
    const QString version = QApplication::applicationVersion();
    // If the application has no version set, the label reads "Version 1.0".
    m_version = new QLabel(tr("Version %1").arg(version.isEmpty() ? QStringLiteral("1.0") : version), this);
    m_version->setObjectName(QStringLiteral("VersionLbl"));
    // Shows the folder that holds exeBase, in the platform's separators; exeBase itself has no
    // extension.
    m_path = new QLabel(QDir::toNativeSeparators(QFileInfo(exeBase).absolutePath()), this);
    m_path->setObjectName(QStringLiteral("PathLbl"));
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* maker = new QLabel(tr("Quarvex"), this);

    auto* facts = new QGridLayout;
    // The icon spans all four fact rows at the top of column 0, and column 1 takes any extra
    // width.
    facts->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    facts->addWidget(m_title, 0, 1);
    facts->addWidget(m_version, 1, 1);
    facts->addWidget(maker, 2, 1);
    facts->addWidget(m_path, 3, 1);
    facts->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    // The object names let the buttons be found by name, and the returned button lets the caller
    // make OK the default.
    auto add = [&](const QString& text, const char* name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    add(tr("&Ok"), "OkBtn", [this] { accept(); })->setDefault(true);
    add(tr("&System Information"), "SysInfoBtn", [this] { SysInfoBtnClick(); });
    add(tr("&Revision Information"), "RevisionBtn", [this] { RevisionBtnClick(); });
    add(tr("&Visit Quarvex Web Site"), "WebBtn", [this] { WebBtnClick(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(facts);
    layout->addSpacing(12);
    layout->addLayout(buttons);
}

QString TProgInfoForm::revisionFile() const
{
    // For example, "/opt/app/prog" gives "/opt/app/prog.INF".
    return m_exeBase + QStringLiteral(".INF");
}

void TProgInfoForm::SysInfoBtnClick()
{
    // Built on the stack, so exec blocks until the user closes it and the form is destroyed on
    // return.
    TSysInfoForm form(this);
    form.exec();
}

void TProgInfoForm::RevisionBtnClick()
{
    ShowTextFile(tr("Program Revisions"), revisionFile(), this);
}

void TProgInfoForm::WebBtnClick()
{
    OpenMakerWebSite();
}

void ShowAboutBox(const QString& exeBase, const QString& title)
{
    // Parented to the window active at the call, if there is one.
    TProgInfoForm form(exeBase, title, QApplication::activeWindow());
    form.exec();
}

QString ExecutableBase()
{
    return ProgramDir() + ExeBaseName();
}

}  // namespace kit
