/*
 * Connects the page's events and animation frames to a desktop host. Resizes and orientation
 * changes both end in fitToPage, while device motion is converted to tilt and injected into the
 * host. The page keeps raw pointers to this object and its members, so the destructor has to
 * withdraw the loop and the callbacks.
 */
#include "engine/platform/BrowserHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/input/DeviceMotion.h"

extern "C" {
// From BrowserGlue.js.
int sprigBrowserPageWidth();
int sprigBrowserPageHeight();
int sprigBrowserScreenAngle();
void sprigBrowserOpen(const char* url);
}

namespace sprig {

namespace {

EM_BOOL onPageResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<BrowserHost*>(self)->fitToPage();
    // False leaves the event unconsumed, so the browser's own handling goes on.
    return EM_FALSE;
}

EM_BOOL onOrientationChange(int, const EmscriptenOrientationChangeEvent*, void* self) {
    static_cast<BrowserHost*>(self)->fitToPage();
    return EM_FALSE;
}

EM_BOOL onDeviceMotion(int, const EmscriptenDeviceMotionEvent* motion, void* host) {
    // Desktop browsers may send the event with nothing measured in it.
    if (!(motion->supportedFields & EMSCRIPTEN_DEVICE_MOTION_EVENT_SUPPORTS_ACCELERATION_INCLUDING_GRAVITY))
        return EM_FALSE;
    const Acceleration reading =
        tiltFromDeviceMotion(motion->accelerationIncludingGravityX, motion->accelerationIncludingGravityY,
                             motion->accelerationIncludingGravityZ, sprigBrowserScreenAngle());
    // The cast must match the registration, which passes the address of host_ and not the
    // BrowserHost.
    static_cast<DesktopHost*>(host)->injectTilt(reading.x, reading.y, reading.z);
    return EM_FALSE;
}

void runStep(void* self) {
    auto& step = *static_cast<std::function<void()>*>(self);
    // Calling an empty std::function would be an error, so an empty step does nothing.
    if (step) step();
}

}  // namespace

DesktopHost::Options BrowserHost::hostOptions(const Options& options) {
    DesktopHost::Options host;
    // A page that reports 0 still gets a window 1 unit wide; fitToPage, by contrast, skips such a
    // size.
    host.width = std::max(1, sprigBrowserPageWidth());
    host.height = std::max(1, sprigBrowserPageHeight());
    host.resizable = true;
    host.scripted = options.scripted;
    return host;
}

BrowserHost::BrowserHost(const Options& options) : options_(options), host_(hostOptions(options)) {
    // Without an open window no callback is registered.
    if (!host_.isOpen()) return;
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onPageResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, onOrientationChange);
    if (!options.scripted) emscripten_set_devicemotion_callback(&host_, EM_FALSE, onDeviceMotion);
    fitToPage();
}

BrowserHost::~BrowserHost() {
    // The loop holds the address of step_, so it has to stop before that member is destroyed.
    emscripten_cancel_main_loop();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
}

void BrowserHost::fitToPage() {
    SDL_Window* window = host_.getWindow();
    const int width = sprigBrowserPageWidth(), height = sprigBrowserPageHeight();
    if (!window || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window, width, height);
}

void BrowserHost::run(std::function<void()> step) {
    // Stored in the object first because the loop receives only an address, and the parameter is
    // gone once run returns.
    step_ = std::move(step);
    // 0 frames per second: the page's animation frames. No simulated infinite loop: run returns.
    emscripten_set_main_loop_arg(runStep, &step_, 0, EM_FALSE);
}

bool openInBrowser(const std::string& url) {
    sprigBrowserOpen(url.c_str());
    // True means only that the request was handed to the page, not that anything opened.
    return true;
}

}  // namespace sprig
