// Touch and accelerometer delivery: sets per event batch, menus before layers, and handlers that
// tear things down in the middle of a delivery.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

using namespace sprig;

namespace {

const char* phaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the four phases; with no default in the switch, a compiler
    // can still warn when a phase is added.
    return "?";
}

// Writes every delivered set as "<name> <phase> <ids>", e.g. "layer began 0 1".
class RecordingLayer : public Layer {
public:
    // The layer keeps a reference to the log, so the log must outlive the layer.
    static RecordingLayer* create(std::string name, std::vector<std::string>& log) {
        auto* layer = new RecordingLayer(std::move(name), log);
        layer->init();
        layer->autorelease();
        return layer;
    }

    void touchesBegan(const TouchSet& touches) override { record(TouchPhase::Began, touches); }
    void touchesMoved(const TouchSet& touches) override { record(TouchPhase::Moved, touches); }
    void touchesEnded(const TouchSet& touches) override { record(TouchPhase::Ended, touches); }
    void touchesCancelled(const TouchSet& touches) override { record(TouchPhase::Cancelled, touches); }
    void didAccelerate(const Acceleration& reading) override { readings.push_back(reading); }

    // Called at the end of each delivery. Tests use it to change the scene tree while the
    // dispatcher is still handing out touches.
    std::function<void(TouchPhase)> onTouches;
    // Copies of the touches in the latest set only. The set itself carries pointers, so copying
    // lets a test read positions after the delivery is over.
    std::vector<Touch> lastTouches;
    std::vector<Acceleration> readings;

private:
    RecordingLayer(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    void record(TouchPhase phase, const TouchSet& touches) {
        std::string line = name_ + " " + phaseName(phase);
        lastTouches.clear();
        for (const Touch* touch : touches) {
            line += " " + std::to_string(touch->id);
            lastTouches.push_back(*touch);
        }
        // Logged before the hook runs, so the delivery is on record even when the hook removes
        // this very layer.
        log_.push_back(line);
        if (onTouches) onTouches(phase);
    }

    std::string name_;
    std::vector<std::string>& log_;
};

// A menu item that is only a box.
class BoxItem : public MenuItem {
public:
    static BoxItem* create(Vec2 position, Size size, Callback callback) {
        auto* item = new BoxItem();
        item->setContentSize(size);
        item->setPosition(position);
        item->setCallback(std::move(callback));
        item->autorelease();
        return item;
    }
};

// Builds scene, layer, menu and button, each the child of the one before. The layer listens for
// touches and also holds the menu, so a touch on the button has two possible takers: log_ shows
// whether the menu claimed it or it fell through to the layer.
class TouchRoutingTest : public ::testing::Test {
public:  // the table of cases below reaches into the fixture
    // Also called by hand for each case of a table, so it must rebuild everything, including log_
    // and onPress, which a new scene would not clear.
    void SetUp() override {
        Director::reset();
        log_.clear();
        onPress = nullptr;
        scene_ = Scene::create();
        layer_ = RecordingLayer::create("layer", log_);
        layer_->setTouchEnabled(true);
        scene_->addChild(layer_);
        // A 40 x 40 button centred on (100, 100).
        button_ = BoxItem::create({100, 100}, {40, 40}, [this](Ref* sender) {
            EXPECT_EQ(sender, button_);
            log_.push_back("button pressed");
            // Looked up at the moment of the press, so a test can set onPress after the button has
            // been built.
            if (onPress) onPress();
        });
        menu_ = Menu::createWithItems({button_});
        layer_->addChild(menu_, 10);
        Director::getInstance().runWithScene(scene_);
        // The scene only starts running at a tick; without this one the first queued touch would
        // meet a scene that has not entered.
        frame();
    }
    void TearDown() override { Director::reset(); }

