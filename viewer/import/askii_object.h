#pragma once
// askii_object: reads the text inputs of the importers (AGL files, USGS DLG
// files and their attribute tables) line by line and word by word. Comment
// lines (':' first) and empty lines are skipped; words are separated by
// blanks and commas or enclosed in double quotes; numbers come in several
// geographic and date notations. A conversion failure is reported with the
// file name, the line number and the line's contents.
//
// Bytes are read as Windows-1252. The end of the file is told by End(); a
// line read after it stays empty, so a caller's loop ends there.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace viewer {

class askii_object {
public:
    askii_object() = default;
    askii_object(const askii_object&) = delete;
    askii_object& operator=(const askii_object&) = delete;

    // The value a word "-" stands for: a missing value.
    static constexpr double MissingValue = -1e26;
    // Longest message the tokenizer shows.
    static constexpr int MaxMessageLength = 1000;

    QString FileName;
    // Defaults set by Open.
    bool CommaSeparator = true;
    bool FixedRecords = false;  // a "line" is the next 80 bytes
    bool ShowErrors = true;
    bool BraceComments = true;

    // Shows numbered error 1025 (empty path) or 1026 (cannot be opened) and
    // returns false; the object then stays closed and at its end.
    bool Open(const QString& path);
    void Close();

    // Makes the next meaningful line current; at the end of the file the
    // line is empty and End() is true.
    void NextLine();
    QString NextWord();
    QString NextWordUpper();
    double NextReal();
    int NextInteger();
    // Columns first to last (1-based, at most 80 characters) of the current
    // line, without taking them; blanks only give an empty text.
    QString Columns(int first, int last) const;
    // Converts a word as NextReal does (setting the ok flag).
    double ParseReal(const QString& word);
    // Clears the ok flag and shows the message with the file, the line
    // number and the line's contents (when ShowErrors is set).
    void ReportError(const QString& message);
    // The text ReportError shows for message.
    QString errorText(const QString& message) const;

    bool IsOpen() const { return m_open; }
    bool End() const { return m_end; }
    bool Ok() const { return m_ok; }
    // What is left of the current line.
    QString CurrentLine() const { return m_line.mid(m_pos); }
    // The current line as read, control characters blanked.
    const QString& LineAsRead() const { return m_lineAsRead; }
    std::int64_t LineCount() const { return m_lineCount; }
    std::int64_t BytesRead() const { return m_bytesRead; }
    std::int64_t FileSize() const { return m_data.size(); }
    // Bytes not yet read; what a count read from the file is checked against.
    std::int64_t RemainingBytes() const { return m_data.size() - m_readPos; }
    // The text of the last ReportError, shown or not.
    const QString& LastError() const { return m_lastError; }

private:
    bool readPhysicalLine(QByteArray& out);
    void normalise();
    double whole(const QString& part, bool& ok) const;

    QByteArray m_data;
    qsizetype m_readPos = 0;
    bool m_open = false;
    bool m_end = true;
    bool m_ok = true;
    QString m_line;       // the current line
    qsizetype m_pos = 0;  // where the words not yet taken begin
    bool m_normalised = false;
    QString m_lineAsRead;
    std::int64_t m_lineCount = 0;
    std::int64_t m_bytesRead = 0;
    QString m_lastError;
};

// Two text-to-real helpers for dialogs: a plain decimal number ("." point,
// optional sign and exponent), the whole text or nothing.
bool TryStrToReal(const QString& text, double& value);
double StrToRealOrZero(const QString& text);

}  // namespace viewer
