#include "designer/design/entityrecords.h"

#include "designer/design/boxunits.h"
#include "base/real6.h"
#include "designfile/entityviews.h"

#include <cmath>

namespace designer {

namespace {

namespace off = designfile::off;

// The scale bar keeps these in pixels while it is in the designer.
constexpr int ScaleBarPixelFields[] = {off::scalebar::BarX,      off::scalebar::MajorLeft,
                                       off::scalebar::MajorRight, off::scalebar::MinorLeft,
                                       off::scalebar::MinorRight, off::scalebar::LabelOffset};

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
    if (r.name() != name.left(designfile::NameCapacity))
        r.setName(name);
}

}  // namespace

TextAnchor TextAnchorOf(const TWDComp& box, int textHeight)
{
    const int angle = box.record.i16(off::text::Angle);
    TextAnchor a{box.x1, box.y1};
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
        r.setReal6(off::text::AnchorX, PixelsToInches(a.x, ppi));
        r.setReal6(off::text::AnchorY, PixelsToInches(a.y, ppi));
        break;
    }
    case designfile::ekHeaderLine: {
        r.setArea(box.area);
        const bool down = r.u8(off::headerline::Direction) == 1;
        r.setReal6(off::headerline::X1, PixelsToInches(box.x1 + 2, ppi));
        r.setReal6(off::headerline::X2, PixelsToInches(box.x2 - 2, ppi));
        r.setReal6(off::headerline::Y1, PixelsToInches(down ? box.y1 + 2 : box.y2 - 2, ppi));
        r.setReal6(off::headerline::Y2, PixelsToInches(down ? box.y2 - 2 : box.y1 + 2, ppi));
        break;
    }
    case designfile::ekHeaderPicture:
        r.setArea(box.area);
        // Older designers left an in-memory handle here; it means nothing
        // in a file.
        r.setI32(off::picture::Handle, 0);
        r.setI32(off::picture::ByteCount, std::int32_t(r.picture.size()));
        break;
    case designfile::ekHeaderRect:
    case designfile::ekHeaderSymbol:
    case designfile::ekHeaderPattern:
        r.setArea(box.area);
        break;
    case designfile::ekScaleBar:
        for (int offset : ScaleBarPixelFields)
            r.setReal6(offset, PixelsToInches(box.record.real6(offset), ppi));
        break;
    case designfile::ekCurve: {
        setName(r, box.name);
        designfile::CurveEdit curve(r);
        curve.setFilled(curve.style() == 4 ? 1 : 0);
        break;
    }
    case designfile::ekBodyLine:
        r.setReal6(off::bodyline::X, PixelsToInches(box.x1 + 1, ppi));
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
        box->record.setI32(off::picture::Handle, 0);
    if (record.kind() == designfile::ekScaleBar) {
        for (int offset : ScaleBarPixelFields) {
            const long double v = static_cast<long double>(record.real6(offset)) * ppi;
            if (base::fitsReal6(v))
                box->record.setReal6(offset, base::roundToReal6(v));
        }
    }
    if (record.kind() == designfile::ekCurve && designfile::CurveView(record).filled() != 0)
        designfile::CurveEdit(box->record).setStyle(4);
    return box;
}

}  // namespace designer
