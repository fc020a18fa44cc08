// tsyrender IN.tsy OUT.png [WIDTH]: draws a TSY vector graphics file into a
// PNG image WIDTH pixels wide (800 unless given), the graphic fitted with a
// small margin. The symbol and pattern libraries and the error table are
// taken from the program folder, wherever the tool is started from.
// Messages that the replay would show are printed instead.

#include "graphics/tsyimage.h"
#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/savefile.h"
#include "platform/scriptedprompter.h"
#include "platform/vectorstate.h"
#include "platform/commandline.h"

#include <QGuiApplication>
#include <cstdio>
#include <new>

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::clearVectorUpperState();
    if (argc == 2 && QByteArray(argv[1]) == "--help") {
        std::printf("usage: tsyrender IN.tsy OUT.png [WIDTH]\n");
        return 0;
    }
    kit::SetProgramDirs();
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: tsyrender IN.tsy OUT.png [WIDTH]\n");
        return 2;
    }
    kit::SetProgramFolder(QCoreApplication::applicationDirPath(), QStringLiteral("tsyrender"));
    bool ok = true;
    const int width = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt(&ok) : 800;
    if (!ok) {
        std::fprintf(stderr, "tsyrender: WIDTH must be a whole number\n");
        return 2;
    }
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("IN"), QStringLiteral("OUT")}))) {
        std::fprintf(stderr, "tsyrender: %s\n", qPrintable(*refused));
        return 2;
    }
    // The drawing reads the program folder's libraries too.
    std::vector<kit::NamedFile> inputs = kit::ProgramFolderInputs();
    inputs.push_back({QStringLiteral("IN"), QString::fromLocal8Bit(argv[1])});
    if (const auto clash = kit::OutputClash(inputs, {{QStringLiteral("OUT"), QString::fromLocal8Bit(argv[2])}})) {
        std::fprintf(stderr, "tsyrender: %s\n", qPrintable(*clash));
        return 2;
    }
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    int rc = 0;
    try {
        const gfx::TsyImage out = gfx::renderTsyImage(QString::fromLocal8Bit(argv[1]), width);
        if (out.result == gfx::PlayResult::NotGraphicsFile) {
            rc = 1;
        } else {
            platform::saveImage(QString::fromLocal8Bit(argv[2]), out.image, "PNG");
        }
    } catch (const base::Error& e) {
        std::fprintf(stderr, "tsyrender: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    for (const platform::RecordedMessage& m : prompter.messages())
        std::fprintf(stderr, "tsyrender: %s\n", qPrintable(m.text));
    return rc;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("tsyrender");
}
