#include "support/FakeLaunchctl.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tovrel::test {

namespace {

// Marks the end of one call's arguments in the record.
const QString endOfCall = QStringLiteral("--end of call--");

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(contents);
}

} // namespace

FakeLaunchctl::FakeLaunchctl(const QString &folder, const QByteArray &listOutput, int bootoutExitStatus)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    setListOutput(listOutput);
    const QString script = QStringLiteral(R"(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument"; done >> '%1/calls'
echo '%2' >> '%1/calls'
if [ "$1" = list ]; then cat '%1/list-output'; exit 0; fi
exit %3
)")
                               .arg(folder, endOfCall, QString::number(bootoutExitStatus));
    writeFile(path(), script.toUtf8());
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void FakeLaunchctl::setListOutput(const QByteArray &listOutput) const
{
    writeFile(m_folder + QStringLiteral("/list-output"), listOutput);
}

QList<QStringList> FakeLaunchctl::calls() const
{
    QFile file(m_folder + QStringLiteral("/calls"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QStringList> calls{{}};
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line == endOfCall) {
            calls << QStringList();
        } else {
            calls.last() << line;
        }
    }
    calls.removeLast();
    return calls;
}

} // namespace tovrel::test
