// How actions combine: sequences and repeats keep time exactly across their steps, moves on one
// node add up, reverses undo, easings keep their ends, and stopping leaves nothing pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base_log_capture.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseActions.h"
#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RemoveSelf.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/RotateActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kNear = 1e-3f;

// Each test has a running scene on a freshly reset director and moves time by hand, 1/60 s a tick,
// so it can name the exact frame in which something must happen.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        frames(1);  // the loop's first frame after starting has no time in it
    }
    void TearDown() override { Director::reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().tick(kFrame);
    }
    // The returned pointer owns nothing: the scene keeps the node alive, so tests must not use it
    // after removeFromParent().
    Node* addNode(Vec2 position = Vec2::ZERO) {
        Node* node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
    Scene* scene = nullptr;
};

void expectAt(const Node* node, float x, float y) {
    EXPECT_NEAR(node->getPositionX(), x, kNear);
    EXPECT_NEAR(node->getPositionY(), y, kNear);
}

// --- timing ------------------------------------------------------------------------------------

TEST_F(ActionTest, AnActionLeavesTheCountInTheTickItEnds) {
    Node* node = addNode();
    // 0.5 s is 30 frames, so the move still counts after 29 and must be gone after tick 30 itself,
    // not one tick later.
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    frames(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    expectAt(node, 30, 0);
}

TEST_F(ActionTest, ActionsOfANodeNotYetInTheSceneWaitForIt) {
    Node* node = Node::create();
    // The node has no parent for the next 90 ticks, so the test holds its own reference and gives
    // it back at the end.
    node->retain();
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    frames(90);
    expectAt(node, 0, 0);
    scene->addChild(node);
    frames(30);
    expectAt(node, 30, 0);
    node->release();
}

TEST_F(ActionTest, SequenceHandsTheLeftoverTimeToTheNextStep) {
    // 0.21 s is 12.6 frames: each move ends inside a frame, and the rest of that frame belongs
    // to the next move. Three of them end in frame 38 (37.8 frames), not 39.
    Node* node = addNode({100, 100});
    node->runAction(Sequence::create(MoveBy::create(0.21f, {21, 0}), MoveBy::create(0.21f, {0, 21}),
                                     MoveBy::create(0.21f, {-21, 0})));
    frames(13);
    // 13 frames are 0.2167 s, which leaves 0.0067 s for the second move: 21 * 0.0067 / 0.21 is
    // about 0.67, so y is about 100.67. Without the hand-over it would still be 100.
    expectAt(node, 121, 100 + 21 * (13 * kFrame - 0.21f) / 0.21f);
    frames(24);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    expectAt(node, 100, 121);
}

TEST_F(ActionTest, SequenceRunsInstantStepsAsTheyAreReached) {
    Node* node = addNode();
    std::vector<std::string> calls;
    // Notes the name of the step and the rounded x at which it ran, so "middle@30" proves both the
    // order and that the first move had reached its end.
    const auto record = [&calls, node](const char* what) {
        return CallFunc::create([&calls, node, what] {
            calls.push_back(std::string(what) + "@" + std::to_string(std::lround(node->getPositionX())));
        });
    };
    // The vector form, as scenes build sequences step by step.
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{
        record("start"), MoveBy::create(0.5f, {30, 0}), record("middle"), record("again"),
        MoveBy::create(0.5f, {30, 0}), record("end")}));
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@0"}));
    frames(29);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@0", "middle@30", "again@30"}));
    frames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"start@0", "middle@30", "again@30", "end@60"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, SequenceLeavesOutMissingSteps) {
    sprig::testing::LogCapture logs;
    Node* node = addNode();
    // The null step takes no time and does not cut the sequence short: both moves of 30 frames are
    // done at frame 60.
    node->runAction(Sequence::create(MoveBy::create(0.5f, {30, 0}), static_cast<FiniteTimeAction*>(nullptr),
                                     MoveBy::create(0.5f, {0, 30})));
    frames(60);
    expectAt(node, 30, 30);
    EXPECT_EQ(logs.count("left out"), 1);
}

struct RepeatCase {
    int times;
    int framesToEnd;  // frame in which the repeat ends
    float endX;
};

