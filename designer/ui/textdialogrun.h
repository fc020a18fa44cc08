#pragma once
// Running a text dialog on an entity box: fill, show, copy back.

class TextEntityDialog;

namespace designer {
class DesignState;
class TWDComp;

// True when the user cancelled.
bool RunTextDialog(TextEntityDialog& dialog, TWDComp& box, DesignState& state);
}  // namespace designer
