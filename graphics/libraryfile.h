#pragma once
// What the pattern and the symbol library have in common: a record file of
// one record type, the current record, and the library's error messages.

#include "graphics/libraryerror.h"
#include "graphics/recordfile.h"
#include "kit/numbertext.h"

#include <QString>

namespace gfx {

template <class Rec>
class TLibraryFile {
public:
    using Record = Rec;
    static constexpr int RecordSize = Rec::Size;

    void Close() { m_file.close(); }
    // Writes the current record as number n; n = count() appends, a larger
    // n pads the gap with empty records. Throws base::IoError on failure.
    void Put(int n) { m_file.write(n, m_rec.toBytes()); }

    bool isOpen() const { return m_file.isOpen(); }
    int count() const { return m_file.count(); }
    const QString& fileName() const { return m_file.path(); }

    Rec& rec() { return m_rec; }
    const Rec& rec() const { return m_rec; }

protected:
    // When the file cannot be opened, shows the library's error with
    // "File Name = <path>" and leaves the library closed.
    bool openOrReport(const QString& path, int missingError)
    {
        if (m_file.open(path))
            return true;
        reportLibraryError(missingError, QStringLiteral("File Name = ") + path);
        return false;
    }
    // Reads record n into the current record. A number not below count()
    // (or negative) shows error 1037 naming it ("Pattern = 1,234") and leaves
    // the current record as it was.
    bool readOrReport(int n, const QString& label)
    {
        if (n < 0 || n >= m_file.count()) {
            reportLibraryError(ErrLibraryNumberBeyondEnd, label + QStringLiteral(" = ") + kit::IntToStrSep(n));
            return false;
        }
        m_rec = Rec::fromBytes(m_file.read(n));
        return true;
    }

private:
    RecordFile m_file{RecordSize};
    Rec m_rec;
};

}  // namespace gfx
