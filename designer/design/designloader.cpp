#include "designer/design/designloader.h"

#include "designer/design/boxunits.h"
#include "designer/design/designstate.h"
#include "base/real6.h"
#include "designfile/designformat.h"
#include "kit/status.h"
#include "platform/prompter.h"

namespace designer {

namespace {

// The scale bar keeps its tick extents, bar position and label offset in
// pixels while it is in the designer.
constexpr int ScaleBarPixelFields[] = {design::off::scalebar::BarX,       design::off::scalebar::MajorLeft,
                                       design::off::scalebar::MajorRight, design::off::scalebar::MinorLeft,
                                       design::off::scalebar::MinorRight, design::off::scalebar::LabelOffset};

std::unique_ptr<TWDComp> boxFromRecord(const design::TDesignEntity& record, int ppi)
{
    auto box = std::make_unique<TWDComp>();
    box->record = record;
    const design::EntityKindInfo* info = design::entityKindInfo(record.kind());
    if (!info)
        return box;  // kept as it is, never drawn, written back unchanged
    const auto px = InchRectToPixels({record.x1(), record.y1(), record.x2(), record.y2()}, ppi);
    box->x1 = px[0];
    box->y1 = px[1];
    box->x2 = px[2];
    box->y2 = px[3];
    box->area = std::uint8_t(record.area());
    box->name = record.name();
    if (record.kind() == design::ekScaleBar) {
        for (int offset : ScaleBarPixelFields) {
            const long double v = static_cast<long double>(record.real6(offset)) * ppi;
            if (kit::fitsReal6(v))
                box->record.setReal6(offset, double(v));
        }
    }
    if (record.kind() == design::ekCurve && record.u8(design::off::curve::Filled) != 0)
        box->record.setU8(design::off::curve::Style, 4);
    return box;
}

}  // namespace

LoadReport LoadDesignEntities(const QString& path, DesignState& state)
{
    const design::DesignReadResult read = design::readDesignFilePartial(path);
    state.ClearDesign();
    state.EntityCounter.Clear();

    LoadReport report;
    const auto& records = read.design.entities;
    kit::WriteStatusLine(QStringLiteral("Loading %1 entities.").arg(read.design.header.count));
    for (std::size_t i = 0; i < records.size() && state.EntityCount() < TEntityCnt::MaxEntities; ++i) {
        const design::TDesignEntity& record = records[i];
        const design::EntityKindInfo* info = design::entityKindInfo(record.kind());
        if (info) {
            kit::WriteStatusLine(QString::number(i + 1) + QString::fromLatin1(info->statusText));
            const TEntityCnt::AddResult r = state.EntityCounter.TryAdd(info->category);
            if (r != TEntityCnt::AddResult::Counted) {
                if (report.refused++ == 0)
                    platform::prompter().warning(TEntityCnt::LimitMessage(r, info->category));
                continue;
            }
        }
        state.EntityList.push_back(boxFromRecord(record, state.ScreenPpi));
    }
    if (records.size() > std::size_t(state.EntityCount()) + report.refused)
        report.problem = QStringLiteral("Only the first %1 entities of %2 were loaded.")
                             .arg(TEntityCnt::MaxEntities)
                             .arg(records.size());
    if (!read.complete)
        report.problem = read.problem;
    report.loaded = state.EntityCount();
    kit::HideStatus();
    return report;
}

}  // namespace designer
