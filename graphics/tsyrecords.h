#pragma once
// Field-level codec of TSY record bodies: the length-prefixed text fields,
// the text encoding of the files, and a readable description of every
// record kind (used by the dump tool and by golden tests).

#include "graphics/tsycodes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kit {
class ByteReader;
class ByteWriter;
}  // namespace kit

namespace gfx {

// Texts in TSY files are single-byte Windows-1252.
QByteArray toTsyBytes(const QString& text);
QString fromTsyBytes(const QByteArray& bytes);

// A text field of the given capacity: a length byte, the characters (cut to
// the capacity) and zero bytes up to 1 + capacity.
void writeTsyText(kit::ByteWriter& w, const QString& text, int capacity);
// Reads a text field; a length byte beyond the capacity (a damaged file)
// is taken as the capacity.
QString readTsyText(kit::ByteReader& r, int capacity);

// Shortest decimal text that reads back as the same double (C locale).
QString fullReal(double v);

// "name=value ..." of a body of the given code, decoded as a reader does: a
// short body is padded with zeros, bytes beyond the code's size are ignored.
// Empty for codes without a fixed body.
QString describeTsyBody(std::uint16_t code, const QByteArray& body);

// One line per record of a whole file image. Damage (a record cut short,
// a bitmap count beyond the end) ends the listing with a line saying so.
QStringList dumpTsy(const QByteArray& file);

}  // namespace gfx
