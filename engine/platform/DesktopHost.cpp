#include "engine/platform/DesktopHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/FreedMemory.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GL.h"
#include "engine/scene/Director.h"

namespace sprig {

namespace {
// A stall (a dragged window, a slow disk) counts as at most this much game time, so that
// physics and movement do not leap.
constexpr double kLongestFrame = 1.0 / 15;
// How long the loop sleeps between looks at the queue while in the background.
constexpr int kBackgroundWaitMs = 100;
}  // namespace

DesktopHost::DesktopHost(const Options& options) : options_(options) {
    keepTheHeapTrimmed();
    if (!options.drawing) {
        openWithoutWindow();
        return;
    }
    // The hint outlives this host; a later host with a display must not inherit it.
    if (options.headless)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Held for the host's whole life, so that re-creating the context keeps SDL's video running.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("Desktop host: no video driver: %s", SDL_GetError());
        return;
    }
    videoStarted_ = true;
    if (!openContext()) return;
    Director::getInstance().setRenderer(&renderer_);
    applyWindowSize();
    openAccelerometer();
}

DesktopHost::~DesktopHost() { close(); }

void DesktopHost::openWithoutWindow() {
    logicOnly_ = true;
    const float width = static_cast<float>(options_.width), height = static_cast<float>(options_.height);
    Director::getInstance().setFrameSize(width, height);
    input_.setWindowSize(options_.width, options_.height, options_.width, options_.height);
}

bool DesktopHost::openContext() {
    GLContext::Options gl;
    gl.title = options_.title;
    gl.width = options_.width;
    gl.height = options_.height;
    gl.resizable = options_.resizable;
    gl.fullscreen = options_.fullscreen;
    // Headless frames are stepped as fast as they can be made.
    gl.vsync = !options_.headless;
    context_ = GLContext::create(gl);
    if (!context_) return false;
    // A window keeps its picture until the next swap, so an unchanged frame need not be drawn.
    renderer_.setSkipsUnchangedFrames(true);
    renderer_.setRedrawsOnlyChanges(context_->showsRegions());
    if (!renderer_.initGL()) {
        log("Desktop host: the renderer cannot start");
        context_.reset();
        return false;
    }
    return true;
}

void DesktopHost::close() {
    Director& director = Director::getInstance();
    if (director.getRenderer() == &renderer_) director.setRenderer(nullptr);
    if (accelerometer_) {
        SDL_SensorClose(accelerometer_);
        accelerometer_ = nullptr;
        input_.clearAccelerometer();
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
    context_.reset();
    logicOnly_ = false;
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoStarted_ = false;
    }
}

SDL_Window* DesktopHost::getWindow() const { return context_ ? context_->window() : nullptr; }

Size DesktopHost::getFrameSize() const {
    if (logicOnly_) return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
    if (!context_) return Size::ZERO;
    int width = 0, height = 0;
    context_->getPixelSize(width, height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void DesktopHost::applyWindowSize() {
    if (!context_) return;
    int windowWidth = 0, windowHeight = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(context_->window(), &windowWidth, &windowHeight);
    context_->getPixelSize(pixelWidth, pixelHeight);
    if (pixelWidth <= 0 || pixelHeight <= 0) return;  // minimised to nothing: keep the last geometry
    Director& director = Director::getInstance();
    const Size before = director.getFrameSize();
    const float textureScale = director.getTextureScale();
    director.setFrameSize(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // Pictures follow the screen's density: a window grown or shrunk past a step loads them again.
    if (director.getTextureScale() != textureScale) director.getTextureCache().reloadAllTextures();
    renderer_.forgetScreen();
    input_.setWindowSize(windowWidth, windowHeight, pixelWidth, pixelHeight);
    // A window manager repeats sizes (one resize brings several events); only a new shape counts.
    if (before.width != pixelWidth || before.height != pixelHeight) shapeChanged_ = true;
}

void DesktopHost::tellApplicationOfNewShape() {
    // Dragging a window's border brings a stream of sizes: the game lays out once for the last.
    if (!shapeChanged_ || !launched_) return;
    shapeChanged_ = false;
    application_->applicationDidChangeVisibleArea();
}

void DesktopHost::openAccelerometer() {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;  // no sensors: the arrow keys tilt
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        accelerometer_ = SDL_SensorOpen(i);
        if (!accelerometer_) continue;
        input_.setAccelerometer(SDL_SensorGetInstanceID(accelerometer_));
        log("Desktop host: reading the accelerometer %s", SDL_SensorGetName(accelerometer_));
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool DesktopHost::launch(Application& application) {
    if (!isOpen()) {
        log("Desktop host: cannot launch without a window");
        return false;
    }
    if (launched_) {
        log("Desktop host: the application was launched already");
        return false;
    }
    application_ = &application;
    launched_ = true;
    shapeChanged_ = false;  // launch lays out for the shape there is
    return application.applicationDidFinishLaunching();
}

// --- play --------------------------------------------------------------------------------------

void DesktopHost::runRealTime() {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quitRequested_ && isOpen()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!stepRealTime()) {
            if (!quitRequested_) SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            continue;
        }
        // Without vsync the swap returns at once: wait out the rest of the frame period.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        const double period = Director::getInstance().getAnimationInterval();
        if (spent < period) SDL_Delay(static_cast<Uint32>((period - spent) * 1000));
    }
}

bool DesktopHost::stepRealTime() {
    pumpEvents();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (quitRequested_ || inBackground_ || !Director::getInstance().isAnimating()) {
        lastRealTimeFrame_ = 0;
        return false;
    }
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    // The first frame after a pause starts the clock again rather than counting the pause.
    const double elapsed = lastRealTimeFrame_ ? static_cast<double>(now - lastRealTimeFrame_) / ticksPerSecond : 0;
    lastRealTimeFrame_ = now;
    frame(static_cast<float>(std::min(elapsed, kLongestFrame)));
    return true;
}

// --- stepping ----------------------------------------------------------------------------------

void DesktopHost::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
    tellApplicationOfNewShape();
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quitRequested_ = true; return;
        case SDL_WINDOWEVENT: handleWindowEvent(event); return;
        default: break;
    }
    if (options_.scripted) return;
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: enterBackground(); return;
        case SDL_APP_DIDENTERFOREGROUND: enterForeground(); return;
        case SDL_KEYDOWN:
            if (handleHostKey(event.key)) return;
            break;
        default: break;
    }
    input_.handleEvent(event);
}

