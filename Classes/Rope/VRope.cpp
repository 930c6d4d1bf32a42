/*
 * Simulates a rope as points joined by sticks and lays one sprite along each stick. The
 * constructors find the two ends and build points, sticks and sprites in that order, since each is
 * made from the one before. The update variants differ in where ends and gravity come from and all
 * finish in the `updateWithPoints` that takes gravity already multiplied by time. Sprites move
 * only in `updateSprites`, so it has to follow a step or reset for the change to show.
 */
#include "Rope/VRope.h"

#include <algorithm>
#include <cmath>

#include "Physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

using sprig::Vec2;

namespace {
const sprig::Color4F kDebugBlue{0, 0, 1, 1};
constexpr float kDebugPointSize = 5;

// Unit vector from a to b; none when they coincide.
Vec2 direction(Vec2 a, Vec2 b) {
    const float length = a.distance(b);
    return length > 0 ? (b - a) / length : Vec2::ZERO;
}

// A sprite lies along a stick turned by the angle of the vector from B back to A.
float stickRotation(const VStick& stick) {
    const float dx = stick.getPointA()->x - stick.getPointB()->x;
    const float dy = stick.getPointA()->y - stick.getPointB()->y;
    // `atan2` also copes with an upright stick, where dx is 0: A straight above B gives 90
    // degrees, and the sprite turns by -90.
    return physics::spriteRotation(std::atan2(dy, dx));
}

Vec2 midpoint(const VStick& stick) {
    return {(stick.getPointA()->x + stick.getPointB()->x) * 0.5f, (stick.getPointA()->y + stick.getPointB()->y) * 0.5f};
}
}  // namespace

VRope::VRope(b2Joint* joint, sprig::SpriteBatchNode* batch) : batch_(batch), joint_(joint) {
    const auto [a, b] = ends();
    createRope(a, b);
}

VRope::VRope(b2Body* bodyA, b2Body* bodyB, sprig::SpriteBatchNode* batch)
    : batch_(batch), bodyA_(bodyA), bodyB_(bodyB) {
    const auto [a, b] = ends();
    createRope(a, b);
}

VRope::VRope(Vec2 pointA, Vec2 pointB, sprig::SpriteBatchNode* batch) : batch_(batch) { createRope(pointA, pointB); }

void VRope::createRope(Vec2 pointA, Vec2 pointB) {
    const float distance = pointA.distance(pointB);
    // A distance of 130 gives 130 / 20 = 6 points and five sticks, 26 apart. A distance of 30
    // would give 1, and the minimum of 2 keeps the division below from being by zero.
    const int count = std::max(static_cast<int>(distance) / kPointsPerLength, kMinPoints);
    spacing_ = distance / static_cast<float>(count - 1);

    points_.resize(static_cast<std::size_t>(count));
    // Points are laid before the sticks are made because a stick measures its rest length on
    // construction. Sticks also keep the addresses of these points, so the vector must not be
    // resized afterwards.
    layPoints(pointA, pointB);
    sticks_.reserve(points_.size() - 1);
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) sticks_.emplace_back(&points_[i], &points_[i + 1]);
    createSprites();
}

void VRope::layPoints(Vec2 pointA, Vec2 pointB) {
    endA_ = pointA;
    endB_ = pointB;
    const Vec2 along = direction(pointA, pointB);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // At a distance of 100 the spacing is 25 but the points lie 22.5 apart, so the last one
        // sits at 90 until the first step pins it to its end.
        const Vec2 at = pointA + along * (spacing_ * static_cast<float>(i) * (1 - kAntiSagHack));
        points_[i].setPos(at.x, at.y);
    }
}

void VRope::createSprites() {
    sprig::Texture2D* texture = batch_ ? batch_->getTexture() : nullptr;
    // With no texture the sprite list stays empty, and the loops over it in `updateSprites` and
    // `removeSprites` do nothing.
    if (!texture) return;
    // The segment is wider than the picture: the string's texture repeats along it.
    texture->setTexParameters({true, true});
    const float height =
        static_cast<float>(texture->getPixelsHigh()) / sprig::Director::getInstance().getContentScaleFactor();
    sprites_.reserve(sticks_.size());
    for (const VStick& stick : sticks_) {
        sprig::Sprite* sprite = sprig::Sprite::createWithTexture(texture, {0, 0, spacing_, height});
        sprite->setPosition(midpoint(stick));
        sprite->setRotation(stickRotation(stick));
        batch_->addChild(sprite);
        sprites_.emplace_back(sprite);
    }
}

