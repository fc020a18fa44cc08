// The index kept beside a compiled log, as a replay restores it: whatever
// its bytes, it is refused or holds only positions within the log.
#include "fuzzcommon.h"

#include "plotter/compiledlog/recordindex.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr qint64 LogSize = 1 << 20;
    qint64 at = 0;
    plot::RecordIndex index;
    const bool ok = index.restore(
        [&](char* to, qint64 n) {
            const qint64 take = std::min<qint64>(n, qint64(size) - at);
            std::memcpy(to, data + at, std::size_t(take));
            at += take;
            return take;
        },
        qint64(size), QStringLiteral("in.knv"), LogSize, 0);
    if (!ok)
        return 0;
    for (const auto* list : {&index.runs(), &index.groups()})
        for (const plot::RecordRun& r : *list)
            for (plot::RunPass pass : {plot::RunPass::PassOver, plot::RunPass::PassOverQuietly}) {
                const auto [b, e] = index.keptRange(r, pass);
                for (std::uint32_t k = b; k < e; ++k)
                    if (index.keptAt(k) < 0 || index.keptEnd(k) > LogSize || (r.end > LogSize))
                        __builtin_trap();
            }
    return 0;
}
