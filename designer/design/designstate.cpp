/*
 * Finds an entity's position by comparing the owned pointers in EntityList, bottom first.
 */
#include "designer/design/designstate.h"

namespace designer {

int DesignState::IndexOf(const TWDComp* box) const
{
    for (int i = 0; i < EntityCount(); ++i)
        if (EntityList[i].get() == box)
            return i;
    return -1;
}

}  // namespace designer