TEST_F(ActionTest, RepeatRunsItsActionThatManyTimesBackToBack) {
    // 0.21 s is 12.6 frames, so 3 rounds take 37.8 and end in frame 38, and 4 take 50.4 and end in
    // frame 51. Counts of 0 and -1 run no round and end in the first tick.
    const RepeatCase cases[] = {{-1, 1, 0}, {0, 1, 0}, {1, 13, 10}, {3, 38, 30}, {4, 51, 40}};
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.times);
        Node* node = addNode();
        int rounds = 0;
        node->runAction(Repeat::create(
            Sequence::create(MoveBy::create(0.21f, {10, 0}), CallFunc::create([&rounds] { ++rounds; })), c.times));
        frames(c.framesToEnd - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1);
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        EXPECT_EQ(rounds, std::max(c.times, 0));
        expectAt(node, c.endX, 0);
        node->removeFromParent();
    }
}

TEST_F(ActionTest, RepeatForeverCarriesTheLeftoverIntoTheNextRound) {
    Node* mover = addNode();
    mover->runAction(RepeatForever::create(MoveBy::create(0.21f, {21, 0})));
    Node* ticker = addNode();
    int rounds = 0;
    // 0.11 s is 6.6 frames; dropping the rest of each round's last frame would make it 7.
    ticker->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.11f), CallFunc::create([&rounds] { ++rounds; }))));
    // Ten rounds take 66 frames and eleven take 72.6, so 69 frames give 10. At 7 whole frames a
    // round there would be only 9.
    frames(69);
    EXPECT_EQ(rounds, 10);
    frames(51);
    EXPECT_NEAR(mover->getPositionX(), 200, 0.01f);  // 100 points a second for 2 s
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantRunsItOncePerFrame) {
    Node* node = addNode();
    int calls = 0;
    // A round without duration uses up no time, so carrying the leftover into further rounds would
    // never end the frame. One round a frame is expected instead.
    node->runAction(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    frames(5);
    EXPECT_EQ(calls, 5);
}

// --- concurrent actions ------------------------------------------------------------------------

TEST_F(ActionTest, ConcurrentMovesOnOneNodeAddUp) {
    Node* node = addNode({100, 100});
    node->runAction(MoveBy::create(1.0f, {30, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 20}));
    node->runAction(MoveTo::create(1.0f, {200, 100}));  // its share: (100, 0), fixed at the start
    frames(30);
    expectAt(node, 100 + 15 + 50, 120);
    node->setPositionY(node->getPositionY() + 5);  // set by other code between updates: kept
    frames(30);
    // 100 + 30 + 100 = 230: the MoveTo ends past its own target of 200, because it adds a fixed
    // share and does not pull the node to the point. y is 100 + 20 and the 5 set by hand.
    expectAt(node, 230, 125);
}

TEST_F(ActionTest, SwayAndBobWavesReturnToTheirStartEveryPeriod) {
    // A wave: two eased back-and-forth moves repeated forever, run at the same time.
    Node* wave = addNode({50, 40});
    const auto backAndForth = [](Vec2 delta) {
        return RepeatForever::create(Sequence::create(EaseSineInOut::create(MoveBy::create(1.5f, delta)),
                                                      EaseSineInOut::create(MoveBy::create(1.5f, -delta))));
    };
    wave->runAction(backAndForth({15, 0}));
    wave->runAction(backAndForth({0, 10}));
    // 90 frames are the 1.5 s of one leg, 180 a full period of 3 s. The four periods at the end
    // would show an error that grows from round to round.
    frames(90);
    expectAt(wave, 65, 50);
    frames(90);
    expectAt(wave, 50, 40);
    frames(180 * 4);
    expectAt(wave, 50, 40);
}

TEST_F(ActionTest, TheLaterOfTwoRotationsWinsTheFrame) {
    Node* node = addNode();
    node->runAction(RotateTo::create(1.0f, 30));
    // Both set the same angle in each frame, so they do not add up as moves do: the one started
    // last has the last word.
    node->runAction(RotateTo::create(1.0f, -30));
    frames(60);
    EXPECT_FLOAT_EQ(node->getRotation(), -30);
}

// --- the simple actions ------------------------------------------------------------------------

TEST_F(ActionTest, RotateToTurnsTheShortWayFromANormalisedStart) {
    struct Case { float start, target, halfway; };
    // The start is first brought within one turn: -370 becomes -10 and 720 becomes 0. The way is
    // then the shorter one, and the angle may pass 360 on it: from 350 to 10 is +20, so halfway
    // reads 360 and not 0.
    const Case cases[] = {{0, 30, 15}, {10, -30, -10}, {350, 10, 360}, {-370, 0, -5}, {720, -15, -7.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Node* node = addNode();
        node->setRotation(c.start);
        node->runAction(RotateTo::create(1.0f, c.target));
        frames(30);
        EXPECT_NEAR(node->getRotation(), c.halfway, kNear);
        frames(30);
        // The end may be a whole turn away from the target (370 for 10), so only the remainder
        // counts.
        EXPECT_NEAR(std::fmod(node->getRotation() - c.target, 360.0f), 0, kNear);
    }
}

TEST_F(ActionTest, ScaleFadeAndSlantReachTheirEnds) {
    Node* node = addNode();
    node->setScale(2);
    node->setOpacity(200);
    // The factors multiply the start scale: y goes evenly from 2 to 2 * 0.6 = 1.2, so it is 1.6 at
    // half time, while the factor 1 leaves x at 2.
    node->runAction(ScaleBy::create(1.0f, 1.0f, 0.6f));
    node->runAction(FadeOut::create(0.5f));
    node->runAction(RotateBy::create(1.0f, 0, -8));
    frames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getScaleY(), 1.6f, kNear);
    frames(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.2f);
    EXPECT_FLOAT_EQ(node->getRotationX(), 0);
    EXPECT_FLOAT_EQ(node->getRotationY(), -8);
}

// --- reverses ----------------------------------------------------------------------------------

struct NodeState {
    float x, y, rotationX, rotationY, scaleX, scaleY;
    int opacity;
};

NodeState stateOf(const Node* n) {
    return {n->getPositionX(), n->getPositionY(), n->getRotationX(), n->getRotationY(),
            n->getScaleX(),    n->getScaleY(),    n->getOpacity()};
}

bool sameState(const NodeState& a, const NodeState& b) {
    const auto near = [](float p, float q) { return std::fabs(p - q) < kNear; };
    return near(a.x, b.x) && near(a.y, b.y) && near(a.rotationX, b.rotationX) && near(a.rotationY, b.rotationY) &&
           near(a.scaleX, b.scaleX) && near(a.scaleY, b.scaleY) && a.opacity == b.opacity;
}

TEST_F(ActionTest, EachReverseUndoesItsAction) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(0.5f, {40, -25}); }},
        {"rotate by", [] { return RotateBy::create(0.5f, 45); }},
        {"rotate by, two angles", [] { return RotateBy::create(0.5f, 0, -8); }},
        {"scale by", [] { return ScaleBy::create(0.5f, 1.0f, 0.2f); }},
        {"fade out", [] { return FadeOut::create(0.5f); }},
        {"eased rotate by", [] { return EaseSineInOut::create(RotateBy::create(0.5f, -45)); }},
        {"sequence", [] { return Sequence::create(MoveBy::create(0.3f, {10, 0}), RotateBy::create(0.2f, 90)); }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.25f, {0, 10}), 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode({100, 100});
        // A start scale other than 1 would show a scale reverse that goes back to 1 instead of
        // undoing its factor.
        node->setScale(1.5f);
        const NodeState start = stateOf(node);
        FiniteTimeAction* forward = c.make();
        FiniteTimeAction* backward = forward->reverse();
        ASSERT_NE(backward, nullptr);
        EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());
        node->runAction(Sequence::create(forward, backward));
        // Rounded, because a duration times 60 may come out just under a whole number and a plain
        // cast would drop a frame. The check after it makes sure that the action changed something
        // to undo.
        frames(static_cast<int>(std::lround(forward->getDuration() * 60)));
        EXPECT_FALSE(sameState(stateOf(node), start));
        frames(static_cast<int>(std::lround(forward->getDuration() * 60)));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
        EXPECT_TRUE(sameState(stateOf(node), start));
        node->removeFromParent();
    }
}

