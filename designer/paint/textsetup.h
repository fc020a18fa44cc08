#pragma once
// What the static and edit text dialogs edit, and how their result goes
// back into the entity: the text, name, angle, font and top-left corner,
// then the box measured around the turned text.

#include "designer/design/designstate.h"
#include "platform/canvas.h"

#include <QString>

namespace designer {

class TWDComp;

struct TextSetup {
    int x = 0;
    int y = 0;
    QString text;   // the static text, or an edit text's default text
    QString name;   // edit texts only
    int angle = 0;
    DesignFont font;
};

TextSetup TextSetupOf(const TWDComp& box);

// Stores the setup in the box (text at most 63 characters, name 20, font
// name 32), makes its font the default font of new texts, and measures the
// box around the text on the canvas. The typed top stays the box's top
// for every angle, so confirming a dialog without changes keeps the box
// where it was.
void ApplyTextSetup(TWDComp& box, const TextSetup& setup, platform::Canvas& canvas, int dpi, DesignFont& defaultFont);

// "The Entity Name can't be blank." when the text that must not be empty
// (a static text's text, an edit text's name) is blank; empty otherwise.
QString CheckTextSetup(const TextSetup& setup, bool editText);

}  // namespace designer
