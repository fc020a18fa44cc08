#include "graphics/ui/tpatterndlg.h"

#include "graphics/drawlibrary.h"
#include "graphics/libraryindex.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/librarygrid.h"
#include "graphics/ui/tpatterneditorform.h"
#include "kit/fileutil.h"
#include "kit/numbertext.h"
#include "kit/realtext.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
constexpr int PreviewW = 77, PreviewH = 50;

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

std::optional<double> densityOf(QString text)
{
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !(d >= 0.1 && d <= 10.0))
        return std::nullopt;
    return d;
}
}  // namespace

TPatternDlg::TPatternDlg(QWidget* parent) : QDialog(parent)
{
    resize(500, 476);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Density"), this));
    DensityEdit = new QLineEdit(this);
    DensityEdit->setFixedWidth(50);
    DensityEdit->setToolTip(QStringLiteral("Density units = 1/50th of an inch."));
    DensityEdit->installEventFilter(this);
    tools->addWidget(DensityEdit);
    auto* spin = new QVBoxLayout;
    spin->setSpacing(0);
    DensitySpinUp = new QToolButton(this);
    DensitySpinUp->setArrowType(Qt::UpArrow);
    DensitySpinUp->setFixedHeight(12);
    DensitySpinDown = new QToolButton(this);
    DensitySpinDown->setArrowType(Qt::DownArrow);
    DensitySpinDown->setFixedHeight(12);
    spin->addWidget(DensitySpinUp);
    spin->addWidget(DensitySpinDown);
    tools->addLayout(spin);
    PreviewImage = new QLabel(this);
    PreviewImage->setFixedSize(PreviewW, PreviewH);
    tools->addWidget(PreviewImage);
    tools->addWidget(new QLabel(QStringLiteral("Pattern #"), this));
    PatternNumber = new QLabel(this);
    PatternNumber->setMinimumWidth(30);
    tools->addWidget(PatternNumber);
    ColorButton = new QPushButton(QStringLiteral("&Color"), this);
    EditButton = new QPushButton(QStringLiteral("&Edit"), this);
    FileEB = new QToolButton(this);
    FileEB->setText(QStringLiteral("File"));
    FileEB->setPopupMode(QToolButton::InstantPopup);
    FilePU = new QMenu(this);
    Open1 = FilePU->addAction(QStringLiteral("&Open"));
    SaveAs1 = FilePU->addAction(QStringLiteral("Save &As"));
    FileEB->setMenu(FilePU);
    tools->addWidget(ColorButton);
    tools->addWidget(EditButton);
    tools->addWidget(FileEB);
    tools->addStretch();
    layout->addLayout(tools);

    Grid = new gfx::LibraryGrid(CellSize, PatternCount, this);
    Grid->drawCell = [this](platform::Canvas& c, const platform::Rect& r, int n) { drawCell(c, r, n); };
    layout->addWidget(Grid, 1);

    auto* bottom = new QHBoxLayout;
    HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    IndexButton = new QPushButton(QStringLiteral("Create &Printable Index"), this);
    Panel2 = new QLabel(this);
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setFrameShadow(QFrame::Sunken);
    Panel2->setMinimumWidth(40);
    bottom->addWidget(HelpButton);
    bottom->addWidget(OkButton);
    bottom->addWidget(CancelButton);
    bottom->addWidget(IndexButton);
    bottom->addStretch();
    bottom->addWidget(Panel2);
    layout->addLayout(bottom);

    connect(DensitySpinUp, &QToolButton::clicked, this, [this] { DensitySpinUpClick(); });
    connect(DensitySpinDown, &QToolButton::clicked, this, [this] { DensitySpinDownClick(); });
    connect(DensityEdit, &QLineEdit::editingFinished, this, [this] { DensityEditExit(); });
    connect(ColorButton, &QPushButton::clicked, this, [this] { ColorButtonClick(); });
    connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    connect(HelpButton, &QPushButton::clicked, this, [] { gfx::ShowLibraryHelp(132); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(IndexButton, &QPushButton::clicked, this, [this] { IndexButtonClick(); });
    connect(Grid, &gfx::LibraryGrid::cellSelected, this, [this](int n) { setPattern(n); });
    connect(Grid, &gfx::LibraryGrid::resized, this, [this] { FormResize(); });
    connect(Grid, &gfx::LibraryGrid::hovered, this, [this](int n) { Panel2->setText(QString::asprintf("%d", n)); });

    m_libraryFile = gfx::DefaultPatternLibrary();
    FormResize();
}

TPatternDlg::~TPatternDlg()
{
    m_lib.Close();
}

void TPatternDlg::openLibrary(const QString& file)
{
    m_lib.Close();
    m_libraryFile = file;
    m_lib.Open(file);
    setWindowTitle(QStringLiteral("Select Pattern - ") + file);
    readRecords();
    showSelection();
    Grid->viewport()->update();
}

void TPatternDlg::readRecords()
{
    m_records.assign(PatternCount + 1, gfx::TPatternRec());
    if (!m_lib.isOpen())
        return;
    const int last = std::min(PatternCount, m_lib.count() - 1);
    for (int n = 0; n <= last; ++n)
        if (m_lib.Get(n))
            m_records[size_t(n)] = m_lib.rec();
}

void TPatternDlg::setPattern(int n)
{
    if (n < 1 || n > PatternCount)
        return;
    m_pattern = n;
    Grid->setCurrent(n);
    showSelection();
}

void TPatternDlg::setDensity(double d)
{
    m_density = d;
    showSelection();
}

void TPatternDlg::setColor(platform::ColorRef c)
{
    m_color = c;
    showSelection();
}

void TPatternDlg::showSelection()
{
    DensityEdit->setText(QString::asprintf("%2.1f", m_density));
    PatternNumber->setText(kit::IntToStrSep(m_pattern));
    QImage img(PreviewW, PreviewH, QImage::Format_RGB32);
    img.fill(Qt::white);
    if (m_pattern >= 0 && size_t(m_pattern) < m_records.size()) {
        platform::PainterCanvas canvas(&img);
        gfx::drawPatternRecord(canvas, m_records[size_t(m_pattern)], m_density, m_color, whiteBackground,
                               {0, 0, PreviewW, PreviewH}, true, clip);
    }
    PreviewImage->setPixmap(QPixmap::fromImage(img));
}

void TPatternDlg::drawCell(platform::Canvas& c, const platform::Rect& r, int number)
{
    if (size_t(number) >= m_records.size())
        return;
    gfx::drawPatternRecord(c, m_records[size_t(number)], 3.0, 0, true, r, true, clip);
    if (number == m_pattern) {
        const int radius = CellSize / 10;
        const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
        platform::Pen pen = c.pen();
        pen.color = 255;
        c.setPen(pen);
        platform::Brush brush = c.brush();
        brush.style = platform::BrushStyle::Solid;
        brush.color = 255;
        c.setBrush(brush);
        c.ellipse(cx - radius, cy - radius, cx + radius, cy + radius);
    }
}

void TPatternDlg::FormResize()
{
    const int pitch = CellSize + 1;
    int columns = Grid->viewport()->width() / pitch;
    if (width() < columns * CellSize + 10)
        --columns;
    Grid->setColumns(columns);
}

void TPatternDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

bool TPatternDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DensityEdit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            const QChar ch = text.at(0);
            if (ch != QLatin1Char('.') && !(ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))) {
                platform::prompter().beep();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPatternDlg::DensitySpinDownClick()
{
    m_density -= 0.5;
    if (m_density < 0.1) {
        platform::prompter().beep();
        m_density = 0.1;
    }
    showSelection();
}

void TPatternDlg::DensitySpinUpClick()
{
    m_density += 0.5;
    if (m_density > 10) {
        platform::prompter().beep();
        m_density = 10.0;
    }
    showSelection();
}

void TPatternDlg::DensityEditExit()
{
    if (const auto d = densityOf(DensityEdit->text()))
        m_density = *d;
    showSelection();
}

void TPatternDlg::OkButtonClick()
{
    const auto d = densityOf(DensityEdit->text());
    if (!d) {
        platform::prompter().beep();
        DensityEdit->setFocus();
        DensityEdit->selectAll();
        return;
    }
    m_density = *d;
    accept();
}

void TPatternDlg::ColorButtonClick()
{
    platform::ColorRef c = m_color;
    if (gfx::ChooseLibraryColor(c, this))
        setColor(c);
}

void TPatternDlg::EditButtonClick()
{
    m_lib.Close();
    gfx::ShowPatternEditor(m_pattern, 133, m_libraryFile);
    openLibrary(m_libraryFile);
}

void TPatternDlg::Open1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Open a Pattern File");
    req.defaultExtension = QStringLiteral("pat");
    req.filter = QStringLiteral("Pattern File (*.pat)|*.pat|All Files (*.*)|*.*");
    req.mustExist = true;
    const auto name = platform::prompter().openFileName(req);
    if (!name)
        return;
    if (!QFileInfo::exists(*name)) {
        platform::prompter().warning(QStringLiteral("Can't find the Pattern file [") + *name + QStringLiteral("]"));
        return;
    }
    openLibrary(*name);
}

void TPatternDlg::SaveAs1Click()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Save Pattern File");
    req.defaultExtension = QStringLiteral("pat");
    req.filter = QStringLiteral("Pattern File (*.pat)|*.pat|All Files (*.*)|*.*");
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
        platform::prompter().error(QStringLiteral("Unable to copy the pattern file [%1] to [%2] (error %3).")
                                       .arg(m_libraryFile, *name)
                                       .arg(result));
        openLibrary(m_libraryFile);
        return;
    }
    openLibrary(*name);
}

