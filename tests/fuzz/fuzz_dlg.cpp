// The USGS DLG importer on any bytes, as a DLG file (drawing and report)
// and as an attribute table: a drawing, or a message and no output.
#include "fuzzcommon.h"

#include "viewer/import/dlgattributetable.h"
#include "viewer/import/tdlg_to_quarvex_object.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Session& s = fuzz::session();
    FUZZ_GUARDED({
        static const QByteArray table = "heading\n50\t400\t499\t255\t2\t1\tstreams\n170\t200\t299\t65280\t3\t2\troads\n";
        viewer::DlgImportSettings settings;
        settings.table = s.file(QStringLiteral("table.atd"), reinterpret_cast<const std::uint8_t*>(table.data()),
                                std::size_t(table.size()));
        const QString in = s.file(QStringLiteral("in.dlg"), data, size);
        const QString out = s.scratch + QStringLiteral("/out.tsy");
        QFile::remove(out);
        for (bool plotUndefined : {false, true}) {
            settings.plotUndefined = plotUndefined;
            if (!viewer::RunDlgConversion(in, out, viewer::DlgOutput::Drawing, settings) && QFile::exists(out))
                std::abort();
            QFile::remove(out);
        }
        viewer::RunDlgConversion(in, s.scratch + QStringLiteral("/DLG.REP"), viewer::DlgOutput::Report, settings);
        viewer::LoadDlgAttributeTable(in);
        if (const auto rows = viewer::readDlgAttributeLines(in))
            viewer::dlgAttributeText(*rows);
    });
    return 0;
}
