#pragma once
// TGeneralOptions: the remembered choices of the viewer's tools (printing
// at scale, DLG import, legend, last AGL file, rescale, UTM to degrees),
// one block of 1544 bytes kept whole in "Vistrl.CN1" in the work folder.
// One instance serves every viewer window of a program: loaded with the
// first window, saved whenever one closes.
//
// Texts are kept as the file's Windows-1252 bytes; the reserved bytes keep
// whatever the file held, so a block goes back exactly as it came.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace viewer {

struct TGeneralOptions {
    static constexpr int Size = 1544;

    std::uint8_t loaded = 0;  // 1 once loaded in this run
    // Printing at scale.
    std::uint8_t printBlackWhite = 0;
    std::int16_t printUnitsItem = 0;  // 0 inches, 1 feet, 2 centimetres, 3 metres
    // DLG import.
    std::uint8_t dlgPlotUndefined = 0;
    QByteArray reserved5;
    std::uint32_t dlgLineColor = 0;
    std::uint8_t dlgPenStyle = 0;
    QByteArray reserved13;
    std::int32_t dlgLineWidth = 0;  // 1 thin, 2 medium, 3 thick
    QByteArray dlgAttributeTable;
    // Legend builder; sizes are percent of the diagram's width.
    std::int16_t legendWidthMode = 0;  // 1 automatic, 2 percentage, 3 diagram units
    std::int16_t legendWidthPercent = 0;
    std::uint8_t legendNorthArrow = 0;
    QByteArray reserved281;
    std::int16_t legendNorthAngle = 0;
    double legendArrowSize = 0.0;
    std::uint8_t legendLogo = 0;
    QByteArray legendLogoFile;
    QByteArray reserved547;
    double legendLogoSize = 0.0;
    std::uint8_t legendMainTitle = 0;
    QByteArray legendMainTitleText;
    double legendMainTitleHeight = 0.0;
    std::uint8_t legendSecondTitle = 0;
    QByteArray legendSecondTitleText;
    double legendSecondTitleHeight = 0.0;
    std::uint8_t legendNotes = 0;
    std::array<QByteArray, 7> legendNoteLines;
    double legendNotesHeight = 0.0;
    std::uint8_t legendHScaleBar = 0;
    QByteArray reserved1125;
    std::int16_t legendHTickStyle = 0;  // 1 up, 2 down, 3 both
    double legendHLabelHeight = 0.0;
    double legendHMinimum = 0.0;
    double legendHMaximum = 0.0;
    double legendHMajor = 0.0;
    double legendHMinor = 0.0;
    std::uint8_t legendVScaleBar = 0;
    QByteArray reserved1159;
    std::int16_t legendVPosition = 0;  // 1 left, 2 centred, 3 right
    double legendVLabelHeight = 0.0;
    double legendVTop = 0.0;
    double legendVBottom = 0.0;
    double legendVMajor = 0.0;
    double legendVMinor = 0.0;
    QByteArray legendFontName;
    // AGL import.
    QByteArray lastAglFile;
    // Rescale by scale and new origin.
    std::uint8_t rescaleXActive = 0;
    std::uint8_t rescaleYActive = 0;
    double rescaleXOrigin = 0.0;
    double rescaleYOrigin = 0.0;
    double rescaleXScale = 0.0;
    double rescaleYScale = 0.0;
    // UTM to degrees: whole degrees, east positive; 1 northern hemisphere.
    std::int16_t utmCentralMeridian = 0;
    std::uint8_t utmNorthern = 0;
    QByteArray reserved1541;
};

