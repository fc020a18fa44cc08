/*
 * Copies a TSY drawing into a new file, passing every coordinate through mapping hooks on the way.
 * The constructor creates the writer; OpenDestination names and opens it and writes a font record;
 * Convert then replays the source. In the replay, each handler maps its points, z values and sizes
 * and writes the same kind of record. A caller (convertInto) sets FileName, then calls
 * OpenDestination, then Convert, in that order. The destructor closes the destination between
 * status messages.
 */
#include "viewer/convert/tgconvert.h"

#include "kit/appsettings.h"
#include "kit/status.h"

#include <cmath>

namespace viewer {

TGConvert::TGConvert()
{
    m_destination = std::make_unique<gfx::g_object>();
}

TGConvert::~TGConvert()
{
    kit::WriteStatusLine(QStringLiteral("Closing the destination file..."));
    m_destination.reset();
    kit::HideStatus();
}

void TGConvert::MapPoint(double& x, double& y)
{
    // Here each coordinate is doubled, e.g. (3,4) becomes (6,8). Every handler below routes its
    // values through these four hooks, never through a scale of its own.
    x *= 2.0;
    y *= 2.0;
}

void TGConvert::MapZ(double& z)
{
    z *= 2.0;
}

void TGConvert::MapYSize(double& v)
{
    v *= 2.0;
}

void TGConvert::MapXSize(double& v)
{
    v *= 2.0;
}

void TGConvert::OpenDestination(const QString& name)
{
    kit::WriteStatusLine(QStringLiteral("Opening the destination file..."));
    m_destination->FileName = name;
    m_destination->OpenWrite();
    // The copy starts with the font from the program settings at size 12, ahead of any record
    // copied from the source.
    m_destination->WriteFont(kit::AppSettings().graphicFontName(), 12, 0);
}

gfx::PlayResult TGConvert::Convert()
{
    // Nothing is drawn: every drawing handler writes to the destination.
    return Play();
}

void TGConvert::DrawArc(double x, double y, double radius, double start, double end)
{
    MapPoint(x, y);
    MapYSize(radius);
    m_destination->WriteArc(x, y, radius, start, end);
}

void TGConvert::DrawCircle(double x, double y, double radius)
{
    MapPoint(x, y);
    MapYSize(radius);
    m_destination->WriteCircle(x, y, radius);
}

void TGConvert::copyPointList()
{
    // Points are mapped and written one by one as they are read, so a list of any length passes
    // through.
    double x = 0, y = 0;
    for (;;) {
        const ListRecord r = ReadListRecord(x, y);
        if (r == ListRecord::Point) {
            MapPoint(x, y);
            m_destination->WritePoint(x, y);
            continue;
        }
        // A list cut short by the end of the file is still closed in the copy.
        if (r == ListRecord::End)
            m_destination->WriteEndList();
        return;
    }
}

void TGConvert::BeginPolygon()
{
    m_destination->WritePolygon();
    copyPointList();
}

void TGConvert::DrawLongText(std::uint8_t flag, const QString& text, double x1, double y1, double x2, double y2)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    m_destination->WriteLongText(flag, text, x1, y1, x2, y2);
}

void TGConvert::DrawStrikeDip(double x, double y, double strike, double dip, double size)
{
    MapPoint(x, y);
    MapYSize(size);
    m_destination->WriteStrikeDip(x, y, strike, dip, size);
}

void TGConvert::DrawAngledText(int angle, std::uint8_t anchor, const QString& text, double x, double y, double z,
                               double size)
{
    MapPoint(x, y);
    MapZ(z);
    // Anchors 3 to 5 give the size in points, which no mapping changes.
    if (anchor < 3)
        MapYSize(size);
    m_destination->WriteAngledText(angle, anchor, x, y, z, size, text);
}

