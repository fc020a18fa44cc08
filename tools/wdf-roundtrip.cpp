// wdf-roundtrip IN.wdf OUT.wdf: loads a format file through the designer's
// loader into entity boxes and saves it through the designer's saver, JPEG
// preview included, as Open and Save in Wyvn98 do.

#include "designer/storage/designloader.h"
#include "designer/design/designstate.h"
#include "designer/storage/designsaver.h"
#include "designer/paint/designsession.h"
#include "designer/paint/designprinting.h"
#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/prompter.h"
#include "platform/unattendedprompter.h"
#include "platform/vectorstate.h"
#include "platform/commandline.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

const char* const Help =
    "usage: wdf-roundtrip IN.wdf OUT.wdf\n"
    "\n"
    "Loads IN.wdf into the designer's entity boxes and saves them to OUT.wdf\n"
    "with its preview OUT.jpg beside it, as the designer's Open and Save do.\n"
    "An OUT.wdf whose preview would be OUT.wdf itself (an OUT ending in\n"
    "\".jpg\") or IN.wdf, or an OUT.wdf or preview that names a file of the\n"
    "program folder (the libraries, the settings, the other files shipped\n"
    "with the programs) is refused with exit status 2, nothing written.\n"
    "Coordinates come back on the screen's pixel grid (96 pixels per inch\n"
    "without a screen). The messages the designer would show go to standard\n"
    "error. When the load shows an error message nothing is written and the\n"
    "exit status is 1.\n";

}  // namespace

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Help, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(Help, stderr);
        return 2;
    }
    if (const auto refused = platform::refuseUnheldName(argc, argv, platform::namedInOrder({QStringLiteral("IN.wdf"), QStringLiteral("OUT.wdf")}))) {
        std::fprintf(stderr, "wdf-roundtrip: %s\n", qPrintable(*refused));
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::clearVectorUpperState();
    // The libraries and the error table are the program folder's, whatever
    // the current folder is.
    kit::SetProgramDirs();
    platform::UnattendedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    // As the designer's Save As refuses it: nothing is read or written.
    if (const std::optional<QString> clash = designer::DesignSaveClash(out, {in})) {
        std::fprintf(stderr, "wdf-roundtrip: %s\n", qPrintable(*clash));
        return 2;
    }
    // Nor over a file of the program folder, whose libraries the load and
    // the preview read.
    if (const std::optional<QString> clash =
            kit::OutputClash(kit::ProgramFolderInputs(), {{QStringLiteral("OUT.wdf"), out},
                                                          {QStringLiteral("its preview"), designer::DesignPreviewPath(out)}})) {
        std::fprintf(stderr, "wdf-roundtrip: %s\n", qPrintable(*clash));
        return 2;
    }
    try {
        designer::DesignState state;
        designer::SetUpWindowlessDesign(state);
        const designer::LoadReport loaded = designer::LoadDesignEntities(in, state);
        if (!loaded.problem.isEmpty()) {
            std::fprintf(stderr, "wdf-roundtrip: %s not written: the load of %s stopped with an error.\n",
                         qPrintable(out), qPrintable(in));
            return 1;
        }
        const designer::SaveReport saved = designer::SaveDesign(out, state);
        return saved.previewProblem.isEmpty() ? 0 : 1;
    } catch (const base::Error& e) {
        std::fprintf(stderr, "wdf-roundtrip: %s\n", qPrintable(e.message()));
        return 1;
    }
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("wdf-roundtrip");
}
