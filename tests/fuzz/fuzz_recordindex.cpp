// The index kept beside a long compiled log, as a replay restores it:
// whatever its bytes, it is refused or holds only positions within the log.
#include "fuzzcommon.h"

#include "plotter/compiledlog/recordindex.h"

#include <QDir>
#include <QFile>
#include <cstring>

namespace {

constexpr qint64 LogSize = 1 << 20;

}  // namespace

// With KERNAV_FUZZ_SEEDS set, writes there the index of a small log of
// lines, pen colours and text blocks (only a long log keeps one).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString seeds = qEnvironmentVariable("KERNAV_FUZZ_SEEDS");
    if (seeds.isEmpty())
        return 0;
    plot::RecordIndex index;
    index.begin(LogSize);
    qint64 at = 40;
    for (int i = 0; i < 400; ++i) {
        plot::RecordNote note;
        if (i % 7 == 0) {
            note.take(*plot::recordTraits(plot::KnvPenColor));
            index.add(at, at + 8, note);
            at += 8;
        } else if (i % 11 == 0) {
            note.take(*plot::recordTraits(plot::KnvTextBlock));
            note.depth(-i);
            note.depth(-i - 2);
            index.add(at, at + 60, note);
            at += 60;
        } else {
            index.addLine(at, -i, 1, -i - 1);
            at += plot::RecordIndex::LineRecord;
        }
    }
    index.finish([](qint64, char* to, qint64 n) { std::memset(to, 0, std::size_t(n)); }, QStringLiteral("seed"),
                 LogSize, 0);
    QDir().mkpath(seeds);
    QFile seed(seeds + QStringLiteral("/lines.idx"));
    if (seed.open(QIODevice::WriteOnly))
        seed.write(index.saved());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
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
        for (const plot::RecordRun& r : *list) {
            if (r.start < 0 || r.end < r.start || r.end > LogSize)
                __builtin_trap();
            for (plot::RunPass pass : {plot::RunPass::PassOver, plot::RunPass::PassOverQuietly}) {
                const auto [b, e] = index.keptRange(r, pass);
                for (std::uint32_t k = b; k < e; ++k)
                    if (index.keptAt(k) < 0 || index.keptEnd(k) > LogSize)
                        __builtin_trap();
            }
        }
    return 0;
}
