/*
 * Edits the strokes of one library record. load opens the library, reads the record and scales its
 * strokes by Step into editor units. Mouse drags on the grid image add strokes, snapped to the red
 * dots, until MaxStrokes. Every change runs replot, which redraws the grid and the subclass's
 * preview. OK scales the strokes back, lets the subclass fill in the rest of the record, and
 * writes it at the loaded number. The subclass constructor must call buildForm, which makes UCell,
 * before load, because replot draws into UCell.
 */
#include "graphics/ui/strokeeditorform.h"

#include "graphics/librarystrokes.h"
#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "graphics/ui/editorimage.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tquestiondialog.h"
#include "platform/prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace gfx {

namespace {
// With Step 10, a library point (2, -3) becomes (20, -30) in the editor and one grid step on
// screen.
constexpr int Step = 10;  // pixels between grid points, and editor units per library unit

// The low byte of a colour value becomes red, the next byte green and the third blue.
QColor fromColorRef(unsigned c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
}  // namespace

template <class Lib>
StrokeEditorForm<Lib>::StrokeEditorForm(Setup setup, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)),
      m_preview(m_setup.previewSize.width(), m_setup.previewSize.height(), QImage::Format_RGB32)
{
    // The preview stays white until the subclass's plotPreview draws into it.
    m_preview.fill(Qt::white);
}

template <class Lib>
StrokeEditorForm<Lib>::~StrokeEditorForm()
{
    m_lib.Close();
}

template <class Lib>
void StrokeEditorForm<Lib>::buildForm(QLayout* extraRow)
{
    auto* layout = new QVBoxLayout(this);
    auto* images = new QGridLayout;
    images->addWidget(new QLabel(m_setup.gridCaption, this), 0, 0);
    images->addWidget(new QLabel(m_setup.previewCaption, this), 0, 1);
    UCell = new EditorImage(m_setup.gridSize.width(), m_setup.gridSize.height(), this);
    images->addWidget(UCell, 1, 0);
    PreviewImage = new QLabel(this);
    PreviewImage->setFixedSize(m_setup.previewSize);
    images->addWidget(PreviewImage, 1, 1, m_setup.previewAlignment);
    layout->addLayout(images);
    if (extraRow)
        layout->addLayout(extraRow);

    auto* edit = new QHBoxLayout;
    UndoButton = new QPushButton(QStringLiteral("&Undo"), this);
    ClearButton = new QPushButton(QStringLiteral("&Clear"), this);
    ImportButton = new QPushButton(QStringLiteral("&Import"), this);
    edit->addWidget(UndoButton);
    edit->addWidget(ClearButton);
    edit->addWidget(ImportButton);
    layout->addLayout(edit);
    auto* buttons = new QHBoxLayout;
    OkButton = new QPushButton(QStringLiteral("&Ok"), this);
    OkButton->setDefault(true);
    CancelButton = new QPushButton(m_setup.cancelCaption, this);
    HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    layout->addLayout(buttons);

    // EditorImage gives plain callbacks rather than signals, so the mouse handlers are bound here.
    UCell->pressed = [this](QPoint p) { UCellMouseDown(p); };
    UCell->moved = [this](QPoint p) { UCellMouseMove(p); };
    UCell->released = [this](QPoint p) { UCellMouseUp(p); };
    connect(UndoButton, &QPushButton::clicked, this, [this] { UndoButtonClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [help = m_setup.helpContext] { ShowLibraryHelp(help); });
}

template <class Lib>
bool StrokeEditorForm<Lib>::load(const QString& libraryFile, int number)
{
    m_number = number;
    // The title is set before the library opens, so it shows the number even when opening fails.
    setWindowTitle(m_setup.titlePrefix + QString::number(number));
    if (!m_lib.Open(libraryFile))
        return false;
    // A number at or past the count has no record to read. Its record is cleared, and OK writes it
    // at that number.
    if (number < m_lib.count()) {
        if (!m_lib.Get(number))
            return false;
    } else {
        m_lib.rec().clear();
    }
    loadStrokes(m_lib.rec());
    replot();
    return true;
}

template <class Lib>
void StrokeEditorForm<Lib>::loadStrokes(const typename Lib::Record& rec)
{
    m_strokes.clear();
    for (int i = 0; i < rec.strokeCount(); ++i) {
        const Stroke& s = rec.strokes[size_t(i)];
        m_strokes.push_back({s.x1 * Step, s.y1 * Step, s.x2 * Step, s.y2 * Step});
    }
}

template <class Lib>
void StrokeEditorForm<Lib>::replot()
{
    plot_unit_cell();
    plotPreview();
}

template <class Lib>
void StrokeEditorForm<Lib>::plot_unit_cell()
{
    const int w = m_setup.gridSize.width(), h = m_setup.gridSize.height();
    // The pixel of editor (0, 0); grid points sit 5 pixels in from the edge.
    const int ox = m_setup.origin.x() * Step + 5, oy = m_setup.origin.y() * Step + 5;
    QImage& img = UCell->image();
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, w - 1, h - 1);
        // The dots are at 5, 15, 25 and so on. For a width of 105 the loop runs i from 0 to 9,
        // which gives the last dot at x 95.
        for (int i = 0; i <= (w - Step) / Step; ++i)
            for (int j = 0; j <= (h - Step) / Step; ++j)
                img.setPixelColor(Step * i + 5, Step * j + 5, Qt::red);
        if (m_setup.markOrigin) {
            // A small cross goes under the strokes and a larger one over them, so the origin stays
            // visible once strokes cover it.
            p.setPen(QPen(fromColorRef(0x800080), 0));
            p.drawLine(ox - 3, oy, ox + 2, oy);
            p.drawLine(ox, oy - 3, ox, oy + 2);
            p.setPen(QPen(Qt::black, 0));
        }
        for (const EditStroke& s : m_strokes) {
            // A zero-length stroke would draw as nearly nothing, so it is shown as a small plus
            // sign.
            if (s.x1 == s.x2 && s.y1 == s.y2) {
                p.drawLine(s.x1 + ox - 1, oy - s.y1, s.x2 + ox + 1, oy - s.y2);
                p.drawLine(s.x1 + ox, oy + 1 - s.y1, s.x2 + ox, oy - 1 - s.y2);
            } else {
                p.drawLine(s.x1 + ox, oy - s.y1, s.x2 + ox, oy - s.y2);
            }
        }
        if (m_setup.markOrigin) {
            p.setPen(QPen(fromColorRef(0x800000), 0));
            p.drawLine(ox - 4, oy, ox + 4, oy);
            p.drawLine(ox, oy - 4, ox, oy + 4);
        }
    }
    UCell->update();
}

