#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

namespace tovrel {

// A Help menu item that opens a web page.
struct HelpLink
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isEnabled READ isEnabled CONSTANT)

public:
    QString title;
    // Invalid when the build's base address does not form one: the item shows disabled.
    QUrl address;

    bool isEnabled() const { return address.isValid(); }

    // The three links of the Help menu, in order, on the web site's and the issue tracker's base
    // addresses. A base address must be an absolute http or https address with a host.
    static QList<HelpLink> forBaseAddresses(const QString &website, const QString &issueTracker);
};

} // namespace tovrel
