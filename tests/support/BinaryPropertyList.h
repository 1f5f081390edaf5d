#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace tovrel::test {

// Writes a binary property list object by object, so tests can build what no writer makes: objects shared
// by many references, cycles, nesting deeper than a recursive writer survives. Objects are numbered in the
// order they are added; references may point forwards.
class BinaryPropertyList
{
public:
    int addString(const QByteArray &ascii);
    int addUtf16String(const QString &text);
    int addArray(const QList<int> &items);
    int addDictionary(const QList<std::pair<int, int>> &keysAndValues);

    QByteArray bytes(int root = 0) const;

private:
    int add(QByteArray object);

    QList<QByteArray> m_objects;
};

// {"k": a0} where each of `levels` arrays holds the next one twice: a few hundred bytes that a reader
// copying every reference would expand to 2^levels objects.
QByteArray sharedArrayChain(int levels);

// {"k": [[[...]]]} with `depth` arrays; with `cyclic` the innermost array refers back to the outermost one.
QByteArray nestedArrays(int depth, bool cyclic = false);

} // namespace tovrel::test
