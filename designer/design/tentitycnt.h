#pragma once
// TEntityCnt: the per-category entity counters of a design and the limits
// they enforce (1000 entities in all, and a limit per kind of data column).
// Every path that adds an entity to the design counts it first, and every
// path that removes one uncounts it, so the counters always equal what is
// on the page.

#include "designfile/entitykind.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace designer {

class TEntityCnt {
public:
    static constexpr int MaxEntities = 1000;

    enum class AddResult { Counted, TotalReached, CategoryReached };

    TEntityCnt() { Clear(); }

    void Clear();
    // Counts one entity of the category. When a limit is reached, shows the
    // limit message (warning), runs onRefused and returns false; nothing
    // changes then.
    bool Add(designfile::TEntityCategory category);
    // As Add, without the message and without onRefused.
    AddResult TryAdd(designfile::TEntityCategory category);
    // Counts an entity that a loaded file already holds, whatever the
    // limits: the page has it, so it counts against every later Add, and
    // a design never grows past the 1000 entities a load takes. The result
    // names the limit it went beyond (Counted when none).
    AddResult AddLoaded(designfile::TEntityCategory category);
    // Uncounts one entity; false when there is nothing to uncount.
    bool Remove(designfile::TEntityCategory category);

    int Total() const { return m_total; }
    // The counter of a counted category; 0 for ecOther and unknown values.
    int Count(designfile::TEntityCategory category) const;

    // The limit of a counted category, 0 for ecOther.
    static int Limit(designfile::TEntityCategory category);
    // The category's name in the limit message ("Lithology Columns" ...).
    static QString CategoryName(designfile::TEntityCategory category);
    // The warning shown for a refused Add.
    static QString LimitMessage(AddResult result, designfile::TEntityCategory category);

    // Run after every refused Add: the main window returns to the arrow tool.
    std::function<void()> onRefused;

private:
    static bool counted(designfile::TEntityCategory category);

    std::int32_t m_total = 0;
    std::array<std::int32_t, 12> m_counts{};  // indexed by category value; ecOther unused
};

// The counting category of an entity kind byte; ecOther for kinds without one.
designfile::TEntityCategory CategoryOfKind(int kind);

}  // namespace designer
