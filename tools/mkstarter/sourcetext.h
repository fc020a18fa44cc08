#pragma once
// Line-by-line reading of the starter data sources: a line whose first
// non-blank character is '#' is a comment ('#' elsewhere is text, as in
// colours and page-number fields), blank lines are skipped, and every
// complaint names the file and line.

#include "base/error.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <vector>

namespace starter {

struct SourceLine {
    int number = 0;
    QString text;  // trimmed
};

class SourceText {
public:
    explicit SourceText(const QString& path) : m_path(path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw base::IoError(base::IoError::FileNotFound, path, QStringLiteral("cannot read %1").arg(path));
        QTextStream in(&file);
        in.setEncoding(QStringConverter::Utf8);
        int number = 0;
        while (!in.atEnd()) {
            QString line = in.readLine();
            ++number;
            line = line.trimmed();
            if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
                m_lines.push_back({number, line});
        }
    }

    const std::vector<SourceLine>& lines() const { return m_lines; }
    const QString& path() const { return m_path; }

    [[noreturn]] void fail(const SourceLine& line, const QString& message) const
    {
        throw base::Error(QStringLiteral("%1:%2: %3").arg(QFileInfo(m_path).fileName()).arg(line.number).arg(message));
    }

private:
    QString m_path;
    std::vector<SourceLine> m_lines;
};

// Splits a line into blank-separated words.
inline QStringList words(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

inline int toInt(const SourceText& src, const SourceLine& line, const QString& word, int lo, int hi)
{
    bool ok = false;
    const int v = word.toInt(&ok);
    if (!ok)
        src.fail(line, QStringLiteral("\"%1\" is not a whole number").arg(word));
    if (v < lo || v > hi)
        src.fail(line, QStringLiteral("%1 is outside %2..%3").arg(v).arg(lo).arg(hi));
    return v;
}

inline double toReal(const SourceText& src, const SourceLine& line, const QString& word)
{
    bool ok = false;
    const double v = word.toDouble(&ok);  // QString::toDouble is locale-independent
    if (!ok)
        src.fail(line, QStringLiteral("\"%1\" is not a number").arg(word));
    return v;
}

// "#RRGGBB" to the 0x00BBGGRR value that the system's files hold.
inline bool parseColour(const QString& text, quint32& out)
{
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#')))
        return false;
    bool ok = false;
    const quint32 rgb = text.mid(1).toUInt(&ok, 16);
    if (!ok)
        return false;
    out = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

}  // namespace starter
