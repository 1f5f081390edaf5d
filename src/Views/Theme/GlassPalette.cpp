/*
 * Recolours a window by writing Glass colours into the roles of its palette object, reached by
 * property name through QObject. The first loop writes the roles on the palette itself, and the
 * second then overrides five text roles in the disabled group. Their order matters, because the
 * first loop reaches that group too.
 */
#include "Views/Theme/GlassPalette.h"

#include "Views/Theme/DS.h"
#include "Views/Theme/Glass.h"

#include <utility>

namespace tovrel {

void GlassPalette::applyTo(QQuickWindow *window)
{
    if (!window) {
        return;
    }
    auto *palette = window->property("palette").value<QObject *>();
    auto *disabled = palette ? palette->property("disabled").value<QObject *>() : nullptr;
    // Covers a palette that could not be read as well as a missing disabled group, so either both
    // loops run or neither does.
    if (!disabled) {
        return;
    }
    const Glass glass;
    const QColor line = DS::withOpacity(glass.text, 0.14);
    // A role set on the palette itself sets it in every colour group.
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
        {"link", glass.blue},
        {"linkVisited", glass.violet},
        {"toolTipBase", glass.panel},
        {"toolTipText", glass.text},
    };
    for (const auto &[role, colour] : roles) {
        palette->setProperty(role, colour);
    }
    // Disabled text dims, as the platform's does.
    const QColor dimmed = DS::withOpacity(glass.text, 0.35);
    // Placeholder text loses its muted colour here and dims like the rest.
    for (const char *role : {"windowText", "text", "buttonText", "brightText", "placeholderText"}) {
        disabled->setProperty(role, dimmed);
    }
}

} // namespace tovrel
