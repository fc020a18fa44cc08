/*
 * Maps record codes to their fixed body sizes and to printable names. knvBodySize gets its answer
 * from withKnvBody, so it knows exactly the codes that function knows. knvName is a separate
 * switch that also names KnvString, so both lists must be kept in step when a code is added.
 */
#include "plotter/compiledlog/knvcodes.h"

namespace plot {

int knvBodySize(std::uint16_t code)
{
    // Stays -1 when withKnvBody does not call the lambda, which happens for KnvString and for any
    // code outside the tables.
    int size = -1;
    // The body object serves only for its type: decltype(body)::size is a compile-time constant.
    // For example, KnvBox gives Box, whose size of 24 comes from Corners, and KnvArc gives 30
    // through ArcFields.
    knv::withKnvBody(code, [&size](auto body) { size = decltype(body)::size; });
    return size;
}

// Unlike knvBodySize, this gives KnvString a name although it has no fixed size. Codes 29 to 100
// fall to the empty default.
const char* knvName(std::uint16_t code)
{
    switch (code) {
    case KnvString: return "KnvString";
    case KnvAxis: return "KnvAxis";
    case KnvArc: return "KnvArc";
    case KnvCircle: return "KnvCircle";
    case KnvPenColor: return "KnvPenColor";
    case KnvStrikeDip: return "KnvStrikeDip";
    case KnvStrikeDipSize: return "KnvStrikeDipSize";
    case KnvPolyFill: return "KnvPolyFill";
    case KnvGrid: return "KnvGrid";
    case KnvHeader: return "KnvHeader";
    case KnvLine: return "KnvLine";
    case KnvPatternBox: return "KnvPatternBox";
    case KnvPoint: return "KnvPoint";
    case KnvPolygon: return "KnvPolygon";
    case KnvPolyline: return "KnvPolyline";
    case KnvBearingLine: return "KnvBearingLine";
    case KnvBox: return "KnvBox";
    case KnvRectangle: return "KnvRectangle";
    case KnvPie: return "KnvPie";
    case KnvPenStyle: return "KnvPenStyle";
    case KnvSymbol: return "KnvSymbol";
    case KnvStrokeText: return "KnvStrokeText";
    case KnvPlainText: return "KnvPlainText";
    case KnvPenWidth: return "KnvPenWidth";
    case KnvRotatedText: return "KnvRotatedText";
    case KnvFont: return "KnvFont";
    case KnvTextBlock: return "KnvTextBlock";
    case KnvFilledRect: return "KnvFilledRect";
    case KnvBitmapBox: return "KnvBitmapBox";
    case KnvHeaderLine: return "KnvHeaderLine";
    case KnvHeaderText: return "KnvHeaderText";
    case KnvPicture: return "KnvPicture";
    case KnvHeaderSymbol: return "KnvHeaderSymbol";
    case KnvHeaderPattern: return "KnvHeaderPattern";
    default: return "";
    }
}

}  // namespace plot
