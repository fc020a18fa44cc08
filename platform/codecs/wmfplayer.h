#pragma once
// Playing Windows metafiles (16-bit, placeable or not) onto any canvas,
// scaled so that the picture's frame fills a destination rectangle.
//
// The player is bounded against damaged and hostile files: it checks every
// record size and every count against the bytes that are there, ignores
// object indexes outside the table, caps bitmaps and pattern tiles, and stops
// at the first record that runs past the end, keeping what it drew.

#include "platform/canvas.h"

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace platform {

struct MetafileInfo {
    bool placeable = false;
    Rect bounds;            // the frame: placeable box, else window origin and extent, else drawing bounds
    int unitsPerInch = 0;   // placeable header only (0 otherwise)
    int objectCount = 0;    // size of the object table the header asks for
    qsizetype headerOffset = 0;   // where META_HEADER starts (22 when placeable)
    qsizetype recordsOffset = 0;  // first record
    std::uint32_t sizeInWords = 0;
    std::uint32_t maxRecordWords = 0;
};

struct MetafileRecord {
    qsizetype offset = 0;  // of the record in the data
    std::uint16_t function = 0;
    std::uint32_t sizeInWords = 0;
    QByteArray params;     // the bytes after the 6-byte record header
};

// Reads the placeable header and META_HEADER; throws base::FormatError when
// the data is not a Windows metafile.
MetafileInfo readMetafileInfo(const QByteArray& data);

// Calls visit for each record until EOF, the end of the data or a record
// that runs past it. Returns false when the records ended early (damage).
bool forEachMetafileRecord(const QByteArray& data, const MetafileInfo& info,
                           const std::function<void(const MetafileRecord&)>& visit);

struct PlayResult {
    int records = 0;        // records played
    bool complete = false;  // reached EOF (or the end) without damage
};

// Draws the metafile onto the canvas with its frame scaled into dest. The
// canvas state (pen, brush, font, colours, modes, clip) is the same after as
// before. Throws base::FormatError when the data is not a metafile at all.
PlayResult playMetafile(const QByteArray& data, Canvas& canvas, const Rect& dest);

}  // namespace platform
