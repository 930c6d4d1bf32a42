#pragma once
#include <vector>

#include "engine/base/Geometry.h"

namespace sprig {

// One finger. Locations are design points, origin at the bottom left.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

// The touches that changed in one event, in order of their arrival.
using TouchSet = std::vector<Touch*>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One accelerometer reading in g, landscape axes (x right, y up).
struct Acceleration {
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

}  // namespace sprig
