/*
 * Finds command-line arguments whose raw bytes do not survive a round trip through the platform's
 * file-name decoding, and words a refusal for them. Undecodable bytes are shown as \xNN escapes,
 * and a caller-supplied namer says what each argument is; arguments it leaves unnamed are never
 * reported.
 */
#include "platform/commandline.h"

#include <QFile>

namespace platform {

bool heldAsGiven(const QByteArray& bytes)
{
    // True only when decoding and re-encoding give back the same bytes exactly.
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QString shownBytes(const QByteArray& bytes)
{
    QString out;
    for (qsizetype at = 0; at < bytes.size();) {
        // The longest run from here that is UTF-8 of its own, one character
        // (one to four bytes) at a time.
        qsizetype n = 0;
        // The shortest length from 1 to 4 that round-trips without a replacement character is
        // taken. When none does, one byte is escaped, so "a" followed by byte FF shows as a\xff.
        for (qsizetype len = 1; len <= 4 && at + len <= bytes.size(); ++len)
            if (heldAsGiven(bytes.mid(at, len)) && !QFile::decodeName(bytes.mid(at, len)).contains(QChar::ReplacementCharacter)) {
                n = len;
                break;
            }
        if (n == 0) {
            out += QStringLiteral("\\x%1").arg(uchar(bytes[at]), 2, 16, QLatin1Char('0'));
            ++at;
        } else {
            out += QFile::decodeName(bytes.mid(at, n));
            at += n;
        }
    }
    return out;
}

QStringList argumentsOf(int argc, const char* const* argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    return args;
}

ArgumentNamer namedInOrder(const QStringList& names)
{
    // An index past the list yields an empty name, and an argument with an empty name is not
    // reported.
    return [names](const QStringList&, int index) { return index < names.size() ? names[index] : QString(); };
}

QString unheldNameText(const QString& what, const QByteArray& bytes)
{
    const QString text = QStringLiteral("the file name \"%1\" is not valid in this system's character set (UTF-8)")
                             .arg(shownBytes(bytes));
    if (what.isEmpty())
        return QLatin1Char('T') + text.mid(1);
    return what + QStringLiteral(": ") + text;
}

std::optional<QString> refuseUnheldName(int argc, const char* const* argv, const ArgumentNamer& nameOf)
{
    const QStringList args = argumentsOf(argc, argv);
    for (int i = 0; i < args.size(); ++i) {
        // args skips argv[0], so args[i] comes from argv[i + 1]. Only the first named argument
        // that fails is reported.
        const QByteArray bytes(argv[i + 1]);
        if (heldAsGiven(bytes))
            continue;
        const QString what = nameOf(args, i);
        if (!what.isEmpty())
            return unheldNameText(what, bytes);
    }
    return std::nullopt;
}

}  // namespace platform