std::pair<Vec2, Vec2> VRope::ends() const {
    // One constructor sets both bodies, so testing the first covers the second. A rope with
    // neither bodies nor joint falls back on the ends stored by the last step or lay.
    if (bodyA_) {
        return {physics::toPoints(bodyA_->GetPosition(), kRatio), physics::toPoints(bodyB_->GetPosition(), kRatio)};
    }
    if (joint_) return {physics::toPoints(joint_->GetAnchorA(), kRatio), physics::toPoints(joint_->GetAnchorB(), kRatio)};
    return {endA_, endB_};
}

void VRope::update(float dt) {
    const auto [a, b] = ends();
    updateWithPoints(a, b, dt);
}

void VRope::updateWithPoints(Vec2 pointA, Vec2 pointB, float dt) {
    const Vec2 gravity = VPoint::getGravity();
    updateWithPoints(pointA, pointB, gravity.x * dt, gravity.y * dt);
}

void VRope::updateWithPoints(Vec2 pointA, Vec2 pointB, float gxdt, float gydt) {
    endA_ = pointA;
    endB_ = pointB;
    // `setPos` also overwrites the old position, so a pinned end carries no speed of its own into
    // the step.
    points_.front().setPos(pointA.x, pointA.y);
    points_.back().setPos(pointB.x, pointB.y);
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        points_[i].applyGravityxdt(gxdt, gydt);
        points_[i].update();
    }
    // Correcting one stick disturbs the next through their shared point, so several passes spread
    // the error along the rope. The passes shift the end points too; the next step pins them
    // again.
    for (int pass = 0; pass < kRelaxPasses; ++pass)
        for (VStick& stick : sticks_) stick.contract();
}

void VRope::updateWithPreIntegratedGravity(float dt) {
    const Vec2 gravity = VPoint::getGravity();
    updateWithPreIntegratedGravity(dt, gravity.x, gravity.y);
}

void VRope::updateWithPreIntegratedGravity(float dt, float gx, float gy) {
    const auto [a, b] = ends();
    updateWithPoints(a, b, gx * dt, gy * dt);
}

void VRope::updateWithPreIntegratedOriginGravity(float dt) {
    const auto [a, b] = ends();
    // Gravity is subtracted from the points, so a vector from the origin to the rope's middle
    // pulls towards the origin. A middle at (300, 400) gives the direction (0.6, 0.8); a middle on
    // the origin gives no pull.
    const Vec2 pull = direction(Vec2::ZERO, (a + b) * 0.5f) * (kOriginPull * dt);
    updateWithPoints(a, b, pull.x, pull.y);
}

void VRope::updateSprites() {
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        sprites_[i]->setPosition(midpoint(sticks_[i]));
        sprites_[i]->setRotation(stickRotation(sticks_[i]));
    }
}

void VRope::reset() {
    const auto [a, b] = ends();
    resetWithPoints(a, b);
}

void VRope::resetWithPoints(Vec2 pointA, Vec2 pointB) {
    // The number of points and the sticks' rest lengths stay as constructed; only the gap between
    // the laid points follows the new distance.
    spacing_ = pointA.distance(pointB) / static_cast<float>(points_.size() - 1);
    layPoints(pointA, pointB);
}

void VRope::removeSprites() {
    for (const sprig::RefPtr<sprig::Sprite>& sprite : sprites_) batch_->removeChild(sprite.get(), true);
    sprites_.clear();
}

void VRope::debugDraw(sprig::Primitives& primitives) const {
    for (const VStick& stick : sticks_) {
        primitives.drawPoint({stick.getPointA()->x, stick.getPointA()->y}, kDebugPointSize, kDebugBlue);
        primitives.drawPoint({stick.getPointB()->x, stick.getPointB()->y}, kDebugPointSize, kDebugBlue);
    }
}
