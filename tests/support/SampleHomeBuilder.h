#pragma once

#include "support/TemporaryHome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace tovrel::test {

enum class PlistFormat { xml, binary };

// One application bundle for a sample home.
struct SampleBundle
{
    QString fileName{};  // "Editor.app"
    QString subfolder{}; // folder inside the applications folder holding it; empty for directly inside
    // Contents/Info.plist; none writes no file. `rawInfo`, when given, is written as is instead.
    std::optional<QVariantMap> info{};
    std::optional<QByteArray> rawInfo{};
    PlistFormat format = PlistFormat::xml;
    // Processor types of Contents/MacOS/<executable>: one gives a thin header, several a fat one,
    // none writes no executable.
    QList<qint32> architectures{};
    QString executableName{}; // default: CFBundleExecutable of `info`, else the file name without extension
    QStringList frameworks{}; // folders created in Contents/Frameworks
    qint64 resourceBytes = 0; // size of a file in Contents/Resources, to give bundles distinct sizes
};

// A macOS-style home inside a temporary folder: "<root>/home" with its Applications and Library folders,
// and "<root>/Applications" standing in for the system-wide applications folder. Nothing is written
// outside the temporary folder.
class SampleHomeBuilder
{
public:
    SampleHomeBuilder();

    QString rootPath() const { return m_root.path(); }
    const TemporaryHome &root() const { return m_root; }
    QString homePath() const;
    QString systemApplicationsPath() const;
    QString userApplicationsPath() const;
    // The two application folders in the order the safety guard takes them.
    QStringList applicationsDirectories() const { return {systemApplicationsPath(), userApplicationsPath()}; }

    // An Info.plist with the usual keys; empty texts leave a key out.
    static QVariantMap info(const QString &identifier, const QString &name = {}, const QString &version = {},
                            const QString &executable = {});

    // Creates the bundle inside `applicationsFolder` and returns its path.
    QString addApplication(const QString &applicationsFolder, const SampleBundle &bundle) const;

    // Creates a file (or, with `folder`, a folder holding a file) of `bytes` bytes at
    // home/`librarySubpath`/`name`, e.g. ("Library/Caches", "com.example.editor"), and returns its path.
    QString addLibraryItem(const QString &librarySubpath, const QString &name, qint64 bytes = 0,
                           bool folder = false) const;

    // Plain files and folders relative to the root folder.
    QString writeFile(const QString &relative, const QByteArray &contents) const;
    QString makeFolder(const QString &relative) const { return m_root.makeFolder(relative); }
    QString makeSymlink(const QString &relative, const QString &target) const
    {
        return m_root.makeSymlink(relative, target);
    }

    // The catalogue every suite can rely on; see the definition for what it holds.
    void buildStandardHome() const;

    static QByteArray propertyList(const QVariantMap &dictionary, PlistFormat format);

    // Sets the access and modification dates of one item, never following a final symbolic link.
    static void setDates(const QString &path, const QDateTime &access, const QDateTime &modification);
    // Sets both dates of every item below `root` (the root included).
    static void setDatesBelow(const QString &root, const QDateTime &access, const QDateTime &modification);
    // The access date of every item below `root` (the root included), by path, in nanoseconds.
    static QMap<QString, qint64> accessDatesBelow(const QString &root);

private:
    TemporaryHome m_root;
};

} // namespace tovrel::test
