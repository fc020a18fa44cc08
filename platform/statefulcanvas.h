#pragma once
// StatefulCanvas: the device-context state that every back end keeps the same
// way (selected pen, brush and font, colours, modes, current position, clip
// and the SaveDC stack). A back end derives from it and implements only the
// drawing primitives and the measuring; it reads the state when it draws.

#include "platform/canvas.h"

#include <QRegion>
#include <vector>

namespace platform {

struct CanvasState {
    Pen pen;
    Brush brush;
    Font font;
    ColorRef textColor = 0x000000;
    ColorRef bkColor = 0xFFFFFF;
    BkMode bkMode = BkMode::Opaque;  // GDI's default for a new device context
    unsigned textAlign = TextAlign::Left | TextAlign::Top;
    PolyFillMode polyFillMode = PolyFillMode::Alternate;
    Point position;
    bool clipped = false;
    QRegion clip;  // device pixels; meaningful only when clipped
};

class StatefulCanvas : public Canvas {
public:
    // surface: the drawable device area, reported by clipBox() when no clip is set.
    explicit StatefulCanvas(const Rect& surface = Rect{0, 0, 0, 0}) : m_surface(surface) {}

    void setPen(const Pen& pen) override { m_state.pen = pen; }
    void setBrush(const Brush& brush) override { m_state.brush = brush; }
    void setFont(const Font& font) override { m_state.font = font; }
    void setTextColor(ColorRef color) override { m_state.textColor = color; }
    void setBkColor(ColorRef color) override { m_state.bkColor = color; }
    void setBkMode(BkMode mode) override { m_state.bkMode = mode; }
    void setTextAlign(unsigned flags) override { m_state.textAlign = flags; }
    void setPolyFillMode(PolyFillMode mode) override { m_state.polyFillMode = mode; }
    void save() override { m_stack.push_back(m_state); }
    // A restore without a matching save is ignored, as RestoreDC(-1) fails then.
    void restore() override
    {
        if (m_stack.empty())
            return;
        m_state = std::move(m_stack.back());
        m_stack.pop_back();
    }

    const Pen& pen() const override { return m_state.pen; }
    const Brush& brush() const override { return m_state.brush; }
    const Font& font() const override { return m_state.font; }
    ColorRef textColor() const { return m_state.textColor; }
    ColorRef bkColor() const { return m_state.bkColor; }
    BkMode bkMode() const { return m_state.bkMode; }
    unsigned textAlign() const { return m_state.textAlign; }
    PolyFillMode polyFillMode() const { return m_state.polyFillMode; }
    const CanvasState& state() const { return m_state; }
    // Puts back a state that state() gave.
    virtual void setState(const CanvasState& state) { m_state = state; }
    int saveDepth() const { return int(m_stack.size()); }

    void moveTo(int x, int y) override { m_state.position = {x, y}; }
    void lineTo(int x, int y) override { m_state.position = {x, y}; }
    Point currentPosition() const override { return m_state.position; }

    void setClipRect(const Rect& r) override
    {
        m_state.clipped = true;
        m_state.clip = QRegion(normalized(r));
    }
    void intersectClipRect(const Rect& r) override
    {
        QRegion add(normalized(r));
        m_state.clip = m_state.clipped ? m_state.clip.intersected(add) : add;
        m_state.clipped = true;
    }
    void setClipPolygon(std::span<const Point> points, PolyFillMode mode) override;
    void excludeClipRect(const Rect& r) override;
    void removeClip() override
    {
        m_state.clipped = false;
        m_state.clip = QRegion();
    }
    Rect clipBox() const override;

    const Rect& surface() const { return m_surface; }
    void setSurface(const Rect& r) { m_surface = r; }

    static QRect normalized(const Rect& r);

private:
    Rect m_surface;
    CanvasState m_state;
    std::vector<CanvasState> m_stack;
};

}  // namespace platform
