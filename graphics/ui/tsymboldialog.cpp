#include "graphics/ui/tsymboldialog.h"

#include "graphics/drawlibrary.h"
#include "graphics/libraryindex.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/librarygrid.h"
#include "graphics/ui/tsymboleditorform.h"
#include "kit/fileutil.h"
#include "kit/numbertext.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
constexpr int PreviewSize = 40;

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}
}  // namespace

TSymbolDialog::TSymbolDialog(QWidget* parent) : QDialog(parent)
{
    resize(687, 379);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* upper = new QHBoxLayout;
    upper->addWidget(new QLabel(QStringLiteral("Symbol #"), this));
    SymbolNumber = new QLabel(this);
    SymbolNumber->setMinimumWidth(30);
    upper->addWidget(SymbolNumber);
    ColorButton = new QPushButton(QStringLiteral("&Color"), this);
    EditButton = new QPushButton(QStringLiteral("&Edit"), this);
    FileEB = new QToolButton(this);
    FileEB->setText(QStringLiteral("File"));
    FileEB->setPopupMode(QToolButton::InstantPopup);
    FilePU = new QMenu(this);
    Open1 = FilePU->addAction(QStringLiteral("&Open"));
    SaveAs1 = FilePU->addAction(QStringLiteral("&Save As"));
    FileEB->setMenu(FilePU);
    upper->addWidget(ColorButton);
    upper->addWidget(EditButton);
    upper->addWidget(FileEB);
    upper->addStretch();
    PreviewImage = new QLabel(this);
    PreviewImage->setFixedSize(PreviewSize, PreviewSize);
    upper->addWidget(PreviewImage);
    layout->addLayout(upper);

    Grid = new gfx::LibraryGrid(CellSize, SymbolCount, this);
    Grid->drawCell = [this](platform::Canvas& c, const platform::Rect& r, int n) {
        if (size_t(n) < m_records.size())
            gfx::drawSymbolRecord(c, m_records[size_t(n)], 0, r, 20);
    };
    layout->addWidget(Grid, 1);

    auto* buttons = new QHBoxLayout;
    OkBTN = new QPushButton(QStringLiteral("&OK"), this);
    OkBTN->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    IndexButton = new QPushButton(QStringLiteral("Create &Printable Index"), this);
    Panel1 = new QLabel(this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setMinimumWidth(40);
    buttons->addWidget(OkBTN);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    buttons->addWidget(IndexButton);
    buttons->addStretch();
    buttons->addWidget(Panel1);
    layout->addLayout(buttons);

    connect(ColorButton, &QPushButton::clicked, this, [this] { ColorButtonClick(); });
    connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(OkBTN, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { gfx::ShowLibraryHelp(141); });
    connect(IndexButton, &QPushButton::clicked, this, [this] { IndexButtonClick(); });
    connect(Grid, &gfx::LibraryGrid::cellSelected, this, [this](int n) { setSymbol(n); });
    connect(Grid, &gfx::LibraryGrid::resized, this, [this] { FormResize(); });
    connect(Grid, &gfx::LibraryGrid::hovered, this, [this](int n) { Panel1->setText(QString::asprintf("%d", n)); });

    m_libraryFile = gfx::DefaultSymbolLibrary();
    FormResize();
}

TSymbolDialog::~TSymbolDialog()
{
    m_lib.Close();
}

void TSymbolDialog::openLibrary(const QString& file)
{
    m_lib.Close();
    m_libraryFile = file;
    m_lib.Open(file);
    setWindowTitle(QStringLiteral("Select Symbol - ") + file);
    readRecords();
    showSelection();
    Grid->viewport()->update();
}

void TSymbolDialog::readRecords()
{
    m_records.assign(SymbolCount + 1, gfx::TSymbolRec());
    if (!m_lib.isOpen())
        return;
    const int last = std::min(SymbolCount, m_lib.count() - 1);
    for (int n = 0; n <= last; ++n)
        if (m_lib.Get(n))
            m_records[size_t(n)] = m_lib.rec();
}

void TSymbolDialog::setSymbol(int n)
{
    if (n < 1 || n > SymbolCount)
        return;
    m_symbol = n;
    Grid->setCurrent(n);
    showSelection();
}

void TSymbolDialog::setColor(platform::ColorRef c)
{
    m_color = c;
    showSelection();
}

void TSymbolDialog::showSelection()
{
    SymbolNumber->setText(kit::IntToStrSep(m_symbol));
    QImage img(PreviewSize, PreviewSize, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (size_t(m_symbol) < m_records.size()) {
        platform::PainterCanvas canvas(&img);
        gfx::drawSymbolRecord(canvas, m_records[size_t(m_symbol)], m_color, {0, 0, PreviewSize, PreviewSize}, 20);
    }
    PreviewImage->setPixmap(QPixmap::fromImage(img));
}

void TSymbolDialog::FormResize()
{
    const int pitch = CellSize + 1;
    int columns = Grid->viewport()->width() / pitch;
    if (width() < columns * CellSize + 10)
        --columns;
    Grid->setColumns(columns);
}

void TSymbolDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TSymbolDialog::ColorButtonClick()
{
    platform::ColorRef c = m_color;
    if (gfx::ChooseLibraryColor(c, this))
        setColor(c);
}

void TSymbolDialog::EditButtonClick()
{
    m_lib.Close();
    gfx::ShowSymbolEditor(m_symbol, m_libraryFile);
    openLibrary(m_libraryFile);
}

void TSymbolDialog::Open1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open a Symbol File");
    req.defaultExtension = QStringLiteral("sym");
    req.filter = QStringLiteral("Symbol File (*.sym)|*.sym|All Files (*.*)|*.*");
    req.mustExist = true;
    const auto name = platform::prompter().openFileName(req);
    if (name)
        openLibrary(*name);
}

void TSymbolDialog::SaveAs1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Save the Symbol File As");
    req.defaultExtension = QStringLiteral("sym");
    req.filter = QStringLiteral("Symbol File (*.sym)|*.sym|All Files (*.*)|*.*");
    req.mustExist = false;
    req.overwritePrompt = true;
    const auto name = platform::prompter().saveFileName(req);
    if (!name)
        return;
    // Copying the open library onto itself would gain nothing and could only
    // lose it.
    if (sameFile(*name, m_libraryFile))
        return;
    m_lib.Close();
    int result = kit::CopyOk;
    kit::CopyFileTo(m_libraryFile, *name, result);
    if (result != kit::CopyOk) {
        platform::prompter().error(QStringLiteral("Unable to copy the symbol file [%1] to [%2] (error %3).")
                                       .arg(m_libraryFile, *name)
                                       .arg(result));
        openLibrary(m_libraryFile);
        return;
    }
    openLibrary(*name);
}

