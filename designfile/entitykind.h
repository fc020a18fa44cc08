#pragma once
// The kinds of entity a log format holds, the page area a header item sits
// in, and the designer's counting categories. The numeric values are the
// bytes stored in format files and must never change.

#include "designfile/entityfields.h"

#include <QString>
#include <cstdint>
#include <span>

namespace designfile {

enum TEntityKind : std::uint8_t {
    ekStaticText = 0,
    ekEditText = 1,
    ekHeaderLine = 2,
    ekHeaderRect = 3,
    ekHeaderPicture = 4,
    ekLithology = 5,
    ekDescription = 6,
    ekScaleBar = 7,
    ekCurve = 8,
    ekHistogram = 9,
    ekFillBar = 10,
    ekTextColumn = 11,
    ekPercent = 12,
    ekSymbolColumn = 13,
    ekBodyLine = 14,
    ekBitmapColumn = 15,
    ekWellColumn = 16,
    // 17 and 18 are the data editor's multi-column page kinds; no entity has them.
    ekHeaderSymbol = 19,
    ekHeaderPattern = 20,
};

enum TDesignArea : std::uint8_t {
    daBody = 0,
    daHeader1 = 1,  // first page
    daHeader2 = 2,  // following pages
    daFooter = 3,
};

enum TEntityCategory : std::uint8_t {
    ecLithology = 0,
    ecDescription = 1,
    ecHistogram = 2,
    ecCurve = 3,
    ecFillBar = 4,
    ecPercent = 5,
    ecTextColumn = 6,
    ecEditText = 7,
    ecSymbolColumn = 8,
    ecOther = 9,
    ecBitmapColumn = 10,
    ecWellColumn = 11,
};

// What a kind is, derived from its fields (entityfields.h) where it can be.
struct EntityKindInfo {
    TEntityKind kind;
    int nameOffset;   // offset of the S[20] entity name, -1 when the kind has none
    int areaOffset;   // offset of the area byte, -1 for body kinds
    const char* statusText;  // shown while a design loads
    TEntityCategory category;
    const char* listName;  // the first word of the kind's dump line
    std::span<const FieldInfo> fields;  // every field, the kind byte and box first
    FontFields font;       // offsets -1 when the kind has no font
    ScaledFields scaled;   // offsets -1 unless a curve or histogram column
};

// Information about a kind byte; nullptr for 17, 18 and codes above 20.
const EntityKindInfo* entityKindInfo(int kind);

bool isKnownEntityKind(int kind);

}  // namespace designfile