void TPatternDlg::IndexButtonClick()
{
    gfx::ShowPatternIndex();
}

namespace gfx {

namespace {
const QString UnableText = QStringLiteral("Unable to create or load the Pattern Picker dialog.");
}

bool SelectPatternLibrary(QString& libraryFile)
{
    try {
        TPatternDlg dlg;
        dlg.clip = false;
        dlg.openLibrary(QFileInfo::exists(libraryFile) ? libraryFile : DefaultPatternLibrary());
        if (ExecLibraryDialog(dlg) != QDialog::Accepted)
            return false;
        libraryFile = dlg.libraryFile();
        return true;
    } catch (const std::exception&) {
        platform::prompter().error(UnableText);
        return false;
    }
}

bool PickPattern(const QString& libraryFile, std::int16_t& pattern, double& density, int left, int top, int right,
                 int bottom, bool whiteBackground, platform::Canvas* canvas, platform::ColorRef& color)
{
    try {
        TPatternDlg dlg;
        dlg.clip = false;
        dlg.whiteBackground = whiteBackground;
        dlg.openLibrary(libraryFile);
        if (!dlg.libraryOpen())
            return false;
        dlg.setColor(color);
        dlg.setDensity(density);
        dlg.setPattern(pattern);
        if (ExecLibraryDialog(dlg) != QDialog::Accepted)
            return false;
        pattern = std::int16_t(dlg.pattern());
        density = dlg.density();
        color = dlg.color();
        if (canvas)
            DrawLibraryPattern(dlg.libraryFile(), *canvas, pattern, density, color, whiteBackground, left, top,
                               right, bottom, false, false);
        return true;
    } catch (const std::exception&) {
        platform::prompter().error(UnableText);
        return false;
    }
}

}  // namespace gfx
