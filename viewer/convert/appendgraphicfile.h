#pragma once
// AppendGraphicFile: adds every record of one TSY drawing after the
// records of another and widens the target's header to cover both. The
// records travel byte for byte, bitmap images and point lists included.

#include <QString>

class QFileDevice;

namespace viewer {

enum class AppendResult {
    Appended,
    Cancelled,        // the target is as it was before
    NotGraphicsFile,  // either file; the numbered error has been shown
};

// A cancelled or failed append cuts the target back to its old length and
// leaves its header alone. A source without a drawing (its placeholder
// extents) leaves the target's extents as they are. Throws base::IoError
// when the target cannot be written, or, before anything is appended, when
// either drawing ends inside a record.
AppendResult AppendGraphicFile(const QString& target, const QString& source);

// The same into a target being written to out, which holds a copy of the
// drawing `copied` and stands at its end: nothing of the copy is read back.
// The caller drops out unless the result is Appended; targetName names it
// in messages.
AppendResult AppendGraphicRecords(QFileDevice& out, const QString& targetName, const QString& copied,
                                  const QString& source);

}  // namespace viewer
