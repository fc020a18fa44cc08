/*
 * Keeps the settings record as a fixed-size byte array and reads and writes typed fields at byte
 * offsets: little-endian 32-bit integers, six-byte reals through base::real6, and length-prefixed
 * Windows-1252 short strings. Each accessor checks its span first, so no access reaches outside
 * the record. AppSettings holds the record of the run, starting from Defaults. LoadAppSettings
 * replaces it from the file when the size matches and otherwise saves the defaults, and
 * SaveAppSettings writes the bytes back.
 */
#include "kit/appsettings.h"

#include "base/error.h"
#include "base/real6.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "platform/codepage.h"
#include "platform/filelookup.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QFile>

namespace kit {

TAppSettings::TAppSettings() : m_bytes(Size, '\0') {}

TAppSettings TAppSettings::Defaults()
{
    using O = Offset;
    // Starts from all zeros, so every place not set below stays zero.
    TAppSettings s;
    s.setByteAt(O::LargeStatusWindow, 0);
    s.setInt32At(O::Hints, 1);
    s.setByteAt(O::VerboseHints, 1);
    s.setUint32At(O::HintColor, 16776960);  // aqua: blue 255, green 255, red 0
    s.setShortStringAt(O::DxfLayerName, QStringLiteral("1"));
    s.setByteAt(O::DxfIncludeElevations, 1);
    s.setByteAt(O::DxfRescale, 0);
    s.setShortStringAt(O::DxfHorizontalScale, QStringLiteral("100.0"));
    s.setShortStringAt(O::DxfVerticalScale, QStringLiteral("100.0"));
    s.setShortStringAt(O::DxfXOrigin, QStringLiteral("0.0"));
    s.setShortStringAt(O::DxfYOrigin, QStringLiteral("0.0"));
    s.setInt32At(O::DxfPenColorItem, 1);
    s.setByteAt(O::DxfFastPatterns, 1);
    s.setShortStringAt(O::GraphicFontName, QStringLiteral("Arial"));

    s.setUint32At(O::BorderAxisColor, 0x808080);
    s.setUint32At(O::BorderDividerColor, 0x800000);
    // Sets the six flags from 4560 to 4565: the four axes and both divider directions.
    for (int o = O::BorderWestAxis; o <= O::BorderVerticalDividers; ++o)
        s.setByteAt(o, 1);
    // The four titles stay empty (length byte 0).
    s.setReal6At(O::BorderTextSize, 1.0);
    s.setInt32At(O::BorderTickStyle, 1);
    s.setByteAt(O::BorderManualIntervals, 0);
    s.setReal6At(O::BorderXMin, 0.0);
    s.setReal6At(O::BorderXMax, 10000.0);
    s.setReal6At(O::BorderXMinor, 10.0);
    s.setReal6At(O::BorderXMajor, 100.0);
    s.setReal6At(O::BorderYMin, 0.0);
    s.setReal6At(O::BorderYMax, 10000.0);
    s.setReal6At(O::BorderYMinor, 10.0);
    s.setReal6At(O::BorderYMajor, 100.0);
    s.setUint32At(O::BorderTitleColor, 0);
    s.setByteAt(O::BorderDividerPenStyle, 1);
    s.setInt32At(O::BorderDividerPenWidth, 1);

    s.setByteAt(O::PromptToSave, 1);
    return s;
}

TAppSettings TAppSettings::FromBytes(const QByteArray& bytes)
{
    // Only the exact size is taken; the error carries the actual size.
    if (bytes.size() != Size)
        throw base::FormatError(QString(), bytes.size(),
                          QStringLiteral("A settings record holds %1 bytes, not %2").arg(Size).arg(bytes.size()));
    TAppSettings s;
    s.m_bytes = bytes;
    return s;
}

void TAppSettings::check(int offset, int width) const
{
    // Comparing against Size - width avoids overflow in offset + width: a 4-byte field at 9549
    // fails (9549 > 9548), while one at 9548 passes and ends on the last byte, 9551.
    if (offset < 0 || width < 0 || offset > Size - width)
        throw base::FormatError(QString(), offset, QStringLiteral("Settings field at %1 lies outside the record").arg(offset));
}

std::uint8_t TAppSettings::byteAt(int offset) const
{
    check(offset, 1);
    return std::uint8_t(m_bytes.at(offset));
}

void TAppSettings::setByteAt(int offset, std::uint8_t value)
{
    check(offset, 1);
    m_bytes[offset] = char(value);
}

std::uint32_t TAppSettings::uint32At(int offset) const
{
    check(offset, 4);
    std::uint32_t v = 0;
    // Little-endian: the byte at offset is the lowest. The default hint colour 0x00FFFF00 is
    // stored as 00 FF FF 00 and built back as 0x00, 0xFF, 0xFFFF, 0xFFFF00.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(m_bytes.at(offset + i));
    return v;
}

void TAppSettings::setUint32At(int offset, std::uint32_t value)
{
    check(offset, 4);
    // Lowest byte first, matching uint32At.
    for (int i = 0; i < 4; ++i)
        m_bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

std::int32_t TAppSettings::int32At(int offset) const
{
    // The unsigned value is reinterpreted, so bytes FF FF FF FF read as -1.
    return std::int32_t(uint32At(offset));
}

void TAppSettings::setInt32At(int offset, std::int32_t value)
{
    setUint32At(offset, std::uint32_t(value));
}

double TAppSettings::real6At(int offset) const
{
    check(offset, 6);
    // The check above guarantees six bytes behind this pointer.
    return base::real6ToDouble(reinterpret_cast<const std::uint8_t*>(m_bytes.constData()) + offset);
}

void TAppSettings::setReal6At(int offset, double value)
{
    check(offset, 6);
    std::uint8_t raw[6];
    base::doubleToReal6(value, raw);
    for (int i = 0; i < 6; ++i)
        m_bytes[offset + i] = char(raw[i]);
}

QString TAppSettings::shortStringAt(int offset, int capacity) const
{
    // A short string takes capacity + 1 bytes; with 80 that is 81, which is why DxfHorizontalScale
    // follows DxfLayerName at 196 + 81 + 2.
    check(offset, capacity + 1);
    const int length = std::min<int>(std::uint8_t(m_bytes.at(offset)), capacity);
    return platform::fromWindows1252(m_bytes.constData() + offset + 1, length);
}

void TAppSettings::setShortStringAt(int offset, const QString& text, int capacity)
{
    check(offset, capacity + 1);
    // The cut is made on the encoded bytes, so the capacity counts bytes.
    const QByteArray bytes = platform::toWindows1252(text).left(capacity);
    // Only the length byte and the new characters are written; bytes after them keep their old
    // content.
    m_bytes[offset] = char(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        m_bytes[offset + 1 + i] = bytes.at(i);
}

TAppSettings& AppSettings()
{
    // Function-local static, filled with the defaults on the first call.
    static TAppSettings settings = TAppSettings::Defaults();
    return settings;
}

QString AppSettingsFileName()
{
    return platform::resolveFileCase(WorkDir() + ExeBaseName() + QStringLiteral(".CN1"));
}

void LoadAppSettings()
{
    // Read one byte more than a record, so that a longer file shows itself
    // without reading all of it. Only a regular file is read: anything
    // else of the name (a named pipe would hold the start) is as damaged.
    const std::optional<QByteArray> bytes = platform::readRegularFile(AppSettingsFileName(), TAppSettings::Size + 1);
    if (!bytes || bytes->size() != TAppSettings::Size) {
        // The defaults are in the record before they are saved: a folder
        // that takes no file leaves the run on them, held in memory.
        SaveSettingsOrSay(DefaultAppSettings);
        return;
    }
    // The size was checked just above, so FromBytes does not throw here.
    AppSettings() = TAppSettings::FromBytes(*bytes);
}

void DefaultAppSettings()
{
    // The record in memory is replaced before the save, so a failing save still leaves the
    // defaults in use.
    AppSettings() = TAppSettings::Defaults();
    SaveAppSettings();
}

void SaveAppSettings()
{
    const QString name = AppSettingsFileName();
    platform::saveFile(name, AppSettings().bytes());
}

}  // namespace kit
