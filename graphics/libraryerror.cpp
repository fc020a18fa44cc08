/*
 * Forwards library errors to the program's numbered error display, unchanged.
 */
#include "graphics/libraryerror.h"

#include "kit/numberederror.h"

namespace gfx {

void reportLibraryError(int number, const QString& detail)
{
    kit::ShowNumberedError(number, detail);
}

}  // namespace gfx
