#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QQuickWindow;

namespace tovrel::test {

// Has the controls that exist behave as when a screen reader connects: they make their nodes and give
// them the roles of their kind, which replace the roles QML gave them; and what waits for that runs.
void activateAccessibility();

// One node of a window's accessibility tree and where it hangs.
struct AccessibleNode
{
    QAccessibleInterface *node = nullptr;
    QList<QAccessibleInterface *> ancestors; // the window first
};

// Every node below the window, depth first, as an assistive technology walks them.
QList<AccessibleNode> accessibleNodes(QQuickWindow *window);

// A node as a screen reader names it: its role and name, such as `Heading "Junk"`.
QString describe(QAccessibleInterface *node);

// The whole tree, one node a line, indented by depth.
QString describeTree(QQuickWindow *window);

// What an assistive technology would stumble on, one sentence a fault: nodes hidden on screen, nodes
// without a name, two headings of one title, a node repeated beside or inside itself, buttons the
// keyboard cannot reach, a dialog inside a dialog or one that is not modal, and anything exposed
// beside an open dialog.
QStringList accessibilityFaults(QQuickWindow *window);

} // namespace tovrel::test
