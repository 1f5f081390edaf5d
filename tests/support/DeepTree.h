#pragma once

#include "Platform/FileDescriptor.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tovrel::test {

// A chain of nested folders, each named `component`, below `parent`: deeper than a process may hold open
// folders, or with a path longer than the kernel takes in one call. Everything is made and removed through
// folder descriptors, one level at a time, so neither limit stops the fixture itself.
class DeepTree
{
public:
    DeepTree(const QString &parent, int levels, const QString &component = QStringLiteral("d"));
    ~DeepTree();
    DeepTree(const DeepTree &) = delete;
    DeepTree &operator=(const DeepTree &) = delete;

    QString top() const { return m_parent + QLatin1Char('/') + m_component; }
    QString bottom() const { return m_bottom; }

    // Writes a file of `size` bytes of `fill` in the deepest folder and returns its path.
    QString writeFile(const QString &name, qint64 size, char fill = 'x') const;
    // Makes a symbolic link to `target` in the deepest folder and returns its path.
    QString makeSymlink(const QString &name, const QByteArray &target) const;

private:
    FileDescriptor openBottom() const;

    QString m_parent;
    QString m_component;
    int m_levels;
    QString m_bottom;
};

class TemporaryHome;

// Makes a tree 1,100 folders deep in `home` with one file at its bottom, and expects `findsTheFile(tree,
// depth)` to find that file at `depth` without an error, run in a child process whose descriptor limit
// (64) lies far below the tree's depth, so the lowered limit binds nothing else.
void expectDeepTreeWalkedWithFewDescriptors(TemporaryHome &home,
                                            const std::function<bool(const QString &, int)> &findsTheFile);

} // namespace tovrel::test
