#include "designer/design/tdesigntool.h"

#include "designer/design/tentitycnt.h"

namespace designer {

bool IsHeaderTool(int tool)
{
    return (tool >= dtStaticText && tool <= dtHeaderPicture) || tool == dtHeaderSymbol || tool == dtHeaderPattern;
}

bool IsBodyTool(int tool)
{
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
    default: return ekStaticText;
    }
}

designfile::TEntityCategory CategoryOfTool(int tool)
{
    if (!IsHeaderTool(tool) && !IsBodyTool(tool))
        return designfile::ecOther;
    return CategoryOfKind(KindOfTool(tool));
}

}  // namespace designer
