#pragma once
// The state every part of the designer works on: the design's entities in
// stacking order, their counters, the saved flag, the font new texts get,
// the printable page and the designer settings. The main window owns one
// and hands it to the parts that need it.

#include "designer/design/tentitycnt.h"
#include "designer/design/twdcomp.h"
#include "designer/settings/twyvanerdef.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace designer {

struct DesignFont {
    QString name = QStringLiteral("Courier New");  // at most 32 characters
    std::int32_t size = 10;
    std::uint8_t style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strikeout
};

class DesignState {
public:
    // Bottom first: the first entity is drawn first, later ones lie above.
    std::vector<std::unique_ptr<TWDComp>> EntityList;
    TEntityCnt EntityCounter;
    bool DesignSaved = true;
    DesignFont DefaultFont;
    double PageWidthInches = 0;
    double PageHeightInches = 0;
    std::int32_t PrinterDpi = 0;
    TWyvanerDef DesignerDef;
    // Screen pixels per inch: the unit between the boxes and the file's inches.
    int ScreenPpi = 96;

    int EntityCount() const { return int(EntityList.size()); }
    // Frees every entity (the counters are the caller's).
    void ClearDesign() { EntityList.clear(); }
    // Position of the entity in EntityList, -1 when it is not there.
    int IndexOf(const TWDComp* box) const;
};

}  // namespace designer
