#include "support/Views/AccessibilityAudit.h"

#include "support/QueuedEvents.h"

#include <QHash>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <algorithm>

namespace tovrel::test {

namespace {

void collect(QAccessibleInterface *node, QList<QAccessibleInterface *> ancestors,
             QList<AccessibleNode> &nodes)
{
    ancestors << node;
    for (int index = 0; index < node->childCount(); ++index) {
        if (QAccessibleInterface *child = node->child(index)) {
            nodes << AccessibleNode{child, ancestors};
            collect(child, ancestors, nodes);
        }
    }
}

// A control names its node by its text as a screen reader connects, unless QML named it; only a
// connected screen reader lets it, so that is read here as it would be.
QString nameOf(QAccessibleInterface *node)
{
    const QString name = node->text(QAccessible::Name);
    const QObject *object = node->object();
    if (name.isEmpty() && object && (object->inherits("QQuickControl") || object->inherits("QQuickLabel"))) {
        return object->property("text").toString();
    }
    return name;
}

// Whether an item shows nothing on screen though its node may say it is visible: it, or an item above
// it, is fully transparent, or it lies wholly outside an item above it that clips. Content a Flickable
// has scrolled away is still there to be reached, so above a Flickable the Flickable's own area counts.
bool isHiddenOnScreen(QAccessibleInterface *node)
{
    if (node->state().invisible) {
        return true;
    }
    const auto *item = qobject_cast<const QQuickItem *>(node->object());
    if (!item) {
        return false;
    }
    QRectF area = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem *above = item; above; above = above->parentItem()) {
        if (qFuzzyIsNull(above->opacity())) {
            return true;
        }
        const QRectF aboveArea = above->mapRectToScene(above->boundingRect());
        if (above->inherits("QQuickFlickable")) {
            area = aboveArea;
        } else if (above != item && above->clip() && !area.isEmpty() && !aboveArea.intersects(area)) {
            return true;
        }
    }
    return false;
}

bool isShownDialog(QAccessibleInterface *node)
{
    return node->role() == QAccessible::Dialog && !node->state().invisible;
}

// A button the keyboard cannot reach is no button but something dressed as one; disabled buttons and
// the segments of a group, reached by the arrows, excepted.
bool isUnreachableButton(QAccessibleInterface *node)
{
    const auto *item = qobject_cast<const QQuickItem *>(node->object());
    return node->role() == QAccessible::Button && item && !node->state().disabled &&
           !item->activeFocusOnTab();
}

bool isInside(const AccessibleNode &entry, QAccessibleInterface *dialog)
{
    return entry.node == dialog || entry.ancestors.contains(dialog);
}

} // namespace

void activateAccessibility()
{
    QAccessible::setActive(true);
    processQueuedEvents();
}

QList<AccessibleNode> accessibleNodes(QQuickWindow *window)
{
    QList<AccessibleNode> nodes;
    if (QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window)) {
        collect(root, {}, nodes);
    }
    return nodes;
}

QString describe(QAccessibleInterface *node)
{
    const char *role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(node->role());
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(role ? role : "?"), nameOf(node));
}

QString describeTree(QQuickWindow *window)
{
    QString tree;
    for (const AccessibleNode &entry : accessibleNodes(window)) {
        tree += QString(2 * (entry.ancestors.size() - 1), QLatin1Char(' ')) + describe(entry.node);
        if (isHiddenOnScreen(entry.node)) {
            tree += QStringLiteral(" (hidden)");
        }
        tree += QLatin1Char('\n');
    }
    return tree;
}

QStringList accessibilityFaults(QQuickWindow *window)
{
    const QList<AccessibleNode> nodes = accessibleNodes(window);
    QStringList faults;
    QSet<QString> headings;
    // What each parent has shown so far, as role and name, in the order a screen reader walks them.
    QHash<QAccessibleInterface *, QSet<QString>> seenBelow;
    QList<AccessibleNode> dialogs;
    for (const AccessibleNode &entry : nodes) {
        if (isShownDialog(entry.node)) {
            dialogs << entry;
        }
    }
    for (const AccessibleNode &entry : nodes) {
        QAccessibleInterface *node = entry.node;
        const QString name = nameOf(node);
        const QString shown = describe(node);
        if (isHiddenOnScreen(node)) {
            faults << QStringLiteral("hidden on screen but exposed: %1").arg(shown);
        }
        if (name.trimmed().isEmpty() && node->role() != QAccessible::Separator) {
            faults << QStringLiteral("no name: %1 in %2").arg(shown, describe(entry.ancestors.last()));
        }
        if (node->role() == QAccessible::Heading && !name.isEmpty()) {
            if (headings.contains(name)) {
                faults << QStringLiteral("a second heading of one title: %1").arg(shown);
            }
            headings.insert(name);
        }
        QAccessibleInterface *parent = entry.ancestors.last();
        const QString kind = QString::number(node->role()) + QLatin1Char(' ') + name;
        QSet<QString> &siblings = seenBelow[parent];
        const bool isRepeated =
            !name.isEmpty() &&
            ((parent->role() == node->role() && nameOf(parent) == name) || siblings.contains(kind));
        siblings.insert(kind);
        if (isRepeated) {
            faults << QStringLiteral("repeated: %1 in %2").arg(shown, describe(parent));
        }
        if (isUnreachableButton(node)) {
            faults << QStringLiteral("a button the keyboard cannot reach: %1").arg(shown);
        }
        if (node->role() == QAccessible::Dialog &&
            std::any_of(entry.ancestors.begin(), entry.ancestors.end(),
                        [](QAccessibleInterface *above) { return above->role() == QAccessible::Dialog; })) {
            faults << QStringLiteral("a dialog inside a dialog: %1").arg(shown);
        }
        if (isShownDialog(node) && !node->state().modal) {
            faults << QStringLiteral("a dialog that does not say it is modal: %1").arg(shown);
        }
        const auto isBeside = [&entry](const AccessibleNode &dialog) {
            return !isInside(entry, dialog.node) && !dialog.ancestors.contains(entry.node);
        };
        if (!dialogs.isEmpty() && std::all_of(dialogs.begin(), dialogs.end(), isBeside)) {
            faults << QStringLiteral("exposed beside the open dialog: %1").arg(shown);
        }
    }
    return faults;
}

} // namespace tovrel::test
