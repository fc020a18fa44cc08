/*
 * Removes entities from EntityList and moves one to the bottom of the stack, keeping TEntityCnt in
 * step with the list.
 */
#include "designer/design/entityorder.h"

#include "designer/design/designstate.h"

#include <algorithm>

namespace designer {

std::unique_ptr<TWDComp> RemoveEntityAt(DesignState& state, int index)
{
    // An out-of-range index returns null and changes nothing.
    if (index < 0 || index >= state.EntityCount())
        return nullptr;
    auto box = std::move(state.EntityList[index]);
    state.EntityList.erase(state.EntityList.begin() + index);
    // Kinds the designer does not know were never counted when loaded.
    if (designfile::entityKindInfo(box->kind()))
        state.EntityCounter.Remove(CategoryOfKind(box->kind()));
    return box;
}

void SendEntityToBack(DesignState& state, int index)
{
    if (index <= 0 || index >= state.EntityCount())
        return;
    // Rotates the first index+1 entries: index 2 of [a,b,c,d] gives [c,a,b,d].
    std::rotate(state.EntityList.begin(), state.EntityList.begin() + index, state.EntityList.begin() + index + 1);
}

}  // namespace designer
