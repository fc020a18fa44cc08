#include "platform/vectorstate.h"

namespace platform {

void clearVectorUpperState()
{
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    // vzeroupper is an AVX instruction: a processor without AVX has no
    // upper halves to clear, and would fault on it.
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        asm volatile("vzeroupper" ::: "memory");
#endif
}

}  // namespace platform
