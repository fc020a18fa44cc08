/*
 * Turns an error number into display text by finding the error table in the program folder in any
 * letter case, reading it as Windows-1252 and taking the entry whose line holds "#<number> ". When
 * the table is absent or cannot be opened, a fixed explanation naming the expected path takes its
 * place. Either text gets the caller's detail and is cut to NumberedErrorMaxLength.
 * ShowNumberedError clears the busy state and shows that text in an error box.
 */
#include "kit/numberederror.h"

#include "base/error.h"
#include "kit/numbertext.h"
#include "kit/programdirs.h"
#include "platform/codepage.h"
#include "platform/filelookup.h"
#include "platform/prompter.h"

#include <QFile>

namespace kit {

namespace {

const QString kTableName = QStringLiteral("QUARVEX.ERR");

QString missingTableText()
{
    return QStringLiteral("Normally, this screen is used to display an extended error description with")
        + QStringLiteral(" suggestions about how to solve the associated problem.  Unfortunately, the")
        + QStringLiteral(" file that contains these error messages cannot be properly accessed.")
        + QStringLiteral(" The error message file (") + ProgramDir() + kTableName + QStringLiteral(") is either;")
        + QStringLiteral(" (1) not installed,")
        + QStringLiteral(" (2) not installed within the same subdirectory as the program, or")
        + QStringLiteral(" (3) currently being edited/examined by another user on your network.");
}

// The table was written with CR LF; a lone LF or CR also ends a line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        // Text "a", CR LF, "b", LF gives the lines "a" and "b": CR LF ends one line only, and a
        // final line break adds no empty line.
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QString lookUp(const QString& path, int number, const QString& detail)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw base::IoError(base::IoError::AccessDenied, path, QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw base::IoError(base::IoError::ReadPastEnd, path, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));

    const QStringList lines = splitLines(platform::fromWindows1252(bytes));
    // The trailing blank keeps "#12" from matching "#123 "; the first line holding the key wins.
    const QString key = QLatin1Char('#') + QString::number(number) + QLatin1Char(' ');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (!line.contains(key))
            continue;
        // With the line "#12 Bad file", then "Cannot read." and then "=", the text is "Bad file:
        // Cannot read." followed by two blanks and the detail.
        QString text = line.mid(line.indexOf(QLatin1Char(' ')) + 1) + QLatin1Char(':');
        for (qsizetype j = i + 1; j < lines.size() && !lines.at(j).startsWith(QLatin1Char('=')); ++j)
            text += QLatin1Char(' ') + lines.at(j);
        return text + QStringLiteral("  ") + detail;
    }
    return QStringLiteral("Error # ") + IntToStrSep(number)
        + QStringLiteral(" not defined within error table file (QUARVEX.ERR).")
        + QStringLiteral(" Please contact Quarvex.");
}

}  // namespace

QString NumberedErrorText(int number, const QString& detail)
{
    if (number <= 0)
        return QString();
    const std::optional<QString> table = platform::findFileNoCase(ProgramDir(), kTableName);
    QString text;
    if (!table || !FileCanOpen(*table))
        text = missingTableText() + detail;
    else
        text = lookUp(*table, number, detail);
    // The cut applies to both texts, the detail included.
    text.truncate(NumberedErrorMaxLength);
    return text;
}

void ShowNumberedError(int number, const QString& detail)
{
    // The busy state is cleared even when nothing is shown.
    platform::prompter().setBusy(false);
    if (number <= 0)
        return;
    const QString text = NumberedErrorText(number, detail);
    platform::prompter().message(platform::MessageKind::Error, QStringLiteral("Error"), text, platform::Buttons::Ok);
}

}  // namespace kit
