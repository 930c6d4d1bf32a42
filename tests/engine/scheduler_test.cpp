// The scheduler's rules that scenes lean on: re-scheduling keeps the wait, time counts only while
// the node runs, one-shots unschedule themselves, and callbacks may tear things down mid-tick.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace {

// Each test drives the real Director singleton by hand with fixed steps of a sixtieth of a second,
// so waits turn into exact frame counts. A probe node records what its callbacks did, and the
// tests read those records on either side of the frame where a timer is due. The fixture resets
// the Director before and after each test, so timers and scenes don't carry over.
constexpr float kFrame = 1.0f / 60;

class Probe : public Node {
public:
    static Probe* create() {
        auto* p = new Probe();
        p->autorelease();
        return p;
    }
    void tickA(float) { ++a; }
    void oneShot(float) {
        // Runs inside the timer's own callback, so the scheduler must cope with a timer being
        // removed while it fires.
        unschedule(&Probe::oneShot);
        ++shots;
    }
    // Sums the time passed in rather than counting calls, so 180 frames give about 3.0.
    void update(float dt) override { updates += dt; }
    int a = 0;
    int shots = 0;
    float updates = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // The loop's first frame after starting has no time in it; get it out of the way.
        frames(1);
    }
    void TearDown() override { Director::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().tick(kFrame);
    }
    Scene* scene = nullptr;
};

TEST_F(SchedulerTest, OneShotFiresOnceAtItsInterval) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::oneShot, 0.5f);
    // 29 frames are 0.483 s, just short of 0.5 s; the 30th makes it due.
    frames(29);
    EXPECT_EQ(p->shots, 0);
    frames(1);
    EXPECT_EQ(p->shots, 1);
    frames(120);
    EXPECT_EQ(p->shots, 1);
    EXPECT_FALSE(p->isScheduled(&Probe::oneShot));
}

TEST_F(SchedulerTest, ReschedulingOnlySetsTheIntervalAndKeepsTheWait) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::oneShot, 0.4f);
    // Re-scheduled every frame, as a scene does on every move: it must still fire at 0.4 s.
    for (int i = 0; i < 23; ++i) {
        frames(1);
        // If this call restarted the wait, no more than one frame would ever build up and the
        // callback would never fire.
        p->schedule(&Probe::oneShot, 0.4f);
    }
    EXPECT_EQ(p->shots, 0);
    frames(1);
    EXPECT_EQ(p->shots, 1);
}

TEST_F(SchedulerTest, ReschedulingWithANewIntervalAppliesToTheWaitSoFar) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::oneShot, 10.0f);
    frames(30);
    p->schedule(&Probe::oneShot, 1.0f);
    // The 30 frames already waited count towards the new interval: 30 + 29 is 59 of the 60 frames
    // needed.
    frames(29);
    EXPECT_EQ(p->shots, 0);
    frames(1);
    EXPECT_EQ(p->shots, 1);
}

TEST_F(SchedulerTest, TimeBeforeEnteringDoesNotCount) {
    Probe* p = Probe::create();
    // Keeps the probe alive while no parent holds it; the release at the end balances this.
    p->retain();
    p->schedule(&Probe::oneShot, 1.5f);
    frames(120);  // not in the scene yet
    EXPECT_EQ(p->shots, 0);
    scene->addChild(p);
    frames(89);
    EXPECT_EQ(p->shots, 0);
    frames(1);
    EXPECT_EQ(p->shots, 1);
    p->release();
}

TEST_F(SchedulerTest, ExitPausesAndReEnterResumes) {
    Probe* p = Probe::create();
    p->retain();
    scene->addChild(p);
    p->schedule(&Probe::oneShot, 1.0f);
    frames(30);
    // Passing false keeps the schedule, so the 30 frames waited before the exit still count after
    // re-entry.
    scene->removeChild(p, false);
    frames(300);
    EXPECT_EQ(p->shots, 0);
    scene->addChild(p);
    frames(29);
    EXPECT_EQ(p->shots, 0);
    frames(1);
    EXPECT_EQ(p->shots, 1);
    p->release();
}

TEST_F(SchedulerTest, RepeatingTimerAndPerFrameUpdate) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::tickA, 1.0f);
    p->scheduleUpdate();
    frames(180);
    EXPECT_EQ(p->a, 3);
    // The tolerance absorbs the rounding of 180 float additions.
    EXPECT_NEAR(p->updates, 3.0f, 1e-3f);
    p->unscheduleUpdate();
    frames(60);
    EXPECT_NEAR(p->updates, 3.0f, 1e-3f);
}

TEST_F(SchedulerTest, IntervalZeroRunsEveryFrameAndUnschedulingTwiceIsHarmless) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::tickA);
    frames(5);
    EXPECT_EQ(p->a, 5);
    p->unschedule(&Probe::tickA);
    p->unschedule(&Probe::tickA);
    // This callback was never scheduled, which must be as harmless as the repeated call above.
    p->unschedule(&Probe::oneShot);
    frames(5);
    EXPECT_EQ(p->a, 5);
}

TEST_F(SchedulerTest, CallbackMayRemoveItsOwnNodeAndOthers) {
    Probe* victim = Probe::create();
    Node* owner = Node::create();
    scene->addChild(owner);
    scene->addChild(victim);
    victim->schedule(&Probe::tickA);
    owner->scheduleNamed("tear-down", [&](float) {
        victim->removeFromParent();  // destroyed here: its timer must not run
        owner->removeFromParent();   // and the running callback's own node
    }, 0);
    // The teardown happens on the first frame; the later ones would expose a timer left behind.
    // Neither node pointer may be used after this.
    frames(3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, CleanupDropsEverySchedule) {
    Probe* p = Probe::create();
    scene->addChild(p);
    p->schedule(&Probe::tickA, 0.1f);
    p->scheduleUpdate();
    p->retain();
    scene->removeChild(p, true);
    scene->addChild(p);
    // The node is running again, so a surviving 0.1 s timer would show up within these 60 frames.
    frames(60);
    EXPECT_EQ(p->a, 0);
    EXPECT_EQ(p->updates, 0);
    p->release();
}

}  // namespace
