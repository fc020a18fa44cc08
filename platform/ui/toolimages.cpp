/*
 * Supplies tool-bar icons by command role, taken from the desktop's icon theme when it has the
 * role's name and otherwise drawn with QPainter. Each drawing function paints in a 16-by-16 unit
 * square. drawRole scales that square to the requested pixel size and dispatches on the role.
 * DrawnToolImageEngine calls drawRole whenever Qt asks for a pixmap, so the icon is painted afresh
 * at each size rather than scaled from one bitmap. toolImageName gives both the theme lookup key
 * and the name the drawn icon reports.
 */
#include "platform/ui/toolimages.h"

#include <QApplication>
#include <algorithm>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace platform {

namespace {

// Shared colours: outline ink, page fill and the grey of text lines.
const QColor Ink(40, 40, 40);
const QColor Paper(Qt::white);
const QColor Lines(120, 120, 120);

// A sheet of paper with a folded top-right corner, in 16-unit coordinates.
void drawPage(QPainter& p, const QRectF& r, bool textLines)
{
    // The fold is 30% of the width. For drawNew's page, 10 wide at x 3, that is 3 units, so the
    // cut runs from (10, 1) to (13, 4).
    const qreal fold = r.width() * 0.3;
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Paper);
    p.drawPath(page);
    // Drawn unfilled over the page outline, this path traces the crease of the folded corner.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(Qt::NoBrush);
    p.drawPath(corner);
    if (textLines) {
        p.setPen(QPen(Lines, 0.8));
        // Lines start 1.5 below the fold and repeat every 2 units. For drawCopy's first page (top
        // 1, fold 2.55, bottom 11.5), they fall at 5.05, 7.05 and 9.05, and 11.05 fails the bound
        // of 10.5.
        for (qreal y = r.top() + fold + 1.5; y < r.bottom() - 1; y += 2.0)
            p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
    }
}

void drawNew(QPainter& p)
{
    drawPage(p, QRectF(3, 1, 10, 14), false);
    // A small yellow spark: a page just made.
    p.setPen(QPen(QColor(200, 140, 0), 1.2));
    // Four strokes through c. The 1.7 diagonal offsets make the diagonals about as long as the 2.5
    // straight arms (1.7 × √2 ≈ 2.4).
    const QPointF c(4, 4);
    p.drawLine(c + QPointF(-2.5, 0), c + QPointF(2.5, 0));
    p.drawLine(c + QPointF(0, -2.5), c + QPointF(0, 2.5));
    p.drawLine(c + QPointF(-1.7, -1.7), c + QPointF(1.7, 1.7));
    p.drawLine(c + QPointF(-1.7, 1.7), c + QPointF(1.7, -1.7));
}

void drawOpen(QPainter& p)
{
    // The back of a folder with its tab, and the front flap opened forward.
    QPainterPath back;
    // Outline of the back panel, with the raised tab at the top left.
    back.moveTo(1, 3);
    back.lineTo(5.5, 3);
    back.lineTo(7, 4.5);
    back.lineTo(13, 4.5);
    back.lineTo(13, 14);
    back.lineTo(1, 14);
    back.closeSubpath();
    p.setPen(QPen(QColor(120, 80, 0), 1.0));
    p.setBrush(QColor(230, 180, 60));
    p.drawPath(back);
    QPainterPath front;
    // The front flap is drawn after the back so it covers it. Its top edge is shifted right of its
    // bottom edge, reaching x 15.5.
    front.moveTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13, 14);
    front.lineTo(1, 14);
    front.closeSubpath();
    p.setBrush(QColor(250, 215, 110));
    p.drawPath(front);
}

void drawSave(QPainter& p)
{
    // A floppy disk: the case, the metal shutter at the top, the label below.
    QPainterPath disk;
    disk.moveTo(1.5, 1.5);
    disk.lineTo(13, 1.5);
    disk.lineTo(14.5, 3);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.setPen(QPen(QColor(10, 30, 80), 1.0));
    p.setBrush(QColor(40, 80, 170));
    p.drawPath(disk);
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.setBrush(QColor(200, 200, 205));
    // Shutter first, then a small rectangle in the case's colour painted over it.
    p.drawRect(QRectF(4, 1.5, 7.5, 4.5));
    p.setBrush(QColor(40, 80, 170));
    p.drawRect(QRectF(8.5, 2.3, 1.8, 2.9));
    p.setPen(QPen(QColor(120, 120, 120), 0.8));
    p.setBrush(Paper);
    // Label drawn last, over the case, with two grey lines across it.
    p.drawRect(QRectF(3.5, 8.5, 9, 6));
    p.setPen(QPen(Lines, 0.7));
    p.drawLine(QPointF(4.8, 10.5), QPointF(11.2, 10.5));
    p.drawLine(QPointF(4.8, 12.5), QPointF(11.2, 12.5));
}

