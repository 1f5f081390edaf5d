#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace tovrel {

// The visible entry names of one folder, listed once and sorted for look-ups by name: for a search that
// asks the same folder about many applications in a row, at the cost of a few binary searches each
// instead of a walk over every name. Names are compared trimmed and lower-cased, as the leftover rules
// compare them.
class FolderNameIndex
{
public:
    FolderNameIndex() = default;
    // Lists the folder now, hidden entries left out; a folder that cannot be listed has no entries.
    explicit FolderNameIndex(const QString &folder);

    const QString &folder() const { return m_folder; }
    bool isListed() const { return m_names.has_value(); }
    // As listed.
    const QStringList &names() const;

    // The positions in names() of the entries whose compared name equals one of `exact` or begins with one
    // of `prefixes` (each given lower-cased); with `afterDots`, also of those where such a text follows a
    // dot inside the name. Ascending, each once.
    QList<qsizetype> lookUp(const QStringList &exact, const QStringList &prefixes,
                            bool afterDots = false) const;

private:
    using Sorted = QList<std::pair<QString, qsizetype>>; // compared text and position, in text order

    static void collect(const Sorted &sorted, const QString &text, bool isPrefix, QList<qsizetype> &found);

    QString m_folder;
    std::optional<QStringList> m_names;
    Sorted m_byName;
    Sorted m_byTextAfterDot; // every text that follows a dot in a name
};

} // namespace tovrel
