#pragma once
// Writes the pattern and symbol libraries through their library classes:
// every record from 0 to the highest number the system uses, blank where
// the table gives nothing. The library is built under a temporary name
// beside the target and renamed over it when complete.

#include "graphics/patternlib.h"
#include "graphics/symbollib.h"
#include "base/error.h"
#include "tools/mkstarter/strokes.h"

#include <QFile>

#include <filesystem>
#include <map>
#include <system_error>

namespace starter {

namespace detail {

inline gfx::Stroke toLibraryStroke(const Stroke& s)
{
    return {std::int8_t(s.x1), std::int8_t(s.y1), std::int8_t(s.x2), std::int8_t(s.y2)};
}

// Creates an empty file at `path` so that the library can be opened on it.
inline void createEmpty(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw base::IoError(base::IoError::WriteFailed, path, QStringLiteral("cannot create %1").arg(path));
}

inline void replaceTarget(const QString& built, const QString& target)
{
    // rename() puts the new library in place in one step: a reader never
    // finds the name missing or half written.
    std::error_code ec;
    std::filesystem::rename(built.toStdString(), target.toStdString(), ec);
    if (ec)
        throw base::IoError(base::IoError::WriteFailed, target, QStringLiteral("cannot rename %1 to %2").arg(built, target));
}

template <typename Lib, typename Fill>
void writeLibrary(const QString& target, int highest, Fill fill)
{
    const QString built = target + QStringLiteral(".new");
    createEmpty(built);
    Lib lib;
    if (!lib.Open(built))
        throw base::IoError(base::IoError::FileNotFound, built, QStringLiteral("cannot open %1").arg(built));
    for (int n = 0; n <= highest; ++n) {
        lib.rec().clear();
        fill(n, lib.rec());
        lib.Put(n);
    }
    lib.Close();
    replaceTarget(built, target);
}

}  // namespace detail

inline void writePatternLibrary(const std::map<int, Drawing>& patterns, const QString& target)
{
    detail::writeLibrary<gfx::TPatternLib>(target, gfx::TPatternLib::HighestNumber, [&](int n, gfx::TPatternRec& rec) {
        auto it = patterns.find(n);
        if (it == patterns.end())
            return;
        rec.cellWidth = std::uint16_t(it->second.cellWidth);
        rec.cellHeight = std::uint16_t(it->second.cellHeight);
        for (const Stroke& s : it->second.strokes)
            rec.addStroke(detail::toLibraryStroke(s));
    });
}

inline void writeSymbolLibrary(const std::map<int, Drawing>& symbols, const QString& target)
{
    detail::writeLibrary<gfx::TSymbolLib>(target, gfx::TSymbolLib::HighestNumber, [&](int n, gfx::TSymbolRec& rec) {
        auto it = symbols.find(n);
        if (it == symbols.end())
            return;
        for (const Stroke& s : it->second.strokes)
            rec.addStroke(detail::toLibraryStroke(s));
    });
}

}  // namespace starter
