#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tovrel::test {

// A stand-in for the launchd control tool: a shell script in the given folder that prints a recorded
// "list" output, records the arguments of every call and ends an unload with a chosen exit status.
class FakeLaunchctl
{
public:
    explicit FakeLaunchctl(const QString &folder, const QByteArray &listOutput = {},
                           int bootoutExitStatus = 0);

    QString path() const { return m_folder + QStringLiteral("/launchctl"); }
    void setListOutput(const QByteArray &listOutput) const;
    // The arguments of each call, in call order.
    QList<QStringList> calls() const;

private:
    QString m_folder;
};

} // namespace tovrel::test
