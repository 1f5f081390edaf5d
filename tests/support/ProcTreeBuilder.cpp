#include "support/ProcTreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>

namespace tovrel::test {

ProcTreeBuilder::ProcTreeBuilder(QString root) : m_root(std::move(root))
{
    QDir().mkpath(m_root);
}

void ProcTreeBuilder::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString path = m_root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(contents);
}

void ProcTreeBuilder::removeFile(const QString &relative) const
{
    QFile::remove(m_root + QLatin1Char('/') + relative);
}

void ProcTreeBuilder::addProcess(const FixtureProcess &process) const
{
    const QString folder = QString::number(process.pid);
    // Fields 1 to 22 as the kernel writes them; the rest is left at zero.
    const QByteArray stat =
        QByteArray::number(process.pid) + " (" + process.name.toUtf8() + ") " + process.state + ' ' +
        QByteArray::number(process.parentPid) + " 1 1 0 -1 " + QByteArray::number(process.flags) +
        " 0 0 0 0 " + QByteArray::number(process.userTicks) + ' ' + QByteArray::number(process.systemTicks) +
        " 0 0 20 0 1 0 " + QByteArray::number(process.startTicks) + " 0 0 0 0 0\n";
    writeFile(folder + QStringLiteral("/stat"), stat);
    const QByteArray uid = QByteArray::number(process.uid);
    writeFile(folder + QStringLiteral("/status"), "Name:\t" + process.name.toUtf8() + "\nUid:\t" + uid +
                                                      '\t' + uid + '\t' + uid + '\t' + uid + "\n");
    const QString link = m_root + QLatin1Char('/') + folder + QStringLiteral("/exe");
    QFile::remove(link);
    if (process.executable) {
        ASSERT_EQ(::symlink(QFile::encodeName(*process.executable).constData(),
                            QFile::encodeName(link).constData()),
                  0);
    }
}

void ProcTreeBuilder::setUptime(double seconds) const
{
    writeFile(QStringLiteral("uptime"), QByteArray::number(seconds, 'f', 2) + " 1000.00\n");
}

void ProcTreeBuilder::setProcessorTicks(quint64 user, quint64 nice, quint64 system, quint64 idle,
                                        quint64 ioWait, quint64 interrupts, quint64 softInterrupts,
                                        qint64 bootTime) const
{
    QByteArray line = "cpu ";
    for (const quint64 value : {user, nice, system, idle, ioWait, interrupts, softInterrupts, quint64{0}}) {
        line += ' ' + QByteArray::number(value);
    }
    writeFile(QStringLiteral("stat"), line + " 0 0\ncpu0 1 2 3 4 5 6 7 8 0 0\nintr 1 2 3\nctxt 99\nbtime " +
                                          QByteArray::number(bootTime) + "\nprocesses 500\n");
}

} // namespace tovrel::test
