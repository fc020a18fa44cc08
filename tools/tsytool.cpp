// tsytool VERB ...: the viewer's conversion commands on TSY files without a
// window, through the same code as the Utilities menu. The symbol and
// pattern libraries and the error table come from the program folder;
// messages the commands would show are printed on stderr.

#include "viewer/convert/borderannotation.h"
#include "viewer/convert/graphicoperations.h"
#include "viewer/legend/legendbuilder.h"
#include "viewer/import/aglcompiler.h"
#include "viewer/import/tdlg_to_quarvex_object.h"
#include "viewer/options/tgeneraloptions.h"
#include "viewer/exchange/graphicexchange.h"
#include "viewer/exchange/twmf_object.h"

#include "base/error.h"
#include "kit/appsettings.h"
#include "kit/fileutil.h"
#include "kit/programdirs.h"
#include "platform/codepage.h"
#include "platform/commandline.h"
#include "platform/exceptionreport.h"
#include "platform/filesizelimit.h"
#include "platform/scriptedprompter.h"
#include "platform/vectorstate.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <vector>
#include <new>

namespace {

// Printed on stdout for --help or -h, on stderr when no arguments are given, and after the message
// of every UsageError.
const char* const Usage =
    "usage:\n"
    "  tsytool rescale IN OUT --x-origin A --x-scale S --y-origin B --y-scale T\n"
    "  tsytool fit IN OUT --left L --right R --bottom B --top T\n"
    "  tsytool utm2deg IN OUT --meridian M [--south]\n"
    "  tsytool deg2utm IN OUT [--zone Z]\n"
    "  tsytool clip IN OUT --window X1 Y1 X2 Y2 [--z ZMIN ZMAX]\n"
    "  tsytool append TARGET SOURCE OUT\n"
    "  tsytool agl-in IN.agl OUT.tsy\n"
    "  tsytool dlg-in IN.dlg OUT.tsy [--table T] [--report OUT.rep]\n"
    "  tsytool wmf-out IN.tsy OUT.wmf [--scale S]\n"
    "  tsytool dxf-in IN.dxf OUT.tsy\n"
    "  tsytool dxf-out IN.tsy OUT.dxf [--settings FILE]\n"
    "  tsytool annotate IN OUT [--settings FILE]\n"
    "  tsytool legend IN OUT [--options FILE]\n"
    "Each writes OUT, a new TSY file; IN (and TARGET) stay as they are. An\n"
    "output that names an input or another output is refused, except that\n"
    "rescale, fit, utm2deg, deg2utm, clip, annotate and legend may write OUT\n"
    "over IN; so is one that names a file of the program folder (the\n"
    "libraries every drawing reads, the attribute table dlg-in reads without\n"
    "--table, the settings and the other files shipped with the programs).\n"
    "A file name that is not UTF-8 is refused, nothing written.\n"
    "rescale: a scale is how many old units make one new unit; the drawing's\n"
    "minimum lands on the origin. fit: the drawing is stretched to the edges.\n"
    "utm2deg: UTM metres on the central meridian M (whole degrees, east\n"
    "positive) into degrees. deg2utm: degrees into UTM metres in zone Z (1 to\n"
    "60; the zone of the drawing's middle longitude when left out). clip: only\n"
    "what lies in the window (and z range) is kept. append: TARGET with\n"
    "SOURCE's records after its own. agl-in: compiles an AGL file. dlg-in:\n"
    "imports a USGS DLG file (optional format) with the pens of the attribute\n"
    "table T (the viewer's table when left out) and the viewer's default pen\n"
    "for lines the table does not define; --report also writes the map\n"
    "information report. wmf-out: a placeable Windows metafile; S is the\n"
    "pattern density (1.0 when left out). dxf-in: the lines, polylines and\n"
    "texts of a DXF drawing; other entities are passed over. dxf-out: an\n"
    "ASCII DXF drawing with the DXF options of the program-wide settings\n"
    "file FILE (the defaults when left out). annotate: a border with ticks,\n"
    "labels, dividers and titles by the border options of the program-wide\n"
    "settings file FILE. legend: a legend box right of the drawing by the\n"
    "legend choices of the viewer options file FILE (1544 bytes); the\n"
    "drawing's whole extent is the view. Both use the defaults without FILE.\n";

// Thrown for a command line that cannot be run; main prints its text followed by Usage and exits
// with status 2.
struct UsageError {
    QString text;
};
// A command that would write over one of its own files.
struct Refused {
    QString text;
};

// Holds the arguments after the verb. An argument starting with "--" is an option and swallows the
// fixed number of following arguments that valuesOf gives it; every other argument is a positional
// file name. All the walks below skip option values the same way, so they agree on which arguments
// are files.
class Args {
public:
    explicit Args(QStringList a) : m_a(std::move(a)) {}
    // Returns the i-th file name, counting from 0. For example, with "IN --zone 33 OUT", "33" is
    // skipped as the value of --zone, so positional(1) is "OUT". A missing file name throws
    // UsageError.
    QString positional(int i) const
    {
        int seen = 0;
        for (int k = 0; k < m_a.size(); ++k) {
            if (m_a[k].startsWith(QStringLiteral("--"))) {
                k += valuesOf(m_a[k]);
                continue;
            }
            if (seen++ == i)
                return m_a[k];
        }
        throw UsageError{QStringLiteral("missing file name")};
    }
    // Uses the same walk as positional, so the count matches the indexes positional accepts.
    int positionalCount() const
    {
        int n = 0;
        for (int k = 0; k < m_a.size(); ++k) {
            if (m_a[k].startsWith(QStringLiteral("--")))
                k += valuesOf(m_a[k]);
            else
                ++n;
        }
        return n;
    }
    // Matches the exact string anywhere in the arguments and takes no value.
    bool flag(const QString& name) const { return m_a.contains(name); }
    // Uses the first occurrence of the option. The next argument is returned whatever it looks
    // like, and UsageError is thrown when the option is the last argument.
    std::optional<QString> text(const QString& name) const
    {
        const qsizetype at = m_a.indexOf(name);
        if (at < 0)
            return std::nullopt;
        if (at + 1 >= m_a.size())
            throw UsageError{name + QStringLiteral(" needs a value")};
        return m_a[at + 1];
    }
    // Parses the n arguments after the first occurrence as doubles. Running past the end leaves ok
    // false, so the 0.0 is never kept. For example, "--window 1 2 3" at the end of the line throws
    // "--window needs 4 number(s)".
    std::optional<std::vector<double>> values(const QString& name, int n) const
    {
        const qsizetype at = m_a.indexOf(name);
        if (at < 0)
            return std::nullopt;
        std::vector<double> out;
        for (int i = 1; i <= n; ++i) {
            bool ok = false;
            const double v = at + i < m_a.size() ? m_a[at + i].toDouble(&ok) : 0.0;
            if (!ok)
                throw UsageError{name + QStringLiteral(" needs %1 number(s)").arg(n)};
            out.push_back(v);
        }
        return out;
    }
    // A required single number: an absent option throws "missing" and a bad value throws through
    // values.
    double value(const QString& name) const
    {
        const auto v = values(name, 1);
        if (!v)
            throw UsageError{QStringLiteral("missing ") + name};
        return (*v)[0];
    }
    // What names the argument at k in a refusal: the option it belongs to,
    // or its place among the verb's file names; empty for an option or a
    // number.
    QString nameAt(int k, const QString& verb) const
    {
        // append has three file names and every other verb has two; positions beyond these are
        // numbered instead.
        const std::vector<const char*> names = verb == QLatin1String("append")
                                                   ? std::vector<const char*>{"TARGET", "SOURCE", "OUT"}
                                                   : std::vector<const char*>{"IN", "OUT"};
        // Only the values of these file-taking options are named in a refusal; the value of a
        // numeric option gets an empty name.
        static const QStringList fileOptions = {QStringLiteral("--table"), QStringLiteral("--report"),
                                                QStringLiteral("--settings"), QStringLiteral("--options")};
        int seen = 0;
        // The walk stops once it passes k, so seen holds the number of file names before k.
        for (int j = 0; j < m_a.size() && j <= k; ++j) {
            if (m_a[j].startsWith(QStringLiteral("--"))) {
                const int n = valuesOf(m_a[j]);
                // k falls among this option's values.
                if (k > j && k <= j + n)
                    return fileOptions.contains(m_a[j]) ? m_a[j] : QString();
                if (k == j)
                    return QString();
                j += n;
                continue;
            }
            // For example, a third file name given to rescale is named "file name 3".
            if (j == k)
                return seen < int(names.size()) ? QLatin1String(names[std::size_t(seen)])
                                                : QStringLiteral("file name %1").arg(seen + 1);
            ++seen;
        }
        return QString();
    }
    // Every option must be one the verb knows.
    void only(std::initializer_list<const char*> known) const
    {
        // Each "--" argument is checked and its values are skipped, so a value is never mistaken
        // for an option. With an empty list, any option throws.
        for (int k = 0; k < m_a.size(); ++k) {
            if (!m_a[k].startsWith(QStringLiteral("--")))
                continue;
            bool found = false;
            for (const char* o : known)
                found = found || m_a[k] == QLatin1String(o);
            if (!found)
                throw UsageError{QStringLiteral("unknown option ") + m_a[k]};
            k += valuesOf(m_a[k]);
        }
    }

private:
    // Options missing from the map, such as --south, take no values.
    static int valuesOf(const QString& option)
    {
        static const std::map<QString, int> counts = {
            {QStringLiteral("--x-origin"), 1}, {QStringLiteral("--x-scale"), 1}, {QStringLiteral("--y-origin"), 1},
            {QStringLiteral("--y-scale"), 1},  {QStringLiteral("--left"), 1},    {QStringLiteral("--right"), 1},
            {QStringLiteral("--bottom"), 1},   {QStringLiteral("--top"), 1},     {QStringLiteral("--meridian"), 1},
            {QStringLiteral("--zone"), 1},     {QStringLiteral("--window"), 4},  {QStringLiteral("--z"), 2},
            {QStringLiteral("--table"), 1},    {QStringLiteral("--report"), 1},
            {QStringLiteral("--scale"), 1},    {QStringLiteral("--settings"), 1},
            {QStringLiteral("--options"), 1},
        };
        const auto it = counts.find(option);
        return it == counts.end() ? 0 : it->second;
    }
    QStringList m_a;
};

// The legend choices of a viewer options file.
viewer::TGeneralOptions readLegendOptions(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw base::Error(QStringLiteral("Unable to open ") + file);
    // One byte more than the size is read, so a longer file is caught as well; only a file of
    // exactly Size bytes is accepted.
    const QByteArray bytes = f.read(viewer::TGeneralOptions::Size + 1);
    if (bytes.size() != viewer::TGeneralOptions::Size)
        throw base::Error(file + QStringLiteral(" is no viewer options file (it must be %1 bytes long)")
                                     .arg(viewer::TGeneralOptions::Size));
    return viewer::generalOptionsFromBytes(bytes);
}

// The choices --options gives legend, or nothing without one.
std::optional<viewer::TGeneralOptions> legendOptionsOf(const Args& a)
{
    // An unreadable or wrongly sized file throws base::Error from here.
    if (const auto file = a.text(QStringLiteral("--options")))
        return readLegendOptions(*file);
    return std::nullopt;
}

// Refuses, before anything is written, an output that names an input or
// another output. The verbs that turn a drawing into a drawing of the same
// kind may write over their own input: the result takes its name only once
// the input has been read to its end.
void refuseClashes(const QString& verb, const Args& a)
{
    // A row per verb telling which of its file names are read and which are written, and which
    // options name further inputs or outputs.
    struct Files {
        const char* verb;
        std::vector<const char*> names;  // the file names in their order
        int inputs;  // how many of them are read
        std::vector<const char*> inputOptions, outputOptions;
        bool inPlace = false;  // the output may be the first input
    };
    static const Files table[] = {
        {"rescale", {"IN", "OUT"}, 1, {}, {}, true},
        {"fit", {"IN", "OUT"}, 1, {}, {}, true},
        {"utm2deg", {"IN", "OUT"}, 1, {}, {}, true},
        {"deg2utm", {"IN", "OUT"}, 1, {}, {}, true},
        {"clip", {"IN", "OUT"}, 1, {}, {}, true},
        {"append", {"TARGET", "SOURCE", "OUT"}, 2, {}, {}},
        {"agl-in", {"IN", "OUT"}, 1, {}, {}},
        {"dlg-in", {"IN", "OUT"}, 1, {"--table"}, {"--report"}},
        {"wmf-out", {"IN", "OUT"}, 1, {}, {}},
        {"dxf-in", {"IN", "OUT"}, 1, {}, {}},
        {"dxf-out", {"IN", "OUT"}, 1, {"--settings"}, {}},
        {"annotate", {"IN", "OUT"}, 1, {"--settings"}, {}, true},
        {"legend", {"IN", "OUT"}, 1, {"--options"}, {}, true},
    };
    for (const Files& f : table) {
        if (verb != QLatin1String(f.verb))
            continue;
        // This check runs before the verb's own checks; returning here leaves the count error to
        // files() in run.
        if (a.positionalCount() != int(f.names.size()))
            return;  // the verb reports the wrong count itself
        std::vector<kit::NamedFile> inputs, outputs;
        // For an in-place verb the loop starts after the inputs, so IN is never compared with OUT.
        // For rescale, only OUT is placed in outputs; for append, TARGET and SOURCE become inputs
        // and OUT an output.
        for (int i = f.inPlace ? f.inputs : 0; i < int(f.names.size()); ++i)
            (i < f.inputs ? inputs : outputs).push_back({QLatin1String(f.names[i]), a.positional(i)});
        for (const char* o : f.inputOptions)
            if (const auto path = a.text(QLatin1String(o)))
                inputs.push_back({QLatin1String(o), *path});
        for (const char* o : f.outputOptions)
            if (const auto path = a.text(QLatin1String(o)))
                outputs.push_back({QLatin1String(o), *path});
        // Every drawing reads the program folder's libraries (and a message
        // its error table); none of the program's own files is written over.
        for (kit::NamedFile& own : kit::ProgramFolderInputs())
            inputs.push_back(std::move(own));
        // Without --table the import reads the attribute table the viewer
        // options name.
        if (verb == QLatin1String("dlg-in") && !a.text(QStringLiteral("--table")))
            inputs.push_back({QStringLiteral("the attribute table of the viewer options"),
                              platform::fromWindows1252(viewer::ReadGeneralOptions().dlgAttributeTable)});
        // The legend's logo is read while the legend is built, from the
        // name its options give: an input, also where OUT may be IN.
        if (verb == QLatin1String("legend"))
            if (const auto o = legendOptionsOf(a); o && o->legendLogo)
                inputs.push_back({QStringLiteral("the logo of --options"),
                                  platform::fromWindows1252(o->legendLogoFile)});
        // The clash message ends the run through Refused, with status 2.
        if (const auto clash = kit::OutputClash(inputs, outputs))
            throw Refused{*clash};
    }
}

// Exit codes: 0 done, 1 the command failed, 2 a usage error.
int run(const QString& verb, const Args& a, platform::ScriptedPrompter& prompter)
{
    // Clashes are refused before any verb reads or writes a file.
    refuseClashes(verb, a);
    // Checks the file-name count after only() has checked the options, so an unknown option is
    // reported first.
    auto files = [&](int n) {
        if (a.positionalCount() != n)
            throw UsageError{QStringLiteral("%1 takes %2 file names").arg(verb).arg(n)};
    };
    // Any play result other than Completed gives exit status 1.
    auto played = [](gfx::PlayResult r) { return r == gfx::PlayResult::Completed ? 0 : 1; };
    if (verb == QLatin1String("rescale")) {
        a.only({"--x-origin", "--x-scale", "--y-origin", "--y-scale"});
        files(2);
        viewer::RescaleChoice c;
        c.xOrigin = a.value(QStringLiteral("--x-origin"));
        c.xScale = a.value(QStringLiteral("--x-scale"));
        c.yOrigin = a.value(QStringLiteral("--y-origin"));
        c.yScale = a.value(QStringLiteral("--y-scale"));
        // A choice that rescaleProblem rejects ends with status 1, not as a usage error.
        if (const auto problem = viewer::rescaleProblem(c))
            throw base::Error(*problem);
        return played(viewer::RescaleGraphic(a.positional(0), a.positional(1), c));
    }
    if (verb == QLatin1String("fit")) {
        a.only({"--left", "--right", "--bottom", "--top"});
        files(2);
        // FitGraphic takes the edges in the order left, top, right, bottom, unlike the order of
        // the options.
        return played(viewer::FitGraphic(a.positional(0), a.positional(1), a.value(QStringLiteral("--left")),
                                         a.value(QStringLiteral("--top")), a.value(QStringLiteral("--right")),
                                         a.value(QStringLiteral("--bottom"))));
    }
    if (verb == QLatin1String("utm2deg")) {
        a.only({"--meridian", "--south"});
        files(2);
        const double m = a.value(QStringLiteral("--meridian"));
        // For example, 9.5 or 200 is refused. The value is whole when the cast to int runs.
        if (m != std::floor(m) || m < -180 || m > 180)
            throw UsageError{QStringLiteral("--meridian takes whole degrees from -180 to 180")};
        // The last argument is true unless --south is given.
        return played(viewer::UtmToDegreesGraphic(a.positional(0), a.positional(1), int(m),
                                                  !a.flag(QStringLiteral("--south"))));
    }
    if (verb == QLatin1String("deg2utm")) {
        a.only({"--zone"});
        files(2);
        const auto z = a.values(QStringLiteral("--zone"), 1);
        // --zone is optional; when given it must be a whole number from 1 to 60.
        if (z && ((*z)[0] != std::floor((*z)[0]) || (*z)[0] < 1 || (*z)[0] > 60))
            throw UsageError{QStringLiteral("--zone takes a zone from 1 to 60")};
        // A source that is no drawing is reported once, here.
        if (!viewer::graphicExtents(a.positional(0)))
            return 1;
        // Zone indexes start at 0, so --zone 33 gives index 32. Without --zone the zone comes from
        // the middle meridian of the drawing.
        const int index = z ? int((*z)[0]) - 1 : viewer::utmZoneIndex(viewer::middleMeridian(a.positional(0)));
        return played(viewer::DegreesToUtmGraphic(a.positional(0), a.positional(1), viewer::zoneIndexMeridian(index)));
    }
    if (verb == QLatin1String("clip")) {
        a.only({"--window", "--z"});
        files(2);
        const auto w = a.values(QStringLiteral("--window"), 4);
        if (!w)
            throw UsageError{QStringLiteral("missing --window")};
        const auto z = a.values(QStringLiteral("--z"), 2);
        // Corners may be given in either order. For example, "--window 10 5 2 8" gives x 2 to 10
        // and y 5 to 8.
        const double x1 = std::min((*w)[0], (*w)[2]), x2 = std::max((*w)[0], (*w)[2]);
        const double y1 = std::min((*w)[1], (*w)[3]), y2 = std::max((*w)[1], (*w)[3]);
        const viewer::ClipResult r = viewer::ClipGraphic(a.positional(0), a.positional(1), x1, y1, x2, y2,
                                                         z ? (*z)[0] : -1.7e38, z ? (*z)[1] : 1.7e38);
        // An invalid window gives the viewer's message and status 1.
        if (r == viewer::ClipResult::InvalidWindow)
            throw base::Error(QString::fromLatin1(viewer::InvalidClippingPoints));
        // Any result other than Clipped exits with 1.
        return r == viewer::ClipResult::Clipped ? 0 : 1;
    }
    if (verb == QLatin1String("append")) {
        a.only({});
        files(3);
        const viewer::AppendOutcome o = viewer::AppendToCopy(a.positional(0), a.positional(1), a.positional(2));
        // A failed copy reports the copy error number.
        if (o.copyError != kit::CopyOk)
            throw base::Error(QStringLiteral("Error copying file.  Error number = %1").arg(o.copyError));
        return o.result == viewer::AppendResult::Appended ? 0 : 1;
    }
    if (verb == QLatin1String("agl-in")) {
        a.only({});
        files(2);
        return viewer::CompileAglFile(a.positional(0), a.positional(1)) ? 0 : 1;
    }
    if (verb == QLatin1String("dlg-in")) {
        a.only({"--table", "--report"});
        files(2);
        // The defaults of the viewer's import dialog, from its options file.
        // Read only: a tool writes OUT and nothing else.
        const viewer::TGeneralOptions o = viewer::ReadGeneralOptions();
        viewer::DlgImportSettings s;
        s.plotUndefined = o.dlgPlotUndefined != 0;
        s.color = o.dlgLineColor;
        s.style = o.dlgPenStyle;
        s.width = o.dlgLineWidth;
        // --table, when given, replaces the table named by the viewer options.
        s.table = a.text(QStringLiteral("--table")).value_or(platform::fromWindows1252(o.dlgAttributeTable));
        // The report is written only after the drawing succeeds, by a second conversion that reads
        // IN again with the same settings.
        if (!viewer::RunDlgConversion(a.positional(0), a.positional(1), viewer::DlgOutput::Drawing, s))
            return 1;
        if (const auto report = a.text(QStringLiteral("--report")))
            return viewer::RunDlgConversion(a.positional(0), *report, viewer::DlgOutput::Report, s) ? 0 : 1;
        return 0;
    }
    if (verb == QLatin1String("wmf-out")) {
        a.only({"--scale"});
        files(2);
        const auto s = a.values(QStringLiteral("--scale"), 1);
        const double density = s ? (*s)[0] : 1.0;
        // The negated test also rejects NaN, which fails every comparison.
        if (!(density > 0.0))
            throw UsageError{QStringLiteral("--scale takes a pattern density above 0")};
        return played(viewer::ExportWmf(a.positional(0), a.positional(1), density));
    }
    if (verb == QLatin1String("dxf-in")) {
        a.only({});
        files(2);
        // The question about entities the reader does not know is answered
        // with Ignore, as a user converting what can be converted would.
        prompter.queueAnswer(platform::Answer::Ignore);
        return viewer::ImportDxf(a.positional(0), a.positional(1)) ? 0 : 1;
    }
    // Starts from the defaults and replaces them with the file's contents only when --settings is
    // given; the file must be exactly Size bytes, checked the same way as readLegendOptions.
    auto settingsOf = [&]() {
        kit::TAppSettings settings = kit::TAppSettings::Defaults();
        if (const auto file = a.text(QStringLiteral("--settings"))) {
            QFile f(*file);
            if (!f.open(QIODevice::ReadOnly))
                throw base::Error(QStringLiteral("Unable to open ") + *file);
            const QByteArray bytes = f.read(kit::TAppSettings::Size + 1);
            if (bytes.size() != kit::TAppSettings::Size)
                throw base::Error(*file + QStringLiteral(" is no settings file (it must be %1 bytes long)")
                                             .arg(kit::TAppSettings::Size));
            settings = kit::TAppSettings::FromBytes(bytes);
        }
        return settings;
    };
    if (verb == QLatin1String("annotate")) {
        a.only({"--settings"});
        files(2);
        kit::TAppSettings settings = settingsOf();
        // A border option that borderOptionsProblem rejects ends with status 1 before IN is read.
        if (const auto problem = viewer::borderOptionsProblem(settings))
            throw base::Error(*problem);
        return viewer::AnnotateToFile(a.positional(0), a.positional(1), settings) ? 0 : 1;
    }
    if (verb == QLatin1String("legend")) {
        a.only({"--options"});
        files(2);
        // The defaults apply unless --options gives a file, which was already read once during the
        // clash check.
        viewer::TGeneralOptions options;
        viewer::FillDefaultGeneralOptions(options);
        if (const auto file = a.text(QStringLiteral("--options")))
            options = readLegendOptions(*file);
        // Warnings about skipped elements are answered as shown.
        return viewer::LegendToFile(a.positional(0), a.positional(1), options) ? 0 : 1;
    }
    if (verb == QLatin1String("dxf-out")) {
        a.only({"--settings"});
        files(2);
        kit::TAppSettings settings = settingsOf();
        viewer::DxfOptions options = viewer::DxfOptions::fromSettings(settings);
        // A cancelled export and a source that is no drawing both give status 1.
        switch (viewer::ExportDxf(a.positional(0), a.positional(1), options)) {
        case viewer::DxfExportResult::Written: return 0;
        case viewer::DxfExportResult::Cancelled:
        case viewer::DxfExportResult::NotGraphicsFile: return 1;
        }
        // Reached only for a value outside the listed cases.
        return 1;
    }
    // A verb outside the list is a usage error, reached only after its clash check found no row in
    // the table.
    throw UsageError{QStringLiteral("unknown verb ") + verb};
}

}  // namespace

