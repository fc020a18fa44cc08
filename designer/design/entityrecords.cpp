/*
 * Converts between a file record in inches and a TWDComp box in pixels. BoxOfRecord builds the box
 * from a loaded record and moves the scale bar's distances into pixels inside the box's copy of
 * the record. RecordOfBox copies that record back, writes the box's rectangle and per-kind
 * positions in inches, and restores the inch fields. The two must stay inverse for a design to
 * come through a save and a load unchanged.
 */
#include "designer/design/entityrecords.h"

#include "designer/design/boxunits.h"
#include "base/real6.h"
#include "designfile/entityviews.h"

#include <cmath>

namespace designer {

namespace {

// The scale bar keeps these in pixels while it is in the designer.
constexpr struct {
    // Each row pairs the getter and setter of one field, so both directions convert the same six
    // fields.
    double (designfile::ScaleBarView::*get)() const;
    void (designfile::ScaleBarEdit::*set)(double);
} ScaleBarPixelFields[] = {
    {&designfile::ScaleBarView::barX, &designfile::ScaleBarEdit::setBarX},
    {&designfile::ScaleBarView::majorLeft, &designfile::ScaleBarEdit::setMajorLeft},
    {&designfile::ScaleBarView::majorRight, &designfile::ScaleBarEdit::setMajorRight},
    {&designfile::ScaleBarView::minorLeft, &designfile::ScaleBarEdit::setMinorLeft},
    {&designfile::ScaleBarView::minorRight, &designfile::ScaleBarEdit::setMinorRight},
    {&designfile::ScaleBarView::labelOffset, &designfile::ScaleBarEdit::setLabelOffset},
};

// Degrees to radians, given to eight decimal places.
constexpr double DegToRad = 0.01745329;

void setCoordinates(designfile::TDesignEntity& r, const TWDComp& box, int ppi)
{
    const auto in = PixelRectToInches({box.x1, box.y1, box.x2, box.y2}, ppi);
    r.setBox(in[0], in[1], in[2], in[3]);
}

// A name is written only where it changed, so the bytes after the length
// of a name read from an older file stay as they were.
void setName(designfile::TDesignEntity& r, const QString& name)
{
    // The comparison uses the name cut to the field's capacity, so a longer box name whose first
    // NameCapacity characters match the stored name writes nothing.
    if (r.name() != name.left(designfile::NameCapacity))
        r.setName(name);
}

}  // namespace

TextAnchor TextAnchorOf(const TWDComp& box, int textHeight)
{
    const int angle = designfile::TextView(box.record).angle();
    TextAnchor a{box.x1, box.y1};
    // A negative angle moves the anchor right by one text height. A positive angle puts it the
    // cosine of the angle times the text height above the box's bottom: a box at top 10 that is
    // 100 high, with angle 60 and height 20, gives y 100. Angle 0 keeps the top-left corner.
    if (angle < 0)
        a.x = box.x1 + textHeight;
    else if (angle > 0)
        a.y = box.y1 + box.height() - int(std::nearbyint(std::cos(angle * DegToRad) * textHeight));
    return a;
}

designfile::TDesignEntity RecordOfBox(const TWDComp& box, int ppi, int textHeight)
{
    designfile::TDesignEntity r = box.record;
    const int kind = r.kind();
    if (!designfile::isKnownEntityKind(kind))
        return r;  // written as it stands
    setCoordinates(r, box, ppi);
    switch (kind) {
    case designfile::ekStaticText:
    case designfile::ekEditText: {
        r.setArea(box.area);
        if (kind == designfile::ekEditText)
            setName(r, box.name);
        const TextAnchor a = TextAnchorOf(box, textHeight);
        designfile::TextEdit text(r);
        text.setAnchorX(PixelsToInches(a.x, ppi));
        text.setAnchorY(PixelsToInches(a.y, ppi));
        break;
    }
    case designfile::ekHeaderLine: {
        r.setArea(box.area);
        designfile::HeaderLineEdit line(r);
        // Direction 1 writes the line from top-left to bottom-right; otherwise it starts at the
        // bottom-left and rises to the top-right. Each end is 2 pixels in from the box.
        const bool down = line.direction() == 1;
        line.setX1(PixelsToInches(box.x1 + 2, ppi));
        line.setX2(PixelsToInches(box.x2 - 2, ppi));
        line.setY1(PixelsToInches(down ? box.y1 + 2 : box.y2 - 2, ppi));
        line.setY2(PixelsToInches(down ? box.y2 - 2 : box.y1 + 2, ppi));
        break;
    }
    case designfile::ekHeaderPicture: {
        r.setArea(box.area);
        designfile::PictureEdit picture(r);
        picture.clearHandle();
        // The byte count comes from the picture held with the record; it is the count the loader
        // reads before the picture bytes.
        picture.setByteCount(std::int32_t(r.picture.size()));
        break;
    }
    case designfile::ekHeaderRect:
    case designfile::ekHeaderSymbol:
    case designfile::ekHeaderPattern:
        r.setArea(box.area);
        break;
    case designfile::ekScaleBar: {
        const designfile::ScaleBarView pixels(box.record);
        designfile::ScaleBarEdit inches(r);
        // Pixel values are read from the box's record and written as inches into the copy.
        for (const auto& field : ScaleBarPixelFields)
            (inches.*field.set)(PixelsToInches((pixels.*field.get)(), ppi));
        break;
    }
    case designfile::ekCurve: {
        setName(r, box.name);
        designfile::CurveEdit curve(r);
        // The file's filled flag is set exactly when the style is 4, the reverse of the mapping in
        // BoxOfRecord.
        curve.setFilled(curve.style() == 4 ? 1 : 0);
        break;
    }
    case designfile::ekBodyLine:
        designfile::BodyLineEdit(r).setX(PixelsToInches(box.x1 + 1, ppi));
        break;
    default:
        setName(r, box.name);  // the column kinds; a kind without a name field ignores it
        break;
    }
    return r;
}

std::unique_ptr<TWDComp> BoxOfRecord(const designfile::TDesignEntity& record, int ppi)
{
    auto box = std::make_unique<TWDComp>();
    box->record = record;
    if (!designfile::isKnownEntityKind(record.kind()))
        return box;  // kept as it is, never drawn, written back unchanged
    const auto px = InchRectToPixels({record.x1(), record.y1(), record.x2(), record.y2()}, ppi);
    box->x1 = px[0];
    box->y1 = px[1];
    box->x2 = px[2];
    box->y2 = px[3];
    // Only a record cut short reaches here with an area byte beyond the
    // footer; it sits in the body like the rest of the bytes it lost.
    box->area = record.area() <= designfile::daFooter ? std::uint8_t(record.area()) : std::uint8_t(designfile::daBody);
    box->name = record.name();
    if (record.kind() == designfile::ekHeaderPicture)
        designfile::PictureEdit(box->record).clearHandle();
    if (record.kind() == designfile::ekScaleBar) {
        const designfile::ScaleBarView inches(record);
        designfile::ScaleBarEdit pixels(box->record);
        for (const auto& field : ScaleBarPixelFields) {
            // The product is taken in long double; a product that a six-byte real cannot hold
            // leaves that field as it was read from the file.
            const long double v = static_cast<long double>((inches.*field.get)()) * ppi;
            if (base::fitsReal6(v))
                (pixels.*field.set)(base::roundToReal6(v));
        }
    }
    if (record.kind() == designfile::ekCurve && designfile::CurveView(record).filled() != 0)
        designfile::CurveEdit(box->record).setStyle(4);
    return box;
}

}  // namespace designer
