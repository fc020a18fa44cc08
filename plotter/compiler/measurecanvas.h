#pragma once
// The canvas a compile measures description and column texts on: real
// fonts at the resolution the log will be shown at, so that lines break as
// the plot window and the exports draw them.

#include "platform/paintercanvas.h"

#include <QImage>
#include <memory>

namespace plot {

class MeasureCanvas {
public:
    explicit MeasureCanvas(int pixelsPerInch);
    platform::Canvas* canvas() { return m_canvas.get(); }
    int pixelsPerInch() const { return m_ppi; }

private:
    int m_ppi;
    QImage m_image;  // must outlive the painter on it
    std::unique_ptr<platform::PainterCanvas> m_canvas;
};

}  // namespace plot
