#pragma once

#include "Models/NavigationSection.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Where the workspace puts the glass object and the section's page in a window of a given size, in
// points of the window.
struct WorkspaceLayout
{
    Q_GADGET
    QML_VALUE_TYPE(workspaceLayout)
    Q_PROPERTY(qreal side MEMBER side CONSTANT)
    Q_PROPERTY(qreal top MEMBER top CONSTANT)
    Q_PROPERTY(QPointF objectCentre MEMBER objectCentre CONSTANT)
    Q_PROPERTY(QRectF objectFrame READ objectFrame CONSTANT)
    Q_PROPERTY(qreal homePadding MEMBER homePadding CONSTANT)
    Q_PROPERTY(QRectF pageFrame MEMBER pageFrame CONSTANT)
    Q_PROPERTY(QRectF cardArea MEMBER cardArea CONSTANT)

public:
    // The side of the square glass object.
    qreal side = 0;
    // The margin above the object when it stands centred.
    qreal top = 0;
    QPointF objectCentre;
    // How far down the Home page begins: 14 points above the object's lower edge.
    qreal homePadding = 0;
    // Home below the object; Junk and Speed in the right-hand column, between a top margin and the dock;
    // Apps and Files over the whole window.
    QRectF pageFrame;
    // Where the confirmation card stands, centred and at most as tall: the window above the dock and its
    // badges, inside a margin, so the card never covers the dock.
    QRectF cardArea{};

    QRectF objectFrame() const;
    // How far below the page frame's top the page keeps its content, so that the message or the lone
    // "Put back" reaching `messageBottom` down the window covers none of it; 0 without either.
    Q_INVOKABLE qreal pageClearance(qreal messageBottom) const;
    // How far down the window the room kept for a message reaches, whether a message shows or not: as
    // far as a message of one line, which stands `messagePadding` below the lone "Put back"'s bottom,
    // or further for `shownMessageBottom`, a message of more lines. So pages keep still as messages
    // come and go.
    Q_INVOKABLE qreal reservedMessageBottom(qreal lonePutBackBottom, qreal shownMessageBottom) const;

    static constexpr qreal messagePadding = 12;

    bool operator==(const WorkspaceLayout &) const = default;

    static WorkspaceLayout of(QSizeF window, NavigationSection section);
};

// Junk and Speed show their page in a right-hand column, the object in the left half.
bool hasSideColumn(NavigationSection section);

} // namespace tovrel
