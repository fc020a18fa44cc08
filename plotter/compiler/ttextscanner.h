#pragma once
// TTextScanner: the line and token reader through which the log compiler
// reads a log data file. It skips comment (":") and blank lines, cuts a line
// at "{", and takes words, quoted strings and numbers off the line's front.
//
// Every number it returns has six-byte-real precision, because the compiled
// log stores nothing finer.

#include <QFile>
#include <QString>
#include <memory>

namespace plot {

class TTextScanner {
public:
    static constexpr int MaxLineLength = 255;
    static constexpr int MaxNameLength = 80;
    // The file is read through one buffer of this many bytes, filled again
    // and again: a pass that stops early reads little, a large file is never
    // held whole, and every read lands in memory already touched.
    static constexpr qsizetype BufferSize = qsizetype(1) << 16;

    TTextScanner();
    ~TTextScanner();
    TTextScanner(const TTextScanner&) = delete;
    TTextScanner& operator=(const TTextScanner&) = delete;

    // Throws base::IoError when the file cannot be opened.
    void Open(const QString& fileName);
    void ReadLine();
    QString NextToken();
    QString NextTokenUpper();
    // Sets numberValid(); the value is only meaningful when it is true.
    double NextReal();
    void Close();

    static QString TrimToString(const QString& text);
    // The same without a copy: the part of text between its blanks and
    // control characters.
    static QStringView Trimmed(QStringView text);

    const QString& name() const { return m_name; }
    // The current line after clean-up, cut at "{", tokens taken off its front.
    // Descriptions and texts are cut too: a "{" there starts a comment that
    // hides everything after it on the line, the terminator included.
    const QString& line() const;
    // Whether the rest of the line holds the character, without making the
    // line's string.
    bool lineContains(char c) const;
    int lineCount() const { return m_lineCount; }
    bool isOpen() const { return m_open; }
    bool atEnd() const { return m_atEnd; }
    bool numberValid() const { return m_numberValid; }

private:
    void setLine(const char* bytes, qsizetype size);
    // Takes the physical line at the read position: its first MaxLineLength
    // bytes, cleaned up, into m_raw; the rest and the line end are passed over.
    void takePhysicalLine();
    // Passes over the rest of a line longer than MaxLineLength, up to its end.
    void skipToLineEnd();
    // Fills the buffer anew from the file; false at the end of the file.
    bool refill();
    // Inserts "?" between two commas, once a line, before its first token.
    void separateCommas();
    // Where the next token lies in m_raw (without its quotes) and where the
    // one after it starts to be looked for.
    struct TokenBounds {
        qsizetype first, last, consumed;
    };
    TokenBounds nextTokenBounds();

    QString m_name;
    // The line lives as bytes in m_raw, its tokens taken up to m_at; the
    // string line() gives is made from them only when asked for.
    mutable QString m_line;
    mutable bool m_lineMade = false;
    // Room for a whole line and a "?" between every two of its commas.
    char m_raw[2 * MaxLineLength];
    qsizetype m_size = 0;
    qsizetype m_at = 0;
    // Which of the characters the tokens look for ("{", ":", ",") the line
    // held when it was read: a line without them is never searched for them.
    unsigned m_holds = 0;
    bool m_commasSeparated = false;
    int m_lineCount = 0;
    bool m_open = false;
    bool m_atEnd = false;
    bool m_numberValid = false;

    std::unique_ptr<QFile> m_file;
    bool m_fileEnded = false;
    std::unique_ptr<char[]> m_buffer;  // BufferSize bytes, allocated once
    qsizetype m_pos = 0;               // the next unread byte of the buffer
    qsizetype m_end = 0;               // the end of the bytes read into it
};

// Converts a number text as the data file reader does: an optional sign,
// digits, an optional fraction with digits, an optional exponent; a value
// outside the six-byte real's range is invalid. Returns the value rounded
// to six-byte-real precision.
bool parseDataNumber(const QString& text, double& value);
// The same on n bytes of ASCII.
bool parseDataNumber(const char* text, qsizetype n, double& value);

// ASCII upper case, as the data file keywords are compared.
QString asciiUpper(const QString& text);

}  // namespace plot
