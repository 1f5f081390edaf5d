#include "Views/Theme/GlassDialogPalette.h"

#include "Views/Theme/DS.h"
#include "Views/Theme/Glass.h"

#include <utility>

namespace tovrel {

void GlassDialogPalette::applyToFolderDialogs(QQuickWindow *window)
{
    if (!window) {
        return;
    }
    const Glass glass;
    const QColor line = DS::withOpacity(glass.text, 0.14);
    // The roles the dialog's list, breadcrumbs, field and buttons draw with.
    const std::pair<const char *, QColor> roles[] = {
        {"window", glass.panel},
        {"windowText", glass.text},
        {"base", glass.ground},
        {"alternateBase", glass.panel},
        {"text", glass.text},
        {"placeholderText", glass.muted},
        {"button", glass.track},
        {"buttonText", glass.text},
        {"brightText", glass.text},
        {"light", glass.selected},
        {"midlight", glass.thumb},
        {"mid", line},
        {"dark", line},
        {"shadow", QColor(Qt::black)},
        {"highlight", glass.blue},
        {"highlightedText", glass.text},
        {"toolTipBase", glass.panel},
        {"toolTipText", glass.text},
    };
    // The dialog's popup is private to Qt: it is found by its class name and coloured through its
    // palette property, whose roles set every colour group at once.
    for (QObject *child : window->children()) {
        if (!child->inherits("QQuickFolderDialogImpl")) {
            continue;
        }
        QObject *palette = child->property("palette").value<QObject *>();
        if (!palette) {
            continue;
        }
        for (const auto &[role, colour] : roles) {
            palette->setProperty(role, colour);
        }
        // The path above the list draws on white whatever the palette says.
        for (QObject *bar : child->findChildren<QObject *>()) {
            auto *ground = bar->inherits("QQuickFolderBreadcrumbBar")
                               ? bar->property("background").value<QObject *>()
                               : nullptr;
            if (ground) {
                ground->setProperty("color", glass.ground);
            }
        }
    }
}

} // namespace tovrel
