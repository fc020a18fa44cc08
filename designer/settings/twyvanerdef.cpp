/*
 * Loads, defaults and saves the designer's settings record, and converts its text fields between
 * the program's strings and the file's Windows-1252 bytes. Load fixes the file name first, then
 * reads one record's worth of bytes and decodes them through the shared field list in
 * tdesignersettings.h; anything but a whole record gives SetDefaults instead. Save encodes the
 * same field list and hands the bytes to saveFile. Paths go through PathField, which refuses one
 * that the 1023-character field or the code page cannot hold. KeepPath then leaves the old field
 * as it was and warns only the first time that path is left out for this file.
 */
#include "designer/settings/twyvanerdef.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "kit/settingssave.h"
#include "platform/codepage.h"
#include "platform/filelookup.h"
#include "platform/prompter.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace designer {

QString TWyvanerDef::DefaultFileName()
{
    return platform::resolveFileCase(kit::WorkDir() + kit::ExeBaseName() + QStringLiteral(".CNF"));
}

QSize TWyvanerDef::primaryScreenSize()
{
    // The primary screen is asked for only when a GUI application exists; under a plain
    // QCoreApplication, or with no application at all, the size is 1024 x 768.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->size();
    return QSize(1024, 768);
}

void TWyvanerDef::SetDefaults(QSize screen)
{
    // A default-constructed record brings the position, spacing and flags with it, so only the
    // size and the libraries are set here: a 1920 x 1080 screen gives width 1880 and height 1040.
    TDesignerSettings s;
    s.width = screen.width() - 40;
    s.height = screen.height() - 40;
    s.patternLibrary = FieldText(kit::ProgramDir() + QStringLiteral("Kelvane.pat"));
    s.symbolLibrary = FieldText(kit::ProgramDir() + QStringLiteral("Kelvane.sym"));
    Settings = s;
}

void TWyvanerDef::Load(QSize screen)
{
    // The name is stored before reading, so SettingsFileName returns it afterwards even when the
    // defaults were used.
    m_fileName = DefaultFileName();
    // Only a regular file is read: anything else of the name (a named pipe
    // would hold the start, a folder has nothing) gives the defaults.
    const std::optional<QByteArray> bytes = platform::readRegularFile(m_fileName.left(255), TDesignerSettings::Size);
    // A missing file (nullopt) and a file of any other byte count both fall through to the
    // defaults.
    if (bytes && bytes->size() == TDesignerSettings::Size) {
        Settings = decodeDesignerSettings(*bytes);
        return;
    }
    SetDefaults(screen);
}

void TWyvanerDef::Save() const
{
    platform::saveFile(SettingsFileName(), encodeDesignerSettings(Settings), QStringLiteral("the settings file"));
}

QString TWyvanerDef::Text(const QByteArray& field)
{
    return platform::fromWindows1252(field);
}

QByteArray TWyvanerDef::FieldText(const QString& text)
{
    // Windows-1252 takes one byte per character, so 1023 characters leave the last of the 1024
    // bytes for the terminator. For example, a text of 1500 characters is stored as 1023 bytes.
    return platform::toWindows1252(text.left(TDesignerSettings::TextFieldSize - 1));
}

std::optional<QByteArray> TWyvanerDef::PathField(const QString& path)
{
    // Only whether a refusal exists matters here, so no file name is passed for the message.
    if (!kit::SettingsPathRefusal(path, TDesignerSettings::TextFieldSize - 1, QString()).isEmpty())
        return std::nullopt;
    return platform::toWindows1252(path);
}

QString TWyvanerDef::PathLeftOutMessage(const QString& path) const
{
    return kit::SettingsPathRefusal(path, TDesignerSettings::TextFieldSize - 1, SettingsFileName());
}

void TWyvanerDef::KeepPath(QByteArray& field, const QString& path) const
{
    // The field changes only when the path fits; FirstTimeLeftOut, keyed on this file and the
    // path, limits the warning to once.
    if (const std::optional<QByteArray> bytes = PathField(path))
        field = *bytes;
    else if (kit::FirstTimeLeftOut(SettingsFileName(), path))
        platform::prompter().warning(PathLeftOutMessage(path));
}

QByteArray encodeDesignerSettings(const TDesignerSettings& s)
{
    // writeFields walks the same fields() list as readFields, so field order and widths match
    // between encode and decode.
    base::ByteWriter w;
    base::writeFields(w, s);
    return w.data();
}

TDesignerSettings decodeDesignerSettings(const QByteArray& bytes)
{
    // Longer input is accepted: the reader is bounded to the first Size bytes, and the rest is
    // ignored.
    if (bytes.size() < TDesignerSettings::Size)
        throw base::FormatError(QString(), bytes.size(),
                               QStringLiteral("A designer settings record holds %1 bytes, not %2")
                                   .arg(TDesignerSettings::Size)
                                   .arg(bytes.size()));
    base::ByteReader r(bytes.constData(), TDesignerSettings::Size);
    return base::readFields<TDesignerSettings>(r);
}

}  // namespace designer
