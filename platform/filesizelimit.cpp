#include "platform/filesizelimit.h"

#include <csignal>

namespace platform {

void failWritesPastFileSizeLimit()
{
    // Applies to the whole process, and a signal set to ignored stays ignored in programs started
    // through exec.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
