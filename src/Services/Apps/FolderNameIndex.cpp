#include "Services/Apps/FolderNameIndex.h"

#include "Platform/FileWalker.h"

#include <algorithm>

namespace tovrel {

FolderNameIndex::FolderNameIndex(const QString &folder) : m_folder(folder), m_names(FileWalker::names(folder))
{
    if (!m_names) {
        return;
    }
    m_names->removeIf([](const QString &name) { return name.startsWith(QLatin1Char('.')); });
    m_byName.reserve(m_names->size());
    for (qsizetype position = 0; position < m_names->size(); ++position) {
        const QString compared = m_names->at(position).trimmed().toLower();
        for (qsizetype dot = compared.indexOf(QLatin1Char('.')); dot >= 0;
             dot = compared.indexOf(QLatin1Char('.'), dot + 1)) {
            m_byTextAfterDot.append({compared.mid(dot + 1), position});
        }
        m_byName.append({compared, position});
    }
    std::sort(m_byName.begin(), m_byName.end());
    std::sort(m_byTextAfterDot.begin(), m_byTextAfterDot.end());
}

const QStringList &FolderNameIndex::names() const
{
    static const QStringList none;
    return m_names ? *m_names : none;
}

QList<qsizetype> FolderNameIndex::lookUp(const QStringList &exact, const QStringList &prefixes,
                                         bool afterDots) const
{
    QList<qsizetype> found;
    for (const Sorted *sorted : {&m_byName, afterDots ? &m_byTextAfterDot : nullptr}) {
        if (!sorted) {
            continue;
        }
        for (const QString &text : exact) {
            collect(*sorted, text, false, found);
        }
        for (const QString &prefix : prefixes) {
            collect(*sorted, prefix, true, found);
        }
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

void FolderNameIndex::collect(const Sorted &sorted, const QString &text, bool isPrefix,
                              QList<qsizetype> &found)
{
    auto entry = std::lower_bound(sorted.cbegin(), sorted.cend(), text,
                                  [](const auto &each, const QString &value) { return each.first < value; });
    for (; entry != sorted.cend() && (isPrefix ? entry->first.startsWith(text) : entry->first == text);
         ++entry) {
        found.append(entry->second);
    }
}

} // namespace tovrel
