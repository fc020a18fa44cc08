/*
 * Lets the user pick a pattern, its density and its colour from a library, on top of the shared
 * picker. The constructor lays out the density field with its spin buttons, the preview, the
 * number, the library buttons, the grid and the OK row, in tab order. Every change to the density,
 * pattern or colour ends in showSelection, which redraws the preview. OK is refused until the
 * density text is valid. SelectPatternLibrary and PickPattern run the dialog modally and copy the
 * choices back to their caller only when it is accepted.
 */
#include "graphics/ui/tpatterndlg.h"

#include "graphics/drawlibrary.h"
#include "graphics/libraryindex.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/librarygrid.h"
#include "graphics/ui/tpatterneditorform.h"
#include "kit/numbertext.h"
#include "kit/realtext.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace gfx {

namespace {
constexpr int PreviewW = 77, PreviewH = 50;

gfx::LibraryPicker<gfx::TPatternLib>::Setup pickerSetup()
{
    gfx::LibraryPicker<gfx::TPatternLib>::Setup s;
    s.itemCount = TPatternDlg::PatternCount;
    s.cellSize = TPatternDlg::CellSize;
    s.defaultLibrary = gfx::DefaultPatternLibrary();
    s.titlePrefix = QStringLiteral("Select Pattern - ");
    s.saveAsCaption = QStringLiteral("Save &As");
    s.openTitle = QStringLiteral("Open a Pattern File");
    s.saveTitle = QStringLiteral("Save Pattern File");
    s.extension = QStringLiteral("pat");
    s.filter = QStringLiteral("Pattern File (*.pat)|*.pat|All Files (*.*)|*.*");
    s.missingFileText = QStringLiteral("Can't find the Pattern file [%1]");
    s.copyFailedText = QStringLiteral("Unable to copy the pattern file [%1] to [%2] (error %3).");
    s.helpContext = 132;
    s.edit = [](int n, const QString& file) { gfx::ShowPatternEditor(n, 133, file); };
    s.showIndex = [] { gfx::ShowPatternIndex(); };
    return s;
}

std::optional<double> densityOf(QString text)
{
    // Commas and spaces are removed before parsing, so "1,5" becomes 15 and is refused as out of
    // range. The negated range test also refuses NaN.
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !(d >= 0.1 && d <= 10.0))
        return std::nullopt;
    return d;
}
}  // namespace

TPatternDlg::TPatternDlg(QWidget* parent) : LibraryPicker(pickerSetup(), parent)
{
    // Built top to bottom, so the tab order follows the layout; FormResize at the end fits the
    // grid's first columns.
    resize(500, 476);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    tools->addWidget(new QLabel(QStringLiteral("Density"), this));
    DensityEdit = new QLineEdit(this);
    DensityEdit->setFixedWidth(50);
    // A hint's short part comes before the ':', its long part after it.
    DensityEdit->setToolTip(QStringLiteral("1/50th\":Density units = 1/50th of an inch."));
    // The filter lets only digits and '.' reach the field as typed keys.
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
    addLibraryButtons(tools);
    tools->addStretch();
    layout->addLayout(tools);
    addGrid(layout);
    OkButton = addButtonRow(layout, QStringLiteral("&Ok"), true);
    // The hover panel is made inside addButtonRow; Panel2 is only a second name for it.
    Panel2 = hoverPanel();

    connect(DensitySpinUp, &QToolButton::clicked, this, [this] { DensitySpinUpClick(); });
    connect(DensitySpinDown, &QToolButton::clicked, this, [this] { DensitySpinDownClick(); });
    connect(DensityEdit, &QLineEdit::editingFinished, this, [this] { DensityEditExit(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    FormResize();
}

void TPatternDlg::setDensity(double d)
{
    m_density = d;
    showSelection();
}

void TPatternDlg::showSelection()
{
    // The density shows with one decimal, so 2.5 reads "2.5".
    DensityEdit->setText(QString::asprintf("%2.1f", m_density));
    PatternNumber->setText(kit::IntToStrSep(pattern()));
    QImage img(PreviewW, PreviewH, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Any pattern from 0 to PatternCount has a record, a default one if the library lacks it, so
    // the preview is drawn for every number in range.
    if (const gfx::TPatternRec* rec = record(pattern())) {
        platform::PainterCanvas canvas(&img);
        gfx::drawPatternRecord(canvas, *rec, m_density, color(), whiteBackground,
                               {0, 0, PreviewW, PreviewH}, true, clip);
    }
    PreviewImage->setPixmap(QPixmap::fromImage(img));
}

void TPatternDlg::drawCell(platform::Canvas& c, const platform::Rect& r, int number)
{
    const gfx::TPatternRec* rec = record(number);
    if (!rec)
        return;
    // Tiles use a fixed density of 3.0 and colour 0 on a white background, whatever is selected.
    // The current tile also gets a filled circle whose radius is a tenth of a cell.
    gfx::drawPatternRecord(c, *rec, 3.0, 0, true, r, true, clip);
    if (number == pattern()) {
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

bool TPatternDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DensityEdit && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters are checked, so Backspace, the arrows and other editing keys
        // still pass. A refused key beeps and is consumed.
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
    // Each step is 0.5, clamped to the range densityOf accepts: 0.5 goes to 0.0, then becomes 0.1
    // with a beep.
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
    // Invalid text keeps the old density, and showSelection then writes that value back into the
    // field.
    if (const auto d = densityOf(DensityEdit->text()))
        m_density = *d;
    showSelection();
}

void TPatternDlg::OkButtonClick()
{
    // The field is read again here, because editingFinished has not necessarily run before the
    // click.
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

namespace {
const QString UnableText = QStringLiteral("Unable to create or load the Pattern Picker dialog.");
}

bool SelectPatternLibrary(QString& libraryFile)
{
    try {
        TPatternDlg dlg;
        dlg.clip = false;
        // A missing file falls back to the default library.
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

bool PickPattern(QString& libraryFile, std::int16_t& pattern, double& density, int left, int top, int right,
                 int bottom, bool whiteBackground, platform::Canvas* canvas, platform::ColorRef& color)
{
    try {
        TPatternDlg dlg;
        dlg.clip = false;
        dlg.whiteBackground = whiteBackground;
        dlg.openLibrary(libraryFile);
        // When the library cannot be opened the dialog is never shown and the caller's values stay
        // unchanged.
        if (!dlg.libraryOpen())
            return false;
        // Each setter refreshes the preview. The pattern is set last, through select, which
        // ignores numbers outside 1 to PatternCount.
        dlg.setColor(color);
        dlg.setDensity(density);
        dlg.setPattern(pattern);
        if (ExecLibraryDialog(dlg) != QDialog::Accepted)
            return false;
        pattern = std::int16_t(dlg.pattern());
        density = dlg.density();
        color = dlg.color();
        libraryFile = dlg.libraryFile();
        if (canvas)
            DrawLibraryPattern(dlg.libraryFile(), *canvas, pattern, density, color, whiteBackground, left, top,
                               right, bottom, false, false);
        return true;
    } catch (const std::exception&) {
        // Any std::exception while the dialog is made or run ends in the same message and false.
        platform::prompter().error(UnableText);
        return false;
    }
}

}  // namespace gfx
