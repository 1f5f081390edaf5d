/*
 * Loads the QML glass object into a real scene and watches it through its properties, its named
 * children and the frames of the window. A timeline steps an orbit clock, and the tests follow
 * both to see when the object animates, how often it redraws and what moves. The pointer reaches
 * the object through a tracker set as a property; where the object must come to rest, the
 * tracker's wait is ended by hand. Expected tilts and needle angles are the results of the glass
 * object rules. State changes are read at once, while movements are waited for with the event loop
 * running.
 */
#include "Views/Glass/OrbitClock.h"
#include "Views/Glass/PointerTracker.h"

#include "support/ManualPause.h"
#include "support/QueuedEvents.h"
#include "support/Views/QmlScene.h"

#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tovrel {
namespace {

using test::QmlScene;

// Builds the QML source of one object. The kind is put inside quotes, while the extra text goes in
// as it is, so it must be valid property bindings separated by semicolons. The window counts as
// active from the start, so that the timeline runs whether or not the test's window has the focus.
QByteArray glassObject(const QByteArray &kind, const QByteArray &extra = {})
{
    return R"(GlassObject { objectName: "object"; width: 400; height: 400; isWindowActive: true; kind: ")" +
           kind + "\"; " + extra + " }";
}

bool isRunning(const QmlScene &scene)
{
    return scene.object("timeline")->property("running").toBool();
}

qreal clockValue(const QmlScene &scene, const char *name)
{
    return scene.object("clock")->property(name).toDouble();
}

qreal needleAngle(const QmlScene &scene)
{
    return scene.object("needleTurn")->property("angle").toDouble();
}

TEST(GlassObject, EveryKindLoadsItsPictures)
{
    // Each kind gets a scene of its own, so the warnings belong to that kind alone.
    for (const char *kind :
         {"home", "junk", "system", "apps", "files", "speed", "memory", "thermal", "launch"}) {
        QmlScene scene(glassObject(kind));
        // The status is read only after this wait, since an image still loading would not be ready
        // yet.
        EXPECT_TRUE(scene.qmlWindow().waitForImages());
        EXPECT_EQ(scene.property("base", "status").toInt(), 1) << kind; // Image.Ready
        EXPECT_TRUE(scene.warnings().isEmpty()) << kind << scene.warnings().join('\n').toStdString();
    }
}

TEST(GlassObject, AnimatesWhileActiveAndPausesWhenIdleInAnInactiveWindowUnlessBusy)
{
    QmlScene scene(glassObject("home"));
    QQuickItem *object = scene.item("object");
    EXPECT_TRUE(isRunning(scene));
    // The frames step the clock.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clockValue(scene, "time") > 0; }));

    object->setProperty("isWindowActive", false);
    // Read without running the event loop: the timeline must follow the property at once.
    EXPECT_FALSE(isRunning(scene));
    object->setProperty("isBusy", true);
    EXPECT_TRUE(isRunning(scene));
    // Busy frames speed the orbit up towards 5.4 rad/s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clockValue(scene, "speed") > 1; }));
}

TEST(GlassObject, PausesWhenThePointerRestsAndResumesWhenItMoves)
{
    test::ManualPause pause;
    // The tracker is declared before the scene and so destroyed after it; the object never holds a
    // pointer to a dead tracker.
    PointerTracker tracker(pause.pause());
    QmlScene scene(glassObject("home"));
    scene.item("object")->setProperty("pointer", QVariant::fromValue(&tracker));
    EXPECT_TRUE(isRunning(scene));
    // The entrance moves on the object's frames: they run until it has landed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.item("object")->property("entrance").toDouble() == 1; }));
    // Ending the wait does not rest the tracker by itself; the queued events have to be processed
    // first.
    pause.endAll();
    test::processQueuedEvents();
    EXPECT_FALSE(isRunning(scene));
    // The position must differ from the current one, as a repeated position does not wake a
    // resting tracker.
    tracker.move({0.9, 0.1});
    EXPECT_TRUE(isRunning(scene));
}

