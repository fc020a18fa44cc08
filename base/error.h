#pragma once
// The one exception hierarchy of the core libraries. Event handlers, menu
// actions and main() catch these and show them; none crosses the event loop.

#include <QString>
#include <stdexcept>

namespace base {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

    // Set where the failure was already put before the user in its own
    // words; whoever reports the exception then stays silent.
    void setShown() { m_shown = true; }
    bool shown() const { return m_shown; }

private:
    QString m_message;
    bool m_shown = false;
};

// Input/output error of the file layer. The code follows the run-time
// library's numbering that users of the old programs know:
// 2 file not found, 3 path not found, 5 access denied, 100 read past end,
// 101 write failed (disk full), 102 file not assigned, 103 file not open.
class IoError : public Error {
public:
    IoError(int code, const QString& fileName, const QString& message)
        : Error(message), m_code(code), m_fileName(fileName) {}
    int code() const { return m_code; }
    const QString& fileName() const { return m_fileName; }

    static constexpr int FileNotFound = 2;
    static constexpr int PathNotFound = 3;
    static constexpr int AccessDenied = 5;
    static constexpr int ReadPastEnd = 100;
    static constexpr int WriteFailed = 101;
    static constexpr int FileNotOpen = 103;

private:
    int m_code;
    QString m_fileName;
};

// Content that does not follow its format (bad lengths, wrong first record).
class FormatError : public Error {
public:
    FormatError(const QString& fileName, qint64 offset, const QString& message)
        : Error(message), m_fileName(fileName), m_offset(offset) {}
    const QString& fileName() const { return m_fileName; }
    qint64 offset() const { return m_offset; }

private:
    QString m_fileName;
    qint64 m_offset;
};

// A value outside the range of the stored number format (the floating-point
// overflow of the old run-time library).
class OverflowError : public Error {
public:
    using Error::Error;
};

}  // namespace base
