// A cancelled touch (the system took the finger, the window lost focus mid-drag) in every scene
// where a finger holds something: a drag joint, a carried picture, the tilt it switched off or
// the owl's gaze. The cancel lets go as a lift would, but neither the lift's reactions nor the
// letter tap follow, wherever the finger was.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "AlphabetScenes/Airoplane.h"
#include "AlphabetScenes/Ball.h"
#include "AlphabetScenes/Car.h"
#include "AlphabetScenes/Duck.h"
#include "AlphabetScenes/Flower.h"
#include "AlphabetScenes/Goat.h"
#include "AlphabetScenes/Hen.h"
#include "AlphabetScenes/JellyFish.h"
#include "AlphabetScenes/Kite.h"
#include "AlphabetScenes/LetterTable.h"
#include "AlphabetScenes/Lion.h"
#include "AlphabetScenes/Monkey.h"
#include "AlphabetScenes/Nest.h"
#include "AlphabetScenes/Owl.h"
#include "AlphabetScenes/Parrot.h"
#include "AlphabetScenes/Queen.h"
#include "AlphabetScenes/Rocket.h"
#include "AlphabetScenes/Spider.h"
#include "AlphabetScenes/Truck.h"
#include "AlphabetScenes/Umbrella.h"
#include "AlphabetScenes/Violin.h"
#include "AlphabetScenes/Whale.h"
#include "AlphabetScenes/Xylophone.h"
#include "AlphabetScenes/Yatch.h"
#include "GameTest.h"
#include "Physics/PhysicsWorld.h"

using namespace sprig;
using game_testing::GameTest;

