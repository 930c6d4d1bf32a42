#pragma once
// A distance constraint between two rope points, at the length they had when it was made.
#include "Rope/VPoint.h"

class VStick {
public:
    VStick() = default;
    VStick(VPoint* a, VPoint* b);

    // Moves both points by half of the length error each, along the stick. Points that lie on
    // top of each other give no direction and are left where they are.
    void contract();

    VPoint* getPointA() const { return pointA_; }
    VPoint* getPointB() const { return pointB_; }
    float getRestLength() const { return restLength_; }

private:
    VPoint* pointA_ = nullptr;  // borrowed from the rope
    VPoint* pointB_ = nullptr;
    float restLength_ = 0;
};