template <class V>
void fields(V& v, TGeneralOptions& r)
{
    v.u8("loaded", r.loaded);
    v.u8("printBlackWhite", r.printBlackWhite);
    v.i16("printUnitsItem", r.printUnitsItem);
    v.u8("dlgPlotUndefined", r.dlgPlotUndefined);
    v.bytes("reserved5", r.reserved5, 3);
    v.color("dlgLineColor", r.dlgLineColor);
    v.u8("dlgPenStyle", r.dlgPenStyle);
    v.bytes("reserved13", r.reserved13, 3);
    v.i32("dlgLineWidth", r.dlgLineWidth);
    v.shortString("dlgAttributeTable", r.dlgAttributeTable, 255);
    v.i16("legendWidthMode", r.legendWidthMode);
    v.i16("legendWidthPercent", r.legendWidthPercent);
    v.u8("legendNorthArrow", r.legendNorthArrow);
    v.bytes("reserved281", r.reserved281, 1);
    v.i16("legendNorthAngle", r.legendNorthAngle);
    v.real6("legendArrowSize", r.legendArrowSize);
    v.u8("legendLogo", r.legendLogo);
    v.shortString("legendLogoFile", r.legendLogoFile, 255);
    v.bytes("reserved547", r.reserved547, 1);
    v.real6("legendLogoSize", r.legendLogoSize);
    v.u8("legendMainTitle", r.legendMainTitle);
    v.shortString("legendMainTitleText", r.legendMainTitleText, 60);
    v.real6("legendMainTitleHeight", r.legendMainTitleHeight);
    v.u8("legendSecondTitle", r.legendSecondTitle);
    v.shortString("legendSecondTitleText", r.legendSecondTitleText, 60);
    v.real6("legendSecondTitleHeight", r.legendSecondTitleHeight);
    v.u8("legendNotes", r.legendNotes);
    static constexpr const char* noteNames[7] = {"legendNote1", "legendNote2", "legendNote3", "legendNote4",
                                                 "legendNote5", "legendNote6", "legendNote7"};
    for (int i = 0; i < 7; ++i)
        v.shortString(noteNames[i], r.legendNoteLines[std::size_t(i)], 60);
    v.real6("legendNotesHeight", r.legendNotesHeight);
    v.u8("legendHScaleBar", r.legendHScaleBar);
    v.bytes("reserved1125", r.reserved1125, 1);
    v.i16("legendHTickStyle", r.legendHTickStyle);
    v.real6("legendHLabelHeight", r.legendHLabelHeight);
    v.real6("legendHMinimum", r.legendHMinimum);
    v.real6("legendHMaximum", r.legendHMaximum);
    v.real6("legendHMajor", r.legendHMajor);
    v.real6("legendHMinor", r.legendHMinor);
    v.u8("legendVScaleBar", r.legendVScaleBar);
    v.bytes("reserved1159", r.reserved1159, 1);
    v.i16("legendVPosition", r.legendVPosition);
    v.real6("legendVLabelHeight", r.legendVLabelHeight);
    v.real6("legendVTop", r.legendVTop);
    v.real6("legendVBottom", r.legendVBottom);
    v.real6("legendVMajor", r.legendVMajor);
    v.real6("legendVMinor", r.legendVMinor);
    v.shortString("legendFontName", r.legendFontName, 63);
    v.shortString("lastAglFile", r.lastAglFile, 255);
    v.u8("rescaleXActive", r.rescaleXActive);
    v.u8("rescaleYActive", r.rescaleYActive);
    v.real6("rescaleXOrigin", r.rescaleXOrigin);
    v.real6("rescaleYOrigin", r.rescaleYOrigin);
    v.real6("rescaleXScale", r.rescaleXScale);
    v.real6("rescaleYScale", r.rescaleYScale);
    v.i16("utmCentralMeridian", r.utmCentralMeridian);
    v.u8("utmNorthern", r.utmNorthern);
    v.bytes("reserved1541", r.reserved1541, 3);
}

// The block as it is stored, and back. fromBytes throws base::FormatError
// unless bytes holds exactly Size bytes whose texts fit their fields.
QByteArray toBytes(const TGeneralOptions& options);
TGeneralOptions generalOptionsFromBytes(const QByteArray& bytes);

// The instance of this run, shared by every viewer window.
TGeneralOptions& GeneralOptions();

// WorkDir + "Vistrl.CN1" (an existing file of another spelling is used).
QString GeneralOptionsFileName();

// Reads the block. A missing or unreadable file, one of any size but 1544
// bytes, or one whose texts overrun their fields gets the defaults, saved at
// once; where they cannot be saved they serve from memory, and that is said
// once (kit/settingssave.h). Afterwards the loaded flag is 1.
void LoadGeneralOptions();
// The options of the file, or the defaults when LoadGeneralOptions would set
// them; nothing is saved and the shared instance is not changed (the tools,
// which write their output and nothing else).
TGeneralOptions ReadGeneralOptions();
// Sets the defaults (the fields without one keep their value) and saves.
void SetDefaultGeneralOptions();
// The same defaults put into o, without saving.
void FillDefaultGeneralOptions(TGeneralOptions& o);
// Writes the block through a temporary file in the work folder, so a
// failed write leaves the old file whole. Throws base::IoError.
void SaveGeneralOptions();

}  // namespace viewer
