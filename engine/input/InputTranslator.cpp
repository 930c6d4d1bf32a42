#include "engine/input/InputTranslator.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/scene/Director.h"

namespace sprig {

namespace {
enum Arrow { kLeft, kRight, kDown, kUp };

int arrowOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT: return kLeft;
        case SDL_SCANCODE_RIGHT: return kRight;
        case SDL_SCANCODE_DOWN: return kDown;
        case SDL_SCANCODE_UP: return kUp;
        default: return -1;
    }
}
}  // namespace

bool InputTranslator::Source::operator<(const Source& other) const {
    return std::tie(isMouse, device, finger) < std::tie(other.isMouse, other.device, other.finger);
}

void InputTranslator::setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    pixelWidth_ = static_cast<float>(pixelWidth);
    pixelHeight_ = static_cast<float>(pixelHeight);
    pixelsPerWindowX_ = windowWidth > 0 ? pixelWidth_ / static_cast<float>(windowWidth) : 1;
    pixelsPerWindowY_ = windowHeight > 0 ? pixelHeight_ / static_cast<float>(windowHeight) : 1;
}

Vec2 InputTranslator::mousePixel(int x, int y) const {
    return {static_cast<float>(x) * pixelsPerWindowX_, static_cast<float>(y) * pixelsPerWindowY_};
}

Vec2 InputTranslator::fingerPixel(float x, float y) const { return {x * pixelWidth_, y * pixelHeight_}; }

// --- events ------------------------------------------------------------------------------------

bool InputTranslator::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A touch screen also reports its fingers as a mouse; those arrive as fingers already.
            const SDL_MouseButtonEvent& button = event.button;
            if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
            pointer(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, {true, 0, 0},
                    mousePixel(button.x, button.y));
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            if (motion.which == SDL_TOUCH_MOUSEID) return false;
            pointer(TouchPhase::Moved, {true, 0, 0}, mousePixel(motion.x, motion.y));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // And a mouse may be reported as a finger; it arrives as the mouse already.
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (finger.touchId == SDL_MOUSE_TOUCHID) return false;
            const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            pointer(phase, {false, finger.touchId, finger.fingerId}, fingerPixel(finger.x, finger.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (arrowOf(event.key.keysym.scancode) < 0) return false;
            handleKey(event.key);
            return true;
        case SDL_SENSORUPDATE:
            if (event.sensor.which != accelerometer_) return false;
            handleSensor(event.sensor);
            return true;
        default: return false;
    }
}

// --- fingers -----------------------------------------------------------------------------------

int InputTranslator::lowestFreeId() const {
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second.id == id; })) ++id;
    return id;
}

void InputTranslator::pointer(TouchPhase phase, const Source& source, Vec2 pixel) {
    auto finger = fingers_.find(source);
    if (phase == TouchPhase::Began) {
        // A second down of a finger that is down starts it afresh under the same id.
        if (finger == fingers_.end()) finger = fingers_.emplace(source, Finger{lowestFreeId(), pixel}).first;
    } else if (finger == fingers_.end()) {
        return;  // the mouse moving with its button up, or a finger we never saw go down
    }
    finger->second.pixel = pixel;
    const int id = finger->second.id;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingers_.erase(finger);
    Director& director = Director::getInstance();
    director.getTouchDispatcher().queueTouch(phase, id, director.pixelToDesign(pixel));
}

void InputTranslator::cancelFinger(SDL_TouchID device, SDL_FingerID finger, Vec2 pixel) {
    pointer(TouchPhase::Cancelled, {false, device, finger}, pixel);
}

void InputTranslator::releaseAll() {
    // In the order of their ids, which is the order the game saw them arrive in.
    std::vector<std::pair<Source, Finger>> down(fingers_.begin(), fingers_.end());
    std::sort(down.begin(), down.end(), [](const auto& a, const auto& b) { return a.second.id < b.second.id; });
    for (const auto& finger : down) pointer(TouchPhase::Cancelled, finger.first, finger.second.pixel);
    std::fill(std::begin(arrows_), std::end(arrows_), false);
}

// --- tilt --------------------------------------------------------------------------------------

void InputTranslator::setAccelerometer(SDL_SensorID sensor) { accelerometer_ = sensor; }

void InputTranslator::clearAccelerometer() { accelerometer_ = -1; }

void InputTranslator::handleKey(const SDL_KeyboardEvent& key) {
    arrows_[arrowOf(key.keysym.scancode)] = key.type == SDL_KEYDOWN;
}

void InputTranslator::handleSensor(const SDL_SensorEvent& sensor) {
    // SDL reports the force holding the device up, in m/s^2: at rest it points away from the
    // earth. The game expects the pull of gravity in g, so that a device tipped to the right
    // reads a positive x.
    submitReading(-sensor.data[0] / SDL_STANDARD_GRAVITY, -sensor.data[1] / SDL_STANDARD_GRAVITY,
                  -sensor.data[2] / SDL_STANDARD_GRAVITY);
}

void InputTranslator::submitReading(double x, double y, double z) {
    pendingReading_.x = x;
    pendingReading_.y = y;
    pendingReading_.z = z;
    readingPending_ = true;
}

std::pair<double, double> InputTranslator::keyTilt() const {
    const double x = (arrows_[kRight] ? kKeyTilt : 0) - (arrows_[kLeft] ? kKeyTilt : 0);
    const double y = (arrows_[kUp] ? kKeyTilt : 0) - (arrows_[kDown] ? kKeyTilt : 0);
    return {x, y};
}

void InputTranslator::flushFrame() {
    Director& director = Director::getInstance();
    Acceleration reading;
    if (readingPending_) {
        reading = pendingReading_;
        readingPending_ = false;
    } else if (!hasAccelerometer()) {
        const bool tilting = std::any_of(std::begin(arrows_), std::end(arrows_), [](bool held) { return held; });
        const bool wasTilting = keyTiltWasActive_;
        keyTiltWasActive_ = tilting;
        if (!tilting && !wasTilting) return;
        // A device at rest feels 1 g; what the tilt does not take stays on the screen's axis.
        std::tie(reading.x, reading.y) = keyTilt();
        reading.z = -std::sqrt(std::max(0.0, 1 - reading.x * reading.x - reading.y * reading.y));
    } else {
        return;
    }
    reading.timestamp = director.getTotalTime();
    director.getTouchDispatcher().queueAcceleration(reading);
}

}  // namespace sprig
