/*
 * Moves a rope point without storing a velocity: it is the gap between present and previous
 * position.
 */
#include "Rope/VPoint.h"

sprig::Vec2 VPoint::gravity_ = VPoint::kDefaultGravity;

void VPoint::setPos(float newX, float newY) {
    x = oldX = newX;
    y = oldY = newY;
}

void VPoint::update() {
    const float lastX = x, lastY = y;
    x += x - oldX;
    y += y - oldY;
    oldX = lastX;
    oldY = lastY;
}

void VPoint::applyGravity(float dt) { applyGravityxdt(gravity_.x * dt, gravity_.y * dt); }

void VPoint::applyGravity(float dt, float gx, float gy) { applyGravityxdt(gx * dt, gy * dt); }

// The old position stays, so the next `update` repeats the shift: from rest at 10, a pull of 1
// gives 9, then 8.
void VPoint::applyGravityxdt(float gxdt, float gydt) {
    x -= gxdt;
    y -= gydt;
}

void VPoint::setGravityX(float gx, float gy) { gravity_ = {gx, gy}; }
