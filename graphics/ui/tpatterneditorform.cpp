#include "graphics/ui/tpatterneditorform.h"

#include "graphics/drawlibrary.h"
#include "graphics/librarystrokes.h"
#include "graphics/ui/editorimage.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tquestiondialog.h"
#include "platform/paintercanvas.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {
constexpr int CellW = 160, CellH = 150;
constexpr int PreviewW = 90, PreviewH = 150;

int roundHalfEven(double v)
{
    return gfx::roundToPixel(v);
}
}  // namespace

TPatternEditorForm::TPatternEditorForm(QWidget* parent) : QDialog(parent), m_preview(PreviewW, PreviewH, QImage::Format_RGB32)
{
    m_preview.fill(Qt::white);
    auto* layout = new QVBoxLayout(this);
    auto* images = new QGridLayout;
    images->addWidget(new QLabel(QStringLiteral("Unit Cell"), this), 0, 0);
    images->addWidget(new QLabel(QStringLiteral("Pattern"), this), 0, 1);
    UCell = new gfx::EditorImage(CellW, CellH, this);
    images->addWidget(UCell, 1, 0);
    PreviewImage = new QLabel(this);
    PreviewImage->setFixedSize(PreviewW, PreviewH);
    images->addWidget(PreviewImage, 1, 1);
    layout->addLayout(images);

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
    layout->addLayout(sizeRow);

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
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    layout->addLayout(buttons);

    UCell->pressed = [this](QPoint p) { UCellMouseDown(p); };
    UCell->moved = [this](QPoint p) { UCellMouseMove(p); };
    UCell->released = [this](QPoint p) { UCellMouseUp(p); };
    connect(SpinButton1Up, &QToolButton::clicked, this, [this] { SpinButton1UpClick(); });
    connect(SpinButton1Down, &QToolButton::clicked, this, [this] { SpinButton1DownClick(); });
    connect(UndoButton, &QPushButton::clicked, this, [this] { UndoButtonClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { gfx::ShowLibraryHelp(133); });
}

TPatternEditorForm::~TPatternEditorForm()
{
    m_lib.Close();
}

bool TPatternEditorForm::load(const QString& libraryFile, int pattern)
{
    m_number = pattern;
    setWindowTitle(QStringLiteral("Pattern #") + QString::number(pattern));
    m_density = 3.0;
    Label9->setText(QString::asprintf("%0.1f", m_density));
    if (!m_lib.Open(libraryFile))
        return false;
    // A number just past the end is a new pattern; Put appends it.
    if (pattern < m_lib.count()) {
        if (!m_lib.Get(pattern))
            return false;
    } else {
        m_lib.rec().clear();
    }
    loadStrokes(m_lib.rec());
    plot_unit_cell();
    plot_pat();
    return true;
}

void TPatternEditorForm::loadStrokes(const gfx::TPatternRec& rec)
{
    m_strokes.clear();
    for (int i = 0; i < rec.strokeCount(); ++i) {
        const gfx::Stroke& s = rec.strokes[size_t(i)];
        m_strokes.push_back({s.x1 * 10, s.y1 * 10, s.x2 * 10, s.y2 * 10});
    }
}

void TPatternEditorForm::plot_unit_cell()
{
    QImage& img = UCell->image();
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, CellW - 1, CellH - 1);
        for (int i = 0; i <= 15; ++i)
            for (int j = 0; j <= 14; ++j)
                img.setPixelColor(10 * i + 5, 10 * j + 5, Qt::red);
        for (const EditStroke& s : m_strokes) {
            if (s.x1 == s.x2 && s.y1 == s.y2) {
                p.drawLine(s.x1 + 4, 145 - s.y1, s.x2 + 7 - 1, 145 - s.y2);
                p.drawLine(s.x1 + 5, 146 - s.y1, s.x2 + 5, 143 - s.y2 + 1);
            } else {
                p.drawLine(s.x1 + 5, 145 - s.y1, s.x2 + 5, 145 - s.y2);
            }
        }
    }
    UCell->update();
}

void TPatternEditorForm::plot_pat()
{
    m_preview.fill(Qt::white);
    {
        QPainter p(&m_preview);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, PreviewW - 1, PreviewH - 1);
        if (!m_strokes.empty()) {
            const double r = m_density * 0.02 * gfx::ScreenPixelsPerInch();
            int mx = 0, my = 0;
            for (const EditStroke& s : m_strokes) {
                mx = std::max({mx, s.x1, s.x2});
                my = std::max({my, s.y1, s.y2});
            }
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
            for (int ox = 0; ox < PreviewW; ox += stepX) {
                for (int oy = 0; oy < PreviewH; oy += stepY) {
                    for (const EditStroke& s : m_strokes) {
                        const int ax = roundHalfEven(r * s.x1 * 0.1 + ox), ay = h - roundHalfEven(r * s.y1 * 0.1 + oy);
                        const int bx = roundHalfEven(r * s.x2 * 0.1 + ox), by = h - roundHalfEven(r * s.y2 * 0.1 + oy);
                        if (ax == bx && ay == by) {
                            if (m_preview.rect().contains(ax, ay))
                                m_preview.setPixelColor(ax, ay, Qt::black);
                        } else {
                            p.drawLine(ax, ay, bx, by);
                        }
                    }
                }
            }
        } else {
            m_cellWidth = m_cellHeight = 0;
        }
    }
    PreviewImage->setPixmap(QPixmap::fromImage(m_preview));
}

