#pragma once
// A browser's device-motion reading as the game's tilt. The page reports the force holding the
// device up, in m/s^2, along the device's own axes (as SDL's sensors do); the game wants the pull
// of gravity in g along the screen's axes, and the screen turns inside the device: a phone held
// in landscape shows the game rotated by 90 or 270 degrees from its natural portrait.
#include "engine/input/Touch.h"

namespace sprig {

// `screenAngleDegrees` is the screen's rotation from the device's natural orientation,
// counter-clockwise, as the page reports it (0, 90, 180, 270; other values are taken modulo 360
// and rounded to the nearest quarter turn).
Acceleration tiltFromDeviceMotion(double x, double y, double z, int screenAngleDegrees);

}  // namespace sprig
