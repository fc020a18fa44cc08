#include "designfile/entitykind.h"

#include <array>

namespace designfile {

namespace {
constexpr std::array<EntityKindInfo, 19> kKinds{{
    {ekStaticText, -1, 25, " Static text", ecOther},
    {ekEditText, 140, 25, " Edit text", ecEditText},
    {ekHeaderLine, -1, 25, " Header line", ecOther},
    {ekHeaderRect, -1, 25, " Header rectangle", ecOther},
    {ekHeaderPicture, -1, 25, " Header picture", ecOther},
    {ekLithology, 25, -1, " Lithology", ecLithology},
    {ekDescription, 61, -1, " Lithology Description", ecDescription},
    {ekScaleBar, -1, -1, " Scale Bar", ecOther},
    {ekCurve, 85, -1, " Curve column", ecCurve},
    {ekHistogram, 82, -1, " Histogram column", ecHistogram},
    {ekFillBar, 30, -1, " Fill column", ecFillBar},
    {ekTextColumn, 62, -1, " Text column", ecTextColumn},
    {ekPercent, 25, -1, " Percent", ecPercent},
    {ekSymbolColumn, 26, -1, " Symbol column", ecSymbolColumn},
    {ekBodyLine, -1, -1, " Log body line", ecOther},
    {ekBitmapColumn, 27, -1, " Bitmap column", ecBitmapColumn},
    {ekWellColumn, 26, -1, " Well Construction column", ecWellColumn},
    {ekHeaderSymbol, -1, 34, " Header symbol", ecOther},
    {ekHeaderPattern, -1, 39, " Header pattern", ecOther},
}};
}  // namespace

const EntityKindInfo* entityKindInfo(int kind)
{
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