int main(int argc, char** argv)
try {
    platform::failWritesPastFileSizeLimit();
    // Without a display, an existing QT_QPA_PLATFORM setting is kept and only an empty one is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before QCoreApplication::arguments is called.
    QGuiApplication app(argc, argv);
    platform::clearVectorUpperState();
    QStringList args = QCoreApplication::arguments().mid(1);
    // --help or -h anywhere in the arguments prints the usage, even in the place of an option's
    // value.
    if (args.isEmpty() || args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        // Help exits with 0; an empty command line is a usage error and exits with 2.
        return args.isEmpty() ? 2 : 0;
    }
    // Names each argument for a refusal: the verb, at 0, gets no name; the others are looked up by
    // nameAt on the arguments after the verb, with the index shifted down by one.
    if (const auto refused = platform::refuseUnheldName(argc, argv, [](const QStringList& all, int i) {
            return i == 0 ? QString() : Args(all.mid(1)).nameAt(i - 1, all[0]);
        })) {
        std::fprintf(stderr, "tsytool: %s\n", qPrintable(*refused));
        return 2;
    }
    kit::SetProgramDirs();
    // Records the messages the commands would show instead of showing them; ScopedPrompter makes
    // it the active prompter while main runs.
    platform::ScriptedPrompter prompter(false);
    platform::ScopedPrompter scoped(prompter);
    const QString verb = args.takeFirst();
    int rc = 0;
    try {
        // Usage and refusal errors give 2; base::Error gives 1.
        rc = run(verb, Args(args), prompter);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tsytool: %s\n%s", qPrintable(e.text), Usage);
        rc = 2;
    } catch (const Refused& e) {
        std::fprintf(stderr, "tsytool: %s\n", qPrintable(e.text));
        rc = 2;
    } catch (const base::Error& e) {
        std::fprintf(stderr, "tsytool: %s\n", qPrintable(e.message()));
        rc = 1;
    }
    // The recorded messages are printed after any error text, whatever the exit status.
    for (const platform::RecordedMessage& m : prompter.messages())
        std::fprintf(stderr, "tsytool: %s\n", qPrintable(m.text));
    return rc;
} catch (const std::bad_alloc&) {
    return platform::outOfMemoryExit("tsytool");
}
