#pragma once
// The log data file (".dat"): the text file that holds one borehole's data,
// written from and read into a DataDocument. The compiler reads the same
// files through its own token reader.
//
// Layout as written (lines end with CR LF, text is Windows-1252):
//   ":Last Modified - <short date>"        only when the user saves
//   ":" + each comment line
//   ""
//   "SETUP:" TAB start TAB end TAB easting TAB northing TAB elevation
//   ""
//   per edit text: "EDIT-TEXT: " + name, the text, ""
//   per data page: heading, [quoted column names], rows, "END-DATA:", ""
//   "END-LOG:"
// Headings are the page caption ("LITH: Sandstone"); the two multi-column
// kinds write their keyword alone. Rows are TAB-separated cells, except:
//   SYMBOL-COLUMN: depth, one blank, symbol, TAB, size;
//   LITH: top TAB base TAB lithology, then the description on the following
//     lines, the terminator right after the entry (after the lithology when
//     the description is empty);
//   TEXT-COLUMN: depth TAB the text, continued on following lines, the
//     terminator after the entry.
// Descriptions and texts are cut into lines of at most 255 characters,
// terminator included, at blanks; a line of exactly 255 characters that
// ends without a blank was cut inside a word, and the reader joins the next
// line to it without a blank. A continuation line never begins with ":".
//
// What the reader accepts beyond that: lines holding TABs are split at every
// TAB and an empty field is an empty cell; lines without TABs are split into
// tokens at blanks and control characters, a token also ending at "!".
// Each line of a description or text is trimmed and appended after one
// blank, so a description read from a file starts with a blank; writing it
// back and reading it again gives the same cells. Every line but a comment
// is cut at "{" as the compiler cuts it (the rest is a comment, which the
// warning below reports), and a description or text also ends at
// "END-LOG:". A TAB field of a number (a setup value or a data page's
// number) holding two values gives its cell the first, and a comment line
// inside a block has no place in the pages: the warning reports both lines.

#include <QString>
#include <QStringView>

#include <vector>

namespace plot {

class DataDocument;

// Whether a TAB field of a setup line (a line that begins with "SETUP:")
// holds a second value, which the setup page has no cell for: the line a
// load reports, and the depths the command line takes from it are not the
// ones meant.
bool setupLineSplitsAValue(QStringView line);

// The date of the date line: today in the system's short date format.
QString currentDateText();

// The whole file text, lines ended by CR LF. Throws base::Error, naming the
// page and row, for a cell that could not be read back as it is: a line
// break in any cell, a control character in a description or text, any text
// DataDocument::readBackRefusal refuses; and for a page name holding "{".
QString dataFileText(const DataDocument& doc, bool saving, const QString& dateText = currentDateText());

// Writes the file (to a temporary file, then renamed over fileName). Throws
// as dataFileText, and base::IoError when the file cannot be written.
void WriteDataFile(const DataDocument& doc, const QString& fileName, bool saving);

// Replaces the document's pages by the content of text: the setup page
// becomes active, the modified flag is cleared, and unreadInformation()
// tells whether lines were dropped. No messages.
void readDataText(DataDocument& doc, const QString& text);

// Reads the file into the document with the busy cursor shown; afterwards
// warns "Kernavo was unable to load some of the information from your data
// file..." when lines were dropped, naming the file and every one of them,
// so that a file opened by mistake (a picture) is recognised before it is
// saved over. Throws base::IoError when the file cannot
// be opened or read; the document is then left as it was.
void ReadDataFile(DataDocument& doc, const QString& fileName);

// "Line 6", "Lines 6, 9 and 15": the lines a read could not place, the
// first twenty named and the others counted.
QString unreadLinesText(const std::vector<int>& lines);

// The warning after such a load: the file and the lines dropped, then
// UnreadInformationWarning.
QString unreadInformationWarning(const QString& fileName, const std::vector<int>& unreadLines);

inline const char* const UnreadInformationWarning =
    "Kernavo was unable to load some of the information from your data file.\r"
    "If you save your file this information will be lost.";

}  // namespace plot
