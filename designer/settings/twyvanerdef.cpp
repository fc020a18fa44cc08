#include "designer/settings/twyvanerdef.h"

#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/codepage.h"
#include "platform/filelookup.h"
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
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->size();
    return QSize(1024, 768);
}

void TWyvanerDef::SetDefaults(QSize screen)
{
    TDesignerSettings s;
    s.width = screen.width() - 40;
    s.height = screen.height() - 40;
    s.patternLibrary = FieldText(kit::ProgramDir() + QStringLiteral("Kelvane.pat"));
    s.symbolLibrary = FieldText(kit::ProgramDir() + QStringLiteral("Kelvane.sym"));
    Settings = s;
}

void TWyvanerDef::Load(QSize screen)
{
    m_fileName = DefaultFileName();
    // Only a regular file is read: anything else of the name (a named pipe
    // would hold the start, a folder has nothing) gives the defaults.
    const std::optional<QByteArray> bytes = platform::readRegularFile(m_fileName.left(255), TDesignerSettings::Size);
    if (bytes && bytes->size() == TDesignerSettings::Size) {
        Settings = decodeDesignerSettings(*bytes);
        return;
    }
    SetDefaults(screen);
}

void TWyvanerDef::Save() const
{
    const QString name = m_fileName.isEmpty() ? DefaultFileName() : m_fileName;
    platform::saveFile(name, encodeDesignerSettings(Settings), QStringLiteral("the settings file"));
}

QString TWyvanerDef::Text(const QByteArray& field)
{
    return platform::fromWindows1252(field);
}

QByteArray TWyvanerDef::FieldText(const QString& text)
{
    return platform::toWindows1252(text.left(TDesignerSettings::TextFieldSize - 1));
}

QByteArray encodeDesignerSettings(const TDesignerSettings& s)
{
    base::ByteWriter w;
    base::writeFields(w, s);
    return w.data();
}

TDesignerSettings decodeDesignerSettings(const QByteArray& bytes)
{
    if (bytes.size() < TDesignerSettings::Size)
        throw base::FormatError(QString(), bytes.size(),
                               QStringLiteral("A designer settings record holds %1 bytes, not %2")
                                   .arg(TDesignerSettings::Size)
                                   .arg(bytes.size()));
    base::ByteReader r(bytes.constData(), TDesignerSettings::Size);
    return base::readFields<TDesignerSettings>(r);
}

}  // namespace designer
