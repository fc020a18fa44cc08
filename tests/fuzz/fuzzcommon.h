#pragma once
// What every fuzz harness shares: a headless application (fonts and images
// need one), a prompter that answers every question and keeps no history,
// the program folder of the fuzz build (the shipped libraries and error
// table), and a private scratch folder for readers that take a file name.

#include "base/error.h"
#include "kit/programdirs.h"
#include "platform/scriptedprompter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace fuzz {

struct Session {
    std::unique_ptr<QGuiApplication> app;
    platform::ScriptedPrompter prompter{false};
    std::unique_ptr<platform::ScopedPrompter> scope;
    QString scratch;

    Session()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
        kit::SetProgramDirs();
        scope = std::make_unique<platform::ScopedPrompter>(prompter);
        scratch = QDir::tempPath() + QStringLiteral("/kernav-fuzz-") + QString::number(QCoreApplication::applicationPid());
        QDir().mkpath(scratch);
    }

    // Writes the input to name in the scratch folder and returns its path.
    QString file(const QString& name, const std::uint8_t* data, std::size_t size)
    {
        const QString path = scratch + QLatin1Char('/') + name;
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(reinterpret_cast<const char*>(data), qint64(size));
        return path;
    }

    // Messages of the last input are dropped so that memory stays flat.
    void done() { prompter.clear(); }
};

inline Session& session()
{
    static Session s;
    return s;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace fuzz

// Runs body; a base::Error is the reader's way of refusing a damaged file.
#define FUZZ_GUARDED(body)             \
    do {                               \
        try {                          \
            body;                      \
        } catch (const base::Error&) {  \
        }                              \
        fuzz::session().done();        \
    } while (0)