TEST(GlassObject, DrawsNoMoreOftenThanItsClockStepsAndNotAtAllOnceItRests)
{
    test::ManualPause pause;
    PointerTracker tracker(pause.pause());
    QmlScene scene(glassObject("home"));
    scene.item("object")->setProperty("pointer", QVariant::fromValue(&tracker));
    int frames = 0;
    int steps = 0;
    QObject::connect(scene.window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    QObject::connect(qobject_cast<OrbitClock *>(scene.object("clock")), &OrbitClock::stepped,
                     [&steps] { ++steps; });
    // Once the entrance has settled, only the clock's steps change the picture.
    EXPECT_TRUE(QTest::qWaitFor([&] { return scene.item("object")->property("entrance").toDouble() == 1; }));
    // It wakes the scene 30 times a second, 60 while busy, whatever the display's rate.
    EXPECT_EQ(scene.object("timeline")->property("interval").toInt(), 33);
    scene.item("object")->setProperty("isBusy", true);
    // The intervals are whole milliseconds: 1000 / 30 is rounded to 33 and 1000 / 60 to 17.
    EXPECT_EQ(scene.object("timeline")->property("interval").toInt(), 17);
    scene.item("object")->setProperty("isBusy", false);
    // Counting starts afresh here, so the frames of the entrance and of the busy spell are left
    // out.
    frames = 0;
    steps = 0;
    QTest::qWait(500);
    EXPECT_GT(steps, 0);
    // One extra frame is allowed for a step taken just before the counters were cleared.
    EXPECT_LE(frames, steps + 1) << "frames " << frames << ", clock steps " << steps;

    pause.endAll();
    test::processQueuedEvents();
    ASSERT_FALSE(isRunning(scene));
    // Lets a frame already under way reach the screen before the count of zero begins.
    QTest::qWait(100);
    frames = 0;
    QTest::qWait(300);
    EXPECT_EQ(frames, 0);
}

// A pointer that moves on every frame of the display, faster than the object's frames come: the object
// turns towards it on its own frames only, at most once each (30 a second), not on the display's.
TEST(GlassObject, APointerMovingFasterThanItsFramesTurnsItOnItsFramesOnly)
{
    test::ManualPause pause;
    PointerTracker tracker(pause.pause());
    QmlScene scene(glassObject("home"));
    QQuickItem *object = scene.item("object");
    object->setProperty("pointer", QVariant::fromValue(&tracker));
    ASSERT_TRUE(QTest::qWaitFor([&] { return object->property("entrance").toDouble() == 1; }));
    // Signals of types declared in QML have no C++ member to point to, so the spies name them as
    // strings.
    QSignalSpy ticks(scene.object("timeline"), SIGNAL(triggered()));
    QSignalSpy turns(object, SIGNAL(pointerXChanged()));
    int frames = 0;
    QObject::connect(scene.window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    // 120 moves at least 4 ms apart last about half a second or more, room for some 14 ticks of 33
    // ms. The two cycles of 40 and 30 steps change x on every move, so none is dropped as a
    // repeat.
    for (int step = 0; step < 120; ++step) {
        tracker.move({(step % 40) / 40.0, 1 - (step % 30) / 30.0});
        QTest::qWait(4);
    }
    EXPECT_GT(turns.size(), 5) << "it follows the pointer";
    EXPECT_LE(turns.size(), ticks.size())
        << "turns " << turns.size() << ", frames of its timeline " << ticks.size();
    EXPECT_LE(frames, ticks.size() + 1)
        << "window frames " << frames << ", frames of its timeline " << ticks.size();
}

// Lit, the object keeps what its layers hold still: a layer whose content changes is drawn again in the
// next frame of the window, which would double the object's frames. What moves moves a layered item
// itself, or stands apart from the layers.
TEST(GlassObject, NothingInsideItsLayersMovesWhileItAnimates)
{
    // The state of one item as seen from the layer that holds it. The pointers belong to the scene
    // and are valid only within one round of the loop over the kinds.
    struct Placed
    {
        QQuickItem *item;
        QQuickItem *layer;
        QRectF rect;
        qreal opacity;
        qreal z;
    };
    // Measuring against the layer leaves out the movement of the layer as a whole, which is
    // allowed; only a shift inside it shows up.
    const auto place = [](QQuickItem *item, QQuickItem *layer) {
        return Placed{item, layer, item->mapRectToItem(layer, item->boundingRect()), item->opacity(),
                      item->z()};
    };
    for (const char *kind : {"home", "junk", "speed"}) {
        PointerTracker tracker;
        QmlScene scene(glassObject(kind, "isLit: true; isBusy: true; needle: 0.2"));
        QQuickItem *object = scene.item("object");
        object->setProperty("pointer", QVariant::fromValue(&tracker));
        QList<Placed> inLayers;
        // Walks the tree of items and notes each one below a layer. It is a std::function because
        // the lambda has to call itself.
        const std::function<void(QQuickItem *, QQuickItem *)> search = [&](QQuickItem *item,
                                                                           QQuickItem *layer) {
            for (QQuickItem *child : item->childItems()) {
                if (layer) {
                    inLayers << place(child, layer);
                }
                const auto *childLayer = child->property("layer").value<QObject *>();
                const bool isLayered = childLayer && childLayer->property("enabled").toBool();
                // The outermost layer is kept for everything beneath it, so a layer nested in
                // another is itself noted as content of the outer one. A layered item with no
                // layer above it is not noted, since it may move.
                search(child, layer ? layer : (isLayered ? child : nullptr));
            }
        };
        search(object, nullptr);
        // With no items found, the comparisons below would pass without checking anything.
        ASSERT_FALSE(inLayers.isEmpty()) << kind;

        // Busy, with the pointer moving and the needle turning, the dots falling.
        object->setProperty("needle", 0.9);
        object->setProperty("isEmptied", true);
        for (int step = 0; step < 20; ++step) {
            tracker.move({step / 20.0, 1 - step / 20.0});
            QTest::qWait(15);
        }
        const qreal time = clockValue(scene, "time");
        // One clock step adds at most 0.05 s, so at least six more steps lie between the two
        // measurements.
        ASSERT_TRUE(QTest::qWaitFor([&] { return clockValue(scene, "time") > time + 0.3; }));
        // The second measurement uses the same items and layers as the first, so the order of the
        // children doesn't matter.
        for (const Placed &before : std::as_const(inLayers)) {
            const Placed after = place(before.item, before.layer);
            const QString name = before.item->objectName() + QLatin1Char(' ') +
                                 QLatin1String(before.item->metaObject()->className()) +
                                 QLatin1String(" in ") + before.layer->objectName();
            // Mapped through the scene and back: equal but for rounding.
            for (const auto &[now, then] : {std::pair{after.rect.topLeft(), before.rect.topLeft()},
                                            std::pair{after.rect.bottomRight(), before.rect.bottomRight()}}) {
                EXPECT_NEAR(now.x(), then.x(), 1e-6) << kind << ": " << name.toStdString();
                EXPECT_NEAR(now.y(), then.y(), 1e-6) << kind << ": " << name.toStdString();
            }
            EXPECT_EQ(after.opacity, before.opacity) << kind << ": " << name.toStdString();
            EXPECT_EQ(after.z, before.z) << kind << ": " << name.toStdString();
        }
    }
}

TEST(GlassObject, AKindWithoutTheBeadLeavesItStillWhileTheClockSteps)
{
    QmlScene scene(glassObject("speed"));
    QQuickItem *bead = scene.item("bead");
    const QPointF place = bead->position();
    const qreal scale = bead->scale();
    const qreal time = clockValue(scene, "time");
    // Waiting on the clock rather than on real time proves that it stepped while the bead stood
    // still.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clockValue(scene, "time") > time + 0.2; }));
    EXPECT_EQ(bead->position(), place);
    EXPECT_EQ(bead->scale(), scale);
}

TEST(GlassObject, UnderASheetItRestsAndItsNeedleJumps)
{
    QmlScene scene(glassObject("speed", "needle: 0; isBusy: true"));
    QQuickItem *object = scene.item("object");
    EXPECT_TRUE(isRunning(scene));
    object->setProperty("isCovered", true);
    EXPECT_FALSE(isRunning(scene)) << "even while busy";
    object->setProperty("needle", 1);
    // A load of 1 stands at the right stop of 30°. Reading it straight after the change shows that
    // no spring is at work.
    EXPECT_EQ(needleAngle(scene), 30);
    object->setProperty("isCovered", false);
    EXPECT_TRUE(isRunning(scene));
}

TEST(GlassObject, TiltsTowardsThePointerAfterSwingingIn)
{
    PointerTracker tracker;
    QmlScene scene(glassObject("home"));
    QQuickItem *object = scene.item("object");
    object->setProperty("pointer", QVariant::fromValue(&tracker));
    // The top right corner gives the full turn of 12° and a tilt of (0.45 - 0) * 15 = 6.75°. The
    // swing starts at -34°, so 12° is reached only once the entrance is over.
    tracker.move({1, 0});
    // The entrance ends and the smoothed pointer arrives: facing the top right.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return qAbs(object->property("tiltY").toDouble() - 12) < 0.05 &&
               qAbs(object->property("tiltX").toDouble() - 6.75) < 0.05;
    }));
}

