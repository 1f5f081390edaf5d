#include "Platform/NameCollator.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace tovrel::NameCollator {

namespace {

QCollator makeCollator()
{
    // Qt compares code points in the C locale, which puts every accented name after Z. Without a chosen
    // language, the neutral order (English uses it unchanged) is what a reader expects.
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

const QCollator &threadCollator()
{
    // A collator set up lazily is not safe to share between threads, so each thread keeps its own.
    thread_local const QCollator collator = makeCollator();
    return collator;
}

} // namespace

int compare(const QString &left, const QString &right)
{
    return threadCollator().compare(left, right);
}

QCollatorSortKey sortKey(const QString &text)
{
    return threadCollator().sortKey(text);
}

QCollatorSortKey SortKeys::of(const QString &text)
{
    auto kept = m_keys.find(text);
    if (kept == m_keys.end()) {
        kept = m_keys.emplace(text, Kept{sortKey(text), 0});
    }
    if (kept->sort != m_sort) {
        kept->sort = m_sort;
        ++m_asked;
    }
    return kept->key;
}

void SortKeys::endSort()
{
    m_longest = std::max(m_longest, m_asked);
    if (m_keys.size() > 2 * m_longest) {
        m_keys.removeIf([this](const QHash<QString, Kept>::iterator &kept) { return kept->sort != m_sort; });
        m_longest = m_asked;
    }
    ++m_sort;
    m_asked = 0;
}

SortKeys &threadSortKeys()
{
    thread_local SortKeys keys;
    return keys;
}

} // namespace tovrel::NameCollator
