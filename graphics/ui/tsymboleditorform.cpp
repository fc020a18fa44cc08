#include "graphics/ui/tsymboleditorform.h"

#include "graphics/drawlibrary.h"
#include "graphics/librarystrokes.h"
#include "graphics/ui/editorimage.h"
#include "graphics/ui/librarydialogsupport.h"
#include "graphics/ui/tquestiondialog.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

namespace {
constexpr int CellSize = 210;
constexpr int PreviewSize = 30;

int roundHalfEven(double v)
{
    return gfx::roundToPixel(v);
}

QColor fromColorRef(unsigned c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
}  // namespace

TSymbolEditorForm::TSymbolEditorForm(QWidget* parent)
    : QDialog(parent), m_preview(PreviewSize, PreviewSize, QImage::Format_RGB32)
{
    m_preview.fill(Qt::white);
    setFixedSize(284 + 40, 313 + 40);
    auto* layout = new QVBoxLayout(this);
    auto* images = new QGridLayout;
    images->addWidget(new QLabel(QStringLiteral("Design Template"), this), 0, 0);
    images->addWidget(new QLabel(QStringLiteral("Symbol"), this), 0, 1);
    UCell = new gfx::EditorImage(CellSize, CellSize, this);
    images->addWidget(UCell, 1, 0);
    SymbolPreviewImage = new QLabel(this);
    SymbolPreviewImage->setFixedSize(PreviewSize, PreviewSize);
    images->addWidget(SymbolPreviewImage, 1, 1, Qt::AlignTop);
    layout->addLayout(images);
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
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    HelpButton = new QPushButton(QStringLiteral("&Help"), this);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    layout->addLayout(buttons);

    UCell->pressed = [this](QPoint p) { UCellMouseDown(p); };
    UCell->moved = [this](QPoint p) { UCellMouseMove(p); };
    UCell->released = [this](QPoint p) { UCellMouseUp(p); };
    connect(UndoButton, &QPushButton::clicked, this, [this] { UndoButtonClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { CleanButtonClick(); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportButtonClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, [] { gfx::ShowLibraryHelp(142); });
}

TSymbolEditorForm::~TSymbolEditorForm()
{
    m_lib.Close();
}

bool TSymbolEditorForm::load(const QString& libraryFile, int symbol)
{
    m_number = symbol;
    setWindowTitle(QStringLiteral("Symbol #") + QString::number(symbol));
    if (!m_lib.Open(libraryFile))
        return false;
    if (symbol < m_lib.count()) {
        if (!m_lib.Get(symbol))
            return false;
    } else {
        m_lib.rec().clear();
    }
    loadStrokes(m_lib.rec());
    plot_unit_cell();
    plot_sym();
    return true;
}

void TSymbolEditorForm::loadStrokes(const gfx::TSymbolRec& rec)
{
    m_strokes.clear();
    for (int i = 0; i < rec.strokeCount(); ++i) {
        const gfx::Stroke& s = rec.strokes[size_t(i)];
        m_strokes.push_back({s.x1 * 10, s.y1 * 10, s.x2 * 10, s.y2 * 10});
    }
}

void TSymbolEditorForm::plot_unit_cell()
{
    QImage& img = UCell->image();
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, CellSize - 1, CellSize - 1);
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j)
                img.setPixelColor(10 * i + 5, 10 * j + 5, Qt::red);
        p.setPen(QPen(fromColorRef(0x800080), 0));
        p.drawLine(102, 105, 107, 105);
        p.drawLine(105, 102, 105, 107);
        p.setPen(QPen(Qt::black, 0));
        for (const EditStroke& s : m_strokes) {
            if (s.x1 == s.x2 && s.y1 == s.y2) {
                p.drawLine(s.x1 + 104, 105 - s.y1, s.x2 + 106, 105 - s.y2);
                p.drawLine(s.x1 + 105, 106 - s.y1, s.x2 + 105, 104 - s.y2);
            } else {
                p.drawLine(s.x1 + 105, 105 - s.y1, s.x2 + 105, 105 - s.y2);
            }
        }
        p.setPen(QPen(fromColorRef(0x800000), 0));
        p.drawLine(101, 105, 109, 105);
        p.drawLine(105, 101, 105, 109);
    }
    UCell->update();
}

