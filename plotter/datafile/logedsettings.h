#pragma once
// TLogEdSettings: the plotting program's own settings, kept in
// "Kernav98.cn2" in the program folder as one record of exactly 2256
// little-endian bytes with no header.
//
// Layout (byte offset: field):
//    0  4 x 261  recent data files, newest first (zero-terminated paths)
//  1044  261     format file            1305  261  keyword file
//  1566  261     pattern library        1827  261  symbol library
//  2088   64     print font name        2152 int32 print font size
//  2156  4 x int32  data editor top, left, width, height
//  2172  4 x int32  plot window top, left, width, height
//  2188  bool header on every page      2192 float32 scale (depth units per inch)
//  2196  bool units are inches          2197 char description terminator
//  2200  float32 pattern density factor 2204 float32 header margin (inches)
//  2208  bool show tutorial             2209 bool prompt to save
//  2210  bool break descriptions on space  2211 bool accept reversed intervals
//  2212  float32 top depth              2216 float32 bottom depth
//  2220  bool scrolling tabs            2224 int32 keyword selector left, 2228 top
//  2232  int32 percent dialog left (-1 = centre), 2236 top
//  2240  16 reserved bytes (the defaults put a copy of the editor rectangle there)
// Gaps not listed are reserved and written as zeros.
//
// Depths run like elevations: the top depth is numerically >= the bottom.

#include "base/fields.h"
#include "plotter/datafile/filetext.h"

#include <QString>
#include <array>
#include <cstdint>

class QByteArray;

namespace plot {

inline constexpr int LogEdSettingsSize = 2256;
// A path field is 261 bytes; a path of 260 characters fills it without a zero.
inline constexpr int LogEdPathFieldSize = 261;
inline constexpr int LogEdFontFieldSize = 64;
inline constexpr char LogEdSettingsFileName[] = "Kernav98.cn2";

struct LogEdRect {
    std::int32_t top = 0;
    std::int32_t left = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const LogEdRect&, const LogEdRect&) = default;
};

struct TLogEdSettings {
    std::array<QString, 4> recentFiles;  // newest first; empty = unused
    QString formatFile;
    QString keywordFile;
    QString patternLibrary;
    QString symbolLibrary;
    QString printFontName;  // font for printing the data as text
    std::int32_t printFontSize = 10;  // points
    LogEdRect editorRect;
    LogEdRect plotRect;
    bool headerOnEveryPage = false;  // "MULTI" / "SINGLE"
    float scale = 50.0f;  // depth units per inch of paper, also in centimetre mode
    bool unitsInches = true;  // false: shown to the user in centimetres
    QChar terminator = QLatin1Char('^');  // ends descriptions and text-column entries
    float patternDensityFactor = 1.0f;
    float headerMargin = 0.25f;  // inches, below the header
    bool showTutorial = true;
    bool promptToSave = true;
    bool breakOnSpace = true;
    bool acceptReversedIntervals = false;
    float topDepth = 0.0f;  // of the next plot
    float bottomDepth = -100.0f;
    bool scrollingTabs = false;
    std::int32_t keywordSelectorLeft = 0;
    std::int32_t keywordSelectorTop = 0;
    std::int32_t percentDialogLeft = -1;  // -1: centre the dialog on the screen
    std::int32_t percentDialogTop = -1;
    std::array<std::uint8_t, 16> reserved{};  // nothing reads these

    friend bool operator==(const TLogEdSettings&, const TLogEdSettings&) = default;
};

// The description terminator is one byte of the file's code page.
struct TerminatorCodec {
    QChar decode(char byte) const { return fromFileText(&byte, 1).at(0); }
    char encode(QChar c) const
    {
        const QByteArray bytes = toFileText(QString(c));
        return bytes.isEmpty() ? '^' : bytes.at(0);
    }
};

template <class V>
void fields(V& v, LogEdRect& r)
{
    v.i32("top", r.top);
    v.i32("left", r.left);
    v.i32("width", r.width);
    v.i32("height", r.height);
}

