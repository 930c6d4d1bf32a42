#pragma once
// One point of a drawn rope, moved by Verlet steps: its velocity is what it moved in the last
// step. All ropes share one gravity, which pulls by subtraction: (0, 9.8) sags them downwards.
#include "engine/base/Geometry.h"

class VPoint {
public:
    static constexpr sprig::Vec2 kDefaultGravity{0, 9.8f};

    // Current and previous position: placed there at rest.
    void setPos(float x, float y);
    // Moves on by what it moved last time, without damping.
    void update();
    void applyGravity(float dt);
    void applyGravity(float dt, float gx, float gy);
    void applyGravityxdt(float gxdt, float gydt);

    static void setGravityX(float gx, float gy);
    static sprig::Vec2 getGravity() { return gravity_; }

    float x = 0, y = 0;        // points
    float oldX = 0, oldY = 0;  // where the last step found it

private:
    static sprig::Vec2 gravity_;
};
