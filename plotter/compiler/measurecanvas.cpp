/*
 * Sets up an 8 by 8 image at the given resolution (96 when it is not positive) and a painter
 * canvas on it, so text can be measured at that resolution.
 */
#include "plotter/compiler/measurecanvas.h"

namespace plot {

MeasureCanvas::MeasureCanvas(int pixelsPerInch)
    : m_ppi(pixelsPerInch > 0 ? pixelsPerInch : 96), m_image(8, 8, QImage::Format_RGB32)
{
    // At 96 ppi: 96 / 0.0254 = 3779.5, rounded to 3780 dots per meter.
    const int dotsPerMeter = int(m_ppi / 0.0254 + 0.5);
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_canvas = std::make_unique<platform::PainterCanvas>(&m_image);
    m_canvas->setResolution(m_ppi, m_ppi);
}

}  // namespace plot
