/*
 * Holds up to four recent design files, newest first, and ignores names already listed in any
 * case. It also builds and parses the "&k " menu captions.
 */
#include "designer/design/historylist.h"

namespace designer {

bool HistoryList::Contains(const QString& file) const
{
    return m_entries.contains(file, Qt::CaseInsensitive);
}

void HistoryList::Add(const QString& file)
{
    if (file.isEmpty() || Contains(file))
        return;
    m_entries.prepend(file);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
}

QString HistoryList::Caption(int k, const QString& file)
{
    return QStringLiteral("&%1 ").arg(k + 1) + file;
}

QString HistoryList::FileOfCaption(const QString& caption)
{
    // Drops the three characters "&k " that Caption puts before the one-digit entry number. For
    // example, "&2 log.des" gives "log.des".
    return caption.mid(3);
}

}  // namespace designer
