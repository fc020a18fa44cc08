/*
 * Lets the user pick a .wdf format file while showing the .jpg of the same base name beside it.
 * setFolder fills both lists from m_folder, and picking a file row copies its name into
 * FileNameEd. Each change of that field re-checks OK and reloads the scaled preview of the
 * selected row. resolvedName turns the field into a full path against m_folder for both the OK
 * state and the result. OpenFormatFileDialog sets folder, help context and start name, runs the
 * dialog modally and returns m_resultName on accept.
 */
#include "designfile/ui/tlogformatopendlg.h"

#include "platform/filelookup.h"
#include "platform/prompter.h"
#include "designfile/ui/previewjpeg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace designfile {

namespace {

int pixelsPerInch()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? int(s->logicalDotsPerInch()) : 96;
}

// A typed name may carry "\" from habits of the old system; it separates
// folders just like "/".
QString normaliseSeparators(QString s)
{
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

}  // namespace

TLogFormatOpenDlg::TLogFormatOpenDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Log Format Open"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    setSizeGripEnabled(true);

    FolderEd = new QLineEdit(this);
    FolderEd->setReadOnly(true);
    FolderEd->setObjectName(QStringLiteral("FolderEd"));
    DirList = new QListWidget(this);
    FileList = new QListWidget(this);
    FileNameEd = new QLineEdit(this);
    ScaleCmb = new QComboBox(this);
    ScaleCmb->setToolTip(QStringLiteral("Preview Scaling in Percent"));
    auto* label2 = new QLabel(QStringLiteral("Preview Scale"), this);
    ScrollWin = new QScrollArea(this);
    auto* previewHost = new QWidget;
    PreviewImg = new QLabel(previewHost);
    Label1 = new QLabel(QStringLiteral("No Preview File Found"), previewHost);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();
    ScrollWin->setWidget(previewHost);
    ScrollWin->setWidgetResizable(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
    OKBtn->setEnabled(false);
    OKBtn->setDefault(true);

    // Adds nine entries, 100% down to 20%; index i stands for (10 - i) * 10 percent, which
    // loadPreview relies on.
    for (int n = 10; n >= 2; --n)
        ScaleCmb->addItem(QString::number(10 * n) + QLatin1Char('%'));
    ScaleCmb->setCurrentIndex(0);

    auto* left = new QVBoxLayout;
    left->addWidget(FileNameEd);
    left->addWidget(FileList, 1);
    left->addWidget(FolderEd);
    left->addWidget(DirList, 1);
    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(label2);
    scaleRow->addWidget(ScaleCmb);
    scaleRow->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(scaleRow);
    right->addWidget(ScrollWin, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
    grid->setColumnStretch(1, 2);
    // At 96 pixels per inch the margin is 12 pixels.
    const int gap = pixelsPerInch() / 8;
    grid->setContentsMargins(gap, gap, gap, gap);
    resize(720, 480);

    // Connected only after the scale box is filled, so adding its items loads no preview.
    connect(DirList, &QListWidget::itemActivated, this, &TLogFormatOpenDlg::DirListActivated);
    connect(FileList, &QListWidget::currentRowChanged, this, &TLogFormatOpenDlg::FileListChange);
    connect(FileList, &QListWidget::itemDoubleClicked, this, &TLogFormatOpenDlg::FileListDblClick);
    connect(FileNameEd, &QLineEdit::textChanged, this, &TLogFormatOpenDlg::FileNameEdChange);
    connect(ScaleCmb, &QComboBox::currentIndexChanged, this, &TLogFormatOpenDlg::ScaleCmbChange);
    connect(OKBtn, &QPushButton::clicked, this, &TLogFormatOpenDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [this] {
        platform::prompter().information(
            QStringLiteral("No help file is installed (help context %1).").arg(m_helpContext));
    });

    setFolder(QDir::currentPath());
    FileNameEd->setFocus();
}

void TLogFormatOpenDlg::setFolder(const QString& folder)
{
    QDir dir(folder);
    // A folder that does not exist leaves the lists and m_folder as they were.
    if (!dir.exists())
        return;
    // absolutePath drops '.' and '..' parts, so stepping up through the '..' row turns /data/a/..
    // into /data.
    m_folder = dir.absolutePath();

    FolderEd->setText(QDir::toNativeSeparators(m_folder));
    FolderEd->setToolTip(FolderEd->text());

    DirList->clear();
    if (!dir.isRoot())
        DirList->addItem(QStringLiteral(".."));
    DirList->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));

    // Blocked until the function returns, so clearing, refilling and the final setCurrentRow(-1)
    // fire no FileListChange and leave the typed name alone.
    const QSignalBlocker block(FileList);
    FileList->clear();
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : files) {
        // suffix() is the part after the last dot, so 'a.b.WDF' is listed but 'a.wdf.bak' is not.
        if (fi.suffix().compare(QStringLiteral("wdf"), Qt::CaseInsensitive) == 0)
            FileList->addItem(fi.fileName());
    }
    FileList->setCurrentRow(-1);
}

