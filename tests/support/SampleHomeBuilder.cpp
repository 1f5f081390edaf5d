#include "support/SampleHomeBuilder.h"

#include "Platform/FileWalker.h"
#include "Platform/MachOArchitectureReader.h"
#include "support/MachOSample.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <fcntl.h>

namespace tovrel::test {

namespace {

plist_t toPlist(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return plist_new_uint(value.toULongLong());
    case QMetaType::Double:
        return plist_new_real(value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), bytes.size());
    }
    case QMetaType::QVariantList: {
        plist_t array = plist_new_array();
        for (const QVariant &item : value.toList())
            plist_array_append_item(array, toPlist(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dictionary = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            plist_dict_set_item(dictionary, it.key().toUtf8().constData(), toPlist(it.value()));
        return dictionary;
    }
    default:
        return plist_new_string(value.toString().toUtf8().constData());
    }
}

timespec toTimespec(const QDateTime &date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    return {static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1'000'000};
}

} // namespace

SampleHomeBuilder::SampleHomeBuilder()
{
    m_root.makeFolder(QStringLiteral("home/Applications"));
    m_root.makeFolder(QStringLiteral("home/Library"));
    m_root.makeFolder(QStringLiteral("Applications"));
}

QString SampleHomeBuilder::homePath() const
{
    return m_root.filePath(QStringLiteral("home"));
}

QString SampleHomeBuilder::systemApplicationsPath() const
{
    return m_root.filePath(QStringLiteral("Applications"));
}

QString SampleHomeBuilder::userApplicationsPath() const
{
    return homePath() + QStringLiteral("/Applications");
}

QVariantMap SampleHomeBuilder::info(const QString &identifier, const QString &name, const QString &version,
                                    const QString &executable)
{
    QVariantMap dictionary;
    const auto put = [&](const char *key, const QString &value) {
        if (!value.isEmpty())
            dictionary.insert(QString::fromLatin1(key), value);
    };
    put("CFBundleIdentifier", identifier);
    put("CFBundleName", name);
    put("CFBundleShortVersionString", version);
    put("CFBundleExecutable", executable);
    return dictionary;
}

QByteArray SampleHomeBuilder::propertyList(const QVariantMap &dictionary, PlistFormat format)
{
    plist_t root = toPlist(dictionary);
    char *bytes = nullptr;
    uint32_t length = 0;
    QByteArray result;
    if (format == PlistFormat::xml) {
        plist_to_xml(root, &bytes, &length);
        result = QByteArray(bytes, length);
        plist_to_xml_free(bytes);
    } else {
        plist_to_bin(root, &bytes, &length);
        result = QByteArray(bytes, length);
        plist_to_bin_free(bytes);
    }
    plist_free(root);
    return result;
}

QString SampleHomeBuilder::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString path = m_root.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(contents);
    return path;
}

QString SampleHomeBuilder::addApplication(const QString &applicationsFolder, const SampleBundle &bundle) const
{
    const QString folder = bundle.subfolder.isEmpty()
                               ? applicationsFolder
                               : applicationsFolder + QLatin1Char('/') + bundle.subfolder;
    const QString path = folder + QLatin1Char('/') + bundle.fileName;
    const QString relative = QDir(rootPath()).relativeFilePath(path);
    EXPECT_FALSE(relative.startsWith(QLatin1String(".."))) << "outside the sample: " << path.toStdString();
    m_root.makeFolder(relative + QStringLiteral("/Contents"));

    if (bundle.rawInfo)
        writeFile(relative + QStringLiteral("/Contents/Info.plist"), *bundle.rawInfo);
    else if (bundle.info)
        writeFile(relative + QStringLiteral("/Contents/Info.plist"),
                  propertyList(*bundle.info, bundle.format));

    if (!bundle.architectures.isEmpty()) {
        QString executable = bundle.executableName;
        if (executable.isEmpty() && bundle.info)
            executable = bundle.info->value(QStringLiteral("CFBundleExecutable")).toString();
        if (executable.isEmpty())
            executable = QFileInfo(bundle.fileName).completeBaseName();
        const QString executablePath = writeFile(relative + QStringLiteral("/Contents/MacOS/") + executable,
                                                 MachOSample::executable(bundle.architectures));
        QFile::setPermissions(executablePath, QFile::permissions(executablePath) | QFile::ExeOwner);
    }
    for (const QString &framework : bundle.frameworks)
        m_root.makeFolder(relative + QStringLiteral("/Contents/Frameworks/") + framework);
    if (bundle.resourceBytes > 0)
        m_root.writeFile(relative + QStringLiteral("/Contents/Resources/payload.bin"), bundle.resourceBytes);
    return path;
}

