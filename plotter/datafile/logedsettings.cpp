#include "plotter/datafile/logedsettings.h"

#include "base/byteio.h"
#include "base/error.h"
#include "platform/filelookup.h"
#include "platform/savefile.h"
#include "plotter/datafile/filetext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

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

// A zero-terminated text in a fixed field; without a zero the whole field
// is the text, and nothing beyond the field is ever read.
QString readFixedText(kit::ByteReader& r, int fieldSize)
{
    const QByteArray field = r.bytes(fieldSize);
    const qsizetype zero = field.indexOf('\0');
    return fromFileText(field.left(zero < 0 ? field.size() : zero));
}

// maxChars leaves room for the zero where the field needs one.
void writeFixedText(kit::ByteWriter& w, const QString& text, int fieldSize, int maxChars)
{
    QByteArray bytes = toFileText(text).left(maxChars);
    bytes.append(QByteArray(fieldSize - bytes.size(), '\0'));
    w.bytes(bytes);
}

void writeRect(kit::ByteWriter& w, const LogEdRect& r)
{
    w.i32(r.top);
    w.i32(r.left);
    w.i32(r.width);
    w.i32(r.height);
}

LogEdRect readRect(kit::ByteReader& r)
{
    LogEdRect rect;
    rect.top = r.i32();
    rect.left = r.i32();
    rect.width = r.i32();
    rect.height = r.i32();
    return rect;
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
    kit::ByteWriter w;
    w.i32(s.editorRect.left);
    w.i32(s.editorRect.top);
    w.i32(s.editorRect.width);
    w.i32(s.editorRect.height);
    std::copy_n(reinterpret_cast<const std::uint8_t*>(w.data().constData()), 16, s.reserved.begin());
    return s;
}

QByteArray encodeLogEdSettings(const TLogEdSettings& s)
{
    kit::ByteWriter w;
    for (const QString& recent : s.recentFiles)
        writeFixedText(w, recent, LogEdPathFieldSize, LogEdPathFieldSize);
    writeFixedText(w, s.formatFile, LogEdPathFieldSize, LogEdPathFieldSize);
    writeFixedText(w, s.keywordFile, LogEdPathFieldSize, LogEdPathFieldSize);
    writeFixedText(w, s.patternLibrary, LogEdPathFieldSize, LogEdPathFieldSize);
    writeFixedText(w, s.symbolLibrary, LogEdPathFieldSize, LogEdPathFieldSize);
    writeFixedText(w, s.printFontName, LogEdFontFieldSize, LogEdFontFieldSize - 1);
    w.i32(s.printFontSize);
    writeRect(w, s.editorRect);
    writeRect(w, s.plotRect);
    w.u8(s.headerOnEveryPage ? 1 : 0);
    w.zeros(3);
    w.f32(s.scale);
    w.u8(s.unitsInches ? 1 : 0);
    const QByteArray term = toFileText(QString(s.terminator));
    w.u8(term.isEmpty() ? std::uint8_t('^') : std::uint8_t(term.at(0)));
    w.zeros(2);
    w.f32(s.patternDensityFactor);
    w.f32(s.headerMargin);
    w.u8(s.showTutorial ? 1 : 0);
    w.u8(s.promptToSave ? 1 : 0);
    w.u8(s.breakOnSpace ? 1 : 0);
    w.u8(s.acceptReversedIntervals ? 1 : 0);
    w.f32(s.topDepth);
    w.f32(s.bottomDepth);
    w.u8(s.scrollingTabs ? 1 : 0);
    w.zeros(3);
    w.i32(s.keywordSelectorLeft);
    w.i32(s.keywordSelectorTop);
    w.i32(s.percentDialogLeft);
    w.i32(s.percentDialogTop);
    w.bytes(s.reserved.data(), qsizetype(s.reserved.size()));
    Q_ASSERT(w.size() == LogEdSettingsSize);
    return w.data();
}

TLogEdSettings decodeLogEdSettings(const QByteArray& bytes)
{
    if (bytes.size() < LogEdSettingsSize)
        throw kit::FormatError(QString::fromLatin1(LogEdSettingsFileName), bytes.size(),
                               QStringLiteral("The settings hold %1 bytes; %2 are needed.").arg(bytes.size()).arg(LogEdSettingsSize));
    kit::ByteReader r(bytes.constData(), LogEdSettingsSize, QString::fromLatin1(LogEdSettingsFileName));
    TLogEdSettings s;
    for (QString& recent : s.recentFiles)
        recent = readFixedText(r, LogEdPathFieldSize);
    s.formatFile = readFixedText(r, LogEdPathFieldSize);
    s.keywordFile = readFixedText(r, LogEdPathFieldSize);
    s.patternLibrary = readFixedText(r, LogEdPathFieldSize);
    s.symbolLibrary = readFixedText(r, LogEdPathFieldSize);
    s.printFontName = readFixedText(r, LogEdFontFieldSize);
    s.printFontSize = r.i32();
    s.editorRect = readRect(r);
    s.plotRect = readRect(r);
    s.headerOnEveryPage = r.u8() != 0;
    r.skip(3);
    s.scale = r.f32();
    s.unitsInches = r.u8() != 0;
    const char term = char(r.u8());
    s.terminator = fromFileText(&term, 1).at(0);
    r.skip(2);
    s.patternDensityFactor = r.f32();
    s.headerMargin = r.f32();
    s.showTutorial = r.u8() != 0;
    s.promptToSave = r.u8() != 0;
    s.breakOnSpace = r.u8() != 0;
    s.acceptReversedIntervals = r.u8() != 0;
    s.topDepth = r.f32();
    s.bottomDepth = r.f32();
    s.scrollingTabs = r.u8() != 0;
    r.skip(3);
    s.keywordSelectorLeft = r.i32();
    s.keywordSelectorTop = r.i32();
    s.percentDialogLeft = r.i32();
    s.percentDialogTop = r.i32();
    const std::uint8_t* reserved = r.raw(16);
    std::copy_n(reserved, 16, s.reserved.begin());
    return s;
}

TLogEdSettings LoadLogEdSettings(const QString& programDir, const ScreenMetrics& screen)
{
    QFile file(logEdSettingsPath(programDir));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(LogEdSettingsSize);
        file.close();
        if (bytes.size() == LogEdSettingsSize)
            return decodeLogEdSettings(bytes);
    }
    TLogEdSettings defaults = DefaultLogEdSettings(programDir, screen);
    SaveLogEdSettings(defaults, programDir);
    return defaults;
}

void SaveLogEdSettings(const TLogEdSettings& settings, const QString& programDir)
{
    const QString path = logEdSettingsPath(programDir);
    platform::saveFile(path, encodeLogEdSettings(settings));
}

}  // namespace plot