QString TLogFormatOpenDlg::selectedPath() const
{
    const QListWidgetItem* item = FileList->currentItem();
    if (!item)
        return QString();
    return QDir(m_folder).filePath(item->text());
}

void TLogFormatOpenDlg::selectFile(const QString& fileName)
{
    // MatchFixedString compares whole names ignoring case; the first match is taken, and no match
    // keeps the current selection.
    const auto items = FileList->findItems(fileName, Qt::MatchFixedString);
    if (!items.isEmpty())
        FileList->setCurrentItem(items.first());
}

void TLogFormatOpenDlg::setResultName(const QString& name)
{
    m_resultName = name;
    FileNameEd->setText(name);
}

void TLogFormatOpenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Reapplies the start name when the dialog appears, replacing any name a list selection put
    // into the field before then.
    FileNameEd->setText(m_resultName);
}

void TLogFormatOpenDlg::DirListActivated()
{
    const QListWidgetItem* item = DirList->currentItem();
    if (!item)
        return;
    // Item text is '..' or a subfolder name, joined to the shown folder; setFolder then normalises
    // the result.
    setFolder(QDir(m_folder).absoluteFilePath(item->text()));
}

void TLogFormatOpenDlg::FileListChange()
{
    if (FileList->currentItem())
        FileNameEd->setText(FileList->currentItem()->text());
}

QString TLogFormatOpenDlg::resolvedName() const
{
    const QString typed = normaliseSeparators(FileNameEd->text().trimmed());
    if (typed.isEmpty())
        return QString();
    // A name typed or picked is taken against the folder shown, so OK can
    // never return another file than the one the user sees in the field.
    const QString path = QDir::isAbsolutePath(typed) ? typed : QDir(m_folder).filePath(typed);
    return QDir::cleanPath(platform::resolveFileCase(path));
}

void TLogFormatOpenDlg::FileNameEdChange()
{
    const QString name = resolvedName();
    // OK is enabled only for a name that is an existing regular file, not a folder.
    OKBtn->setEnabled(!name.isEmpty() && QFileInfo(name).isFile());
    if (m_pickedByDoubleClick)
        return;
    // The preview follows the list selection, not the typed name: typing alone never loads one
    // unless a .wdf row is selected.
    const QString sel = selectedPath();
    if (!sel.isEmpty() && QFileInfo(sel).isFile()
        && QFileInfo(sel).suffix().compare(QStringLiteral("wdf"), Qt::CaseInsensitive) == 0)
        loadPreview();
}

QString TLogFormatOpenDlg::previewPathFor(const QString& formatFile) const
{
    const QFileInfo fi(formatFile);
    // completeBaseName drops only the last suffix, so /f/a.b.wdf looks for /f/a.b.jpg in the same
    // folder.
    const QString jpg = fi.dir().filePath(fi.completeBaseName() + QStringLiteral(".jpg"));
    return platform::resolveFileCase(jpg);
}

