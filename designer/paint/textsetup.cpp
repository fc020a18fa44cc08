/*
 * Moves a text entity's fields to and from the dialog's TextSetup. On the way back it limits the
 * lengths and the angle the record holds, and re-measures the box. ApplyTextSetup also overwrites
 * the caller's default font with the new font setting.
 */
#include "designer/paint/textsetup.h"

#include "designer/design/twdcomp.h"
#include "designer/paint/rotatedtext.h"
#include "designfile/entityviews.h"

#include <algorithm>

namespace designer {

TextSetup TextSetupOf(const TWDComp& box)
{
    const designfile::TextView text(box.record);
    TextSetup s;
    s.x = box.x1;
    s.y = box.y1;
    s.text = text.text();
    s.name = box.name;
    s.angle = text.angle();
    s.font.name = text.fontName();
    s.font.size = text.fontSize();
    s.font.style = text.fontStyle();
    return s;
}

void ApplyTextSetup(TWDComp& box, const TextSetup& setup, platform::Canvas& canvas, int dpi, DesignFont& defaultFont)
{
    designfile::TextEdit text(box.record);
    text.setText(setup.text.left(63));
    if (box.kind() == designfile::ekEditText)
        box.name = setup.name.left(20);
    // Angles are held to −90..90, so a setup of 120 is stored as 90.
    text.setAngle(std::int16_t(std::clamp(setup.angle, -90, 90)));
    text.setFontName(setup.font.name.left(32));
    text.setFontSize(std::int16_t(setup.font.size));
    text.setFontStyle(setup.font.style);
    defaultFont = DesignFont{setup.font.name.left(32), setup.font.size, setup.font.style};

    const platform::Font font = TextEntityFont(box, dpi);
    // The angle is read back from the record, so the clamped value is the one measured. The box is
    // then moved back to the entered y, since a positive angle measures its top above it.
    QRect r = MeasureRotatedText(canvas, QRect(setup.x, setup.y, 1, 1), setup.text, text.angle(), font);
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
