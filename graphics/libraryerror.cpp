#include "graphics/libraryerror.h"

#include "platform/prompter.h"

namespace gfx {

void reportLibraryError(int number, const QString& detail)
{
    platform::prompter().error(QStringLiteral("Error # %1.  %2").arg(number).arg(detail), QStringLiteral("Error"));
}

}  // namespace gfx
