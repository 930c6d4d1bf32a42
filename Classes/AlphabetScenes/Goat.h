#pragma once
// G: a goat left of the centre with the letter G to its right. It blinks; a two-piece bell hangs
// from its chin and a tail from its rump, both swinging in a world stepped a fixed 0.1 s a frame,
// and a finger can flick either. The child drags the tuft of grass to the goat's face to feed it:
// the goat chews, and six seconds later fresh grass lies at the bottom again and wiggles. A tap on
// the body bleats, a touch on the bell rings it, a tap on the letter speaks "G".
#include <box2d/box2d.h>

#include <memory>

#include "Physics/Box2DDebugDraw.h"
#include "alphabetScene.h"

class Goat : public sprig::CreatableLayer<Goat, alphabetScene> {
    // constants
public:
    static constexpr float kRatio = 32;        // points per metre
    static constexpr float kFixedStep = 0.1f;  // seconds of world time per frame, whatever the frame takes
    static constexpr float kDragForcePerKilogram = 2000;
    static constexpr float kBellRest = 1.0f;   // seconds between two rings
    static constexpr float kBleatFor = 2.0f;
    static constexpr float kGrassBackAfter = 6.0f;
    static constexpr float kChewFrameDelay = 0.4f;
    static constexpr float kBlinkFrameDelay = 0.2f;

    // state
public:
    b2World* getWorld() const { return world_.get(); }
    b2Body* getFenceBody() const { return fenceBody_; }
    b2Body* getGoatBody() const { return goatBody_; }
    b2Body* getFaceBody() const { return faceBody_; }
    b2Body* getTailBody() const { return tailBody_; }
    b2Body* getUpperBellBody() const { return upperBellBody_; }
    b2Body* getLowerBellBody() const { return lowerBellBody_; }
    b2Body* getTouchedBody() const { return touchedBody_; }
    b2MouseJoint* getDragJoint() const { return dragJoint_; }
    b2RevoluteJoint* getTailPin() const { return tailPin_; }
    b2RevoluteJoint* getBellHanger() const { return bellHanger_; }
    b2RevoluteJoint* getBellLink() const { return bellLink_; }
    sprig::Sprite* getGoatSprite() const { return goat_; }
    sprig::Sprite* getFaceSprite() const { return face_; }
    sprig::Sprite* getEyesSprite() const { return eyes_; }
    sprig::Sprite* getTailSprite() const { return tail_; }
    sprig::Sprite* getUpperBellSprite() const { return upperBell_; }
    sprig::Sprite* getLowerBellSprite() const { return lowerBell_; }
    sprig::Sprite* getGrassSprite() const { return grass_; }
    sprig::Sprite* getLetterSprite() const { return letterSprite_; }
    sprig::Vec2 getGrassHome() const { return grassHome_; }
    bool isGrassHeld() const { return grassHeld_; }
    bool isGrassPicked() const { return grassPicked_; }
    bool isMouthBusy() const { return mouthBusy_; }
    bool isBellRinging() const { return bellRinging_; }
    bool isChewing() const { return chewing_; }
    bool areEyesBlinking() const { return eyesBlinking_; }

private:
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Box2DDebugDraw> debugDraw_;  // attached with no flags: draws nothing
    sprig::Size windowSize_;  // the fence runs along the window's edges
    b2Body* fenceBody_ = nullptr;  // bodies and joints belong to the world
    b2Body* goatBody_ = nullptr;
    b2Body* faceBody_ = nullptr;
    b2Body* tailBody_ = nullptr;
    b2Body* upperBellBody_ = nullptr;
    b2Body* lowerBellBody_ = nullptr;
    b2Body* touchedBody_ = nullptr;
    b2MouseJoint* dragJoint_ = nullptr;
    b2RevoluteJoint* tailPin_ = nullptr;
    b2RevoluteJoint* bellHanger_ = nullptr;
    b2RevoluteJoint* bellLink_ = nullptr;
    sprig::Sprite* goat_ = nullptr;  // children of the layer
    sprig::Sprite* face_ = nullptr;
    sprig::Sprite* eyes_ = nullptr;
    sprig::Sprite* tail_ = nullptr;
    sprig::Sprite* upperBell_ = nullptr;
    sprig::Sprite* lowerBell_ = nullptr;
    sprig::Sprite* grass_ = nullptr;
    sprig::Sprite* letterSprite_ = nullptr;
    sprig::Vec2 grassHome_;
    bool grassHeld_ = false;    // the current touch began on the grass
    bool grassPicked_ = false;  // picked up since the goat last ate
    bool eyesBlinking_ = false;
    bool mouthBusy_ = false;    // bleating, or eating until the grass returns
    bool bellRinging_ = false;
    bool chewing_ = false;      // keeps the blink from starting while the goat eats
    bool ringAtFirstWiggle_ = true;

    // build
public:
    std::string initTest() override { return {}; }
    void onEnter() override;
    const char* className() const override { return "Goat"; }

private:
    friend sprig::LayerAccess;
    Goat() = default;
    void initPhysics();
    void intializeCurrentScene();
    void placeGoatAndTail();
    void hangBell();
    void placeFace();
    b2Body* createBoxBody(b2BodyType type, sprig::Sprite* sprite, const b2PolygonShape& box, float density,
                          float friction, float restitution);
    static b2PolygonShape halfSizeBox(const sprig::Sprite* sprite);

    // frame
public:
    void update(float dt) override;
    void draw(sprig::Renderer& renderer, const sprig::AffineTransform& nodeToWorld) override;

    // touches
public:
    void beganTouchAtPosition(sprig::Vec2 location) override;
    void moveObjectAtPosition(sprig::Vec2 location) override;
    void endTouchAtPosition(sprig::Vec2 location) override;
    void releaseGrab() override;

private:
    void grab(sprig::Vec2 location);
    void ringBell(sprig::Vec2 location);
    void eat();
    void bleat();

    // timers
private:
    void animateEye(float elapsed);
    void showGrass(float elapsed);
    void buzzGrass(float elapsed);
    void controlbellSound(float elapsed);
    void controlbleatSound(float elapsed);

    // teardown
public:
    void onExit() override;

private:
    ~Goat() override;
};
