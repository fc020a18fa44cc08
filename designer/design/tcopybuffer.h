#pragma once
// TCopyBuffer: the one entity the designer has copied. It is the main
// window's own buffer, not the system clipboard, and keeps its content
// after a paste so that one copy can be pasted many times. A header
// picture's bytes travel inside the copied record, so the buffer always
// holds a picture of its own.

#include "designer/design/twdcomp.h"

namespace designer {

class TCopyBuffer {
public:
    bool full = false;
    TWDComp entity;  // the copied box: rectangle, name, area and record

    void Copy(const TWDComp& box);

    // The box a paste makes while headerPage (1 or 2) is shown: a header
    // item lands on that page, unchanged when it came from the other page
    // (keeping its name), else 10 pixels right and down; a body item moves
    // 10 pixels right. newName is the name of an entity that stays on its
    // area. The buffer's area follows the page it was pasted to.
    TWDComp Paste(int headerPage, const QString& newName);
};

}  // namespace designer
