#include "plotter/datafile/logedsettings.h"

#include "base/error.h"
#include "base/fields.h"
#include "kit/settingssave.h"
#include "platform/filelookup.h"
#include "platform/prompter.h"
#include "platform/regularfile.h"
#include "platform/savefile.h"
#include "plotter/datafile/filetext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <vector>

namespace plot {

TLogEdSettings LogEdSettings;

namespace {

QString folderPrefix(const QString& programDir)
{
    QString dir = QDir::fromNativeSeparators(programDir);
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

}  // namespace

ScreenMetrics primaryScreenMetrics()
{
    ScreenMetrics m;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            m.pixelsPerInch = qRound(screen->logicalDotsPerInch());
            m.width = screen->geometry().width();
            m.height = screen->geometry().height();
        }
    }
    return m;
}

QString logEdSettingsPath(const QString& programDir)
{
    return platform::resolveFileCase(folderPrefix(programDir) + QString::fromLatin1(LogEdSettingsFileName));
}

TLogEdSettings DefaultLogEdSettings(const QString& programDir, const ScreenMetrics& screen)
{
    const QString prefix = folderPrefix(programDir);
    const int p = screen.pixelsPerInch;

    TLogEdSettings s;
    s.formatFile = prefix + QStringLiteral("LogFiles/Log1.wdf");
    s.keywordFile = prefix + QStringLiteral("Kernavo.Key");
    s.patternLibrary = prefix + QStringLiteral("Kelvane.Pat");
    s.symbolLibrary = prefix + QStringLiteral("Kelvane.Sym");
    s.printFontName = QStringLiteral("Courier New");
    s.printFontSize = 10;
    s.editorRect = {p, p, screen.width - 2 * p, screen.height - 2 * p};
    s.plotRect = {s.editorRect.top + p, s.editorRect.left + p, s.editorRect.width, s.editorRect.height};

    // The reserved bytes hold the editor rectangle as left, top, width, height.
    base::ByteWriter w;
    w.i32(s.editorRect.left);
    w.i32(s.editorRect.top);
    w.i32(s.editorRect.width);
    w.i32(s.editorRect.height);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(w.data().constData()), 16, s.reserved.begin());
    return s;
}

QByteArray encodeLogEdSettings(const TLogEdSettings& s)
{
    base::ByteWriter w;
    base::writeFields(w, s);
    Q_ASSERT(w.size() == LogEdSettingsSize);
    return w.data();
}

TLogEdSettings decodeLogEdSettings(const QByteArray& bytes)
{
    if (bytes.size() < LogEdSettingsSize)
        throw base::FormatError(QString::fromLatin1(LogEdSettingsFileName), bytes.size(),
                               QStringLiteral("The settings hold %1 bytes; %2 are needed.").arg(bytes.size()).arg(LogEdSettingsSize));
    base::ByteReader r(bytes.constData(), LogEdSettingsSize, QString::fromLatin1(LogEdSettingsFileName));
    return base::readFields<TLogEdSettings>(r);
}

TLogEdSettings LoadLogEdSettings(const QString& programDir, const ScreenMetrics& screen)
{
    // Only a regular file is read: anything else of the name (a named pipe
    // would hold the start) counts as a damaged file.
    const std::optional<QByteArray> bytes = platform::readRegularFile(logEdSettingsPath(programDir), LogEdSettingsSize);
    if (bytes && bytes->size() == LogEdSettingsSize)
        return decodeLogEdSettings(*bytes);
    TLogEdSettings defaults = DefaultLogEdSettings(programDir, screen);
    // A first start in a folder without the tutorial player would greet a
    // new user with the message that it is missing; a user who turns the
    // tutorial on later still gets that message.
    if (!platform::findFileNoCase(programDir, QStringLiteral("Demo.Exe")))
        defaults.showTutorial = false;
    // A folder that takes no file leaves the run on the defaults, in memory.
    kit::SaveSettingsOrSay([&] { SaveLogEdSettings(defaults, programDir); });
    return defaults;
}

void SaveLogEdSettings(const TLogEdSettings& settings, const QString& programDir)
{
    const QString path = logEdSettingsPath(programDir);
    // A path the file cannot hold as it is stays out of it: stored as "?"s
    // it would name another file at the next start. Each is said once.
    TLogEdSettings kept = settings;
    QStringList said;
    std::vector<QString*> paths{&kept.formatFile, &kept.keywordFile, &kept.patternLibrary, &kept.symbolLibrary};
    for (QString& recent : kept.recentFiles)
        paths.push_back(&recent);
    for (QString* p : paths) {
        const QString why = kit::SettingsPathRefusal(*p, LogEdPathFieldSize, path);
        if (why.isEmpty())
            continue;
        if (kit::FirstTimeLeftOut(path, *p))
            said << why;
        p->clear();
    }
    platform::saveFile(path, encodeLogEdSettings(kept));
    if (!said.isEmpty())
        platform::prompter().warning(said.join(QStringLiteral("\r\r")));
}

}  // namespace plot