bool DesktopHost::handleHostKey(const SDL_KeyboardEvent& key) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code != SDL_SCANCODE_F11 && code != SDL_SCANCODE_ESCAPE && code != SDL_SCANCODE_AC_BACK) return false;
    if (key.type != SDL_KEYDOWN || key.repeat != 0) return true;
    if (code == SDL_SCANCODE_F11)
        toggleFullscreen();
    else if (backHandler_)
        backHandler_();
    return true;
}

void DesktopHost::injectKey(SDL_Scancode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = SDL_GetKeyFromScancode(key);
    event.key.windowID = context_ ? SDL_GetWindowID(context_->window()) : 0;
    event.key.timestamp = SDL_GetTicks();
    if (!handleHostKey(event.key)) input_.handleEvent(event);
}

void DesktopHost::handleWindowEvent(const SDL_Event& event) {
    if (!context_ || event.window.windowID != SDL_GetWindowID(context_->window())) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: applyWindowSize(); break;
        case SDL_WINDOWEVENT_EXPOSED: renderer_.forgetScreen(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (!options_.scripted) enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!options_.scripted) enterForeground();
            break;
        default: break;
    }
}

void DesktopHost::frame(float dt) {
    if (!isOpen()) return;
    Director& director = Director::getInstance();
    if (!director.isAnimating()) return;  // in the background: no ticks, nothing drawn
    input_.flushFrame();
    director.tick(dt);
    if (!context_) return;  // nothing drawn, nothing to show
    // A frame equal to the one on screen was not drawn: the screen keeps showing it.
    if (!renderer_.lastFrameStats().drawn) return;
    context_->present(renderer_.lastFrameDamage());
    // An offscreen surface's swap shows nothing and so hands the driver nothing to finish: Mesa
    // then keeps every texture deleted since, and a headless tour of the scenes grows by each
    // background it let go. Finishing here also makes a headless frame's cost its true cost.
    if (options_.headless && gl::isAvailable()) glFinish();
}

void DesktopHost::injectTouch(TouchPhase phase, int finger, Vec2 designPoint) {
    const Vec2 pixel = Director::getInstance().designToPixel(designPoint);
    if (phase == TouchPhase::Cancelled) {
        input_.cancelFinger(InputTranslator::kScriptedTouchDevice, finger, pixel);
        return;
    }
    const Size frame = getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) return;
    // The event a touch screen would send: position as a fraction of the window.
    SDL_Event event{};
    event.type = phase == TouchPhase::Began   ? SDL_FINGERDOWN
                 : phase == TouchPhase::Ended ? SDL_FINGERUP
                                              : SDL_FINGERMOTION;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = InputTranslator::kScriptedTouchDevice;
    event.tfinger.fingerId = finger;
    event.tfinger.x = pixel.x / frame.width;
    event.tfinger.y = pixel.y / frame.height;
    event.tfinger.pressure = 1;
    event.tfinger.windowID = context_ ? SDL_GetWindowID(context_->window()) : 0;
    input_.handleEvent(event);
}

void DesktopHost::injectTilt(double x, double y, double z) { input_.submitReading(x, y, z); }

void DesktopHost::enterBackground() {
    if (!launched_ || inBackground_) return;
    inBackground_ = true;
    // The fingers that are down will never be seen to lift.
    input_.releaseAll();
    application_->applicationDidEnterBackground();
    Director::getInstance().stopAnimation();
}

void DesktopHost::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    Director::getInstance().startAnimation();
    application_->applicationWillEnterForeground();
}

bool DesktopHost::saveScreenshot(const std::string& path) {
    if (!context_) {
        log("Screenshot: no window for %s", path.c_str());
        return false;
    }
    // The last frame was swapped away; the same state drawn again is the same picture.
    renderer_.forgetScreen();
    Director::getInstance().drawScene();
    const Size frame = getFrameSize();
    return renderer_.saveScreenshot(path, static_cast<int>(frame.width), static_cast<int>(frame.height));
}

void DesktopHost::reloadGraphics() {
    if (!context_) return;
    renderer_.reloadGL();
    Director::getInstance().getTextureCache().reloadAllTextures();
}

bool DesktopHost::recreateGraphicsContext() {
    if (!videoStarted_) return false;
    context_.reset();
    if (!openContext()) return false;
    reloadGraphics();
    applyWindowSize();
    return true;
}

void DesktopHost::resizeWindow(int width, int height) {
    if (!context_) return;
    if (options_.headless) {
        // An offscreen window's surface keeps the size it was made with: make it again.
        options_.width = width;
        options_.height = height;
        recreateGraphicsContext();
    } else {
        if (context_->isFullscreen()) context_->setFullscreen(false);
        SDL_SetWindowSize(context_->window(), width, height);
        applyWindowSize();
    }
    tellApplicationOfNewShape();
}

void DesktopHost::toggleFullscreen() {
    if (!context_) return;
    context_->toggleFullscreen();
    applyWindowSize();
    tellApplicationOfNewShape();
}

}  // namespace sprig