TEST(GlassObject, ReduceMotionStopsTheTimelineTheTiltAndTheNeedleSpring)
{
    // Declared before the scene, so that the setting is already in force when the object is
    // created and lasts until the scene is gone.
    const test::ReducedMotion reduced;
    PointerTracker tracker;
    QmlScene scene(glassObject("speed", "isBusy: true; needle: 0"));
    QQuickItem *object = scene.item("object");
    object->setProperty("pointer", QVariant::fromValue(&tracker));
    tracker.move({1, 0});
    EXPECT_FALSE(isRunning(scene));
    EXPECT_EQ(object->property("tiltX").toDouble(), 0);
    EXPECT_EQ(object->property("tiltY").toDouble(), 0);
    const QMatrix4x4 turn = scene.object("modelTurn")->property("matrix").value<QMatrix4x4>();
    // Corners that map to themselves show that the matrix applied to the model is flat too, not
    // just the two tilt properties.
    EXPECT_EQ(turn.map(QPointF(400, 0)), QPointF(400, 0));
    EXPECT_EQ(turn.map(QPointF(0, 400)), QPointF(0, 400));
    object->setProperty("needle", 0.5);
    EXPECT_EQ(needleAngle(scene), -45);
}

TEST(GlassObject, NeedleSpringsToTheLoad)
{
    QmlScene scene(glassObject("speed", "needle: 0"));
    // The needle starts at the angle of its first load; only later changes spring.
    EXPECT_EQ(needleAngle(scene), -120);
    scene.item("object")->setProperty("needle", 1);
    // Checked before any event is processed: a needle that jumped would already stand at 30°.
    EXPECT_NE(needleAngle(scene), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(needleAngle(scene) - 30) < 0.01; }));
}

