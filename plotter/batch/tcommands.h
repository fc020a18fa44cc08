#pragma once
// TCommands: the program's command line and the batch command file it may
// name ("BATCH=" followed by the file's name). The file loads one data file,
// overrides some settings and may ask for the log to be compiled and shown.
//
// Lines are read case-blind for their keyword; the values, paths above all,
// are kept as written.

#include <QString>
#include <QStringList>
#include <optional>

namespace plot {

struct TLogEdSettings;

class TCommands {
public:
    // -1: no argument, or one that is neither "BATCH=..." nor an existing
    // file; 0: a batch command file; 1: a data file.
    int ClassifyCommandLine(const QStringList& arguments);
    // Reads the batch command file named on the command line; every rejected
    // line is shown as an error and the others still apply. False when any
    // line was rejected or the file could not be opened.
    bool ParseCommandFile();
    // One line of a batch command file; the message when it is rejected.
    std::optional<QString> ParseCommand(const QString& line);

    // The report asked for by DEBUG=, line by line.
    QStringList ReportLines(const QString& commandLine, const TLogEdSettings& settings) const;
    // Writes the report through a temporary file; throws base::IoError, and
    // base::Error when the report would name a file the run reads.
    void WriteReport(const QString& commandLine, const TLogEdSettings& settings) const;

    // Puts the given scale, header mode, margin, units, pattern density and
    // format file into settings.
    void ApplySettings(TLogEdSettings& settings) const;
    // TOP and BOTTOM when given, else the data file's setup depths when they
    // are numbers; otherwise the settings keep theirs.
    void ApplyDepths(TLogEdSettings& settings, const QString& setupTop, const QString& setupBottom) const;

    bool dataFileGiven = false;
    QString dataFile;
    bool formatFileGiven = false;
    QString formatFile;
    bool scaleGiven = false;
    float scale = 0.0f;
    bool inchesGiven = false;
    bool inches = false;
    bool headerGiven = false;
    bool headerOnEveryPage = false;
    bool marginGiven = false;
    float margin = 0.0f;  // inches
    bool patternGiven = false;
    float patternDensity = 1.0f;
    bool topGiven = false;
    float topDepth = 0.0f;
    bool bottomGiven = false;
    float bottomDepth = 0.0f;
    bool display = false;
    bool reportWanted = false;
    QString reportFile;
    // The first argument; after "BATCH=" the batch command file's name.
    QString commandArgument;
};

}  // namespace plot