void drawCopy(QPainter& p)
{
    // Two sheets, the copy in front of the original.
    drawPage(p, QRectF(1, 1, 8.5, 10.5), true);
    // The front sheet is drawn last so it covers the lower right of the first.
    drawPage(p, QRectF(6, 4.5, 8.5, 10.5), true);
}

void drawCut(QPainter& p)
{
    // Scissors, points up: two blades crossing above two finger rings.
    p.setPen(QPen(QColor(90, 90, 100), 1.5, Qt::SolidLine, Qt::RoundCap));
    // The blades are drawn before the rings and pivot. By symmetry about x = 8 they cross near (8,
    // 5.9), which lies under the pivot dot drawn last.
    p.drawLine(QPointF(5.5, 10), QPointF(11, 1));
    p.drawLine(QPointF(10.5, 10), QPointF(5, 1));
    p.setPen(QPen(QColor(170, 20, 20), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(4.3, 12.3), 2.3, 2.3);
    p.drawEllipse(QPointF(11.7, 12.3), 2.3, 2.3);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawEllipse(QPointF(8, 6.2), 0.8, 0.8);
}

void drawPaste(QPainter& p)
{
    // A clipboard with a sheet clamped on it.
    p.setPen(QPen(QColor(90, 55, 20), 1.0));
    p.setBrush(QColor(180, 120, 60));
    // Board, then sheet, then the clamp last, so the clamp lies over the board's top edge.
    p.drawRoundedRect(QRectF(2, 2.5, 12, 13), 1.2, 1.2);
    drawPage(p, QRectF(4, 5, 8, 9.5), true);
    p.setPen(QPen(QColor(70, 70, 70), 0.9));
    p.setBrush(QColor(190, 190, 195));
    p.drawRoundedRect(QRectF(5, 1, 6, 3.5), 1, 1);
}

void drawHelp(QPainter& p)
{
    p.setPen(QPen(QColor(10, 50, 130), 1.0));
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // Since the painter is scaled, the 12-pixel size is in the 16-unit space and grows with the
    // icon. If the family is missing, Qt substitutes another font.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1.5, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
}

void drawExit(QPainter& p)
{
    // An open door and an arrow leaving through it.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(QColor(235, 235, 235));
    // Frame first, then the door panel over its left side, then the arrow.
    p.drawRect(QRectF(1.5, 1.5, 8, 13));
    QPainterPath door;
    door.moveTo(1.5, 1.5);
    // The door's far edge runs down to y 16, below the frame's bottom at 14.5.
    door.lineTo(6, 3);
    door.lineTo(6, 16);
    door.lineTo(1.5, 14.5);
    door.closeSubpath();
    p.setBrush(QColor(150, 95, 40));
    p.drawPath(door);
    p.setPen(QPen(QColor(0, 130, 0), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(8, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 5.5), QPointF(14.5, 8));
    p.drawLine(QPointF(12, 10.5), QPointF(14.5, 8));
}

void drawList(QPainter& p)
{
    // A sheet with bullet points: the list of entities.
    p.setPen(QPen(Ink, 1.0));
    p.setBrush(Paper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Four rows at y 4, 7, 10 and 13, each a square bullet and a line.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 4 + i * 3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 200));
        p.drawRect(QRectF(3.3, y - 0.8, 1.6, 1.6));
        p.setPen(QPen(Ink, 0.9));
        p.drawLine(QPointF(6.2, y), QPointF(12.8, y));
    }
}

// size is the lens radius around (6.5, 6.5). The handle starts 0.72·size + 0.6 out along the
// diagonal, so for Find's 4.8 it begins near (10.56, 10.56).
void drawMagnifier(QPainter& p, qreal size)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.4));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QPointF(6.5, 6.5), size, size);
    p.setPen(QPen(QColor(110, 70, 30), 2.4, Qt::SolidLine, Qt::RoundCap));
    const qreal d = size * 0.72;
    p.drawLine(QPointF(6.5 + d + 0.6, 6.5 + d + 0.6), QPointF(14.5, 14.5));
}

