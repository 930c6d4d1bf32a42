/*
 * Holds two points at a fixed distance by sharing each correction equally.
 */
#include "Rope/VStick.h"

#include <cmath>

VStick::VStick(VPoint* a, VPoint* b)
    : pointA_(a), pointB_(b), restLength_(std::sqrt((b->x - a->x) * (b->x - a->x) + (b->y - a->y) * (b->y - a->y))) {}

void VStick::contract() {
    if (!pointA_ || !pointB_) return;
    const float dx = pointB_->x - pointA_->x;
    const float dy = pointB_->y - pointA_->y;
    const float h = std::sqrt(dx * dx + dy * dy);
    if (h == 0) return;
    // Rest length 10 and points 14 apart along x give -4: A moves by +2, B by -2.
    const float diff = restLength_ - h;
    const float shiftX = diff * dx / h * 0.5f;
    const float shiftY = diff * dy / h * 0.5f;
    pointA_->x -= shiftX;
    pointA_->y -= shiftY;
    pointB_->x += shiftX;
    pointB_->y += shiftY;
}
