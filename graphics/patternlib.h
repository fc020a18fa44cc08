#pragma once
// The pattern library: fill patterns as records of 206 bytes, pattern n at
// byte n x 206. Get fills the current record, Put writes it back.

#include "graphics/libraryrecords.h"
#include "graphics/recordfile.h"

#include <QString>

namespace gfx {

class TPatternLib {
public:
    static constexpr int RecordSize = TPatternRec::Size;
    static constexpr int HighestNumber = 250;  // the numbers the system uses

    // When the file cannot be opened, shows error 1034 with
    // "File Name = <path>" and leaves the library closed.
    bool Open(const QString& path);
    void Close();

    // Reads pattern n into the current record. A number that is negative or
    // not below count() shows error 1037 ("Pattern = 1,234"), leaves the
    // current record as it was and returns false.
    // Throws kit::IoError when the library is not open.
    bool Get(int n);
    // Writes the current record as pattern n; n = count() appends, a larger
    // n pads the gap with empty records. Throws kit::IoError on failure.
    void Put(int n);

    bool isOpen() const { return m_file.isOpen(); }
    int count() const { return m_file.count(); }
    const QString& fileName() const { return m_file.path(); }

    TPatternRec& rec() { return m_rec; }
    const TPatternRec& rec() const { return m_rec; }

private:
    RecordFile m_file{RecordSize};
    TPatternRec m_rec;
};

}  // namespace gfx