template <class Lib>
QPoint StrokeEditorForm<Lib>::snap(QPoint p) const
{
    // Subtracts the 5-pixel inset, clamps at 0, rounds to the nearest step, puts the inset back
    // and clamps to the last dot. For example, (17, 3) gives x 12, which rounds to 1 step and
    // becomes 15; y clamps to 0 and becomes 5.
    const int x = std::max(0, p.x() - 5), y = std::max(0, p.y() - 5);
    return {std::min(m_setup.gridSize.width() - 5, roundToPixel(x / 10.0) * Step + 5),
            std::min(m_setup.gridSize.height() - 5, roundToPixel(y / 10.0) * Step + 5)};
}

template <class Lib>
void StrokeEditorForm<Lib>::UCellMouseDown(QPoint p)
{
    // A press starts a zero-length rubber line. If the mouse is released without moving, that adds
    // a single-point stroke.
    m_dragStart = m_dragEnd = snap(p);
    m_dragging = true;
    UCell->setRubberLine(QLine(m_dragStart, m_dragEnd));
}

template <class Lib>
void StrokeEditorForm<Lib>::UCellMouseMove(QPoint p)
{
    if (!m_dragging)
        return;
    m_dragEnd = snap(p);
    UCell->setRubberLine(QLine(m_dragStart, m_dragEnd));
}

template <class Lib>
void StrokeEditorForm<Lib>::UCellMouseUp(QPoint p)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragEnd = snap(p);
    UCell->setRubberLine(std::nullopt);
    // At MaxStrokes the drag is dropped, with a beep or, when tooManyText is set, a warning.
    if (int(m_strokes.size()) >= MaxStrokes) {
        if (m_setup.tooManyText.isEmpty())
            platform::prompter().beep();
        else
            platform::prompter().warning(m_setup.tooManyText.arg(MaxStrokes));
        return;
    }
    const QPoint origin = m_setup.origin;
    // Converts a snapped pixel to grid steps, relative to the origin, times Step. With origin (3,
    // 4), pixel (55, 25) is dot (5, 2) and gives editor (20, 20).
    auto ex = [origin](int px) { return (roundToPixel((px - 5) * 0.1) - origin.x()) * Step; };
    auto ey = [origin](int py) { return (origin.y() - roundToPixel((py - 5) * 0.1)) * Step; };
    m_strokes.push_back({ex(m_dragStart.x()), ey(m_dragStart.y()), ex(m_dragEnd.x()), ey(m_dragEnd.y())});
    replot();
}

template <class Lib>
void StrokeEditorForm<Lib>::UndoButtonClick()
{
    if (m_strokes.empty()) {
        if (m_setup.beepOnEmptyUndo)
            platform::prompter().beep();
        return;
    }
    m_strokes.pop_back();
    replot();
}

template <class Lib>
void StrokeEditorForm<Lib>::ClearButtonClick()
{
    m_strokes.clear();
    replot();
}

template <class Lib>
void StrokeEditorForm<Lib>::ImportButtonClick()
{
    // The question starts with the current number as its answer.
    QString answer = QString::number(m_number);
    if (!AskQuestion(QStringLiteral("Import Existing Symbol"), m_setup.importQuestion, answer))
        return;
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    if (!ok) {
        platform::prompter().error(QStringLiteral("'%1' is not a valid integer value.").arg(answer.trimmed()));
        return;
    }
    // Only the strokes come over: the record written on OK stays this one.
    const typename Lib::Record kept = m_lib.rec();
    // When the read fails, nothing changes; this record and the strokes stay as they were.
    if (!m_lib.Get(n))
        return;
    loadStrokes(m_lib.rec());
    m_lib.rec() = kept;
    replot();
}

template <class Lib>
void StrokeEditorForm<Lib>::OkButtonClick()
{
    typename Lib::Record& rec = m_lib.rec();
    // The record is cleared, then the count and the subclass's fields are set, then the strokes
    // are divided by Step back into library units, so 20 becomes 2.
    rec.clear();
    rec.count = std::uint16_t(m_strokes.size());
    completeRecord(rec);
    for (size_t i = 0; i < m_strokes.size(); ++i) {
        const EditStroke& s = m_strokes[i];
        rec.strokes[i] = {std::int8_t(roundToPixel(s.x1 * 0.1)), std::int8_t(roundToPixel(s.y1 * 0.1)),
                          std::int8_t(roundToPixel(s.x2 * 0.1)), std::int8_t(roundToPixel(s.y2 * 0.1))};
    }
    try {
        // A failed Put shows its message and keeps the dialog open, so the strokes are not lost.
        m_lib.Put(m_number);
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

// The template is defined only here, so both editor types are instantiated here.
template class StrokeEditorForm<TPatternLib>;
template class StrokeEditorForm<TSymbolLib>;

}  // namespace gfx
