/*
 * Checks how items are revealed and files opened through the desktop, using a D-Bus peer inside
 * this process instead of the session bus. A test picks a connection whose peer has the service,
 * one whose peer lacks it, or one that never connected, and passes it to a `DesktopFileManager`
 * with an opener that records URLs. Either the service's `shown` or the fixture's `opened` then
 * tells which way the request went. Calls over the bus need the event loop, so those tests wait,
 * while the direct ways are checked at once. The last test covers replacing the shared instance.
 */
#include "Views/Desktop/DesktopFileManager.h"

#include "support/Views/FakeFileManager.h"

#include <QDBusServer>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// Stands in for the desktop's file manager on the other end of a private bus connection.
class FileManagerService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // One entry for each call, holding the URIs of that call, so a repeated request would show as
    // a second entry.
    QList<QStringList> shown;

public slots:
    // D-Bus finds this by its name and argument types, so both must match the interface; the
    // second string is taken but not used.
    void ShowItems(const QStringList &uris, const QString &) { shown << uris; }
};

class DesktopFileManagerTest : public ::testing::Test
{
protected:
    ~DesktopFileManagerTest() override
    {
        // The folder is removed in this body, before the members are destroyed, so the server has
        // to be closed by hand first.
        server.reset();
        // The bus thread takes the server's socket away in its own time; a removal that races it fails
        // on the vanished file, and a second pass removes the emptied folder.
        if (!scratch.remove())
            QDir(scratch.path()).removeRecursively();
    }

    // A connection to a peer in this process that answers with `service` when there is one.
    QDBusConnection connectToPeer(FileManagerService *service)
    {
        // The server makes its socket inside the scratch folder under a name of its own choosing,
        // so the client has to ask for `address()`.
        server = std::make_unique<QDBusServer>(QStringLiteral("unix:tmpdir=") + scratch.path());
        // Runs from the event loop once the client connects. `service` is held as a bare pointer
        // and must still be alive then.
        QObject::connect(server.get(), &QDBusServer::newConnection, [service](const QDBusConnection &peer) {
            if (service) {
                // The signal hands over a const connection, and registering needs one that is not;
                // the copy refers to the same connection.
                QDBusConnection(peer).registerObject(QStringLiteral("/org/freedesktop/FileManager1"), service,
                                                     QDBusConnection::ExportAllSlots);
            }
        });
        // Qt keeps connections by name for the whole process, and the fixture is built anew for
        // each test, so the counter is static to keep the names apart.
        return QDBusConnection::connectToPeer(server->address(), QStringLiteral("peer%1").arg(++peers));
    }

    DesktopFileManager::UrlOpener recordOpened()
    {
        // Captures the fixture, so the opener must not be called after the test's fixture is gone.
        return [this](const QUrl &url) { opened << url; };
    }

    QTemporaryDir scratch;
    std::unique_ptr<QDBusServer> server;
    QList<QUrl> opened;
    static inline int peers = 0;
};

TEST_F(DesktopFileManagerTest, RevealAsksTheFileManagerToShowTheItemWithoutWaitingForIt)
{
    FileManagerService service;
    DesktopFileManager fileManager(connectToPeer(&service), recordOpened());
    fileManager.reveal(QStringLiteral("/home/me/Downloads/Old Installer.dmg"));
    // Nothing has run the event loop yet, so the service cannot have received the call.
    EXPECT_TRUE(service.shown.isEmpty()) << "the call is asynchronous";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.shown.isEmpty(); }));
    // The path travels as a file URL, with its space written as `%20`.
    EXPECT_EQ(service.shown, QList<QStringList>{{"file:///home/me/Downloads/Old%20Installer.dmg"}});
    // One more turn of the event loop gives a fallback that came late the chance to show up in
    // `opened`.
    QTest::qWait(0);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DesktopFileManagerTest, RevealOpensTheContainingFolderWhenNoFileManagerAnswers)
{
    DesktopFileManager fileManager(connectToPeer(nullptr), recordOpened());
    fileManager.reveal(QStringLiteral("/home/me/Downloads/Old Installer.dmg"));
    // The fallback follows the failed call, so it too arrives through the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile("/home/me/Downloads")});
}

TEST_F(DesktopFileManagerTest, RevealWithoutABusOpensTheContainingFolderAtOnce)
{
    // No socket exists at this path, so the connection is not connected.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + scratch.filePath(QStringLiteral("absent")), QStringLiteral("absent"));
    DesktopFileManager fileManager(none, recordOpened());
    fileManager.reveal(QStringLiteral("/Applications/Sketchpad.app"));
    // A folder 40,000 characters deep is still the folder holding the item.
    const QString deepFolder = QStringLiteral("/home/me") + QStringLiteral("/deep").repeated(8000);
    fileManager.reveal(deepFolder + QStringLiteral("/old.iso"));
    // Read without a wait between: both folders were opened inside `reveal` itself, in the order
    // of the calls.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile("/Applications"), QUrl::fromLocalFile(deepFolder)}));
}

TEST_F(DesktopFileManagerTest, OpenHandsTheFileToTheDesktop)
{
    DesktopFileManager fileManager(connectToPeer(nullptr), recordOpened());
    fileManager.open(QStringLiteral("/home/me/notes.txt"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile("/home/me/notes.txt")});
}

TEST(FileManager, AReplacementIsTheSharedOneWhileItExists)
{
    FileManager *desktop = &FileManager::shared();
    EXPECT_NE(qobject_cast<DesktopFileManager *>(desktop), nullptr);
    {
        // Creating the fake puts it in place of the shared one, and its destructor at the end of
        // this block puts the earlier one back.
        test::FakeFileManager fake;
        EXPECT_EQ(&FileManager::shared(), &fake);
    }
    EXPECT_EQ(&FileManager::shared(), desktop);
}

} // namespace
} // namespace tovrel

#include "FileManagerTest.moc"
