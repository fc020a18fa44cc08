/*
 * Builds a constant table with one EntityKindInfo row per stored entity kind and looks rows up by
 * the kind byte. Each row is put together at compile time from that kind's layout struct: whether
 * the layout has a name, area, font or scaled-range member decides which offsets get filled. The
 * table therefore follows the layouts with no hand-copied numbers.
 */
#include "designfile/entitykind.h"

#include <array>

namespace designfile {

namespace {

// A kind's row: the name, area, font and range come from its fields.
template <class Layout>
constexpr EntityKindInfo row(TEntityKind kind, const Layout& f, const char* listName, const char* statusText,
                             TEntityCategory category)
{
    // Offsets start at -1 and font and scaled start as {}, which is what a kind keeps when its
    // layout lacks the member. The field table is layout::table instantiated for the same layout
    // type.
    EntityKindInfo k{kind, -1, -1, statusText, category, listName, layout::table<Layout>, {}, {}};
    // Each requires-expression is tested at compile time, so for a layout without the member the
    // assignment below it is never compiled.
    if constexpr (requires { f.name; })
        k.nameOffset = f.name.offset;
    if constexpr (requires { f.area; })
        k.areaOffset = f.area.offset;
    if constexpr (requires { f.fontName; })
        k.font = {f.fontName, f.fontSize, f.fontStyle};
    if constexpr (requires { f.valueGrid; })
        k.scaled = {f.minimum, f.maximum, f.linear, f.valueGrid, f.depthGrid};
    return k;
}

// Nineteen rows cover kinds 0 to 16, 19 and 20. Lithology and Percent share layout::namedColumn,
// so they get identical offsets and fields and differ only in kind, names and category.
constexpr std::array<EntityKindInfo, 19> kKinds{{
    row(ekStaticText, layout::text, "StaticText", " Static text", ecOther),
    row(ekEditText, layout::editText, "EditText", " Edit text", ecEditText),
    row(ekHeaderLine, layout::headerLine, "HeaderLine", " Header line", ecOther),
    row(ekHeaderRect, layout::headerRect, "HeaderRect", " Header rectangle", ecOther),
    row(ekHeaderPicture, layout::picture, "HeaderPicture", " Header picture", ecOther),
    row(ekLithology, layout::namedColumn, "Lithology", " Lithology", ecLithology),
    row(ekDescription, layout::description, "Description", " Lithology Description", ecDescription),
    row(ekScaleBar, layout::scaleBar, "ScaleBar", " Scale Bar", ecOther),
    row(ekCurve, layout::curve, "Curve", " Curve column", ecCurve),
    row(ekHistogram, layout::histogram, "Histogram", " Histogram column", ecHistogram),
    row(ekFillBar, layout::fillBar, "FillBar", " Fill column", ecFillBar),
    row(ekTextColumn, layout::textColumn, "TextColumn", " Text column", ecTextColumn),
    row(ekPercent, layout::namedColumn, "Percent", " Percent", ecPercent),
    row(ekSymbolColumn, layout::symbolColumn, "SymbolColumn", " Symbol column", ecSymbolColumn),
    row(ekBodyLine, layout::bodyLine, "BodyLine", " Log body line", ecOther),
    row(ekBitmapColumn, layout::bitmapColumn, "BitmapColumn", " Bitmap column", ecBitmapColumn),
    row(ekWellColumn, layout::wellColumn, "WellColumn", " Well Construction column", ecWellColumn),
    row(ekHeaderSymbol, layout::headerSymbol, "HeaderSymbol", " Header symbol", ecOther),
    row(ekHeaderPattern, layout::headerPattern, "HeaderPattern", " Header pattern", ecOther),
}};

}  // namespace

const EntityKindInfo* entityKindInfo(int kind)
{
    // Linear scan of the nineteen rows. The pointer returned points into a static array and stays
    // valid for the whole run. Any int without a row, negatives included, gives nullptr.
    for (const auto& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

bool isKnownEntityKind(int kind)
{
    return entityKindInfo(kind) != nullptr;
}

}  // namespace designfile
