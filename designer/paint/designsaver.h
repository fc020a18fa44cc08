#pragma once
// Writing the design to its format file, then its JPEG preview beside it.

#include <QString>

namespace designer {

class DesignState;

struct SaveReport {
    // Why the preview could not be written; empty when it was. The design
    // itself is saved either way.
    QString previewProblem;
    // Header pictures that had no bytes to save (written with count 0).
    int emptyPictures = 0;
};

// Writes every entity through a temporary file renamed over the old file,
// so a failed write leaves the old file whole: base::Error is thrown and
// DesignSaved stays as it was. After the design the preview is written;
// its failure is shown and reported, and the design counts as saved.
// A header picture without bytes shows "Unable to save the Header Picture.
// Invalid BMP format or out of resources." and the save goes on.
SaveReport SaveDesign(const QString& path, DesignState& state);

// The format file's bytes for the design, as SaveDesign writes them.
QByteArray EncodeDesignState(const DesignState& state);

}  // namespace designer
