#pragma once
// The symbol library: symbols as records of 202 bytes, symbol n at byte
// n x 202. It doubles as the stroke font: the symbol numbered with a
// character's code draws that character.

#include "graphics/libraryrecords.h"
#include "graphics/recordfile.h"

#include <QString>

namespace gfx {

class TSymbolLib {
public:
    static constexpr int RecordSize = TSymbolRec::Size;
    static constexpr int HighestNumber = 325;

    // When the file cannot be opened, shows error 1035 with
    // "File Name = <path>" and leaves the library closed.
    bool Open(const QString& path);
    void Close();

    // Reads symbol n into the current record. Numbers outside 0..325 do
    // nothing (false, no message). A number not below count() shows error
    // 1037 ("Symbol = n") and leaves the current record as it was.
    // Throws kit::IoError when the library is not open.
    bool Get(int n);
    // Writes the current record as symbol n; n = count() appends, a larger
    // n pads the gap with empty records. Throws kit::IoError on failure.
    void Put(int n);

    bool isOpen() const { return m_file.isOpen(); }
    int count() const { return m_file.count(); }
    const QString& fileName() const { return m_file.path(); }

    TSymbolRec& rec() { return m_rec; }
    const TSymbolRec& rec() const { return m_rec; }

private:
    RecordFile m_file{RecordSize};
    TSymbolRec m_rec;
};

}  // namespace gfx
