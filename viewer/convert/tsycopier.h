#pragma once
// What the clipper and the converters share: both replay a TSY drawing
// through their handlers and write what they keep to a second, plain
// writer, the destination. The state records (pens, fills, fonts) go
// through unchanged, and records 101 to 103 are dropped by g_object's
// empty handlers.

#include "graphics/g_object.h"
#include "graphics/tsy2can_object.h"

#include <memory>
#include <utility>

namespace viewer {

template <class Source>
class TsyCopier : public Source {
public:
    // The source's header extents (FileName is the source); false when it
    // is no drawing (the numbered error has been shown) and the four values
    // are then not its own.
    bool GetExtents(double& xmin, double& ymin, double& xmax, double& ymax);
    // Rewrites the destination's header with its extents and closes it.
    void FinishDestination();

    void SetPenColor(std::uint32_t color) override;
    void SetPenStyle(std::uint8_t style) override;
    void SetPenWidth(std::int32_t width) override;
    void SetFillColor(std::uint32_t color) override;
    void SetFillStyle(std::uint8_t style) override;
    void SetFont(const QString& name, int height, std::uint8_t style) override;

protected:
    // The z values of the record being replayed when it is a 3-D line; any
    // other line lies at z 0.
    std::pair<double, double> lineZ() const;

    // Absent until the subclass opens it.
    std::unique_ptr<gfx::g_object> m_destination;
};

extern template class TsyCopier<gfx::g_object>;
extern template class TsyCopier<gfx::tsy2can_object>;

}  // namespace viewer