void TSymbolDialog::IndexButtonClick()
{
    gfx::ShowSymbolIndex();
}

namespace gfx {

namespace {
const QString UnableText = QStringLiteral("Unable to create or display the Symbol dialog.");

bool runSymbolDialog(QString& libraryFile, int* symbol, platform::ColorRef* color, bool showColor)
{
    try {
        TSymbolDialog dlg;
        dlg.ColorButton->setVisible(showColor);
        dlg.openLibrary(QFileInfo::exists(libraryFile) ? libraryFile : DefaultSymbolLibrary());
        if (color)
            dlg.setColor(*color);
        if (symbol)
            dlg.setSymbol(*symbol);
        if (ExecLibraryDialog(dlg) != QDialog::Accepted)
            return false;
        libraryFile = dlg.libraryFile();
        if (symbol)
            *symbol = dlg.symbol();
        if (color)
            *color = dlg.color();
        return true;
    } catch (const std::exception&) {
        platform::prompter().warning(UnableText);
        return false;
    }
}
}  // namespace

bool SelectSymbolLibrary(QString& libraryFile)
{
    return runSymbolDialog(libraryFile, nullptr, nullptr, true);
}

bool SelectSymbol(QString& libraryFile, int& symbol, platform::ColorRef& color, bool showColor)
{
    return runSymbolDialog(libraryFile, &symbol, &color, showColor);
}

bool PickSymbol(int& symbol, platform::ColorRef& color, bool showColor)
{
    QString file = DefaultSymbolLibrary();
    return runSymbolDialog(file, &symbol, &color, showColor);
}

}  // namespace gfx
