#include "Platform/NameCollator.h"

#include <QCollator>
#include <QLocale>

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

} // namespace tovrel::NameCollator