void TGConvert::DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y,
                                double z, double height, double widthFactor)
{
    MapPoint(x, y);
    MapZ(z);
    // Only alignments of 100 and above have their height mapped; below that the height is left as
    // it is.
    if (alignment >= 100)
        MapYSize(height);
    m_destination->WriteAlignedText(angle, alignment, x, y, z, height, widthFactor, false, text);
}

void TGConvert::DrawGrid(double x1, double y1, double x2, double y2, double dx, double dy)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    MapXSize(dx);
    MapYSize(dy);
    m_destination->WriteGrid(x1, y1, x2, y2, dx, dy);
}

void TGConvert::DrawLine(double x1, double y1, double x2, double y2)
{
    // The z values of the line are fetched first and then mapped like any other z.
    auto [z1, z2] = lineZ();
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    MapZ(z1);
    MapZ(z2);
    m_destination->WriteLine3D(x1, y1, z1, x2, y2, z2);
}

void TGConvert::DrawBitmap(const QByteArray& image, double x1, double y1, double x2, double y2)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    // Only the corners move; the image bytes are written unchanged.
    m_destination->WriteBitmap(image, x1, y1, x2, y2);
}

void TGConvert::DrawPatternRect(int pattern, double x1, double y1, double x2, double y2, double xScale,
                                double yScale)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    // The pattern's scales are copied unchanged; only the corners are mapped.
    m_destination->WritePatternRect(pattern, x1, y1, x2, y2, xScale, yScale);
}

void TGConvert::BeginPatternPolygon(int pattern, double xScale, double yScale)
{
    m_destination->WritePatternPolygon(pattern, xScale, yScale);
    copyPointList();
}

void TGConvert::DrawFilledRect(double x1, double y1, double x2, double y2)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    m_destination->WriteFilledRect(x1, y1, x2, y2);
}

void TGConvert::DrawFilledRect2(double x1, double y1, double x2, double y2)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    m_destination->WriteFilledRect2(x1, y1, x2, y2);
}

void TGConvert::DrawPie(double x, double y, double radius, double start, double end)
{
    MapPoint(x, y);
    MapYSize(radius);
    m_destination->WritePie(x, y, radius, start, end);
}

void TGConvert::DrawBoxText(int hAlign, int vAlign, const QString& text, std::uint8_t frame, double left,
                            double bottom, double right, double top)
{
    MapPoint(left, bottom);
    MapPoint(right, top);
    // The writer measures the box again from the text at this size.
    m_destination->WriteBoxText(hAlign, vAlign, text, frame != 0, left, top, std::fabs(top - bottom));
}

void TGConvert::DrawSymbol(int symbol, double x, double y, double z, double width, double height, double angle)
{
    MapPoint(x, y);
    MapZ(z);
    // Widths map as x sizes and heights as y sizes, so the two can scale differently; the angle is
    // left as it is.
    MapXSize(width);
    MapYSize(height);
    m_destination->WriteSymbol(symbol, x, y, z, width, height, angle);
}

void TGConvert::DrawRecord32(std::uint8_t b1, std::uint32_t value, std::uint8_t b2, double x1, double y1, double x2,
                             double y2)
{
    MapPoint(x1, y1);
    MapPoint(x2, y2);
    m_destination->WriteRecord32(b1, value, b2, x1, y1, x2, y2);
}

void TGConvert::DrawLabeledSymbol(int angle, const QString& text, bool draw, double x, double y, double z,
                                  double charWidth, double charHeight)
{
    // A measuring call (an axis sizing its labels) writes nothing.
    if (!draw) {
        g_object::DrawLabeledSymbol(angle, text, draw, x, y, z, charWidth, charHeight);
        return;
    }
    MapPoint(x, y);
    MapZ(z);
    // The character width maps as an x size and the height as a y size, as for symbols.
    MapXSize(charWidth);
    MapYSize(charHeight);
    m_destination->WriteLabeledSymbol(angle, text, x, y, z, charWidth, charHeight);
}

void TGConvert::DrawText(const QString& text, double x, double y)
{
    MapPoint(x, y);
    m_destination->WriteText(text, x, y);
}

}  // namespace viewer
