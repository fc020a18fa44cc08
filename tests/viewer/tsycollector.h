/*
 * Collects the lines, polylines and aligned texts that playing a TSY file produces, each tagged
 * with the pen colour in force at that point. The constructor plays the file at once, so the
 * public vectors and result are filled as soon as it returns. SetPenColor updates m_color, which
 * the other overrides read. Polylines pull their own points through ReadListRecord while the play
 * is running.
 */
#pragma once
// Replays a TSY file and keeps what the DXF reader and writer carry: line
// segments, polylines with their points, aligned texts and pen colours.

#include "graphics/g_object.h"

#include <QPointF>
#include <vector>

namespace viewertest {

struct CollectedText {
    int angle = 0;
    int alignment = 0;
    QString text;
    double x = 0, y = 0, height = 0, widthFactor = 0;
    std::uint32_t color = 0;
};

struct CollectedPolyline {
    double attribute = 0;
    std::vector<QPointF> points;
    std::uint32_t color = 0;
};

class TsyCollector : public gfx::g_object {
public:
    explicit TsyCollector(const QString& file)
    {
        FileName = file;
        // Play is called from the constructor, so a collector is already filled, or failed, once
        // constructed; result tells which.
        result = Play();
    }
    void DrawLine(double x1, double y1, double x2, double y2) override
    {
        lines.push_back({QPointF(x1, y1), QPointF(x2, y2)});
        // lineColors runs parallel to lines, so the colour of lines[i] is lineColors[i].
        lineColors.push_back(m_color);
    }
    void BeginPolyline() override
    {
        CollectedPolyline p;
        p.attribute = PolylineAttribute();
        p.color = m_color;
        double x = 0, y = 0;
        // Points are taken until a record other than a point comes, so a polyline with no points
        // is still kept, with an empty list.
        while (ReadListRecord(x, y) == ListRecord::Point)
            p.points.emplace_back(x, y);
        polylines.push_back(std::move(p));
    }
    void DrawAlignedText(int angle, std::uint8_t alignment, const QString& text, double x, double y, double,
                         double height, double widthFactor) override
    {
        // The unnamed double parameter of the text is not kept.
        texts.push_back({angle, alignment, text, x, y, height, widthFactor, m_color});
    }
    void SetPenColor(std::uint32_t color) override { m_color = color; }

    gfx::PlayResult result;
    std::vector<std::pair<QPointF, QPointF>> lines;
    std::vector<std::uint32_t> lineColors;
    std::vector<CollectedPolyline> polylines;
    std::vector<CollectedText> texts;

private:
    std::uint32_t m_color = 0;
};

}  // namespace viewertest
