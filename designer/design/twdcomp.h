#pragma once
// TWDComp: one entity of the design as the designer holds it. The box is in
// the unscrolled pixels of its own page area (origin at the area's top-left
// corner, y down); the record is the entity's 161 bytes of the format file,
// whose coordinate fields are stale between saves.

#include "designfile/designentity.h"
#include "designfile/entitykind.h"

#include <QRect>
#include <QString>
#include <cstdint>

namespace designer {

class TWDComp {
public:
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    QString name;  // at most 20 characters: the data-block name of a column
    std::uint8_t area = designfile::daBody;
    designfile::TDesignEntity record;

    int kind() const { return record.kind(); }
    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    QRect rect() const { return QRect(x1, y1, x2 - x1, y2 - y1); }
};

}  // namespace designer
