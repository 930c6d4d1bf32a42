#include "engine/input/DeviceMotion.h"

namespace sprig {

namespace {
constexpr double kStandardGravity = 9.80665;
}

Acceleration tiltFromDeviceMotion(double x, double y, double z, int screenAngleDegrees) {
    // Quarter turns only, so that the axes swap exactly instead of through a rounded sine.
    const int quarter = (((screenAngleDegrees % 360) + 360 + 45) % 360) / 90;
    double screenX = x, screenY = y;
    switch (quarter) {
        case 1: screenX = -y; screenY = x; break;
        case 2: screenX = -x; screenY = -y; break;
        case 3: screenX = y; screenY = -x; break;
        default: break;
    }
    Acceleration reading;
    reading.x = -screenX / kStandardGravity;
    reading.y = -screenY / kStandardGravity;
    reading.z = -z / kStandardGravity;
    return reading;
}

}  // namespace sprig
