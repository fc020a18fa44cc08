/*
 * Counts entities in total and per category against fixed limits. An interactive add that would
 * pass a limit is refused with a warning and a callback. An entity loaded from a file is always
 * counted, and a passed limit is only reported. Category values index the limit table, and ecOther
 * or a value past the table counts only toward the total.
 */
#include "designer/design/tentitycnt.h"

#include "platform/prompter.h"

namespace designer {

namespace {

struct CategoryLimit {
    int limit;
    const char* name;
};

// Indexed by category value; ecOther (9) has no limit of its own.
constexpr std::array<CategoryLimit, 12> kLimits{{
    {30, "Lithology Columns"},
    {20, "Description Columns"},
    {40, "Histogram Columns"},
    {40, "Curve Columns"},
    {40, "Fillbar Columns"},
    {5, "Percentage Columns"},
    {25, "Text Columns"},
    {75, "Edit-Text Entities"},
    {30, "Symbol Columns"},
    {0, ""},
    {10, "Bitmap Columns"},
    {10, "Well Construction Columns"},
}};

}  // namespace

bool TEntityCnt::counted(designfile::TEntityCategory category)
{
    // Index 9 (ecOther) has limit 0 and an empty name, so it is excluded here and never refuses an
    // add.
    return category < kLimits.size() && category != designfile::ecOther;
}

void TEntityCnt::Clear()
{
    m_total = 0;
    m_counts.fill(0);
}

TEntityCnt::AddResult TEntityCnt::TryAdd(designfile::TEntityCategory category)
{
    // The total is checked first. At MaxEntities even a category with room gets TotalReached, and
    // nothing is counted.
    if (m_total >= MaxEntities)
        return AddResult::TotalReached;
    if (counted(category)) {
        if (m_counts[category] >= kLimits[category].limit)
            return AddResult::CategoryReached;
        ++m_counts[category];
    }
    ++m_total;
    return AddResult::Counted;
}

TEntityCnt::AddResult TEntityCnt::AddLoaded(designfile::TEntityCategory category)
{
    AddResult result = AddResult::Counted;
    if (m_total >= MaxEntities)
        result = AddResult::TotalReached;
    else if (counted(category) && m_counts[category] >= kLimits[category].limit)
        result = AddResult::CategoryReached;
    // A loaded entity is counted even beyond its limit, so one Remove per loaded entity brings the
    // counts back down.
    if (counted(category))
        ++m_counts[category];
    ++m_total;
    return result;
}

bool TEntityCnt::Add(designfile::TEntityCategory category)
{
    const AddResult r = TryAdd(category);
    if (r == AddResult::Counted)
        return true;
    // The warning is shown before onRefused runs. The counts are unchanged.
    platform::prompter().warning(LimitMessage(r, category));
    if (onRefused)
        onRefused();
    return false;
}

bool TEntityCnt::Remove(designfile::TEntityCategory category)
{
    if (m_total < 1)
        return false;
    if (counted(category)) {
        // A category already at 0 refuses the removal and leaves the total as it is.
        if (m_counts[category] <= 0)
            return false;
        --m_counts[category];
    }
    --m_total;
    return true;
}

int TEntityCnt::Count(designfile::TEntityCategory category) const
{
    return counted(category) ? m_counts[category] : 0;
}

int TEntityCnt::Limit(designfile::TEntityCategory category)
{
    return counted(category) ? kLimits[category].limit : 0;
}

QString TEntityCnt::CategoryName(designfile::TEntityCategory category)
{
    return counted(category) ? QString::fromLatin1(kLimits[category].name) : QString();
}

QString TEntityCnt::LimitMessage(AddResult result, designfile::TEntityCategory category)
{
    if (result == AddResult::TotalReached)
        return QStringLiteral("The maximum number of entities (%1) has been exceeded.").arg(MaxEntities);
    // For example: "The number of Percentage Columns (5) has been exceeded."
    return QStringLiteral("The number of") + QStringLiteral(" %1 (%2) ").arg(CategoryName(category)).arg(Limit(category))
        + QStringLiteral("has been exceeded.");
}

designfile::TEntityCategory CategoryOfKind(int kind)
{
    const designfile::EntityKindInfo* info = designfile::entityKindInfo(kind);
    // A kind without info falls to ecOther, which counts only toward the total.
    return info ? info->category : designfile::ecOther;
}

}  // namespace designer