TEST_F(ActionTest, ActionsWithoutAReverseSayNoAndGiveNothing) {
    sprig::testing::LogCapture logs;
    // The "to" actions are given only a target and not where they begin, and a scale by 0 has no
    // factor that undoes it. The sequence has no reverse because of the MoveTo inside it.
    const std::vector<FiniteTimeAction*> actions = {
        MoveTo::create(1, {0, 0}),  RotateTo::create(1, 10), ScaleTo::create(1, 2),
        FadeTo::create(1, 100),     RemoveSelf::create(),    EaseBackOut::create(MoveBy::create(1, {1, 1})),
        ScaleBy::create(1, 0),      Sequence::create(MoveBy::create(1, {1, 1}), MoveTo::create(1, {0, 0})),
    };
    for (FiniteTimeAction* action : actions) EXPECT_EQ(action->reverse(), nullptr);
    EXPECT_EQ(logs.count("no reverse"), static_cast<int>(actions.size()));
}

// --- easing ------------------------------------------------------------------------------------

TEST_F(ActionTest, EasingFormulasAtSomeTimes) {
    struct Case { float t, sineInOut, backOut; };
    // The sine column is (1 - cos(pi * t)) / 2, which at 0.25 is (1 - 0.7071068) / 2 = 0.1464466.
    // The back column goes beyond 1 before it settles, so an eased value is not limited to the
    // range 0 to 1.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},
        {0.25f, 0.1464466f, 0.8174097f},
        {0.5f, 0.5f, 1.0876975f},
        {0.75f, 0.8535534f, 1.0641366f},
        {1.0f, 1.0f, 1.0f},
    };
    const auto* sine = EaseSineInOut::create(MoveBy::create(1, {1, 0}));
    const auto* back = EaseBackOut::create(MoveBy::create(1, {1, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(sine->ease(c.t), c.sineInOut, 1e-6f);
        EXPECT_NEAR(back->ease(c.t), c.backOut, 1e-6f);
    }
    EXPECT_EQ(sine->ease(1), 1.0f);
    EXPECT_EQ(back->ease(1), 1.0f);
}

TEST_F(ActionTest, EasedActionsFollowTheCurveAndEndOnTheirFullAmount) {
    Node* turner = addNode();
    turner->runAction(EaseSineInOut::create(RotateBy::create(1.0f, -10)));
    Node* pupil = addNode({10, 0});
    pupil->runAction(EaseBackOut::create(MoveTo::create(1.0f, {110, 0})));
    // 15 of 60 frames is t = 0.25 and 30 is t = 0.5, so the factors are those of the table in the
    // test above. At half time pupil is near 118.77, beyond its target of 110.
    frames(15);
    EXPECT_NEAR(turner->getRotation(), -10 * 0.1464466f, kNear);
    frames(15);
    EXPECT_NEAR(pupil->getPositionX(), 10 + 100 * 1.0876975f, 0.01f);  // past the rest point
    frames(30);
    EXPECT_EQ(turner->getRotation(), -10.0f);
    EXPECT_NEAR(pupil->getPositionX(), 110, kNear);
}

// --- stopping and call-backs -------------------------------------------------------------------

TEST_F(ActionTest, StoppingASequenceCancelsItsPendingCallBack) {
    Node* car = addNode();
    int horns = 0;
    car->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&horns] { ++horns; })));
    frames(10);
    car->stopAllActions();
    EXPECT_EQ(car->getNumberOfRunningActions(), 0);
    frames(60);
    EXPECT_EQ(horns, 0);
}

