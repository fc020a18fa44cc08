#pragma once
// Taking an entity out of the design and changing its place in the
// stacking order, keeping the counters equal to the list.

#include <memory>

namespace designer {

class DesignState;
class TWDComp;

// Uncounts the entity at index (0-based) and takes it out of EntityList,
// closing the gap; the caller frees what it returns (its widget first).
std::unique_ptr<TWDComp> RemoveEntityAt(DesignState& state, int index);

// Puts the entity at index at the bottom of the stack (index 0); the ones
// below it move up by one.
void SendEntityToBack(DesignState& state, int index);

}  // namespace designer