QPoint TPatternEditorForm::snap(QPoint p)
{
    const int x = std::max(0, p.x() - 5), y = std::max(0, p.y() - 5);
    return {std::min(CellW - 5, roundHalfEven(x / 10.0) * 10 + 5), std::min(CellH - 5, roundHalfEven(y / 10.0) * 10 + 5)};
}

void TPatternEditorForm::UCellMouseDown(QPoint p)
{
    m_dragStart = m_dragEnd = snap(p);
    m_dragging = true;
    UCell->setRubberLine(QLine(m_dragStart, m_dragEnd));
}

void TPatternEditorForm::UCellMouseMove(QPoint p)
{
    if (!m_dragging)
        return;
    m_dragEnd = snap(p);
    UCell->setRubberLine(QLine(m_dragStart, m_dragEnd));
}

void TPatternEditorForm::UCellMouseUp(QPoint p)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragEnd = snap(p);
    UCell->setRubberLine(std::nullopt);
    if (int(m_strokes.size()) >= MaxStrokes) {
        platform::prompter().warning(QStringLiteral("The maximum number of pattern segments [%1] has been exceeded.")
                                         .arg(MaxStrokes));
        return;
    }
    auto ex = [](int px) { return roundHalfEven((px - 5) * 0.1) * 10; };
    auto ey = [](int py) { return 140 - roundHalfEven((py - 5) * 0.1) * 10; };
    m_strokes.push_back({ex(m_dragStart.x()), ey(m_dragStart.y()), ex(m_dragEnd.x()), ey(m_dragEnd.y())});
    plot_unit_cell();
    plot_pat();
}

void TPatternEditorForm::SpinButton1DownClick()
{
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

void TPatternEditorForm::UndoButtonClick()
{
    if (m_strokes.empty()) {
        platform::prompter().beep();
        return;
    }
    m_strokes.pop_back();
    plot_unit_cell();
    plot_pat();
}

void TPatternEditorForm::ClearButtonClick()
{
    m_strokes.clear();
    plot_unit_cell();
    plot_pat();
}

void TPatternEditorForm::ImportButtonClick()
{
    QString answer = QString::number(m_number);
    if (!gfx::AskQuestion(QStringLiteral("Import Existing Symbol"),
                          QStringLiteral("Index number for pattern to be imported ..."), answer))
        return;
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    if (!ok) {
        platform::prompter().error(QStringLiteral("'%1' is not a valid integer value.").arg(answer.trimmed()));
        return;
    }
    const gfx::TPatternRec kept = m_lib.rec();
    if (!m_lib.Get(n))
        return;
    loadStrokes(m_lib.rec());
    m_lib.rec() = kept;
    plot_unit_cell();
    plot_pat();
}

void TPatternEditorForm::OkButtonClick()
{
    gfx::TPatternRec& rec = m_lib.rec();
    rec.clear();
    rec.count = std::uint16_t(m_strokes.size());
    rec.cellWidth = std::uint16_t(m_cellWidth);
    rec.cellHeight = std::uint16_t(m_cellHeight);
    for (size_t i = 0; i < m_strokes.size(); ++i) {
        const EditStroke& s = m_strokes[i];
        rec.strokes[i] = {std::int8_t(roundHalfEven(s.x1 * 0.1)), std::int8_t(roundHalfEven(s.y1 * 0.1)),
                          std::int8_t(roundHalfEven(s.x2 * 0.1)), std::int8_t(roundHalfEven(s.y2 * 0.1))};
    }
    try {
        m_lib.Put(m_number);
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
        return;
    }
    accept();
}

namespace gfx {

void ShowPatternEditor(int pattern, int helpContext, const QString& libraryFile)
{
    const QString file = libraryFile.isEmpty() ? DefaultPatternLibrary() : libraryFile;
    if (!QFileInfo::exists(file)) {
        platform::prompter().error(QStringLiteral("The pattern file [%1] does not exist.").arg(file));
        return;
    }
    try {
        TPatternEditorForm form;
        form.setProperty("helpContext", helpContext);
        if (!form.load(file, pattern))
            return;
        ExecLibraryDialog(form);
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
    }
}

}  // namespace gfx