void TLogFormatOpenDlg::loadPreview()
{
    const QString sel = selectedPath();
    const QString p = sel.isEmpty() ? QString() : previewPathFor(sel);
    QWidget* host = ScrollWin->widget();
    // With no selection or no picture file, the message label is spread over the viewport width,
    // 40 pixels high, in place of the image.
    if (p.isEmpty() || !QFileInfo(p).isFile()) {
        PreviewImg->hide();
        Label1->show();
        Label1->raise();
        host->resize(ScrollWin->viewport()->size());
        Label1->setGeometry(0, 0, host->width(), 40);
        return;
    }
    // Set only after the early return, so each set is matched by the restore at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_jpeg = designfile::loadPreviewJpeg(p);
    // Index 3 gives (10 - 3) * 0.1 = 0.7; the tolerance keeps the 20% and 100% ends from failing
    // the range check on rounding.
    const double s = (10 - ScaleCmb->currentIndex()) * 0.1;
    if (!m_jpeg.isNull() && s >= 0.2 - 1e-9 && s <= 1.0 + 1e-9) {
        // An 800 x 600 picture at 70% becomes 560 x 420; the bitmap is at least 1 x 1 so it stays
        // a valid image.
        const int w = int(m_jpeg.width() * s);
        const int h = int(m_jpeg.height() * s);
        QImage bmp(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
        bmp.fill(Qt::white);
        {
            QPainter painter(&bmp);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(0, 0, w, h), m_jpeg);
        }
        PreviewImg->setPixmap(QPixmap::fromImage(bmp));
        PreviewImg->setGeometry(0, 0, w, h);
        host->resize(w, h);
        PreviewImg->show();
        Label1->hide();
    } else if (m_jpeg.isNull()) {
        PreviewImg->hide();
        Label1->show();
    }
    QApplication::restoreOverrideCursor();
}

void TLogFormatOpenDlg::ScaleCmbChange()
{
    loadPreview();
}

void TLogFormatOpenDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (Label1->isVisible())
        Label1->setGeometry(0, 0, ScrollWin->viewport()->width(), 40);
}

void TLogFormatOpenDlg::FileListDblClick()
{
    const QString sel = selectedPath();
    if (sel.isEmpty())
        return;
    m_resultName = sel;
    // Set before the text change so FileNameEdChange skips loading a preview for a dialog that is
    // about to close.
    m_pickedByDoubleClick = true;
    FileNameEd->setText(FileList->currentItem()->text());
    accept();
}

void TLogFormatOpenDlg::OKBtnClick()
{
    // The name is resolved again at click time; one that is not an existing file leaves the dialog
    // open.
    const QString name = resolvedName();
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return;
    m_resultName = name;
    // Show the folder of a typed path, as the file list would follow it.
    const QFileInfo fi(name);
    // Only when the typed file lies in another folder does the dialog move there and select it
    // before closing.
    if (QDir(fi.absolutePath()) != QDir(m_folder)) {
        setFolder(fi.absolutePath());
        selectFile(fi.fileName());
    }
    accept();
}

bool OpenFormatFileDialog(QString& fileName, int helpContext, const QString& fallbackFormatFile,
                          const QString& startFolder)
{
    QString folder = startFolder.isEmpty() ? QDir::currentPath() : startFolder;
    if (folder.startsWith(QStringLiteral("//")) || folder.startsWith(QStringLiteral("\\\\"))) {
        platform::prompter().information(QStringLiteral("Unable to read an unmapped network drive."));
        if (!fallbackFormatFile.isEmpty()) {
            folder = QFileInfo(normaliseSeparators(fallbackFormatFile)).absolutePath();
            if (startFolder.isEmpty())
                QDir::setCurrent(folder);
        }
    }
    try {
        // Parented to the active window; folder, help context and start name are set before exec,
        // and fileName is written only on accept.
        TLogFormatOpenDlg dlg(QApplication::activeWindow());
        dlg.setFolder(folder);
        dlg.setHelpContext(helpContext);
        dlg.setResultName(fileName);
        if (dlg.exec() == QDialog::Accepted) {
            fileName = dlg.resultName();
            return true;
        }
        return false;
    } catch (const std::exception&) {
        platform::prompter().error(QStringLiteral("Error in Open WDF Preview dialog."));
        return false;
    }
}

}  // namespace designfile
