/*
 * Specializes the generic stroke editor for patterns. editorSetup supplies the captions, a 160 x
 * 150 grid with its origin at the bottom left, and a 90 x 150 preview. The constructor adds a
 * density row before buildForm lays out the form. plot_pat redraws the preview by tiling the
 * strokes at the current density, and it records the cell size from the strokes' extent;
 * completeRecord later copies that size into the pattern record. The density spin buttons move the
 * density in steps of 0.5 and redraw the preview, and ShowPatternEditor checks the file, loads the
 * pattern and runs the form modally.
 */
#include "graphics/ui/tpatterneditorform.h"

#include "graphics/drawlibrary.h"
#include "graphics/librarystrokes.h"
#include "graphics/ui/librarydialogsupport.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <exception>

namespace gfx {

namespace {
constexpr int PreviewW = 90, PreviewH = 150;

gfx::StrokeEditorForm<gfx::TPatternLib>::Setup editorSetup()
{
    gfx::StrokeEditorForm<gfx::TPatternLib>::Setup s;
    s.titlePrefix = QStringLiteral("Pattern #");
    s.gridCaption = QStringLiteral("Unit Cell");
    s.previewCaption = QStringLiteral("Pattern");
    s.gridSize = {160, 150};
    s.origin = {0, 14};  // the bottom left grid point
    s.previewSize = {PreviewW, PreviewH};
    s.cancelCaption = QStringLiteral("Cancel");
    s.helpContext = 133;
    s.importQuestion = QStringLiteral("Index number for pattern to be imported ...");
    s.tooManyText = QStringLiteral("The maximum number of pattern segments [%1] has been exceeded.");
    s.beepOnEmptyUndo = true;
    return s;
}

// Local name for gfx::roundToPixel, used for every preview coordinate below.
int roundHalfEven(double v)
{
    return gfx::roundToPixel(v);
}
}  // namespace

TPatternEditorForm::TPatternEditorForm(QWidget* parent) : StrokeEditorForm(editorSetup(), parent)
{
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("Size:"), this));
    Label9 = new QLabel(this);
    sizeRow->addWidget(Label9);
    SpinButton1Up = new QToolButton(this);
    SpinButton1Up->setArrowType(Qt::UpArrow);
    SpinButton1Down = new QToolButton(this);
    SpinButton1Down->setArrowType(Qt::DownArrow);
    sizeRow->addWidget(SpinButton1Up);
    sizeRow->addWidget(SpinButton1Down);
    sizeRow->addStretch();
    // The finished size row is handed to buildForm, which places it in the form it builds from the
    // setup.
    buildForm(sizeRow);

    connect(SpinButton1Up, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinButton1Down, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
}

bool TPatternEditorForm::load(const QString& libraryFile, int pattern)
{
    // The density is reset before the base load, so every load starts at 3.0 and the label already
    // shows it when the load fails.
    m_density = 3.0;
    Label9->setText(QString::asprintf("%0.1f", m_density));
    return StrokeEditorForm::load(libraryFile, pattern);
}

void TPatternEditorForm::completeRecord(gfx::TPatternRec& rec)
{
    // The size is whatever the last plot_pat left: 0 x 0 before any preview has run or when the
    // pattern had no strokes.
    rec.cellWidth = std::uint16_t(m_cellWidth);
    rec.cellHeight = std::uint16_t(m_cellHeight);
}

void TPatternEditorForm::plot_pat()
{
    QImage& img = preview();
    img.fill(Qt::white);
    {
        // The painter lives only in this block, so it has ended on the image before the pixmap is
        // made from it.
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, PreviewW - 1, PreviewH - 1);
        if (!strokes().empty()) {
            // Pixels per ten stroke units at this density: density 3 on a 96 pixels-per-inch
            // screen gives r = 5.76, so a stroke end at x = 50 lands at 5.76 * 50 * 0.1 = 28.8,
            // rounded to 29 pixels from the tile origin.
            const double r = m_density * 0.02 * gfx::ScreenPixelsPerInch();
            int mx = 0, my = 0;
            for (const EditStroke& s : strokes()) {
                mx = std::max({mx, s.x1, s.x2});
                my = std::max({my, s.y1, s.y2});
            }
            // The cell is the largest coordinate divided by 10 in integers, e.g. mx = 45 gives 4;
            // mx starts at 0, so negative coordinates never lower it.
            m_cellWidth = mx / 10;
            m_cellHeight = my / 10;
            // A pattern whose strokes all lie on the axis still needs a step
            // to move on, or the preview would never finish a row.
            int stepX = roundHalfEven(r * mx * 0.1), stepY = roundHalfEven(r * my * 0.1);
            if (stepX <= 0)
                stepX = 10;
            if (stepY <= 0)
                stepY = 10;
            const int h = PreviewH;
            // Tiles start at 0 and repeat until they pass the preview edge; with mx = 40 and r =
            // 5.76 the step is 23, so columns start at 0, 23, 46 and 69.
            for (int ox = 0; ox < PreviewW; ox += stepX) {
                for (int oy = 0; oy < PreviewH; oy += stepY) {
                    for (const EditStroke& s : strokes()) {
                        // Y is flipped so that grid y grows upward; a point at y 0 in the first
                        // tile row maps to row 150, one past the last row.
                        const int ax = roundHalfEven(r * s.x1 * 0.1 + ox), ay = h - roundHalfEven(r * s.y1 * 0.1 + oy);
                        const int bx = roundHalfEven(r * s.x2 * 0.1 + ox), by = h - roundHalfEven(r * s.y2 * 0.1 + oy);
                        // A zero-length stroke becomes one pixel; setPixelColor gets the bounds
                        // check that the painter's clipping gives drawLine.
                        if (ax == bx && ay == by) {
                            if (img.rect().contains(ax, ay))
                                img.setPixelColor(ax, ay, Qt::black);
                        } else {
                            p.drawLine(ax, ay, bx, by);
                        }
                    }
                }
            }
        } else {
            // Without strokes the preview shows only its frame.
            m_cellWidth = m_cellHeight = 0;
        }
    }
    PreviewImage->setPixmap(QPixmap::fromImage(img));
}

void TPatternEditorForm::SpinButton1DownClick()
{
    // Starting at 3.0 and stepping by 0.5, the density stays between 0.5 and 10; a step past
    // either end only beeps and redraws.
    if (m_density > 0.5)
        m_density -= 0.5;
    else
        platform::prompter().beep();
    Label9->setText(QString::asprintf("%0.1f", m_density));
    plot_pat();
}

void TPatternEditorForm::SpinButton1UpClick()
{
    if (m_density < 10)
        m_density += 0.5;
    else
        platform::prompter().beep();
    Label9->setText(QString::asprintf("%0.1f", m_density));
    plot_pat();
}

void ShowPatternEditor(int pattern, int helpContext, const QString& libraryFile)
{
    // An empty name means the default library; the file is checked before any form is created.
    const QString file = libraryFile.isEmpty() ? DefaultPatternLibrary() : libraryFile;
    if (!QFileInfo::exists(file)) {
        platform::prompter().error(QStringLiteral("The pattern file [%1] does not exist.").arg(file));
        return;
    }
    try {
        TPatternEditorForm form;
        // The caller's help context is stored on the form as a dynamic property.
        form.setProperty("helpContext", helpContext);
        // A failed load has already been reported, so it returns quietly.
        if (!form.load(file, pattern))
            return;
        ExecLibraryDialog(form);
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
    }
}

}  // namespace gfx
