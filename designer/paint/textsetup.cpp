#include "designer/paint/textsetup.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/rotatedtext.h"

#include <algorithm>

namespace designer {

namespace o = designfile::off::text;

TextSetup TextSetupOf(const TWDComp& box)
{
    TextSetup s;
    s.x = box.x1;
    s.y = box.y1;
    s.text = box.record.shortString(o::Text, 63);
    s.name = box.name;
    s.angle = box.record.i16(o::Angle);
    s.font.name = box.record.shortString(o::FontName, 32);
    s.font.size = box.record.i16(o::FontSize);
    s.font.style = box.record.u8(o::FontStyle);
    return s;
}

void ApplyTextSetup(TWDComp& box, const TextSetup& setup, platform::Canvas& canvas, int dpi, DesignFont& defaultFont)
{
    box.record.setShortString(o::Text, 63, setup.text.left(63));
    if (box.kind() == designfile::ekEditText)
        box.name = setup.name.left(20);
    box.record.setI16(o::Angle, std::int16_t(std::clamp(setup.angle, -90, 90)));
    box.record.setShortString(o::FontName, 32, setup.font.name.left(32));
    box.record.setI16(o::FontSize, std::int16_t(setup.font.size));
    box.record.setU8(o::FontStyle, setup.font.style);
    defaultFont = DesignFont{setup.font.name.left(32), setup.font.size, setup.font.style};

    const platform::Font font = TextEntityFont(box, dpi);
    QRect r = MeasureRotatedText(canvas, QRect(setup.x, setup.y, 1, 1), setup.text, box.record.i16(o::Angle), font);
    r.moveTop(setup.y);
    box.x1 = r.left();
    box.y1 = r.top();
    box.x2 = r.left() + r.width();
    box.y2 = r.top() + r.height();
}

QString CheckTextSetup(const TextSetup& setup, bool editText)
{
    const QString& required = editText ? setup.name : setup.text;
    return required.trimmed().isEmpty() ? QStringLiteral("The Entity Name can't be blank.") : QString();
}

}  // namespace designer
