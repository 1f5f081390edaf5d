/*
 * Hands the link to Qt and ignores whether anything opened it.
 */
#include "Views/Desktop/DesktopServicesLinkOpener.h"

#include <QDesktopServices>

namespace tovrel {

void DesktopServicesLinkOpener::open(const QUrl &link)
{
    QDesktopServices::openUrl(link);
}

} // namespace tovrel
