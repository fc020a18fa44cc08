#pragma once
// Reading the file of a new header picture into its box: a bitmap file is
// kept as it is, a metafile is drawn into a bitmap first. Either way the
// box takes the picture's size.

#include <QImage>
#include <QString>

namespace designer {

class TWDComp;

// Draws the metafile file into bitmap at its own size in screen pixels.
// False, after a message, when the metafile has no size or cannot be drawn.
bool LoadMetafileIntoBitmap(const QString& file, QImage& bitmap);

// Loads the picture by the file's extension (.bmp or .wmf, in any case).
// False, after a message, when the file is of another kind, cannot be read
// or gives no picture; the box is then unchanged and must be dropped.
bool LoadHeaderPicture(const QString& file, TWDComp& box);

}  // namespace designer
