/*
 * Sorts tool-bar values into header tools and body tools and maps each to the entity kind it
 * makes. Through that kind it also finds the category the entity counts in, and it picks the
 * cursor shown while a tool is armed. Header tools are the static text through picture range plus
 * the symbol and pattern tools, whose values come after the body range. Body tools run from
 * lithology to well column.
 */
#include "designer/design/tdesigntool.h"

#include "designer/design/tentitycnt.h"

namespace designer {

bool IsHeaderTool(int tool)
{
    // dtHeaderSymbol and dtHeaderPattern come after dtWellColumn, so the range test alone would
    // miss them.
    return (tool >= dtStaticText && tool <= dtHeaderPicture) || tool == dtHeaderSymbol || tool == dtHeaderPattern;
}

bool IsBodyTool(int tool)
{
    // The range also takes in dtBodyLine and dtBitmapColumn.
    return tool >= dtLithology && tool <= dtWellColumn;
}

designfile::TEntityKind KindOfTool(int tool)
{
    using namespace designfile;
    switch (tool) {
    case dtStaticText: return ekStaticText;
    case dtEditText: return ekEditText;
    case dtHeaderLine: return ekHeaderLine;
    case dtHeaderRect: return ekHeaderRect;
    case dtHeaderPicture: return ekHeaderPicture;
    case dtLithology: return ekLithology;
    case dtDescription: return ekDescription;
    case dtScaleBar: return ekScaleBar;
    case dtCurve: return ekCurve;
    case dtHistogram: return ekHistogram;
    case dtTextColumn: return ekTextColumn;
    case dtPercent: return ekPercent;
    case dtSymbolColumn: return ekSymbolColumn;
    case dtFillBar: return ekFillBar;
    case dtBodyLine: return ekBodyLine;
    case dtBitmapColumn: return ekBitmapColumn;
    case dtWellColumn: return ekWellColumn;
    case dtHeaderSymbol: return ekHeaderSymbol;
    case dtHeaderPattern: return ekHeaderPattern;
    // dtArrow and any unknown value also give ekStaticText, so a caller must test IsHeaderTool or
    // IsBodyTool first, as CategoryOfTool does.
    default: return ekStaticText;
    }
}

designfile::TEntityCategory CategoryOfTool(int tool)
{
    // Without this test dtArrow would fall through to the static-text kind and count in its
    // category.
    if (!IsHeaderTool(tool) && !IsBodyTool(tool))
        return designfile::ecOther;
    return CategoryOfKind(KindOfTool(tool));
}

const QStringList& ToolCursorNames()
{
    // One name for each tool from static text to well column. The header symbol and pattern tools
    // reuse SYMCURS and LITHCURS.
    static const QStringList names{
        QStringLiteral("STCURS"),   QStringLiteral("ETCURS"),   QStringLiteral("LINCURS"),
        QStringLiteral("RECTCURS"), QStringLiteral("PICTCURS"), QStringLiteral("LITHCURS"),
        QStringLiteral("DESCCURS"), QStringLiteral("SCALCURS"), QStringLiteral("CURVCURS"),
        QStringLiteral("HISTCURS"), QStringLiteral("TCOLCURS"), QStringLiteral("PATPCURS"),
        QStringLiteral("SYMCURS"),  QStringLiteral("FILCCURS"), QStringLiteral("LBLNCURS"),
        QStringLiteral("WELLCURS")};
    return names;
}

QString ToolCursorName(int tool, bool footer)
{
    // Lines and rectangles are drawn with the rubber band: the plain cross
    // marks its corner best. The line, rectangle and body line cursors are
    // loaded with the others but not shown.
    switch (tool) {
    case dtStaticText: return QStringLiteral("STCURS");
    // On the footer an edit text tool shows the static-text cursor.
    case dtEditText: return footer ? QStringLiteral("STCURS") : QStringLiteral("ETCURS");
    case dtHeaderLine:
    case dtHeaderRect:
    case dtBodyLine: return QStringLiteral("cross");
    case dtHeaderPicture:
    case dtBitmapColumn: return QStringLiteral("PICTCURS");
    case dtLithology:
    case dtHeaderPattern: return QStringLiteral("LITHCURS");
    case dtDescription: return QStringLiteral("DESCCURS");
    case dtScaleBar: return QStringLiteral("SCALCURS");
    case dtCurve: return QStringLiteral("CURVCURS");
    case dtHistogram: return QStringLiteral("HISTCURS");
    case dtTextColumn: return QStringLiteral("TCOLCURS");
    case dtPercent: return QStringLiteral("PATPCURS");
    case dtSymbolColumn:
    case dtHeaderSymbol: return QStringLiteral("SYMCURS");
    case dtFillBar: return QStringLiteral("FILCCURS");
    case dtWellColumn: return QStringLiteral("WELLCURS");
    // dtArrow and unknown values give an empty text, so the area shows its default arrow.
    default: return QString();
    }
}

}  // namespace designer
