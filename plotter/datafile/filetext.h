#pragma once
// Conversion between the single-byte text of the plotting program's files
// and QString. Every text in those files is Windows-1252; keeping the
// conversion behind these two functions leaves one place to change.

#include <QByteArray>
#include <QString>

namespace plot {

QString fromFileText(const QByteArray& bytes);
QString fromFileText(const char* data, qsizetype size);
// Characters that have no single-byte form become '?'.
QByteArray toFileText(const QString& text);

// The same conversion for the texts of record layouts (base::FieldReader ...).
struct FileTextCodec {
    QString decode(const QByteArray& bytes) const { return fromFileText(bytes); }
    QByteArray encode(const QString& text) const { return toFileText(text); }
};

}  // namespace plot
