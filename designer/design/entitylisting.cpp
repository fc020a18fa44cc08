/*
 * Formats the entity list. kindLine gives each kind's label and whether a name follows it,
 * EntityListLine builds one line per entity, and EntityListText puts a fixed heading before the
 * given lines and encodes them.
 */
#include "designer/design/entitylisting.h"

#include "designer/design/twdcomp.h"
#include "designfile/entityviews.h"
#include "platform/codepage.h"

namespace designer {

namespace {

struct KindLine {
    const char* type;
    bool named;
};

// A kind not listed here gives an empty label and no name, so only its rectangle is printed.
KindLine kindLine(int kind)
{
    using namespace designfile;
    switch (kind) {
    case ekStaticText: return {"Static Text: ", true};
    case ekEditText: return {"Edit Text: ", true};
    case ekHeaderLine: return {"Header Line: ", false};
    case ekHeaderRect: return {"Header Rectangle: ", false};
    case ekHeaderPicture: return {"Header Picture: ", false};
    case ekLithology: return {"Lithology: ", true};
    case ekDescription: return {"Lithology Description: ", true};
    case ekScaleBar: return {"Scalebar: ", false};
    case ekCurve: return {"Curve: ", true};
    case ekHistogram: return {"Histogram: ", true};
    case ekFillBar: return {"Fill Column: ", true};
    case ekTextColumn: return {"Text Column: ", true};
    case ekPercent: return {"Percent Pattern: ", true};
    case ekSymbolColumn: return {"Symbol Column: ", true};
    case ekBodyLine: return {"Body Line: ", false};
    case ekBitmapColumn: return {"Bitmap Column: ", true};
    case ekWellColumn: return {"Well Construction Column: ", true};
    case ekHeaderSymbol: return {"Header Symbol: ", false};
    case ekHeaderPattern: return {"Header Pattern: ", false};
    default: return {"", false};
    }
}

}  // namespace

QString EntityListLine(const TWDComp& box)
{
    const KindLine k = kindLine(box.kind());
    QString line = QString::fromLatin1(k.type);
    if (k.named) {
        // A static text is listed by its text, every other named kind by its name.
        line += box.kind() == designfile::ekStaticText ? designfile::TextView(box.record).text() : box.name;
        line += QStringLiteral(",  ");
    }
    // A header line's box is 2 pixels larger than the line on each side, so the ends are shown
    // without that margin: the box 8,8,42,32 prints as 10,10,40,30.
    int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
    if (box.kind() == designfile::ekHeaderLine) {
        x1 += 2;
        y1 += 2;
        x2 -= 2;
        y2 -= 2;
    }
    // No separator follows the label of an unnamed kind: a body line dropped at x 10 reads "Body
    // Line: 9,4,13,204".
    return line + QStringLiteral("%1,%2,%3,%4").arg(x1).arg(y1).arg(x2).arg(y2);
}

QByteArray EntityListText(const QStringList& lines)
{
    // The heading is three fixed lines followed by a blank one.
    QStringList all{QStringLiteral("Kernavo Entity List"), QStringLiteral("-------------------"),
                    QStringLiteral("Entity Type: Entity Name (optional), x1, y1, x2, y2"), QString()};
    all += lines;
    QByteArray out;
    for (const QString& line : all)
        out += platform::toWindows1252(line) + '\n';
    return out;
}

}  // namespace designer
