#pragma once
// TDesignerSettings: the designer's settings record, the whole content of
// its ".CNF" file: exactly 7192 little-endian bytes, no header.
//
// Texts are zero-terminated Windows-1252 in 1024-byte fields, kept here as
// their bytes; TWyvanerDef converts them for the program.

#include "base/fields.h"

#include <QByteArray>
#include <array>
#include <cstdint>

namespace designer {

struct TDesignerSettings {
    static constexpr int Size = 7192;
    static constexpr int TextFieldSize = 1024;
    static constexpr int HistorySlots = 4;

    std::int32_t left = 20;
    std::int32_t top = 20;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t gridSpacing = 10;  // pixels; the file may hold any value
    bool snapToGrid = true;
    bool showGrid = true;
    bool showTutorial = true;
    QByteArray currentFile;
    std::array<QByteArray, HistorySlots> history;  // newest first
    QByteArray patternLibrary;
    QByteArray symbolLibrary;
    std::uint8_t spare = 0;
};

template <class V>
void fields(V& v, TDesignerSettings& s)
{
    v.i32("left", s.left);
    v.i32("top", s.top);
    v.i32("width", s.width);
    v.i32("height", s.height);
    v.i32("gridSpacing", s.gridSpacing);
    v.boolean("snapToGrid", s.snapToGrid);
    v.boolean("showGrid", s.showGrid);
    v.boolean("showTutorial", s.showTutorial);
    v.zeroText("currentFile", s.currentFile, TDesignerSettings::TextFieldSize);
    v.zeroText("history1", s.history[0], TDesignerSettings::TextFieldSize);
    v.zeroText("history2", s.history[1], TDesignerSettings::TextFieldSize);
    v.zeroText("history3", s.history[2], TDesignerSettings::TextFieldSize);
    v.zeroText("history4", s.history[3], TDesignerSettings::TextFieldSize);
    v.zeroText("patternLibrary", s.patternLibrary, TDesignerSettings::TextFieldSize);
    v.zeroText("symbolLibrary", s.symbolLibrary, TDesignerSettings::TextFieldSize);
    v.u8("spare", s.spare);
}

}  // namespace designer