void TSymbolEditorForm::plot_sym()
{
    m_preview.fill(Qt::white);
    {
        QPainter p(&m_preview);
        p.setPen(QPen(Qt::black, 0));
        p.drawRect(0, 0, PreviewSize - 1, PreviewSize - 1);
        for (const EditStroke& s : m_strokes) {
            const int ax = roundHalfEven(s.x1 * 0.1) + 15, ay = 15 - roundHalfEven(s.y1 * 0.1);
            const int bx = roundHalfEven(s.x2 * 0.1) + 15, by = 15 - roundHalfEven(s.y2 * 0.1);
            if (ax == bx && ay == by)
                m_preview.setPixelColor(ax, ay, Qt::black);
            else
                p.drawLine(ax, ay, bx, by);
        }
    }
    SymbolPreviewImage->setPixmap(QPixmap::fromImage(m_preview));
}

QPoint TSymbolEditorForm::snap(QPoint p)
{
    const int x = std::max(0, p.x() - 5), y = std::max(0, p.y() - 5);
    return {std::min(205, roundHalfEven(x / 10.0) * 10 + 5), std::min(205, roundHalfEven(y / 10.0) * 10 + 5)};
}

void TSymbolEditorForm::UCellMouseDown(QPoint p)
{
    m_dragStart = m_dragEnd = snap(p);
    m_dragging = true;
    UCell->setRubberLine(QLine(m_dragStart, m_dragEnd));
}

void TSymbolEditorForm::UCellMouseMove(QPoint p)
{
    if (!m_dragging)
        return;
    m_dragEnd = snap(p);
    UCell->setRubberLine(QLine(m_dragStart, m_dragEnd));
}

void TSymbolEditorForm::UCellMouseUp(QPoint p)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    m_dragEnd = snap(p);
    UCell->setRubberLine(std::nullopt);
    if (int(m_strokes.size()) >= MaxStrokes) {
        platform::prompter().beep();
        return;
    }
    auto ex = [](int px) { return (roundHalfEven((px - 5) * 0.1) - 10) * 10; };
    auto ey = [](int py) { return (10 - roundHalfEven((py - 5) * 0.1)) * 10; };
    m_strokes.push_back({ex(m_dragStart.x()), ey(m_dragStart.y()), ex(m_dragEnd.x()), ey(m_dragEnd.y())});
    plot_unit_cell();
    plot_sym();
}

void TSymbolEditorForm::UndoButtonClick()
{
    if (m_strokes.empty())
        return;
    m_strokes.pop_back();
    plot_unit_cell();
    plot_sym();
}

void TSymbolEditorForm::CleanButtonClick()
{
    m_strokes.clear();
    plot_unit_cell();
    plot_sym();
}

void TSymbolEditorForm::ImportButtonClick()
{
    QString answer = QString::number(m_number);
    if (!gfx::AskQuestion(QStringLiteral("Import Existing Symbol"),
                          QStringLiteral("Index number for symbol to be imported ..."), answer))
        return;
    bool ok = false;
    const int n = answer.trimmed().toInt(&ok);
    if (!ok) {
        platform::prompter().error(QStringLiteral("'%1' is not a valid integer value.").arg(answer.trimmed()));
        return;
    }
    const gfx::TSymbolRec kept = m_lib.rec();
    if (!m_lib.Get(n))
        return;
    loadStrokes(m_lib.rec());
    m_lib.rec() = kept;
    plot_unit_cell();
    plot_sym();
}

void TSymbolEditorForm::OkButtonClick()
{
    gfx::TSymbolRec& rec = m_lib.rec();
    rec.clear();
    rec.count = std::uint16_t(m_strokes.size());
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

void ShowSymbolEditor(int symbol, const QString& libraryFile)
{
    const QString file = libraryFile.isEmpty() ? DefaultSymbolLibrary() : libraryFile;
    if (!QFileInfo::exists(file)) {
        platform::prompter().error(QStringLiteral("The symbol file [%1] does not exist.").arg(file));
        return;
    }
    try {
        TSymbolEditorForm form;
        if (!form.load(file, symbol))
            return;
        ExecLibraryDialog(form);
    } catch (const std::exception& e) {
        platform::prompter().error(QString::fromUtf8(e.what()));
    }
}

}  // namespace gfx
