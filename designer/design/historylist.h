#pragma once
// The designer's four most recent design files, newest first.

#include <QString>
#include <QStringList>

namespace designer {

class HistoryList {
public:
    static constexpr int MaxEntries = 4;

    // A name new to the list (compared without regard to case) goes to the
    // top and pushes out the fifth; a name already listed keeps its place;
    // an empty name changes nothing.
    void Add(const QString& file);
    const QStringList& Entries() const { return m_entries; }
    void Clear() { m_entries.clear(); }
    // The entries as stored, newest first; at most the first four are kept.
    void SetEntries(const QStringList& entries) { m_entries = entries.mid(0, MaxEntries); }
    bool Contains(const QString& file) const;

    // "&1 " ... "&4 ": the menu caption of entry k (0-based), and the file
    // name a caption stands for.
    static QString Caption(int k, const QString& file);
    static QString FileOfCaption(const QString& caption);

private:
    QStringList m_entries;
};

}  // namespace designer
