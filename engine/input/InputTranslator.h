#pragma once
// Turns the desktop's input events into the touches and accelerometer readings the game sees.
// The mouse is one finger that moves only while its button is down; a touch screen gives every
// finger; a real accelerometer is read where the machine has one, and otherwise the arrow keys
// tilt the device. Fingers from every source share small ids: a new finger takes the lowest id
// that is free, so the first finger down is 0 as on a phone.
#include <SDL.h>

#include <map>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/input/Touch.h"

namespace sprig {

class InputTranslator {
public:
    // The touch device the host's scripted touches come from; no real device has this id.
    static constexpr SDL_TouchID kScriptedTouchDevice = -1000;
    // How far a held arrow key tilts the device.
    static constexpr double kKeyTilt = 0.5;

    // Touches go to the director's dispatcher at the director's screen geometry.
    InputTranslator() = default;

    // The window's size in window coordinates (mouse events) and its drawable size in pixels
    // (the director's frame); they differ on high-density screens.
    void setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Handles mouse, touch-finger, key and sensor events; true when the event was input it used.
    bool handleEvent(const SDL_Event& event);

    // The accelerometer whose readings count. While one is set the arrow keys do not tilt.
    void setAccelerometer(SDL_SensorID sensor);
    void clearAccelerometer();
    bool hasAccelerometer() const { return accelerometer_ >= 0; }

    // A reading in g that replaces any reading still waiting for this frame.
    void submitReading(double x, double y, double z);
    // Once per frame, before the tick: hands the frame's reading (if any) to the dispatcher.
    // Held arrow keys give a steady reading every frame; releasing the last gives one of 0.
    void flushFrame();

    // A finger that ends without lifting (the scripted "cancel", the window going away).
    void cancelFinger(SDL_TouchID device, SDL_FingerID finger, Vec2 pixel);
    // Cancels every finger that is down, at its last position, and lets go of the arrow keys: for
    // when the window stops receiving input (focus lost, background).
    void releaseAll();
    std::size_t fingersDown() const { return fingers_.size(); }

private:
    struct Source {
        bool isMouse;
        SDL_TouchID device;
        SDL_FingerID finger;
        bool operator<(const Source& other) const;
    };
    struct Finger {
        int id;
        Vec2 pixel;
    };

    void pointer(TouchPhase phase, const Source& source, Vec2 pixel);
    int lowestFreeId() const;
    Vec2 mousePixel(int x, int y) const;
    Vec2 fingerPixel(float x, float y) const;
    void handleKey(const SDL_KeyboardEvent& key);
    void handleSensor(const SDL_SensorEvent& sensor);
    std::pair<double, double> keyTilt() const;

    float pixelsPerWindowX_ = 1, pixelsPerWindowY_ = 1;
    float pixelWidth_ = 0, pixelHeight_ = 0;
    std::map<Source, Finger> fingers_;

    SDL_SensorID accelerometer_ = -1;
    bool readingPending_ = false;
    Acceleration pendingReading_;
    // Arrow keys held: left, right, down, up.
    bool arrows_[4] = {false, false, false, false};
    bool keyTiltWasActive_ = false;
};

}  // namespace sprig
