#include "Views/Components/DelegateTabOrder.h"

#include <limits>

namespace tovrel {

void DelegateTabOrder::place(QQuickItem *delegate, int index)
{
    QQuickItem *const parent = delegate ? delegate->parentItem() : nullptr;
    if (!parent) {
        return;
    }
    QQuickItem *next = nullptr;
    int nextIndex = std::numeric_limits<int>::max();
    for (QQuickItem *sibling : parent->childItems()) {
        bool isDelegate = false;
        const int siblingIndex = sibling->property("index").toInt(&isDelegate);
        if (sibling != delegate && isDelegate && siblingIndex > index && siblingIndex < nextIndex) {
            next = sibling;
            nextIndex = siblingIndex;
        }
    }
    if (next) {
        delegate->stackBefore(next);
    }
}

} // namespace tovrel
