#pragma once
// Writes the pattern and symbol libraries from their library records:
// every record from 0 to the highest number the system uses, blank where
// the table gives nothing, through the save module as every file is.

#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "platform/savefile.h"
#include "tools/mkstarter/strokes.h"

#include <QByteArray>

#include <map>

namespace starter {

namespace detail {

inline gfx::Stroke toLibraryStroke(const Stroke& s)
{
    return {std::int8_t(s.x1), std::int8_t(s.y1), std::int8_t(s.x2), std::int8_t(s.y2)};
}

// Every record from 0 to highest, filled by fill, goes into one block that
// the save module puts in the target's place: record n at n x the record
// size, as the library reads it. A failed write keeps the older library
// and leaves nothing beside it.
template <typename Rec, typename Fill>
void writeLibrary(const QString& target, int highest, Fill fill)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(highest + 1) * Rec::Size);
    Rec rec;
    for (int n = 0; n <= highest; ++n) {
        rec.clear();
        fill(n, rec);
        bytes += rec.toBytes();
    }
    platform::saveFile(target, bytes, QStringLiteral("the library"));
}

}  // namespace detail

inline void writePatternLibrary(const std::map<int, Drawing>& patterns, const QString& target)
{
    detail::writeLibrary<gfx::TPatternRec>(target, gfx::TPatternLib::HighestNumber, [&](int n, gfx::TPatternRec& rec) {
        auto it = patterns.find(n);
        if (it == patterns.end())
            return;
        rec.cellWidth = std::uint16_t(it->second.cellWidth);
        rec.cellHeight = std::uint16_t(it->second.cellHeight);
        for (const Stroke& s : it->second.strokes)
            rec.addStroke(detail::toLibraryStroke(s));
    });
}

inline void writeSymbolLibrary(const std::map<int, Drawing>& symbols, const QString& target)
{
    detail::writeLibrary<gfx::TSymbolRec>(target, gfx::TSymbolLib::HighestNumber, [&](int n, gfx::TSymbolRec& rec) {
        auto it = symbols.find(n);
        if (it == symbols.end())
            return;
        for (const Stroke& s : it->second.strokes)
            rec.addStroke(detail::toLibraryStroke(s));
    });
}

}  // namespace starter
