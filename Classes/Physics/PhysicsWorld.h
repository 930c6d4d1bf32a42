#pragma once
// A letter scene's world: set-up, the fence along the screen edges, the frame's step and keeping
// sprites on their bodies. A scene's ratio is its points per metre (32 or 100): points go into
// the world divided by it and come out multiplied by it.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace physics {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 1;
constexpr float kDegreesPerRadian = 57.29578f;

inline b2Vec2 toMetres(sprig::Vec2 points, float ratio) { return {points.x / ratio, points.y / ratio}; }
inline sprig::Vec2 toPoints(b2Vec2 metres, float ratio) { return {metres.x * ratio, metres.y * ratio}; }
// A body turns counter-clockwise in radians, a sprite clockwise in degrees.
inline float spriteRotation(float bodyAngle) { return -(bodyAngle * kDegreesPerRadian); }

// Continuous physics always; sleeping as the scene chooses.
std::unique_ptr<b2World> createWorld(b2Vec2 gravity, bool allowSleeping);

struct FenceEdge {
    sprig::Vec2 from, to;  // points
};
// Bottom, top, left and right edges of the visible rectangle.
std::vector<FenceEdge> fullFence();
// A static body at the origin without user data, one density-0 edge fixture per edge.
b2Body* createFence(b2World& world, const std::vector<FenceEdge>& edges, float ratio);

// One step of the frame's time with the scenes' usual iterations.
void stepWorld(b2World& world, float dt);
// Places every body's sprite on its body, turning it too when `rotate` is set.
void syncSprites(b2World& world, float ratio, bool rotate);
// The same at whole points and without turning, for floating things that rock by their own
// actions: cut to whole points, they never shimmer between pixels.
void syncSpritesToWholePoints(b2World& world, float ratio);

}  // namespace physics