TEST(GlassObject, TheNeedleTurnsAtMostThirtyTimesASecond)
{
    QmlScene scene(glassObject("speed", "needle: 0"));
    QSignalSpy turns(scene.object("needleTurn"), SIGNAL(angleChanged()));
    QElapsedTimer clock;
    // Started before the load changes, so the elapsed time covers every turn. A spring of 600 ms,
    // for example, allows 600 / 30 + 1 = 21 turns.
    clock.start();
    scene.item("object")->setProperty("needle", 1);
    // Waits for exactly 30, so the spring has to land on its target and not merely come close.
    ASSERT_TRUE(QTest::qWaitFor([&] { return needleAngle(scene) == 30; }));
    // Each turn is a redraw of the window: not one per frame of the display. A timer may fire a
    // little early, never twice within 30 ms.
    EXPECT_LE(turns.size(), clock.elapsed() / 30 + 1);
    EXPECT_GT(turns.size(), 5) << "it turns, not jumps";
}

TEST(GlassObject, TheNeedleTurnsOverTheKeptPictureWhereTheModelStands)
{
    PointerTracker tracker;
    QmlScene scene(glassObject("speed", "needle: 0.5; isBusy: true"));
    QQuickItem *object = scene.item("object");
    object->setProperty("pointer", QVariant::fromValue(&tracker));
    tracker.move({1, 0});
    // Without a tilt the two items could coincide even if the needle ignored the model's turn, so
    // the check waits for the full one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qAbs(object->property("tiltY").toDouble() - 12) < 0.05; }));
    QQuickItem *needle = scene.item("needle");
    QQuickItem *model = scene.item("model");
    // A turn of the needle inside the model's layer would draw the whole model again.
    EXPECT_FALSE(model->isAncestorOf(needle));
    // Tilted and bobbing with the model all the same.
    for (const QPointF point : {QPointF(0, 0), QPointF(400, 0), QPointF(0, 400), QPointF(198, 263)}) {
        // Mapping to the scene takes in the transforms of all parents, so the two paths through
        // the tree can be compared point by point.
        const QPointF onModel = model->mapToScene(point);
        const QPointF onNeedle = needle->mapToScene(point);
        EXPECT_NEAR(onNeedle.x(), onModel.x(), 1e-6) << point.x() << "," << point.y();
        EXPECT_NEAR(onNeedle.y(), onModel.y(), 1e-6) << point.x() << "," << point.y();
    }
}

