#include "support/DeepTree.h"

#include "Platform/FileDescriptor.h"
#include "Platform/FileWalker.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::test {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
const char *const setAside = "deep-tree-rest";

} // namespace

DeepTree::DeepTree(const QString &parent, int levels, const QString &component)
    : m_parent(parent), m_component(component), m_levels(levels), m_bottom(parent)
{
    const QByteArray name = QFile::encodeName(component);
    FileDescriptor folder(::open(QFile::encodeName(parent).constData(), folderFlags));
    for (int level = 0; level < levels && folder.isValid(); ++level) {
        EXPECT_EQ(::mkdirat(folder.get(), name.constData(), 0700), 0) << "level " << level;
        folder = FileDescriptor(::openat(folder.get(), name.constData(), folderFlags));
        m_bottom += QLatin1Char('/') + component;
    }
    EXPECT_TRUE(folder.isValid());
}

DeepTree::~DeepTree()
{
    // Takes the chain apart from the top: the rest below the first folder is set aside beside it, the
    // emptied first folder removed, and the rest takes its place, so no path ever grows long.
    const QByteArray name = QFile::encodeName(m_component);
    const FileDescriptor parent(::open(QFile::encodeName(m_parent).constData(), folderFlags));
    for (int level = 0; level < m_levels && parent.isValid(); ++level) {
        const FileDescriptor first(::openat(parent.get(), name.constData(), folderFlags));
        if (!first.isValid())
            return;
        ::renameat(first.get(), name.constData(), parent.get(), setAside);
        for (const QString &file : FileWalker::names(first.get()).value_or(QStringList()))
            ::unlinkat(first.get(), QFile::encodeName(file).constData(), 0);
        ::unlinkat(parent.get(), name.constData(), AT_REMOVEDIR);
        ::renameat(parent.get(), setAside, parent.get(), name.constData());
    }
}

FileDescriptor DeepTree::openBottom() const
{
    const QByteArray component = QFile::encodeName(m_component);
    FileDescriptor folder(::open(QFile::encodeName(m_parent).constData(), folderFlags));
    for (int level = 0; level < m_levels && folder.isValid(); ++level)
        folder = FileDescriptor(::openat(folder.get(), component.constData(), folderFlags));
    return folder;
}

QString DeepTree::writeFile(const QString &name, qint64 size, char fill) const
{
    const FileDescriptor folder(openBottom());
    const FileDescriptor file(::openat(folder.get(), QFile::encodeName(name).constData(),
                                       O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    EXPECT_TRUE(file.isValid());
    const QByteArray bytes(size, fill);
    EXPECT_EQ(::write(file.get(), bytes.constData(), std::size_t(bytes.size())), ssize_t(size));
    return m_bottom + QLatin1Char('/') + name;
}

QString DeepTree::makeSymlink(const QString &name, const QByteArray &target) const
{
    const FileDescriptor folder(openBottom());
    EXPECT_EQ(::symlinkat(target.constData(), folder.get(), QFile::encodeName(name).constData()), 0);
    return m_bottom + QLatin1Char('/') + name;
}

void expectDeepTreeWalkedWithFewDescriptors(TemporaryHome &home,
                                            const std::function<bool(const QString &, int)> &findsTheFile)
{
    const QString tree = home.makeFolder(QStringLiteral("tree"));
    std::optional<DeepTree> deep(std::in_place, tree, 1100);
    deep->writeFile(QStringLiteral("bottom.bin"), 6000);
    // The child runs the test again from its start and exits without unwinding, so it takes away the tree
    // and home it made itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto walkAndClearUp = [&] {
        const rlimit limit{64, 64};
        const int code = ::setrlimit(RLIMIT_NOFILE, &limit) != 0 ? 2 : findsTheFile(tree, 1101) ? 0 : 1;
        deep.reset();
        home.remove();
        return code;
    };
    EXPECT_EXIT(std::exit(walkAndClearUp()), ::testing::ExitedWithCode(0), "");
}

} // namespace tovrel::test
