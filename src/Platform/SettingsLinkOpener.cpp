#include "Platform/SettingsLinkOpener.h"

#include "Platform/CommandOutputReader.h"

#include <QProcess>
#include <QPromise>
#include <QThreadPool>

#include <chrono>
#include <memory>

namespace tovrel {

namespace {

constexpr std::chrono::seconds handlerQueryTimeLimit{5};

bool isWebLink(const QUrl &link)
{
    return link.scheme() == QLatin1String("https") || link.scheme() == QLatin1String("http");
}

bool desktopHandlesScheme(const QString &scheme)
{
    const std::optional<QByteArray> handler = CommandOutputReader::read(
        QStringLiteral("xdg-mime"),
        {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/") + scheme},
        handlerQueryTimeLimit);
    return handler && !handler->trimmed().isEmpty();
}

bool handOn(const QUrl &link)
{
    if (!link.isValid() || link.scheme().isEmpty())
        return false;
    if (!isWebLink(link) && !desktopHandlesScheme(link.scheme()))
        return false;
    QProcess process;
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({link.toString(QUrl::FullyEncoded)});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

void DesktopSettingsLinkOpener::open(const QUrl &link)
{
    openLink(link);
}

QFuture<bool> DesktopSettingsLinkOpener::openLink(const QUrl &link) const
{
    const auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> decided = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, link] {
        promise->addResult(handOn(link));
        promise->finish();
    });
    return decided;
}

SettingsLinkOpener &SettingsLinkOpener::desktop()
{
    static DesktopSettingsLinkOpener opener;
    return opener;
}

} // namespace tovrel
