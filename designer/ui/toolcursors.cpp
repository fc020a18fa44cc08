/*
 * Draws the entity tools' cursors. Each is a 32-pixel transparent picture with a white-outlined
 * black cross centred on the hot spot and, below and right of it, the tool's short mark in a boxed
 * white label. ToolCursor maps the two special names to system cursors; any other name is drawn on
 * first request and then kept in a static cache keyed by name.
 */
#include "designer/ui/toolcursors.h"

#include "designer/design/tdesigntool.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace designer {

namespace {

constexpr int Size = 32;
constexpr int Hot = 7;  // the cross's centre, from the top left

// The mark beside the cross: a short word for the tool's entity.
QString markOf(const QString& name)
{
    static const QHash<QString, QString> marks{
        {QStringLiteral("STCURS"), QStringLiteral("Tx")},   {QStringLiteral("ETCURS"), QStringLiteral("Ed")},
        {QStringLiteral("LINCURS"), QStringLiteral("Ln")},  {QStringLiteral("RECTCURS"), QStringLiteral("Rc")},
        {QStringLiteral("PICTCURS"), QStringLiteral("Pic")}, {QStringLiteral("LITHCURS"), QStringLiteral("Lit")},
        {QStringLiteral("DESCCURS"), QStringLiteral("Dsc")}, {QStringLiteral("SCALCURS"), QStringLiteral("Scl")},
        {QStringLiteral("CURVCURS"), QStringLiteral("Crv")}, {QStringLiteral("HISTCURS"), QStringLiteral("His")},
        {QStringLiteral("TCOLCURS"), QStringLiteral("TC")}, {QStringLiteral("PATPCURS"), QStringLiteral("%")},
        {QStringLiteral("SYMCURS"), QStringLiteral("Sym")},  {QStringLiteral("FILCCURS"), QStringLiteral("Fil")},
        {QStringLiteral("LBLNCURS"), QStringLiteral("|")},  {QStringLiteral("WELLCURS"), QStringLiteral("Wel")}};
    // A name missing from the table gives an empty mark.
    return marks.value(name);
}

QCursor drawCursor(const QString& mark)
{
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // A black cross on a white outline shows on any background.
    for (const auto& [colour, width] : {std::pair{Qt::white, 3}, std::pair{Qt::black, 1}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
        // Each arm spans 6 pixels either side of the hot spot, from 1 to 13 on both axes.
        p.drawLine(Hot - 6, Hot, Hot + 6, Hot);
        p.drawLine(Hot, Hot - 6, Hot, Hot + 6);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // The label area runs from (9, 11), 32 - 7 - 2 = 23 pixels wide and 12 high, so it ends at the
    // picture's right edge.
    const QRect label(Hot + 2, Hot + 4, Size - Hot - 2, 12);
    // The box around the text is widened one pixel on each side so the border does not touch the
    // glyphs.
    const QRect used = p.boundingRect(label, Qt::AlignLeft | Qt::AlignVCenter, mark).adjusted(-1, 0, 1, 0);
    p.fillRect(used, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(used.adjusted(0, 0, -1, -1));
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, mark);
    p.end();
    // The hot spot (7, 7) is the cross's centre, so the click point is where the lines meet.
    return QCursor(picture, Hot, Hot);
}

}  // namespace

QCursor ToolCursor(const QString& name)
{
    if (name.isEmpty())
        return QCursor(Qt::ArrowCursor);
    if (name == QLatin1String("cross"))
        return QCursor(Qt::CrossCursor);
    // Made once, as the old program loaded its cursors once at start.
    static QHash<QString, QCursor> cursors;
    auto it = cursors.find(name);
    if (it == cursors.end())
        it = cursors.insert(name, drawCursor(markOf(name)));
    return *it;
}

}  // namespace designer
