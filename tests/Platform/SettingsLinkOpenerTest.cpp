#include "Platform/SettingsLinkOpener.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const QUrl
    settingsLink(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));

// Fake desktop tools in a temporary folder that is the whole search path: "xdg-mime" records its
// arguments and names a handler or none, "xdg-open" records the link it was given.
class SettingsLinkOpenerTest : public ::testing::Test
{
protected:
    SettingsLinkOpenerTest() : m_savedPath(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(tools.path()));
    }
    ~SettingsLinkOpenerTest() override { qputenv("PATH", m_savedPath); }

    void installTool(const QString &name, const QByteArray &body) const
    {
        const QString path = tools.writeFile(name);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // "xdg-mime query default ..." prints the handler's desktop file, or nothing (and exits 0) when none.
    void installXdgMime(const QByteArray &handler) const
    {
        installTool(QStringLiteral("xdg-mime"),
                    "printf '%s\\n' \"$*\" >> '" + QFile::encodeName(record("queries")) + "'\n" +
                        (handler.isEmpty() ? QByteArray() : "printf '%s\\n' '" + handler + "'\n") +
                        "exit 0\n");
    }

    void installXdgOpen() const
    {
        installTool(QStringLiteral("xdg-open"),
                    "printf '%s\\n' \"$1\" > '" + QFile::encodeName(record("opened")) + "'\n");
    }

    QString record(const char *name) const { return tools.filePath(QString::fromUtf8(name)); }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The opener is started detached: its record appears once it has run.
    QByteArray openedLink() const
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return contents(record("opened")).endsWith('\n'); }, 10'000));
        return contents(record("opened"));
    }

    test::TemporaryHome tools;
    DesktopSettingsLinkOpener opener;

private:
    QByteArray m_savedPath;
};

TEST_F(SettingsLinkOpenerTest, ALinkGoesToTheDesktopOnlyWhenItNamesAHandlerForItsScheme)
{
    installXdgMime("settings-handler.desktop");
    installXdgOpen();

    EXPECT_TRUE(opener.openLink(settingsLink).result());
    EXPECT_EQ(contents(record("queries")),
              QByteArray("query default x-scheme-handler/x-apple.systempreferences\n"));
    EXPECT_EQ(openedLink(), settingsLink.toEncoded() + '\n');
}

TEST_F(SettingsLinkOpenerTest, WithoutAHandlerNothingIsOpened)
{
    installXdgMime(QByteArray());
    installXdgOpen();

    EXPECT_FALSE(opener.openLink(settingsLink).result());
    EXPECT_FALSE(QFile::exists(record("opened")));
    EXPECT_EQ(contents(record("queries")),
              QByteArray("query default x-scheme-handler/x-apple.systempreferences\n"));

    // Nor without the desktop's tools at all.
    QFile::remove(tools.filePath(QStringLiteral("xdg-mime")));
    EXPECT_FALSE(opener.openLink(settingsLink).result());
    EXPECT_FALSE(QFile::exists(record("opened")));
}

TEST_F(SettingsLinkOpenerTest, WebLinksGoStraightToTheDesktop)
{
    installXdgOpen();
    const QUrl help(QStringLiteral("https://example.com/help"));

    EXPECT_TRUE(opener.openLink(help).result());
    EXPECT_EQ(openedLink(), QByteArray("https://example.com/help\n"));
    EXPECT_FALSE(QFile::exists(record("queries")));
}

} // namespace
} // namespace tovrel
