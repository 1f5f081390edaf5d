/*
 * Works out the workspace's geometry from the window size and section alone. The object's side and
 * top come first, from the height, because the frames of the object and the Home page build on
 * them.
 */
#include "Views/Workspace/WorkspaceLayout.h"

#include <algorithm>

namespace tovrel {

namespace {

constexpr qreal dockHeight = 148;     // the dock with its margin, kept clear below the object
constexpr qreal homeTextHeight = 170; // room for the Home text below the object
constexpr qreal minimumTop = 44;
constexpr qreal columnTop = 40;
constexpr qreal columnMaximumWidth = 440;
constexpr qreal columnLeading = 24;
constexpr qreal columnTrailing = 36;
constexpr qreal messageGap = 12;
constexpr qreal cardMargin = 16;

} // namespace

QRectF WorkspaceLayout::objectFrame() const
{
    return {objectCentre.x() - side / 2, objectCentre.y() - side / 2, side, side};
}

qreal WorkspaceLayout::pageClearance(qreal messageBottom) const
{
    // With the page's top at 40, a message ending at 100 gives 100 + 12 - 40 = 72; one ending well
    // above the page gives 0.
    return messageBottom > 0 ? std::max(messageBottom + messageGap - pageFrame.top(), 0.0) : 0;
}

qreal WorkspaceLayout::reservedMessageBottom(qreal lonePutBackBottom, qreal shownMessageBottom) const
{
    return std::max(lonePutBackBottom + messagePadding, shownMessageBottom);
}

WorkspaceLayout WorkspaceLayout::of(QSizeF window, NavigationSection section)
{
    const qreal w = window.width();
    const qreal h = window.height();
    WorkspaceLayout layout;
    // A height of 900 gives side 440, top (900 - 148 - 440 - 170) / 2 = 71 and home padding 497;
    // at 700 the side is 350 and a top of 16 is raised to 44.
    layout.side = std::min(h * 0.5, 440.0);
    layout.top = std::max((h - dockHeight - layout.side - homeTextHeight) * 0.5, minimumTop);
    layout.homePadding = layout.top + layout.side - 14;
    layout.cardArea = {cardMargin, cardMargin, std::max(w - 2 * cardMargin, 0.0),
                       std::max(h - dockHeight - 2 * cardMargin, 0.0)};
    if (hasSideColumn(section)) {
        // Keeps the object's left edge at least 24 inside the window: width 900 with side 440
        // gives max(244, 180) = 244.
        layout.objectCentre = {std::max(layout.side * 0.5 + 24, w * 0.5 - 270), h * 0.5 - 48};
        // Width 1200 is capped from 540 to 440, and 900 gives 390.
        const qreal columnWidth =
            std::clamp(w * 0.5 - columnLeading - columnTrailing, 0.0, columnMaximumWidth);
        layout.pageFrame = {w * 0.5 + columnLeading, columnTop, columnWidth,
                            std::max(h - columnTop - dockHeight, 0.0)};
    } else {
        layout.objectCentre = {w * 0.5, layout.top + layout.side * 0.5};
        layout.pageFrame = section == NavigationSection::overview
                               ? QRectF(0, layout.homePadding, w, std::max(h - layout.homePadding, 0.0))
                               : QRectF(0, 0, w, h);
    }
    return layout;
}

bool hasSideColumn(NavigationSection section)
{
    return section == NavigationSection::junk || section == NavigationSection::diagnostics;
}

} // namespace tovrel
