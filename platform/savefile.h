#pragma once
// The one road by which the programs put a file in place of a user's file:
// the bytes go to a temporary file in the target's folder, which takes the
// target's name only once every byte is on the disk. A failed write leaves
// the old file whole and nothing new behind.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>

class QImage;

namespace platform {

// Throws kit::IoError (access denied when the file cannot be created, write
// failed when the bytes do not all arrive); what is meant by the file is
// named in the message, "the format file" for instance, or nothing.
void saveFile(const QString& path, const QByteArray& bytes, const QString& what = QString());
// The same for a file made of parts, written one after the other: a large
// file is never copied into one block first.
void saveFile(const QString& path, std::initializer_list<QByteArrayView> parts, const QString& what = QString());

// An image in one of Qt's formats ("PNG") through saveFile.
void saveImage(const QString& path, const QImage& image, const char* format);

// For a file written whole by other code (a converter, a replay) into a
// temporary file beside the target: gives it the target's name, replacing
// the old file in one step. Throws kit::IoError (write failed) and leaves
// the temporary file where it was when that fails.
void putInPlace(const QString& finished, const QString& target);

}  // namespace platform
