#pragma once
// EditEntity: runs the property dialog of an entity's kind. Kinds without
// one count as confirmed and keep what they hold.

class QWidget;

namespace designer {

class DesignState;
class TWDComp;

// True when the user cancelled; the box is then unchanged. Putting the
// box back on its area is the caller's.
bool EditEntity(TWDComp& box, DesignState& state, QWidget* parent = nullptr);

}  // namespace designer
