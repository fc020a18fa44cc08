#pragma once
// The program-wide settings record: 9552 bytes, the whole content of the
// settings file WorkDir + ExeBaseName + ".CN1". Only some places of the
// record are used; the others are carried through as loaded. The record is
// kept as its bytes so that a file always goes back exactly as it came.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace kit {

class TAppSettings {
public:
    static constexpr int Size = 9552;

    // Places of the fields in the record.
    struct Offset {
        static constexpr int LargeStatusWindow = 100;
        static constexpr int Hints = 184;             // int32: 0 off, else delay in ms
        static constexpr int VerboseHints = 188;
        static constexpr int HintColor = 192;         // Windows colour 0x00BBGGRR
        static constexpr int DxfLayerName = 196;      // short strings of up to 80
        static constexpr int DxfIncludeElevations = 277;
        static constexpr int DxfRescale = 278;
        static constexpr int DxfHorizontalScale = 279;
        static constexpr int DxfVerticalScale = 360;
        static constexpr int DxfXOrigin = 441;
        static constexpr int DxfYOrigin = 522;
        static constexpr int DxfPenColorItem = 604;   // int32
        static constexpr int DxfFastPatterns = 608;
        static constexpr int GraphicFontName = 814;
        // Border annotation options, 4552 to 4963.
        static constexpr int BorderAxisColor = 4552;
        static constexpr int BorderDividerColor = 4556;
        static constexpr int BorderWestAxis = 4560;
        static constexpr int BorderNorthAxis = 4561;
        static constexpr int BorderEastAxis = 4562;
        static constexpr int BorderSouthAxis = 4563;
        static constexpr int BorderHorizontalDividers = 4564;
        static constexpr int BorderVerticalDividers = 4565;
        static constexpr int BorderWestTitle = 4566;
        static constexpr int BorderNorthTitle = 4647;
        static constexpr int BorderEastTitle = 4728;
        static constexpr int BorderSouthTitle = 4809;
        static constexpr int BorderTextSize = 4890;   // Real6, percent of the box width
        static constexpr int BorderTickStyle = 4896;  // int32: 1 inner, 2 outer, 3 both
        static constexpr int BorderManualIntervals = 4900;
        static constexpr int BorderXMin = 4902;       // Real6 from here to BorderYMajor
        static constexpr int BorderXMax = 4908;
        static constexpr int BorderXMinor = 4914;
        static constexpr int BorderXMajor = 4920;
        static constexpr int BorderYMin = 4926;
        static constexpr int BorderYMax = 4932;
        static constexpr int BorderYMinor = 4938;
        static constexpr int BorderYMajor = 4944;
        static constexpr int BorderTitleColor = 4952;
        static constexpr int BorderDividerPenStyle = 4956;
        static constexpr int BorderDividerPenWidth = 4960;
        static constexpr int PromptToSave = 5240;
    };
    static constexpr int ShortStringCapacity = 80;

    // All bytes zero (not the defaults; see Defaults()).
    TAppSettings();
    // The record with every default filled in and all other bytes zero.
    static TAppSettings Defaults();
    // Throws base::FormatError unless bytes holds exactly Size bytes.
    static TAppSettings FromBytes(const QByteArray& bytes);
    const QByteArray& bytes() const { return m_bytes; }

    // Typed access to any place; offsets outside the record are programming
    // errors and throw base::FormatError.
    std::uint8_t byteAt(int offset) const;
    void setByteAt(int offset, std::uint8_t value);
    std::int32_t int32At(int offset) const;
    void setInt32At(int offset, std::int32_t value);
    std::uint32_t uint32At(int offset) const;
    void setUint32At(int offset, std::uint32_t value);
    double real6At(int offset) const;
    // Throws base::OverflowError for a value beyond the Real6 range.
    void setReal6At(int offset, double value);
    // Short string: a length byte, then the characters (Windows-1252). A
    // length beyond the capacity is read as the capacity.
    QString shortStringAt(int offset, int capacity = ShortStringCapacity) const;
    // Longer texts are cut to the capacity; unused bytes are left as they were.
    void setShortStringAt(int offset, const QString& text, int capacity = ShortStringCapacity);