// A node that reports its own destruction.
class Watched : public Node {
public:
    // Once the autorelease is settled, the parent's reference is what keeps the node alive, so the
    // flag tells when the last holder lets go. The flag must outlive the node, since the
    // destructor writes to it.
    static Watched* create(bool* destroyed) {
        auto* node = new Watched(destroyed);
        node->autorelease();
        return node;
    }

private:
    explicit Watched(bool* destroyed) : destroyed_(destroyed) {}
    ~Watched() override { *destroyed_ = true; }
    bool* destroyed_;
};

TEST_F(ActionTest, CallBacksMayStopRestartOrRemoveTheirOwnNode) {
    struct Case {
        const char* name;
        std::function<void(Node* self)> callBack;
        bool staysInScene;
        int actionsAfter;
    };
    const Case cases[] = {
        {"stop all actions", [](Node* self) { self->stopAllActions(); }, true, 0},
        {"stop and start a new loop",
         [](Node* self) {
             // The new loop is started after the stop, from inside a call-back of the sequence
             // just stopped, and must survive as the only action running.
             self->stopAllActions();
             self->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
         },
         true, 1},
        {"remove from parent", [](Node* self) { self->removeFromParent(); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* before = addNode();
        before->runAction(MoveBy::create(1.0f, {60, 0}));
        bool destroyed = false;
        Watched* self = Watched::create(&destroyed);
        scene->addChild(self);
        int callsAfter = 0;
        self->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create(c.callBack),
                                         CallFunc::create([&callsAfter] { ++callsAfter; })));
        // A second action on the same node, so that stopping has to end it as well as the sequence
        // that is making the call.
        self->runAction(MoveBy::create(1.0f, {0, 60}));
        Node* after = addNode();
        after->runAction(MoveBy::create(1.0f, {60, 0}));
        // The delay of 0.1 s is over in frame 6, so the call-back runs in the last of these ticks.
        // The neighbours move 60 points a second and are at 6 by then.
        frames(6);
        EXPECT_EQ(callsAfter, 0) << "the rest of a stopped sequence never runs";
        // Nodes before and after in the update order got their full frame.
        EXPECT_NEAR(before->getPositionX(), 6, kNear);
        EXPECT_NEAR(after->getPositionX(), 6, kNear);
        // A node removed by its own call-back lived through the call and is gone after it.
        EXPECT_EQ(destroyed, !c.staysInScene);
        if (c.staysInScene) {
            EXPECT_EQ(self->getParent(), scene);
            EXPECT_EQ(self->getNumberOfRunningActions(), c.actionsAfter);
            self->removeFromParent();
            // The node goes at once, so neither stopped nor running actions may keep a reference
            // to it.
            EXPECT_TRUE(destroyed);
        }
        before->removeFromParent();
        after->removeFromParent();
    }
}

