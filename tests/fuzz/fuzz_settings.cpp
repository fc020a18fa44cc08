// The settings files: the plotting settings record, the program-wide
// settings file, the designer's settings record and the viewer's options
// block, each read as the programs read them at start.
#include "fuzzcommon.h"

#include "designer/settings/twyvanerdef.h"
#include "kit/appsettings.h"
#include "plotter/datafile/logedsettings.h"
#include "viewer/options/tgeneraloptions.h"

// With KERNAV_FUZZ_SEEDS set, writes the default records there as seeds
// (nothing ships a settings file: the programs write them at first start).
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Without the variable the initializer does nothing, so ordinary fuzz runs write no seed
    // files.
    const QString seeds = qEnvironmentVariable("KERNAV_FUZZ_SEEDS");
    if (seeds.isEmpty())
        return 0;
    fuzz::Session& s = fuzz::session();
    QDir().mkpath(seeds);
    QFile cn2(seeds + QStringLiteral("/default.cn2"));
    if (cn2.open(QIODevice::WriteOnly))
        cn2.write(plot::encodeLogEdSettings(plot::DefaultLogEdSettings(s.scratch)));
    // The program-wide settings file lives in the scratch folder as fuzz.CN1. Removing any earlier
    // copy makes LoadAppSettings start from nothing, and the file it leaves there is then copied
    // out as the seed.
    kit::SetProgramFolder(s.scratch, QStringLiteral("fuzz"));
    QFile::remove(s.scratch + QStringLiteral("/fuzz.CN1"));
    FUZZ_GUARDED(kit::LoadAppSettings());
    QFile::copy(s.scratch + QStringLiteral("/fuzz.CN1"), seeds + QStringLiteral("/default.cn1"));
    QFile designer(seeds + QStringLiteral("/default-designer.cn1"));
    if (designer.open(QIODevice::WriteOnly))
        designer.write(designer::encodeDesignerSettings(designer::TDesignerSettings{}));
    viewer::TGeneralOptions options;
    viewer::FillDefaultGeneralOptions(options);
    QFile viewerFile(seeds + QStringLiteral("/default-viewer.cn1"));
    if (viewerFile.open(QIODevice::WriteOnly))
        FUZZ_GUARDED(viewerFile.write(viewer::toBytes(options)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    // Each reader gets the same input in its own guarded block, so one refusal still lets the
    // others run. Decoding the re-encoded result also runs the encoder on whatever the decoder
    // accepted.
    FUZZ_GUARDED({
        const plot::TLogEdSettings settings = plot::decodeLogEdSettings(fuzz::bytes(data, size));
        plot::decodeLogEdSettings(plot::encodeLogEdSettings(settings));
    });
    // The same bytes again, now as the plotting settings file under its fixed name, read through
    // the loader that takes a folder.
    FUZZ_GUARDED({
        s.file(QString::fromLatin1(plot::LogEdSettingsFileName), data, size);
        plot::LoadLogEdSettings(s.scratch);
    });
    FUZZ_GUARDED({
        static const bool folder = (kit::SetProgramFolder(s.scratch, QStringLiteral("fuzz")), true);
        (void)folder;
        s.file(QStringLiteral("fuzz.CN1"), data, size);
        kit::LoadAppSettings();
        const kit::TAppSettings& a = kit::AppSettings();
        (void)a.graphicFontName();
        (void)a.dxfHorizontalScale();
    });
    FUZZ_GUARDED({
        const designer::TDesignerSettings d = designer::decodeDesignerSettings(fuzz::bytes(data, size));
        designer::decodeDesignerSettings(designer::encodeDesignerSettings(d));
    });
    FUZZ_GUARDED({
        const viewer::TGeneralOptions o = viewer::generalOptionsFromBytes(fuzz::bytes(data, size));
        viewer::generalOptionsFromBytes(viewer::toBytes(o));
    });
    return 0;
}
