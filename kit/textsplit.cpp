#include "kit/textsplit.h"

#include "platform/codepage.h"

namespace kit {

namespace {
constexpr qsizetype LineLimit = 255;

bool isBreak(QChar c)
{
    return c.unicode() <= 0x20;
}
}  // namespace

void SplitText255(const QString& text, QStringList& lines)
{
    QString rest = text;
    while (rest.size() > LineLimit) {
        // The separator may sit just after a full line (character 256), but a
        // line never starts the text with an empty cut (character 1 is skipped).
        qsizetype cut = -1;
        for (qsizetype i = LineLimit; i >= 1; --i) {
            if (isBreak(rest.at(i))) {
                cut = i;
                break;
            }
        }
        if (cut < 0) {
            lines.append(rest.left(LineLimit));
            rest.remove(0, LineLimit);
        } else {
            lines.append(rest.left(cut));
            rest.remove(0, cut + 1);
        }
    }
    lines.append(rest);
}

QByteArray ShortToPChar(const QString& text)
{
    return platform::toWindows1252(text);
}

QString KeepIdentChars(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')
            out.append(c);
    }
    return out;
}

bool SameFirst3(const QString& a, const QString& b)
{
    return a.left(3).compare(b.left(3), Qt::CaseInsensitive) == 0;
}

}  // namespace kit