TEST_F(ActionTest, CallBackMayRemoveANodeWhoseActionsComeLaterInTheFrame) {
    Node* killer = addNode();
    Node* victim = addNode();
    int victimCalls = 0;
    // The killer was added first and its action runs first, in frame 1. The victim's loop would
    // make its first call in that same frame, so a count of 0 shows that a removed node is skipped
    // even within the running update.
    killer->runAction(CallFunc::create([victim] { victim->removeFromParent(); }));
    victim->runAction(RepeatForever::create(CallFunc::create([&victimCalls] { ++victimCalls; })));
    frames(3);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTest, FadeScaleAndRemoveSelfTakeTheNodeAway) {
    bool destroyed = false;
    Watched* egg = Watched::create(&destroyed);
    scene->addChild(egg);
    egg->runAction(Sequence::create(FadeOut::create(0.5f), ScaleTo::create(1.0f, 0.1f), RemoveSelf::create()));
    // 0.5 s and 1.0 s are 90 frames together, so after 89 the node is still a child. RemoveSelf
    // takes no time and acts in frame 90, along with the end of the scaling.
    frames(89);
    EXPECT_EQ(egg->getParent(), scene);
    EXPECT_EQ(egg->getOpacity(), 0);
    frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ARunningActionCannotBeRunTwice) {
    sprig::testing::LogCapture logs;
    Node* a = addNode();
    Node* b = addNode();
    // The test holds its own reference so that the action is still there to be run again after it
    // has ended on a.
    const RefPtr<MoveBy> kept = MoveBy::create(1.0f, {60, 0});
    MoveBy* move = kept.get();
    a->runAction(move);
    b->runAction(move);
    frames(60);
    expectAt(a, 60, 0);
    expectAt(b, 0, 0);
    EXPECT_EQ(logs.count("already running"), 1);
    b->runAction(move);  // it has ended, so it may run again
    frames(30);
    expectAt(b, 30, 0);
}

}  // namespace