void drawFind(QPainter& p)
{
    drawMagnifier(p, 4.8);
}

void drawReplace(QPainter& p)
{
    // The smaller lens leaves the top right free for the arrow.
    drawMagnifier(p, 3.8);
    // Two arrows turning round: one text put for another.
    p.setPen(QPen(QColor(0, 130, 0), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so 0 to 180 × 16 is the upper half of the circle.
    // Its right end at (15, 4) gets the two head strokes.
    p.drawArc(QRectF(8.5, 0.8, 6.5, 6.5), 0, 180 * 16);
    p.drawLine(QPointF(15, 4), QPointF(13.6, 2.6));
    p.drawLine(QPointF(15, 4), QPointF(16, 2.4));
}

void drawRole(QPainter& p, ToolImage role, const QSize& size)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Maps 16 units onto the requested size, for example a factor of 1.5 for 24 × 24. The engine
    // always passes a square, so drawings are never stretched.
    p.scale(size.width() / 16.0, size.height() / 16.0);
    switch (role) {
    case ToolImage::New: drawNew(p); break;
    case ToolImage::Open: drawOpen(p); break;
    case ToolImage::Save: drawSave(p); break;
    case ToolImage::Copy: drawCopy(p); break;
    case ToolImage::Cut: drawCut(p); break;
    case ToolImage::Paste: drawPaste(p); break;
    case ToolImage::Help: drawHelp(p); break;
    case ToolImage::Exit: drawExit(p); break;
    case ToolImage::List: drawList(p); break;
    case ToolImage::Find: drawFind(p); break;
    case ToolImage::Replace: drawReplace(p); break;
    }
}

// Draws the role at whatever size the button asks, so that it stays sharp;
// a disabled button gets the style's greyed form of the same drawing.
class DrawnToolImageEngine : public QIconEngine {
public:
    explicit DrawnToolImageEngine(ToolImage role) : m_role(role) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Renders at device pixels. A 16 × 16 rect on a device of ratio 2 gets a 32 × 32 pixmap
        // marked with ratio 2, so it fills the rect sharply. Without a device, the ratio is 1.
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * dpr, mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect, pm);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // Always a square of the smaller side: 32 × 24 requested gives 24 × 24.
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize square = actualSize(size, mode, state);
        // A zero or negative side gives a null pixmap instead of painting into nothing.
        if (square.isEmpty())
            return QPixmap();
        QPixmap pm(square);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            drawRole(p, m_role, square);
        }
        // A style exists only under a QApplication. Elsewhere the disabled form is the plain
        // drawing.
        if (mode == QIcon::Disabled && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
        }
        return pm;
    }

    QString key() const override { return QStringLiteral("DrawnToolImage"); }
    QIconEngine* clone() const override { return new DrawnToolImageEngine(m_role); }
    // Reports the theme name, so QIcon::name() is the same whether the icon came from the theme or
    // was drawn.
    QString iconName() override { return toolImageName(m_role); }
    // Never null, because the engine paints a drawing for whatever size it is asked.
    bool isNull() override { return false; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Sizes advertised to Qt. pixmap() still draws any size it is asked for.
        return {QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32)};
    }

private:
    ToolImage m_role;
};

}  // namespace

// Names follow the freedesktop icon naming spec, and a value outside the enum gives an empty
// string.
QString toolImageName(ToolImage role)
{
    switch (role) {
    case ToolImage::New: return QStringLiteral("document-new");
    case ToolImage::Open: return QStringLiteral("document-open");
    case ToolImage::Save: return QStringLiteral("document-save");
    case ToolImage::Copy: return QStringLiteral("edit-copy");
    case ToolImage::Cut: return QStringLiteral("edit-cut");
    case ToolImage::Paste: return QStringLiteral("edit-paste");
    case ToolImage::Help: return QStringLiteral("help-contents");
    case ToolImage::Exit: return QStringLiteral("application-exit");
    case ToolImage::List: return QStringLiteral("view-list");
    case ToolImage::Find: return QStringLiteral("edit-find");
    case ToolImage::Replace: return QStringLiteral("edit-find-replace");
    }
    return QString();
}

QIcon toolImage(ToolImage role)
{
    const QString name = toolImageName(role);
    // The theme wins whenever it has the name. Only otherwise is the drawing used.
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return drawnToolImage(role);
}

QIcon drawnToolImage(ToolImage role)
{
    return QIcon(new DrawnToolImageEngine(role));
}

}  // namespace platform
