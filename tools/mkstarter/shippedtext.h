#pragma once
// Text files that ship as they are written (error table, revision notes,
// sample data): stored with CR LF line ends in Windows-1252, like every
// text file the programs read.

#include "base/error.h"
#include "platform/codepage.h"
#include "platform/savefile.h"

#include <QFile>

namespace starter {

inline QByteArray shippedTextBytes(const QByteArray& utf8)
{
    QString text = QString::fromUtf8(utf8);
    text.remove(QLatin1Char('\r'));
    if (!platform::isWindows1252(text))
        throw base::Error(QStringLiteral("the text holds characters that Windows-1252 cannot store"));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return platform::toWindows1252(text);
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    platform::saveFile(path, bytes);
}

inline void writeShippedText(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::FileNotFound, source, QStringLiteral("cannot read %1").arg(source));
    try {
        writeBytes(target, shippedTextBytes(in.readAll()));
    } catch (const base::Error& e) {
        throw base::Error(QStringLiteral("%1: %2").arg(source, e.message()));
    }
}

}  // namespace starter
