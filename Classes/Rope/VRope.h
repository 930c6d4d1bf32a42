#pragma once
// A drawn rope between two ends that the physics world moves: the kite's string, the spider's
// thread. It is not part of the world (a joint there limits the length); it is a chain of
// Verlet points held together by sticks, pinned at both ends each step, with one sprite per
// stick from the scene's batch laid along it. Everything is made by the constructor: stepping,
// laying the sprites and resetting allocate nothing.
#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "Rope/VPoint.h"
#include "Rope/VStick.h"
#include "engine/base/Ref.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

class VRope {
public:
    static constexpr float kRatio = 100;            // the ends are read at 100 points per metre
    static constexpr int kPointsPerLength = 20;     // one point per 20 points of distance
    static constexpr int kMinPoints = 2;            // ends closer than 40 points still make a rope
    static constexpr float kAntiSagHack = 0.1f;     // points start 10 % closer: the rope starts taut
    static constexpr int kRelaxPasses = 4;
    static constexpr float kOriginPull = 10;        // points per second of the pull towards the origin

    // Between the joint's two anchors.
    VRope(b2Joint* joint, sprig::SpriteBatchNode* batch);
    // Between the two bodies' positions.
    VRope(b2Body* bodyA, b2Body* bodyB, sprig::SpriteBatchNode* batch);
    // Between two points, with no physics ends: `update` keeps the ends it was last given.
    VRope(sprig::Vec2 pointA, sprig::Vec2 pointB, sprig::SpriteBatchNode* batch);
    virtual ~VRope() = default;
    VRope(const VRope&) = delete;
    VRope& operator=(const VRope&) = delete;

    // Reads the ends (the bodies when there are any, else the joint's anchors) and steps.
    void update(float dt);
    // One step: pin both ends, gravity and a Verlet step for each inner point, then relax.
    void updateWithPoints(sprig::Vec2 pointA, sprig::Vec2 pointB, float dt);
    void updateWithPoints(sprig::Vec2 pointA, sprig::Vec2 pointB, float gxdt, float gydt);
    void updateWithPreIntegratedGravity(float dt);
    void updateWithPreIntegratedGravity(float dt, float gx, float gy);
    // Pulls the points towards the world's origin instead of down.
    void updateWithPreIntegratedOriginGravity(float dt);
    // Lays each stick's sprite along it; without a batch there is nothing to lay.
    void updateSprites();
    // Lays the points along the straight line between the ends again, at rest.
    void reset();
    void resetWithPoints(sprig::Vec2 pointA, sprig::Vec2 pointB);
    // Takes the sprites out of the batch for good.
    void removeSprites();
    // Both points of every stick, as blue dots.
    void debugDraw(sprig::Primitives& primitives) const;

    int getNumPoints() const { return static_cast<int>(points_.size()); }
    const std::vector<VPoint>& getPoints() const { return points_; }
    const std::vector<VStick>& getSticks() const { return sticks_; }
    const std::vector<sprig::RefPtr<sprig::Sprite>>& getSprites() const { return sprites_; }
    float getSpacing() const { return spacing_; }

private:
    void createRope(sprig::Vec2 pointA, sprig::Vec2 pointB);
    void createSprites();
    void layPoints(sprig::Vec2 pointA, sprig::Vec2 pointB);
    std::pair<sprig::Vec2, sprig::Vec2> ends() const;

    std::vector<VPoint> points_;  // from end A to end B; never resized after construction
    std::vector<VStick> sticks_;  // stick i joins point i and point i + 1
    std::vector<sprig::RefPtr<sprig::Sprite>> sprites_;  // one per stick, children of the batch
    sprig::RefPtr<sprig::SpriteBatchNode> batch_;
    float spacing_ = 0;
    sprig::Vec2 endA_, endB_;  // the ends of the last step or lay
    b2Body* bodyA_ = nullptr;  // owned by the world
    b2Body* bodyB_ = nullptr;
    b2Joint* joint_ = nullptr;
};
