#include "App/HelpLink.h"

namespace tovrel {

namespace {

QUrl pageAddress(QString base, const QString &path)
{
    base = base.trimmed();
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    const QUrl address(base + path, QUrl::StrictMode);
    const bool isWebAddress =
        address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http");
    if (!address.isValid() || !isWebAddress || address.host().isEmpty()) {
        return {};
    }
    return address;
}

} // namespace

QList<HelpLink> HelpLink::forBaseAddresses(const QString &website, const QString &issueTracker)
{
    return {
        {QStringLiteral("How Tovrel Works"), pageAddress(website, QStringLiteral("/#how-it-works"))},
        {QStringLiteral("What\u2019s New"), pageAddress(website, QStringLiteral("/about/#whats-new"))},
        {QStringLiteral("Report a Problem\u2026"), pageAddress(issueTracker, QStringLiteral("/issues/new"))},
    };
}

} // namespace tovrel
