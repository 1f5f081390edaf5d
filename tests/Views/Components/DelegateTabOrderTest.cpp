#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"

#include <QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// A row put back (inserted where it was) takes its place in the Tab order, in a list as in a grid,
// instead of joining the end.
TEST(DelegateTabOrder, ARowPutBackIsReachedByTabAtItsPlaceOnScreen)
{
    for (const char *view : {"ListView", "GridView"}) {
        SCOPED_TRACE(view);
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
        scene.evaluate(QStringLiteral("rows.remove(1); rows.insert(1, {name: \"b\"})"));
        scene.settle();
        scene.item(QStringLiteral("a"))->forceActiveFocus(Qt::TabFocusReason);
        QStringList reached{QStringLiteral("a")};
        for (int press = 0; press < 3; ++press) {
            QTest::keyClick(scene.window(), Qt::Key_Tab);
            reached << scene.window()->activeFocusItem()->objectName();
        }
        EXPECT_EQ(reached, (QStringList{"a", "b", "c", "d"}));
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

} // namespace
} // namespace tovrel
