#pragma once
// The USGS DLG importer: every line record of a Digital Line Graph in the
// optional (ASCII) format becomes a polyline, its pen taken from the
// attribute table by the line's first major and minor code, or the default
// pen for lines the table does not know. The same reading of the header
// gives the map information report "DLG.REP".

#include "viewer/import/dlgattributetable.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace viewer {

// The pen of lines the table does not define, and whether they are drawn.
struct DlgImportSettings {
    bool plotUndefined = true;
    std::uint32_t color = 0xFF0000;
    std::uint8_t style = 0;
    std::int32_t width = 1;
    QString table;
};

// What the importer writes: the drawing, or the report of the header.
enum class DlgOutput { Drawing, Report };

// The header facts the report lists.
struct DlgHeader {
    QString firstLine;
    QString mapName, mapDate, mapScale, sectionalIndicator;
    int level = 0, referenceSystem = 0, zone = 0, units = 0;
    QString resolution;
    int transformationParameters = 0, accuracyRecords = 0, controlPoints = 0, categories = 0;
    struct Corner {
        double latitude = 0, longitude = 0, easting = 0, northing = 0;
    };
    Corner corners[4];  // south-west, north-west, north-east, south-east
};

class Tdlg_to_quarvex_object {
public:
    // Writes output (a drawing or a report) and returns true; on failure
    // the message has been shown, naming the file and line, and no output
    // is left behind. A confirmed cancel also returns false.
    bool convert(const QString& input, const QString& output, DlgOutput kind, const DlgImportSettings& settings,
                 bool fixedRecords);

    const DlgHeader& header() const { return m_header; }
    // Lines written and lines left out (undefined, not plotted).
    int linesWritten() const { return m_written; }
    int linesSkipped() const { return m_skipped; }
    // Where the last report went: the output asked for, or a file in the
    // program's temporary folder when a file of the user's stands at
    // DlgReportPath() and the user kept it. The caller removes that one
    // once it is shown.
    const QString& reportFile() const { return m_reportFile; }
    bool reportIsTemporary() const { return m_reportTemporary; }

private:
    DlgHeader m_header;
    QString m_reportFile;
    bool m_reportTemporary = false;
    int m_written = 0;
    int m_skipped = 0;
};

// Central meridian the report gives for a UTM zone.
int DlgCentralMeridian(int zone);
// The report's lines.
QStringList DlgReportLines(const DlgHeader& h, bool fixedRecords);
// Where the report goes: "DLG.REP" in the current folder, where the user
// finds it after the run. A report of the program's own there is replaced;
// any other plain file only when the user says so (else the report goes
// to the program's temporary folder); a link or the like never.
QString DlgReportPath();
// True when none of the file's first 255 bytes ends a line (CR or LF):
// the file is a run of 80-byte records.
bool DlgHasFixedRecords(const QString& input);

// The converter with the old argument list; an output named exactly
// "DLG.REP" asks for the report, which goes to DlgReportPath().
bool ConvertDlgFile(const QString& input, const QString& output, std::uint8_t defaultStyle, int defaultWidth,
                    std::uint32_t defaultColor, bool plotUndefined, bool fixedRecords, const QString& table);

// The import dialog's conversion, also run by the developer tool: checks
// that the DLG file and the table exist (message and false otherwise),
// finds the record format and converts. report, when given, learns where a
// report was written.
struct DlgReportPlace {
    QString file;
    bool temporary = false;
};
bool RunDlgConversion(const QString& dlgFile, const QString& output, DlgOutput kind,
                      const DlgImportSettings& settings, DlgReportPlace* report = nullptr);

}  // namespace viewer