    bool largeStatusWindow() const { return byteAt(Offset::LargeStatusWindow) != 0; }
    void setLargeStatusWindow(bool on) { setByteAt(Offset::LargeStatusWindow, on); }
    std::int32_t hints() const { return int32At(Offset::Hints); }
    void setHints(std::int32_t delayMs) { setInt32At(Offset::Hints, delayMs); }
    bool verboseHints() const { return byteAt(Offset::VerboseHints) != 0; }
    void setVerboseHints(bool on) { setByteAt(Offset::VerboseHints, on); }
    std::uint32_t hintColor() const { return uint32At(Offset::HintColor); }
    void setHintColor(std::uint32_t windowsColor) { setUint32At(Offset::HintColor, windowsColor); }

    QString dxfLayerName() const { return shortStringAt(Offset::DxfLayerName); }
    void setDxfLayerName(const QString& s) { setShortStringAt(Offset::DxfLayerName, s); }
    std::uint8_t dxfIncludeElevations() const { return byteAt(Offset::DxfIncludeElevations); }
    void setDxfIncludeElevations(std::uint8_t v) { setByteAt(Offset::DxfIncludeElevations, v); }
    std::uint8_t dxfRescale() const { return byteAt(Offset::DxfRescale); }
    void setDxfRescale(std::uint8_t v) { setByteAt(Offset::DxfRescale, v); }
    QString dxfHorizontalScale() const { return shortStringAt(Offset::DxfHorizontalScale); }
    void setDxfHorizontalScale(const QString& s) { setShortStringAt(Offset::DxfHorizontalScale, s); }
    QString dxfVerticalScale() const { return shortStringAt(Offset::DxfVerticalScale); }
    void setDxfVerticalScale(const QString& s) { setShortStringAt(Offset::DxfVerticalScale, s); }
    QString dxfXOrigin() const { return shortStringAt(Offset::DxfXOrigin); }
    void setDxfXOrigin(const QString& s) { setShortStringAt(Offset::DxfXOrigin, s); }
    QString dxfYOrigin() const { return shortStringAt(Offset::DxfYOrigin); }
    void setDxfYOrigin(const QString& s) { setShortStringAt(Offset::DxfYOrigin, s); }
    std::int32_t dxfPenColorItem() const { return int32At(Offset::DxfPenColorItem); }
    void setDxfPenColorItem(std::int32_t v) { setInt32At(Offset::DxfPenColorItem, v); }
    bool dxfFastPatterns() const { return byteAt(Offset::DxfFastPatterns) != 0; }
    void setDxfFastPatterns(bool on) { setByteAt(Offset::DxfFastPatterns, on); }

    QString graphicFontName() const { return shortStringAt(Offset::GraphicFontName); }
    void setGraphicFontName(const QString& s) { setShortStringAt(Offset::GraphicFontName, s); }
    bool promptToSave() const { return byteAt(Offset::PromptToSave) != 0; }
    void setPromptToSave(bool on) { setByteAt(Offset::PromptToSave, on); }

private:
    void check(int offset, int width) const;

    QByteArray m_bytes;
};

// The record of this run.
TAppSettings& AppSettings();

// WorkDir + ExeBaseName + ".CN1" (an existing file of another spelling of
// that name is used instead).
QString AppSettingsFileName();

// Reads the settings file. A missing or unreadable file, or one of any size
// but 9552 bytes, is replaced by defaults, saved at once without a message.
// Where they cannot be saved the run goes on with them in memory, and that
// is said once (kit/settingssave.h).
void LoadAppSettings();
// Fills the record with the defaults and saves it.
void DefaultAppSettings();
// Writes the record (through a temporary file, so a failed write never
// leaves a damaged file). Throws base::IoError.
void SaveAppSettings();

}  // namespace kit
