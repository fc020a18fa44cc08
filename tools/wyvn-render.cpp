// wyvn-render: the designer's page renderer and printing road without a
// window: one page of a format file as a PNG, or the printed pages as PDF.

#include "designer/storage/designloader.h"
#include "designer/design/designstate.h"
#include "designer/paint/designprinting.h"
#include "designer/paint/designrenderer.h"
#include "designer/paint/designsession.h"
#include "base/error.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/prompter.h"
#include "platform/savefile.h"
#include "platform/unattendedprompter.h"
#include "platform/vectorstate.h"
#include "platform/commandline.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <optional>
#include <new>

namespace {

// Printed to standard output for --help, and to standard error for any usage mistake.
const char* const Help =
    "usage: wyvn-render IN.wdf --png OUT.png [--page 1|2] [--dpi N]\n"
    "       wyvn-render IN.wdf --pdf OUT.pdf\n"
    "\n"
    "Loads IN.wdf as the designer does and draws it with the page renderer.\n"
    "  --png OUT.png  one page as an image: page 1 carries header 1, page 2\n"
    "                 header 2 (there is a page 2 only when header 2 has\n"
    "                 items); both carry the log body and the footer.\n"
    "  --page 1|2     the page of the image, 1 by default\n"
    "  --dpi N        the image's resolution, 10 to 1200, the screen's\n"
    "                 pixels per inch (96 without a screen) by default\n"
    "  --pdf OUT.pdf  the printed pages, one or two, as Print makes them\n"
    "                 where there is no printer\n"
    "Messages of the load go to standard error; a load that stops with an\n"
    "error writes nothing and exits with status 1.\n";

// Returns status 2, so each check can end with return usage().
int usage()
{
    std::fputs(Help, stderr);
    return 2;
}

// Accepts only a complete decimal number. Empty text or trailing characters give nullopt ("3x",
// ""), and the ±1000000 bound keeps the int conversion exact. "300" gives 300. Leading blanks and
// a sign pass, as strtol allows them.
std::optional<int> number(const char* text)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < -1000000 || v > 1000000)
        return std::nullopt;
    return int(v);
}

}  // namespace

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    // Help is given only when it is the sole argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Help, stdout);
        return 0;
    }
    // The program needs IN plus at least one option with its value.
    if (argc < 4)
        return usage();
    QString png, pdf;
    std::optional<int> page, dpi;
    // argv[1] is IN, and the rest are option-value pairs. An option without its value, an unknown
    // option, or a value out of range (--page 3, --dpi 5) ends in usage. A repeated option keeps
    // its last value.
    for (int i = 2; i < argc; ++i) {
        const bool last = i + 1 >= argc;
        if (last)
            return usage();
        const char* value = argv[++i];
        if (std::strcmp(argv[i - 1], "--png") == 0)
            png = QString::fromLocal8Bit(value);
        else if (std::strcmp(argv[i - 1], "--pdf") == 0)
            pdf = QString::fromLocal8Bit(value);
        else if (std::strcmp(argv[i - 1], "--page") == 0 && (page = number(value)) && (*page == 1 || *page == 2))
            ;
        else if (std::strcmp(argv[i - 1], "--dpi") == 0 && (dpi = number(value)) && *dpi >= 10 && *dpi <= 1200)
            ;
        else
            return usage();
    }
    // Exactly one of --png and --pdf must be given. --page and --dpi are refused with --pdf.
    if (png.isEmpty() == pdf.isEmpty() || (!pdf.isEmpty() && (page || dpi)))
        return usage();

    // Index 0 is named IN.wdf. For any other index, the argument before it decides: --png or --pdf
    // gives that option as the name, and anything else gives an empty name.
    auto fileName = [](const QStringList& args, int index) {
        if (index == 0)
            return QStringLiteral("IN.wdf");
        const QString option = args[index - 1];
        return option == QLatin1String("--png") || option == QLatin1String("--pdf") ? option : QString();
    };
    if (const auto refused = platform::refuseUnheldName(argc, argv, fileName)) {
        std::fprintf(stderr, "wyvn-render: %s\n", qPrintable(*refused));
        return 2;
    }
    // The platform must be chosen before QGuiApplication is built. A platform the caller sets is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    platform::clearVectorUpperState();
    // The libraries and the error table are the program folder's, whatever
    // the current folder is.
    kit::SetProgramDirs();
    // The drawing reads the program folder's libraries too.
    std::vector<kit::NamedFile> inputs = kit::ProgramFolderInputs();
    // Adding IN to the program folder's inputs lets OutputClash refuse an output that would
    // overwrite any file the run reads.
    inputs.push_back({QStringLiteral("IN.wdf"), QString::fromLocal8Bit(argv[1])});
    if (const auto clash = kit::OutputClash(inputs, {{QStringLiteral("--png"), png}, {QStringLiteral("--pdf"), pdf}})) {
        std::fprintf(stderr, "wyvn-render: %s\n", qPrintable(*clash));
        return 2;
    }
    // Questions raised during the load and drawing go to the unattended prompter for as long as
    // the scoped object lives.
    platform::UnattendedPrompter prompter;
    platform::ScopedPrompter scoped(prompter);
    try {
        designer::DesignState state;
        designer::SetUpWindowlessDesign(state);
        const designer::LoadReport loaded = designer::LoadDesignEntities(QString::fromLocal8Bit(argv[1]), state);
        // Any problem reported by the load ends the run with status 1 before an output file is
        // created.
        if (!loaded.problem.isEmpty()) {
            std::fprintf(stderr, "wyvn-render: nothing written: the load of %s stopped with an error.\n", argv[1]);
            return 1;
        }
        if (!pdf.isEmpty()) {
            const int pages = designer::PrintDesignToPdf(pdf, state, QString::fromLocal8Bit(argv[1]),
                                                          designer::DesignPdfLayout(state));
            // The page count goes to standard output, with "page" made plural for any count but 1.
            std::printf("%d page%s\n", pages, pages == 1 ? "" : "s");
            return 0;
        }
        const int p = page.value_or(1);
        // Page 2 exists only when DesignHasSecondPage says so. Asking for it otherwise is an error
        // with status 1.
        if (p == 2 && !designer::DesignHasSecondPage(state)) {
            std::fprintf(stderr, "wyvn-render: %s has no page 2: header 2 holds no items.\n", argv[1]);
            return 1;
        }
        // The scale is the requested dpi over the screen's pixels per inch. With a screen of 96
        // and --dpi 192 it is 2.0; without --dpi it is 1.0.
        const double scale = double(dpi.value_or(state.ScreenPpi)) / state.ScreenPpi;
        platform::saveImage(png, designer::RenderDesignPage(state, p, scale), "PNG");
        return 0;
    } catch (const base::Error& e) {
        std::fprintf(stderr, "wyvn-render: %s\n", qPrintable(e.message()));
        return 1;
    }
} catch (const std::bad_alloc&) {
    // The function try-block turns allocation failure anywhere in main into the shared
    // out-of-memory exit.
    return platform::outOfMemoryExit("wyvn-render");
}