    void frame() { Director::getInstance().tick(1.0f / 60); }
    void queue(TouchPhase phase, int id, Vec2 at) { dispatcher().queueTouch(phase, id, at); }
    // Began and Ended go in separate frames, so the press is delivered and settled before the
    // lift.
    void tap(int id, Vec2 at) {
        queue(TouchPhase::Began, id, at);
        frame();
        queue(TouchPhase::Ended, id, at);
        frame();
    }
    // Static, so the lambda without captures in the accelerometer test can use it too.
    static TouchDispatcher& dispatcher() { return Director::getInstance().getTouchDispatcher(); }

    // The button covers 80 to 120 on both axes. This point is inside but off centre, and the next
    // one is well outside.
    const Vec2 onButton{105, 95};
    const Vec2 elsewhere{300, 200};
    std::vector<std::string> log_;
    std::function<void()> onPress;
    // Plain pointers into the tree that the running scene holds. They own nothing and go stale
    // when their node is destroyed, so SetUp assigns them afresh.
    Scene* scene_ = nullptr;
    RecordingLayer* layer_ = nullptr;
    BoxItem* button_ = nullptr;
    Menu* menu_ = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(TouchRoutingTest, EventsWaitForTheNextFrameAndOneBatchOfAPhaseIsOneSet) {
    queue(TouchPhase::Began, 0, {10, 10});
    queue(TouchPhase::Began, 1, {20, 20});
    EXPECT_TRUE(log_.empty());
    frame();
    EXPECT_EQ(log_, Log({"layer began 0 1"}));

    // A finger seen twice starts a new set, so the path of a drag is kept.
    queue(TouchPhase::Moved, 0, {11, 12});
    queue(TouchPhase::Moved, 1, {21, 22});
    queue(TouchPhase::Moved, 0, {13, 14});
    // The change of phase closes the set too: four events make three deliveries, in the order they
    // were queued.
    queue(TouchPhase::Ended, 1, {21, 22});
    frame();
    EXPECT_EQ(log_, Log({"layer began 0 1", "layer moved 0 1", "layer moved 0", "layer ended 1"}));

    log_.clear();
    queue(TouchPhase::Ended, 0, {15, 16});
    frame();
    ASSERT_EQ(log_, Log({"layer ended 0"}));
    // The previous location is the last move, (13, 14), not the earlier (11, 12) of the same
    // frame, and the start stays where the finger first came down.
    const Touch& last = layer_->lastTouches.front();
    EXPECT_EQ(last.location, Vec2(15, 16));
    EXPECT_EQ(last.previousLocation, Vec2(13, 14));
    EXPECT_EQ(last.startLocation, Vec2(10, 10));
    // Both fingers have ended by now: finger 1 in the frame before, finger 0 in this one.
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchRoutingTest, EventsOfFingersThatAreNotDownAreDropped) {
    // Neither finger 7 nor finger 8 ever began, so there is no touch to update and nothing to
    // deliver.
    queue(TouchPhase::Moved, 7, {10, 10});
    queue(TouchPhase::Ended, 7, {10, 10});
    queue(TouchPhase::Cancelled, 8, {10, 10});
    frame();
    EXPECT_TRUE(log_.empty());
}

TEST_F(TouchRoutingTest, AMenuClaimsATouchThatBeginsOnAnEnabledItem) {
    // The second finger of the same set lands elsewhere and still reaches the layer.
    queue(TouchPhase::Began, 0, onButton);
    queue(TouchPhase::Began, 1, elsewhere);
    frame();
    EXPECT_TRUE(button_->isSelected());
    // Moves to (107, 97), still within the button, so the claim and the selection hold.
    queue(TouchPhase::Moved, 0, onButton + Vec2(2, 2));
    frame();
    queue(TouchPhase::Ended, 0, onButton);
    queue(TouchPhase::Ended, 1, elsewhere);
    frame();
    // Each set is split: the menu keeps finger 0 and the layer gets a set holding finger 1 alone.
    // The menu's share is handled first, hence the press before the layer's ended line.
    EXPECT_EQ(log_, Log({"layer began 1", "button pressed", "layer ended 1"}));
    EXPECT_FALSE(button_->isSelected());
}

TEST_F(TouchRoutingTest, MenusThatCannotClaimPassTheTouchToTheLayer) {
    struct Case {
        const char* name;
        std::function<void(TouchRoutingTest&)> prepare;
    };
    // Every case must send the whole tap to the layer. In the last one the layer itself is hidden
    // and still receives it: being hidden stops a menu from claiming, but does not stop a layer
    // from listening.
    const Case cases[] = {
        {"disabled menu", [](TouchRoutingTest& t) { t.menu_->setEnabled(false); }},
        {"disabled item", [](TouchRoutingTest& t) { t.button_->setEnabled(false); }},
        {"hidden item", [](TouchRoutingTest& t) { t.button_->setVisible(false); }},
        {"hidden menu", [](TouchRoutingTest& t) { t.menu_->setVisible(false); }},
        {"hidden ancestor", [](TouchRoutingTest& t) { t.layer_->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh tree; otherwise the menu disabled by the first case would
        // decide all the later ones.
        SetUp();
        c.prepare(*this);
        tap(0, onButton);
        EXPECT_EQ(log_, Log({"layer began 0", "layer ended 0"}));
        EXPECT_FALSE(button_->isSelected());
    }
}

TEST_F(TouchRoutingTest, ATouchThatBeginsElsewhereActivatesNothingWhereverItEnds) {
    queue(TouchPhase::Began, 0, elsewhere);
    frame();
    // A claim is decided when the touch begins, so sliding onto the button later neither selects
    // it nor takes the finger away from the layer.
    queue(TouchPhase::Moved, 0, onButton);
    frame();
    EXPECT_FALSE(button_->isSelected());
    queue(TouchPhase::Ended, 0, onButton);
    frame();
    EXPECT_EQ(log_, Log({"layer began 0", "layer moved 0", "layer ended 0"}));
}

TEST_F(TouchRoutingTest, TheItemIsSelectedOnlyWhileTheFingerIsOnItAndFiresOnlyWhenLiftedThere) {
    queue(TouchPhase::Began, 0, onButton);
    frame();
    queue(TouchPhase::Moved, 0, elsewhere);
    frame();
    EXPECT_FALSE(button_->isSelected());
    // Coming back selects the item again: leaving it drops the selection but not the menu's claim
    // on the finger.
    queue(TouchPhase::Moved, 0, onButton);
    frame();
    EXPECT_TRUE(button_->isSelected());
    queue(TouchPhase::Moved, 0, elsewhere);
    queue(TouchPhase::Ended, 0, elsewhere);
    frame();
    // Claimed all along: the layer saw none of it, and lifting off the item fired nothing.
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(button_->isSelected());
}

TEST_F(TouchRoutingTest, AMenuTracksOneClaimedTouchAtATime) {
    // Covers 180 to 220 across, clear of the first button, which ends at 120. It joins the same
    // menu, so both items share one tracked touch.
    auto* second = BoxItem::create({200, 100}, {40, 40}, [this](Ref*) { log_.push_back("second pressed"); });
    menu_->addChild(second);
    queue(TouchPhase::Began, 0, onButton);
    frame();
    // The menu is busy with finger 0, so finger 1 is not claimed even though it lands on an
    // enabled item; it goes to the layer.
    queue(TouchPhase::Began, 1, {200, 100});
    frame();
    EXPECT_FALSE(second->isSelected());
    // Finger 1 is lifted first, yet the press is logged before the layer's line, because menus are
    // served ahead of layers within a set.
    queue(TouchPhase::Ended, 1, {200, 100});
    queue(TouchPhase::Ended, 0, onButton);
    frame();
    // Menus take their claimed touches before layers see the rest of the set.
    EXPECT_EQ(log_, Log({"layer began 1", "button pressed", "layer ended 1"}));
    // Free again: the next touch on the second item is the menu's.
    log_.clear();
    tap(1, {200, 100});
    EXPECT_EQ(log_, Log({"second pressed"}));
}

TEST_F(TouchRoutingTest, TheMenuDrawnOnTopClaimsWhereMenusOverlap) {
    // Centred on the touch point, so the tap is inside both buttons. Its menu has order 20 against
    // 10, and only that one may fire: a claimed touch is not offered to the menu below.
    auto* upper = BoxItem::create(onButton, {40, 40}, [this](Ref*) { log_.push_back("upper pressed"); });
    layer_->addChild(Menu::createWithItems({upper}), 20);
    tap(0, onButton);
    EXPECT_EQ(log_, Log({"upper pressed"}));
}

TEST_F(TouchRoutingTest, CancellingAClaimedTouchReleasesTheItemAndCancelsReachLayers) {
    queue(TouchPhase::Began, 0, onButton);
    queue(TouchPhase::Began, 1, elsewhere);
    frame();
    // The finger is still on the button, so an Ended here would have fired it; a cancel lets go
    // without pressing.
    queue(TouchPhase::Cancelled, 0, onButton);
    queue(TouchPhase::Cancelled, 1, elsewhere);
    frame();
    EXPECT_EQ(log_, Log({"layer began 1", "layer cancelled 1"}));
    EXPECT_FALSE(button_->isSelected());
    // The claim must be dropped as well as the selection, or the menu would refuse the next touch.
    EXPECT_FALSE(menu_->isTrackingAnyTouch());
}

TEST_F(TouchRoutingTest, APressThatReplacesTheSceneSilencesTheOldSceneUntilTheSwap) {
    std::vector<std::string> newLog;
    RecordingLayer* next = RecordingLayer::create("next", newLog);
    next->setTouchEnabled(true);
    const RefPtr<Scene> nextScene = Scene::create();  // outlives the frames before the press
    nextScene->addChild(next);
    // What the navigation buttons do: replace, then switch the old scene's touches off.
    onPress = [&] {
        // Queues the swap for the next tick, so the rest of this frame's events still meet the old
        // scene. That is why its layer and menu are switched off right away.
        Director::getInstance().replaceScene(nextScene.get());
        layer_->setTouchEnabled(false);
        menu_->setEnabled(false);
    };
    queue(TouchPhase::Began, 0, onButton);
    frame();
    // The lift is a set of its own ahead of the two new fingers. Its press switches the old scene
    // off before they are delivered, so neither the layer nor the menu reacts to fingers 1 and 2.
    queue(TouchPhase::Ended, 0, onButton);
    queue(TouchPhase::Began, 1, elsewhere);
    queue(TouchPhase::Began, 2, onButton);
    frame();
    EXPECT_EQ(log_, Log({"button pressed"}));
    // Finger 1 counts as down although no layer heard it begin, so its move is passed on to the
    // new scene's layer.
    queue(TouchPhase::Moved, 1, elsewhere);
    queue(TouchPhase::Began, 3, elsewhere);
    frame();
    EXPECT_EQ(Director::getInstance().getRunningScene(), nextScene.get());
    // The old scene's fingers carry on into the new one; only their moves arrive there.
    EXPECT_EQ(newLog, Log({"next moved 1", "next began 3"}));
}

TEST_F(TouchRoutingTest, HandlersMayRemoveLayersAndMenusDuringDelivery) {
    std::vector<std::string> otherLog;
    // Has its own log, so silence from this layer can be told from the first one's single line.
    RecordingLayer* other = RecordingLayer::create("other", otherLog);
    other->setTouchEnabled(true);
    scene_->addChild(other);
    // The first layer throws out the second and then itself, in the middle of one delivery.
    layer_->onTouches = [&](TouchPhase) {
        // The second layer is still waiting for this same set. Once removed it must be skipped,
        // though it was listening when the delivery began.
        other->removeFromParent();
        layer_->removeFromParent();
    };
    queue(TouchPhase::Began, 0, elsewhere);
    frame();
    EXPECT_EQ(log_, Log({"layer began 0"}));
    EXPECT_TRUE(otherLog.empty());
}

TEST_F(TouchRoutingTest, APressThatRemovesItsOwnMenuIsSafe) {
    auto* second = BoxItem::create({200, 100}, {40, 40}, [this](Ref*) { log_.push_back("second pressed"); });
    // A menu of its own, so it can claim finger 1 while the first menu tracks finger 0; inside one
    // menu the second finger would be turned away.
    Menu* secondMenu = Menu::createWithItems({second});
    layer_->addChild(secondMenu);
    onPress = [&] {
        menu_->removeFromParent();
        secondMenu->removeFromParent();
    };
    queue(TouchPhase::Began, 0, onButton);
    queue(TouchPhase::Began, 1, {200, 100});
    frame();
    queue(TouchPhase::Ended, 0, onButton);
    // In the same set as finger 0, whose press removes both menus before this finger's turn comes.
    queue(TouchPhase::Ended, 1, {200, 100});
    frame();
    // The second menu left before its finger lifted: the press is lost, and no layer gets it.
    EXPECT_EQ(log_, Log({"button pressed"}));
}

TEST_F(TouchRoutingTest, WhileIgnoringEventsAreDroppedAndFingersDownAreForgotten) {
    queue(TouchPhase::Began, 0, onButton);
    queue(TouchPhase::Began, 1, elsewhere);
    frame();
    queue(TouchPhase::Moved, 1, elsewhere);
    // Takes effect at once, with no frame in between: the queued move is dropped, the fingers are
    // forgotten and the button is deselected. The layer hears no cancel, as the final log shows.
    dispatcher().setIgnoring(true);
    EXPECT_FALSE(button_->isSelected());
    queue(TouchPhase::Began, 2, elsewhere);
    frame();
    dispatcher().setIgnoring(false);
    // Both fingers were forgotten, so these ends belong to no touch and are dropped, even though
    // events are being accepted again.
    queue(TouchPhase::Ended, 0, onButton);
    queue(TouchPhase::Ended, 1, elsewhere);
    frame();
    EXPECT_EQ(log_, Log({"layer began 1"}));
    EXPECT_EQ(dispatcher().activeTouchCount(), 0u);
}

TEST_F(TouchRoutingTest, ReadingsReachOnlyRunningLayersWithTheAccelerometerOn) {
    // One reading and one tick per call, so the number of readings a layer holds equals the number
    // of calls it was listening for.
    const auto tilt = [](double x) {
        Acceleration reading;
        reading.x = x;
        dispatcher().queueAcceleration(reading);
        Director::getInstance().tick(1.0f / 60);
    };
    tilt(0.1);
    EXPECT_TRUE(layer_->readings.empty());

    layer_->setAccelerometerEnabled(true);
    tilt(0.2);
    tilt(0.3);
    ASSERT_EQ(layer_->readings.size(), 2u);
    EXPECT_DOUBLE_EQ(layer_->readings[1].x, 0.3);

    layer_->setAccelerometerEnabled(false);
    tilt(0.4);
    EXPECT_EQ(layer_->readings.size(), 2u);

    // Switched on before it runs: readings start when it enters.
    std::vector<std::string> unused;
    // Held by a RefPtr because the layer has no parent during the next tick, and an autoreleased
    // object that nobody retains would not last that long.
    const RefPtr<RecordingLayer> waiting = RecordingLayer::create("waiting", unused);
    waiting->setAccelerometerEnabled(true);
    tilt(0.5);
    scene_->addChild(waiting.get());
    tilt(0.6);
    // Only 0.6 arrives; the 0.5 sent while the layer was outside the running scene is not kept for
    // it.
    ASSERT_EQ(waiting->readings.size(), 1u);
    EXPECT_DOUBLE_EQ(waiting->readings[0].x, 0.6);
}

}  // namespace
