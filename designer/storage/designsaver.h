#pragma once
// Writing the design to its format file, then its JPEG preview beside it.

#include <QString>
#include <QStringList>

#include <optional>

namespace designer {

class DesignState;

struct SaveReport {
    // Why the preview could not be written; empty when it was. The design
    // itself is saved either way.
    QString previewProblem;
    // Header pictures that had no bytes to save (written with count 0).
    int emptyPictures = 0;
};

// Why the design may not be saved as path, or nothing when it may: its
// JPEG preview, path with ".jpg" for its extension, would be written over
// the design just saved (path itself ends in ".jpg") or over one of the
// files the design was made from (inputs), however they are spelled.
std::optional<QString> DesignSaveClash(const QString& path, const QStringList& inputs = {});

// Writes every entity through a temporary file renamed over the old file,
// so a failed write leaves the old file whole: base::Error is thrown and
// DesignSaved stays as it was. After the design the preview is written;
// its failure is shown and reported, and the design counts as saved.
// A header picture without bytes shows "Unable to save the Header Picture.
// Invalid BMP format or out of resources." and the save goes on. A path
// that DesignSaveClash refuses throws base::Error before anything is
// written.
SaveReport SaveDesign(const QString& path, DesignState& state);

// The format file's bytes for the design, as SaveDesign writes them.
QByteArray EncodeDesignState(const DesignState& state);

}  // namespace designer