namespace {

// Takes the running scene's first child as its layer. The cast gives null when that layer is of
// another class, and callers use the result unchecked, so Scene must be the class that open() has
// just started, or a base of it such as Layer.
template <class Scene>
Scene* running() {
    return dynamic_cast<Scene*>(Director::getInstance().getRunningScene()->getChildren().front());
}

// Box2D keeps positions in metres. Scaling by the scene's own kRatio gives points, which can be
// passed straight to touch().
template <class Scene>
Vec2 bodyAt(const b2Body* body) {
    return physics::toPoints(body->GetPosition(), Scene::kRatio);
}

// Only mouse joints count as a finger's hold. A joint of another type, such as one linking two
// parts of a picture, must not make a released scene look held. An empty joint list gives false.
bool holdsByJoint(const b2World* world) {
    for (const b2Joint* joint = world->GetJointList(); joint; joint = joint->GetNext())
        if (joint->GetType() == e_mouseJoint) return true;
    return false;
}

// A carried picture also switches the tilt off while it is held.
template <class Scene>
bool carries() {
    // Either sign alone means held, so a false result proves both that the drag has ended and that
    // the tilt is on again.
    return running<Scene>()->isDragging() || !running<Scene>()->isAccelerometerEnabled();
}

// Both members are plain functions rather than stored values, because the table is built before
// any scene runs. They look up the running scene at each call.
struct Grab {
    const char* scene;
    // Asked again for each grab, since a body may have drifted or fallen since the last one.
    Vec2 (*grip)();        // a point on what the finger takes hold of
    // Must be false while the scene rests, or the checks after a cancel could not pass.
    bool (*holding)();     // whether anything is still held for a finger
};

// A scene with two things to hold has two rows, as Goat does for the goat and for the grass.
// Lambdas here capture nothing, which lets them convert to the function pointers of Grab.
const Grab kGrabs[] = {
    {"Airoplane", [] { return bodyAt<Airoplane>(running<Airoplane>()->getPlaneBody()); }, carries<Airoplane>},
    {"Ball", [] { return bodyAt<Ball>(running<Ball>()->getBallBody()); },
     [] { return holdsByJoint(running<Ball>()->getBallBody()->GetWorld()); }},
    {"Car", [] { return bodyAt<Car>(running<Car>()->getCarBody()); },
     [] { return holdsByJoint(running<Car>()->getWorld()) || running<Car>()->getFlashlight() != nullptr; }},
    {"Duck", [] { return bodyAt<Duck>(running<Duck>()->getDuckBody()); },
     [] { return holdsByJoint(running<Duck>()->getWorld()); }},
    {"Flower",
     [] {
         const Flower* f = running<Flower>();
         // Aims above the centre sprite, at the petals: with a petals picture 200 points wide, the
         // finger lands 70 points up.
         return f->getCentreSprite()->getPosition() + Vec2{0, f->getPetalsSprite()->getContentSize().width * 0.35f};
     },
     [] { return holdsByJoint(running<Flower>()->getWorld()); }},
    {"Goat", [] { return running<Goat>()->getGoatSprite()->getPosition(); },
     [] { return holdsByJoint(running<Goat>()->getWorld()); }},
    {"Goat", [] { return running<Goat>()->getGrassSprite()->getPosition(); },
     [] { return running<Goat>()->isGrassHeld(); }},
    {"Hen", [] { return bodyAt<Hen>(running<Hen>()->getHenBody()); },
     [] { return holdsByJoint(running<Hen>()->getWorld()) || !running<Hen>()->isAccelerometerEnabled(); }},
    {"JellyFish", [] { return bodyAt<JellyFish>(running<JellyFish>()->getJellyBody()); }, carries<JellyFish>},
    {"Kite", [] { return bodyAt<Kite>(running<Kite>()->getKiteBody()); },
     [] { return holdsByJoint(running<Kite>()->getWorld()); }},
    {"Lion",
     [] {
         const Lion* l = running<Lion>();
         // Off to the right of the mane's middle by 0.35 of its width, so 70 points on a picture
         // 200 wide, where half the width would be 100.
         return bodyAt<Lion>(l->getManeBody()) + Vec2{l->getManeSprite()->getContentSize().width * 0.35f, 0};
     },
     [] { return holdsByJoint(running<Lion>()->getWorld()); }},
    {"Monkey", [] { return bodyAt<Monkey>(running<Monkey>()->getMonkeyBody()); },
     [] { return holdsByJoint(running<Monkey>()->getWorld()); }},
    {"Nest", [] { return bodyAt<Nest>(running<Nest>()->getEggBody(0)); },
     [] { return holdsByJoint(running<Nest>()->getWorld()); }},
    {"Owl", [] { return VisibleRect::leftBottom() + Vec2{60, 60}; },
     [] {
         // The owl is never carried: a touch near the screen's corner draws its gaze. One pupil
         // more than 0.001 points from its rest counts as held, so letting go means both are back;
         // the small margin absorbs float rounding.
         const Owl* o = running<Owl>();
         return (o->getLeftPupil()->getPosition() - o->getLeftPupilRest()).length() > 1e-3f ||
                (o->getRightPupil()->getPosition() - o->getRightPupilRest()).length() > 1e-3f;
     }},
    {"Parrot", [] { return running<Parrot>()->getHolder()->getPosition(); }, carries<Parrot>},
    {"Queen", [] { return bodyAt<Queen>(running<Queen>()->getCrownBody()); },
     [] { return running<Queen>()->getDragJoint().isHolding(); }},
    {"Rocket", [] { return bodyAt<Rocket>(running<Rocket>()->getRocketBody()); }, carries<Rocket>},
    {"Spider", [] { return bodyAt<Spider>(running<Spider>()->getSpiderBody()); },
     [] { return holdsByJoint(running<Spider>()->getWorld()); }},
    {"Truck", [] { return bodyAt<Truck>(running<Truck>()->getTruckBody()) + Vec2{-60, 0}; },
     [] { return holdsByJoint(running<Truck>()->getWorld()); }},
    {"Umbrella",
     [] {
         const Sprite* canopy = running<Umbrella>()->getCanopySprite();
         const float w = canopy->getContentSize().width;
         // Both offsets scale with the width: a canopy 200 points wide is gripped 60 to the right
         // of its position and 40 above it.
         return canopy->getPosition() + Vec2{w * 0.3f, w * 0.2f};
     },
     [] { return holdsByJoint(running<Umbrella>()->getWorld()); }},
    {"Violin", [] { return running<Violin>()->getViolin()->getPosition(); },
     [] { return running<Violin>()->isBowing(); }},
    {"Whale", [] { return bodyAt<Whale>(running<Whale>()->getWhaleBody()); },
     [] { return holdsByJoint(running<Whale>()->getWorld()); }},
    {"Xylophone", [] { return running<Xylophone>()->getBarSprite(4)->getPosition(); },
     [] {
         const Xylophone* x = running<Xylophone>();
         // Bar 4 is also the one the grip touches. Its opacity has to be back at 255, besides the
         // joint being gone, before the bar counts as let go.
         return holdsByJoint(x->getWorld()) || x->getBarSprite(4)->getOpacity() != 255;
     }},
    {"Yatch", [] { return bodyAt<Yatch>(running<Yatch>()->getYatchBody()); },
     [] { return holdsByJoint(running<Yatch>()->getWorld()); }},
};

class CancelTest : public GameTest, public ::testing::WithParamInterface<Grab> {
protected:
    // Each test calls this itself, as there is no SetUp here. The letter's index is stored before
    // the scene is made, so a scene that reads it while being built finds its own letter.
    void open() {
        const int index = letterIndexOfClass(GetParam().scene);
        KeyValueStore::getInstance().setInt("currentAlphabet", index);
        run(letterEntry(index)->makeScene());
        seconds(2.5f);  // the letter has spoken and its guard is down again
    }
    // The big letter, found by its picture, so that every scene is asked the same way.
    static Vec2 letterAt() {
        // Looks at the layer's direct children only, and the first match wins. The box is in world
        // coordinates, so its middle can serve as a touch point.
        for (const Node* child : running<Layer>()->getChildren()) {
            const auto* sprite = dynamic_cast<const Sprite*>(child);
            if (sprite && sprite->describeImage().find("letters/alphabets/character_") != std::string::npos) {
                const Rect box = sprite->getBoundingBoxInWorld();
                return {box.getMidX(), box.getMidY()};
            }
        }
        // A non-fatal failure, because the fatal assertions cannot be used in a function that
        // returns a value. The test goes on with a default point but is already marked failed.
        ADD_FAILURE() << "no letter sprite";
        return {};
    }
    // Down on the held thing, then the cancel at `at`; what happens in the two seconds after.
    std::vector<std::string> cancelAt(Vec2 at) {
        touch(TouchPhase::Began, GetParam().grip());
        frames(1);
        // Without this check a grip that missed would let the later "nothing is held" checks pass
        // without testing anything.
        EXPECT_TRUE(GetParam().holding()) << "the grip point holds nothing";
        touch(TouchPhase::Cancelled, at);
        frames(1);
        // Drops whatever the grab itself played, so the returned list holds only the sounds of the
        // two seconds that follow.
        audio.clear();
        seconds(2);
        return effectsPlayed();
    }
};

// The lift comes last because it does speak the letter, and that sound would spoil the silence the
// two cancels are checked for.
TEST_P(CancelTest, LetsGoOfWhatTheFingerHeldWithoutTheLiftsReactionsOrALetterTap) {
    open();
    const Vec2 grip = GetParam().grip();
    EXPECT_TRUE(cancelAt(grip).empty()) << "a reaction to a lift on what was held";
    EXPECT_FALSE(GetParam().holding());
    EXPECT_TRUE(cancelAt(letterAt()).empty()) << "a letter tap";
    EXPECT_FALSE(GetParam().holding());

    // The same finger lifted over the letter lets go too, and does speak it.
    touch(TouchPhase::Began, GetParam().grip());
    frames(1);
    touch(TouchPhase::Ended, letterAt());
    frames(1);
    seconds(2);
    EXPECT_FALSE(GetParam().holding());
    // Exactly one: the last cancelAt() cleared the log and was found silent, so this count comes
    // from the lift alone.
    EXPECT_EQ(played(letterNameEffect(letterIndexOfClass(GetParam().scene))), 1);
}

// Focus lost mid-drag cancels every finger at once; the second finger's cancel finds nothing held.
TEST_P(CancelTest, CancellingTwoFingersAtOnceLetsGoOnce) {
    open();
    touch(TouchPhase::Began, GetParam().grip(), 0);
    frames(1);
    touch(TouchPhase::Began, VisibleRect::center(), 1);
    frames(1);
    touch(TouchPhase::Cancelled, GetParam().grip(), 0);
    // No frame runs between the two cancels, so the second arrives straight after the first has
    // let go.
    touch(TouchPhase::Cancelled, VisibleRect::center(), 1);
    frames(1);
    audio.clear();
    seconds(2);
    EXPECT_FALSE(GetParam().holding());
    EXPECT_TRUE(effectsPlayed().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryGrab, CancelTest, ::testing::ValuesIn(kGrabs),
                         [](const ::testing::TestParamInfo<Grab>& info) {
                             // Test names must be unique, so the row number is added: the two Goat
                             // rows become Goat5 and Goat6.
                             return std::string(info.param.scene) + std::to_string(info.index);
                         });

}  // namespace