QString SampleHomeBuilder::addLibraryItem(const QString &librarySubpath, const QString &name, qint64 bytes,
                                          bool folder) const
{
    const QString relative = QStringLiteral("home/") + librarySubpath + QLatin1Char('/') + name;
    if (folder) {
        m_root.makeFolder(relative);
        if (bytes > 0)
            m_root.writeFile(relative + QStringLiteral("/data.bin"), bytes);
    } else {
        m_root.writeFile(relative, bytes);
    }
    return m_root.filePath(relative);
}

// The standard sample, relied on by several suites:
//   system applications folder:
//     Editor.app         com.example.editor, XML Info.plist, Intel and Arm executable, 300 000-byte resource
//     Safari.app         com.apple.Safari (a core Apple application), binary Info.plist, Arm
//     Xcode.app          com.apple.dt.Xcode (Apple's, but not core), binary Info.plist, Arm
//     LOUD.APP           com.example.loud, extension in capitals, Intel
//     NoInfo.app         no Info.plist, no executable
//     .Hidden.app        hidden: never listed
//     ReadMe.txt         not a bundle
//     Tools/Viewer.app   com.example.viewer, binary Info.plist, Intel, 200 000-byte resource
//     Tools/.Secret.app  hidden: never listed
//     Tools/More/Deep.app            too deep: never listed
//     Utilities/Disk Helper.app      inside "Utilities": never listed
//     utilities/Lower.app            com.example.lower: the lower-case folder is looked into
//   user applications folder (home/Applications):
//     Trial Pro.app      com.example.trialpro, Arm, Contents/Frameworks/Paddle.framework
//   home/Library: leftovers of com.example.editor in every category (including ByHost preferences),
//   near misses that must not match, and Apple's own data.
void SampleHomeBuilder::buildStandardHome() const
{
    const QString system = systemApplicationsPath();
    const QString user = userApplicationsPath();
    using namespace MachOArchitectureReader;

    addApplication(system, {.fileName = QStringLiteral("Editor.app"),
                            .info = info(QStringLiteral("com.example.editor"), QStringLiteral("Editor"),
                                         QStringLiteral("2.1"), QStringLiteral("Editor")),
                            .architectures = {cpuTypeX86_64, cpuTypeArm64},
                            .resourceBytes = 300'000});
    addApplication(system, {.fileName = QStringLiteral("Safari.app"),
                            .info = info(QStringLiteral("com.apple.Safari"), QStringLiteral("Safari"),
                                         QStringLiteral("17.0"), QStringLiteral("Safari")),
                            .format = PlistFormat::binary,
                            .architectures = {cpuTypeArm64}});
    addApplication(system, {.fileName = QStringLiteral("Xcode.app"),
                            .info = info(QStringLiteral("com.apple.dt.Xcode"), QStringLiteral("Xcode"),
                                         QStringLiteral("15.0"), QStringLiteral("Xcode")),
                            .format = PlistFormat::binary,
                            .architectures = {cpuTypeArm64}});
    addApplication(system, {.fileName = QStringLiteral("LOUD.APP"),
                            .info = info(QStringLiteral("com.example.loud"), QStringLiteral("Loud")),
                            .architectures = {cpuTypeX86_64}});
    addApplication(system, {.fileName = QStringLiteral("NoInfo.app")});
    addApplication(system, {.fileName = QStringLiteral(".Hidden.app"),
                            .info = info(QStringLiteral("com.example.hidden")),
                            .architectures = {cpuTypeArm64}});
    writeFile(QStringLiteral("Applications/ReadMe.txt"), "not an application\n");
    addApplication(system, {.fileName = QStringLiteral("Viewer.app"),
                            .subfolder = QStringLiteral("Tools"),
                            .info = info(QStringLiteral("com.example.viewer"), QStringLiteral("Viewer"),
                                         QStringLiteral("1.0"), QStringLiteral("Viewer")),
                            .format = PlistFormat::binary,
                            .architectures = {cpuTypeX86_64},
                            .resourceBytes = 200'000});
    addApplication(system, {.fileName = QStringLiteral(".Secret.app"),
                            .subfolder = QStringLiteral("Tools"),
                            .info = info(QStringLiteral("com.example.secret"))});
    addApplication(system, {.fileName = QStringLiteral("Deep.app"),
                            .subfolder = QStringLiteral("Tools/More"),
                            .info = info(QStringLiteral("com.example.deep"))});
    addApplication(system, {.fileName = QStringLiteral("Disk Helper.app"),
                            .subfolder = QStringLiteral("Utilities"),
                            .info = info(QStringLiteral("com.example.diskhelper"))});
    addApplication(system, {.fileName = QStringLiteral("Lower.app"),
                            .subfolder = QStringLiteral("utilities"),
                            .info = info(QStringLiteral("com.example.lower"), QStringLiteral("Lower")),
                            .architectures = {cpuTypeArm64}});
    addApplication(user, {.fileName = QStringLiteral("Trial Pro.app"),
                          .info = info(QStringLiteral("com.example.trialpro"), QStringLiteral("Trial Pro"),
                                       QStringLiteral("3.0"), QStringLiteral("Trial Pro")),
                          .architectures = {cpuTypeArm64},
                          .frameworks = {QStringLiteral("Paddle.framework")}});

    // Leftovers of com.example.editor, one size each so that their order is plain.
    addLibraryItem(QStringLiteral("Library/Application Support"), QStringLiteral("com.example.Editor"), 9000,
                   true);
    addLibraryItem(QStringLiteral("Library/Application Support"), QStringLiteral("Editor"), 8000, true);
    addLibraryItem(QStringLiteral("Library/Caches"), QStringLiteral("com.example.editor.helper"), 7000, true);
    addLibraryItem(QStringLiteral("Library/Preferences"), QStringLiteral("com.example.editor.plist"), 600);
    addLibraryItem(QStringLiteral("Library/Preferences"),
                   QStringLiteral("com.example.editor.LSSharedFileList.plist"), 500);
    addLibraryItem(QStringLiteral("Library/Preferences/ByHost"),
                   QStringLiteral("com.example.editor.0123-4567.plist"), 400);
    addLibraryItem(QStringLiteral("Library/Containers"), QStringLiteral("com.example.editor"), 6000, true);
    addLibraryItem(QStringLiteral("Library/Group Containers"),
                   QStringLiteral("ABCDE12345.com.example.editor"), 5000, true);
    addLibraryItem(QStringLiteral("Library/LaunchAgents"), QStringLiteral("com.example.editor.agent.plist"),
                   300);
    addLibraryItem(QStringLiteral("Library/Logs"), QStringLiteral("Editor.log"), 200);
    addLibraryItem(QStringLiteral("Library/Saved Application State"),
                   QStringLiteral("com.example.editor.savedState"), 4000, true);

    // Near misses and data that is never a leftover.
    addLibraryItem(QStringLiteral("Library/Caches"), QStringLiteral("com.example.editorial"), 100, true);
    addLibraryItem(QStringLiteral("Library/Caches"), QStringLiteral(".com.example.editor.hidden"), 100);
    addLibraryItem(QStringLiteral("Library/LaunchAgents"), QStringLiteral("com.example.editor"), 100);
    addLibraryItem(QStringLiteral("Library/Application Support"), QStringLiteral("MobileSync"), 100, true);
    addLibraryItem(QStringLiteral("Library/Application Support"), QStringLiteral("iCloud"), 100, true);
    addLibraryItem(QStringLiteral("Library/Caches"), QStringLiteral("com.apple.Safari"), 100, true);
    addLibraryItem(QStringLiteral("Library/Preferences"), QStringLiteral("com.apple.Safari.plist"), 100);
}

void SampleHomeBuilder::setDates(const QString &path, const QDateTime &access, const QDateTime &modification)
{
    const timespec times[2] = {toTimespec(access), toTimespec(modification)};
    EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.toStdString();
}

void SampleHomeBuilder::setDatesBelow(const QString &root, const QDateTime &access,
                                      const QDateTime &modification)
{
    for (const QString &path : accessDatesBelow(root).keys())
        setDates(path, access, modification);
}

QMap<QString, qint64> SampleHomeBuilder::accessDatesBelow(const QString &root)
{
    // The shared walker reads folders without touching their access dates, unlike QDirIterator.
    QMap<QString, qint64> dates;
    FileWalker().walk(root, [&](const FileEntry &entry) {
        dates.insert(entry.path(), entry.accessTimeNs);
        return WalkAction::proceed;
    });
    return dates;
}

} // namespace tovrel::test