// A path of 260 characters fills its field without a zero; the font name
// keeps room for one.
template <class V>
void fields(V& v, TLogEdSettings& s)
{
    const FileTextCodec text;
    for (QString& recent : s.recentFiles)
        v.zeroText("recent", recent, LogEdPathFieldSize, LogEdPathFieldSize, text);
    v.zeroText("format", s.formatFile, LogEdPathFieldSize, LogEdPathFieldSize, text);
    v.zeroText("keywords", s.keywordFile, LogEdPathFieldSize, LogEdPathFieldSize, text);
    v.zeroText("patterns", s.patternLibrary, LogEdPathFieldSize, LogEdPathFieldSize, text);
    v.zeroText("symbols", s.symbolLibrary, LogEdPathFieldSize, LogEdPathFieldSize, text);
    v.zeroText("printfont", s.printFontName, LogEdFontFieldSize, LogEdFontFieldSize - 1, text);
    v.i32("printsize", s.printFontSize);
    v.sub("editor", s.editorRect);
    v.sub("plot", s.plotRect);
    v.boolean("everypage", s.headerOnEveryPage);
    v.pad(3);
    v.f32("scale", s.scale);
    v.boolean("inches", s.unitsInches);
    v.character("terminator", s.terminator, TerminatorCodec{});
    v.pad(2);
    v.f32("density", s.patternDensityFactor);
    v.f32("margin", s.headerMargin);
    v.boolean("tutorial", s.showTutorial);
    v.boolean("prompt", s.promptToSave);
    v.boolean("breakonspace", s.breakOnSpace);
    v.boolean("reversed", s.acceptReversedIntervals);
    v.f32("top", s.topDepth);
    v.f32("bottom", s.bottomDepth);
    v.boolean("scrollingtabs", s.scrollingTabs);
    v.pad(3);
    v.i32("selectorleft", s.keywordSelectorLeft);
    v.i32("selectortop", s.keywordSelectorTop);
    v.i32("percentleft", s.percentDialogLeft);
    v.i32("percenttop", s.percentDialogTop);
    v.bytes("reserved", s.reserved);
}

// The primary screen as the defaults need it. Without a screen (tools run
// without a GUI application) 96 pixels per inch on a 1024 x 768 screen.
struct ScreenMetrics {
    int pixelsPerInch = 96;
    int width = 1024;
    int height = 768;
};
ScreenMetrics primaryScreenMetrics();

// The one instance the plotting program reads and changes in memory.
extern TLogEdSettings LogEdSettings;

// programDir is the program folder (with or without a trailing '/').
QString logEdSettingsPath(const QString& programDir);

// The defaults: paths in the program folder, the editor one inch inside the
// screen, the plot window one inch further right and down.
TLogEdSettings DefaultLogEdSettings(const QString& programDir, const ScreenMetrics& screen = primaryScreenMetrics());

// Exactly LogEdSettingsSize bytes. Texts longer than their field are cut
// to fit (paths 261 bytes, font name 63 characters plus its zero).
QByteArray encodeLogEdSettings(const TLogEdSettings& settings);
// Reads the first LogEdSettingsSize bytes; throws base::FormatError when
// there are fewer. Text fields end at their first zero or at their size.
TLogEdSettings decodeLogEdSettings(const QByteArray& bytes);

// Reads the settings file of the folder. A missing, short or unreadable file
// gives the defaults, which are saved at once; where they cannot be saved
// they serve from memory, and that is said once (kit/settingssave.h). A
// longer file is accepted; its first 2256 bytes count.
TLogEdSettings LoadLogEdSettings(const QString& programDir, const ScreenMetrics& screen = primaryScreenMetrics());

// Replaces the settings file of the folder (written to a temporary file and
// renamed). Throws base::IoError on failure.
void SaveLogEdSettings(const TLogEdSettings& settings, const QString& programDir);

}  // namespace plot
