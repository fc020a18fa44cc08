#include "plotter/compiler/databitmaps.h"

#include "base/error.h"
#include "plotter/compiler/ttextscanner.h"
#include "plotter/datafile/datadocument.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace plot {

QStringList BitmapNamesOfDataFile(const QString& dataFile)
{
    QStringList names;
    QSet<QString> seen;
    // A named pipe or a device of the name would hold the run (the compile
    // refuses such a data file too).
    if (!QFileInfo(dataFile).isFile())
        return names;
    TTextScanner scanner;
    try {
        scanner.Open(dataFile);
    } catch (const base::Error&) {
        return names;
    }
    // Blocks of other kinds are not followed: each reads its rows its own
    // way, and a line that heads a BITMAP: block is found whatever came
    // before it. Where a line is read otherwise by the compiler (a row of
    // another block, or after the log's end), a name counted here is never
    // read; one more name refused costs nothing, one missed loses a file.
    bool inBitmapBlock = false;
    // Every line read moves the scanner on by at least one byte: the loop
    // ends with the file.
    for (;;) {
        scanner.ReadLine();
        if (scanner.atEnd())
            break;
        // As the compiler reads a block's row: the terminator ends the
        // block, and so does another heading, which then heads the next.
        if (inBitmapBlock && scanner.lineContains(':')) {
            const QString upper = asciiUpper(scanner.line());
            if (upper.contains(QLatin1String("END-DATA:"))) {
                inBitmapBlock = false;
                continue;
            }
            inBitmapBlock = headingInBlockLine(upper).isEmpty();
        }
        const QString first = scanner.NextToken();
        if (asciiUpper(first.left(60)) == QLatin1String("BITMAP:")) {
            inBitmapBlock = true;
            continue;
        }
        if (!inBitmapBlock)
            continue;
        scanner.NextToken();  // the base; the top was the first word
        const QString name = scanner.NextToken();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    }
    return names;
}

std::vector<kit::NamedFile> DataFileBitmapInputs(const QString& dataFile, const QString& what)
{
    const QDir folder = QFileInfo(dataFile).absoluteDir();
    std::vector<kit::NamedFile> inputs;
    for (const QString& name : BitmapNamesOfDataFile(dataFile))
        inputs.push_back({what, folder.absoluteFilePath(name)});
    return inputs;
}

}  // namespace plot