TEST(GlassObject, EmptiedDotsFallOutOneAfterAnotherAndComeBack)
{
    QmlScene scene(glassObject("junk"));
    QQuickItem *object = scene.item("object");
    QQuickItem *cyan = scene.item("dotGlass/junk-cyan");
    QQuickItem *amber = scene.item("dotGlass/junk-amber");
    object->setProperty("isEmptied", true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cyan->opacity() < 1; }));
    // Holds only at the start of the fall: the first wait returns as soon as the cyan dot begins
    // to fade.
    EXPECT_EQ(amber->opacity(), 1) << "the amber dot starts 0.126 s later";
    EXPECT_TRUE(QTest::qWaitFor([&] { return cyan->opacity() == 0 && amber->opacity() == 0; }));
    // The bob depends on the clock, which is still running. No events are processed between
    // reading its time and reading the dot's position, so both belong to the same step.
    const qreal bob =
        scene.evaluate(QStringLiteral("GlassObjectRules.dotOffset(%1, 4.2)").arg(clockValue(scene, "time")))
            .toDouble();
    // A fallen dot lies 0.3 of the height lower and still bobs: 400 * 0.3 = 120, plus the bob.
    EXPECT_NEAR(amber->y(), 400 * (0.3 + bob), 0.001);
    object->setProperty("isEmptied", false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cyan->opacity() == 1 && amber->opacity() == 1; }));
}

TEST(GlassObject, UnderReduceMotionTheDotsJump)
{
    const test::ReducedMotion reduced;
    QmlScene scene(glassObject("junk"));
    scene.item("object")->setProperty("isEmptied", true);
    // Read right after the change, so a fade or a delayed start would still show an opacity above
    // 0.
    EXPECT_EQ(scene.item("dotGlass/junk-violet")->opacity(), 0);
}

TEST(GlassObject, TakesNoInputAndIsHiddenFromAssistiveTechnologies)
{
    QmlScene scene(glassObject("home"));
    EXPECT_TRUE(scene.evaluate("Accessible.ignored").toBool());
    EXPECT_FALSE(scene.item("object")->acceptedMouseButtons());
    EXPECT_FALSE(scene.item("object")->acceptHoverEvents());
}

} // namespace
} // namespace tovrel
