/*
 * Passes file bytes and strings through the platform's Windows-1252 conversion in both directions,
 * so every caller shares one codec.
 */
#include "plotter/datafile/filetext.h"

#include "platform/codepage.h"

namespace plot {

QString fromFileText(const QByteArray& bytes)
{
    return platform::fromWindows1252(bytes);
}

QString fromFileText(const char* data, qsizetype size)
{
    return platform::fromWindows1252(data, size);
}

QByteArray toFileText(const QString& text)
{
    return platform::toWindows1252(text);
}

}  // namespace plot
