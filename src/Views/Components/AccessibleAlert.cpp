/*
 * Tells assistive technology about an item through a stack-built alert event; null sends nothing.
 */
#include "Views/Components/AccessibleAlert.h"

#include <QAccessible>

namespace tovrel {

void AccessibleAlert::send(QQuickItem *item)
{
    if (item) {
        QAccessibleEvent event(item, QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace tovrel
