/*
 * Checks that Tab, and for resorted rows a screen reader too, goes through the delegates of a view
 * in the order shown on screen. Each test runs the same model and delegate in a ListView and a
 * GridView, changes the model through the alias rows, lets the scene settle and then presses Tab
 * from the first row. The delegates take part by calling DelegateTabOrder.place with their index
 * when they are completed.
 */
#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"

#include <QAccessible>
#include <QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace tovrel {
namespace {

using test::QmlScene;

// A row put back (inserted where it was) takes its place in the Tab order, in a list as in a grid,
// instead of joining the end.
TEST(DelegateTabOrder, ARowPutBackIsReachedByTabAtItsPlaceOnScreen)
{
    for (const char *view : {"ListView", "GridView"}) {
        SCOPED_TRACE(view);
        // The QML is joined from two raw strings around the name of the view type. With the
        // default cells of 100 by 100, the GridView 300 wide shows three buttons in its first row
        // and the fourth below, so both x and y matter there.
        QmlScene scene(QByteArray(R"(
            import QtQuick.Controls.Basic as B
            Item {
                property alias rows: rows
                ListModel {
                    id: rows
                    ListElement { name: "a" }
                    ListElement { name: "b" }
                    ListElement { name: "c" }
                    ListElement { name: "d" }
                }
                )") + view +
                           R"( {
                    objectName: "view"
                    width: 300; height: 400
                    model: rows
                    delegate: B.Button {
                        id: row
                        required property int index
                        required property string name
                        objectName: name
                        width: 100; height: 40
                        text: name
                        focusPolicy: Qt.StrongFocus
                        Component.onCompleted: DelegateTabOrder.place(row, index)
                    }
                }
            }
        )",
                       {400, 500});
        // One expression removes "b" and inserts it again at index 1. Settling afterwards gives
        // the view time to bring the row back before focus moves.
        scene.evaluate(QStringLiteral("rows.remove(1); rows.insert(1, {name: \"b\"})"));
        scene.settle();
        // The walk starts on "a" with the focus reason that Tab itself would give. Three presses
        // then have to reach the other three rows.
        scene.item(QStringLiteral("a"))->forceActiveFocus(Qt::TabFocusReason);
        QStringList reached{QStringLiteral("a")};
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(scene.window(), Qt::Key_Tab);
            reached << scene.window()->activeFocusItem()->objectName();
        }
        EXPECT_EQ(reached, (QStringList{"a", "b", "c", "d"}));
        // Checked inside the loop, so that a warning is reported together with the view it came
        // from.
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

// After a new sort the delegates keep their places among their siblings, where views leave them: Tab
// and a screen reader go through the rows as they are shown, in a list as in a grid.
TEST(DelegateTabOrder, TabAndReadingOrderFollowTheShownOrderAfterEveryResort)
{
    for (const char *view : {"ListView", "GridView"}) {
        SCOPED_TRACE(view);
        QmlScene scene(QByteArray(R"(
            import QtQuick.Controls.Basic as B
            Item {
                property alias rows: rows
                ListModel {
                    id: rows
                    ListElement { name: "Lecture" }
                    ListElement { name: "holiday" }
                    ListElement { name: "archive" }
                    ListElement { name: "notes" }
                }
                )") + view +
                           R"( {
                    objectName: "view"
                    width: 300; height: 400
                    model: rows
                    Accessible.role: Accessible.List
                    Accessible.name: "rows"
                    delegate: B.Button {
                        id: row
                        required property int index
                        required property string name
                        objectName: name
                        width: 100; height: 40
                        text: name
                        Accessible.name: name
                        focusPolicy: Qt.StrongFocus
                        Component.onCompleted: DelegateTabOrder.place(row, index)
                    }
                }
            }
        )",
                       {400, 500});
        // Works out the expected order from the geometry alone, not from the model or from the
        // order of siblings, which are the very things that may disagree after a move.
        const auto shownOrder = [&scene] {
            QList<QQuickItem *> rows;
            for (const char *name : {"Lecture", "holiday", "archive", "notes"}) {
                rows.append(scene.item(QString::fromLatin1(name)));
            }
            std::sort(rows.begin(), rows.end(), [](const QQuickItem *left, const QQuickItem *right) {
                // Pairs compare y first and x second, which is reading order: rows from top to
                // bottom, and from left to right within a row of the grid.
                return std::pair(left->y(), left->x()) < std::pair(right->y(), right->x());
            });
            QStringList names;
            for (const QQuickItem *row : rows) {
                names << row->objectName();
            }
            return names;
        };
        // The moves build on each other within one scene. From Lecture, holiday, archive, notes
        // the first gives Lecture, archive, holiday, notes; the second gives archive, holiday,
        // notes, Lecture; the last pair gives notes, Lecture, archive, holiday.
        for (const char *resort :
             {"rows.move(2, 1, 1)", "rows.move(0, 3, 1)", "rows.move(1, 3, 1); rows.move(0, 2, 1)"}) {
            SCOPED_TRACE(resort);
            scene.evaluate(QString::fromLatin1(resort));
            // Moved rows change position only when the view lays itself out again, so the geometry
            // must not be read before this.
            scene.settle();
            const QStringList shown = shownOrder();
            // The first row shown differs from round to round, so the starting point comes from
            // the screen and not from a fixed name.
            scene.item(shown.first())->forceActiveFocus(Qt::TabFocusReason);
            QStringList reached{shown.first()};
            for (int press = 0; press < 3; ++press) {
                QTest::keyClick(scene.window(), Qt::Key_Tab);
                reached << scene.window()->activeFocusItem()->objectName();
            }
            EXPECT_EQ(reached, shown);
            // Asks the view itself for its accessible children; their index order is the order in
            // which they are read out. The list has to hold exactly the four rows, as an extra
            // child would add a name and break the comparison.
            QAccessibleInterface *list =
                QAccessible::queryAccessibleInterface(scene.item(QStringLiteral("view")));
            QStringList read;
            for (int row = 0; row < list->childCount(); ++row) {
                read << list->child(row)->text(QAccessible::Name);
            }
            EXPECT_EQ(read, shown);
        }
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

} // namespace
} // namespace tovrel
