#pragma once
// Runs the application on a desktop: the window and its GLES 2 context, the director's frame
// and renderer, input, and the frame loop. Play uses runRealTime(); the scripted driver and tests
// step it themselves (pumpEvents, inject..., frame) with fixed frame times.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/InputTranslator.h"
#include "engine/input/Touch.h"
#include "engine/render/Renderer.h"

namespace sprig {

class Application;
class GLContext;

class DesktopHost {
public:
    struct Options {
        int width = 960;    // window size in pixels
        int height = 640;
        bool headless = false;  // no display: SDL's offscreen driver
        std::string title = "Letterbloom";
        bool resizable = true;
        bool fullscreen = false;  // the desktop's whole screen at its own size
        // The script alone drives the game, so that a run repeats exactly: the desktop's own
        // mouse, fingers, keys and sensors are ignored, and minimising or leaving the window does
        // not send the game to the background. Closing the window still quits.
        bool scripted = false;
        // False: no window and no GL at all. Frames run the scene graph, actions, physics, audio
        // and input, and nothing is drawn; pictures are only measured. For soaks and fuzzing.
        bool drawing = true;
    };

    // Opens the window and the GL context, gives the director its frame size and a renderer,
    // and looks for an accelerometer. isOpen() tells whether that worked (the reason is logged).
    explicit DesktopHost(const Options& options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    bool isOpen() const { return context_ != nullptr || logicOnly_; }
    // Runs the application's launch; false when the host is not open, when launch was already
    // run, or when the application reports failure.
    bool launch(Application& application);
    // Closes the window and the context. The destructor does it too.
    void close();

    // --- play ----------------------------------------------------------------------------------
    // Frames with real time until quit is asked for (window closed). A stall is clamped so that
    // the game does not jump; in the background no frames run.
    void runRealTime();
    // One turn of that loop for a host whose loop belongs to someone else (a browser page): the
    // events waiting, then one frame of the real time since the last turn. False, with no frame,
    // when quit is asked for or the game is in the background.
    bool stepRealTime();
    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }
    // Escape goes back: the game decides what that means.
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }

    // --- stepping --------------------------------------------------------------------------------
    // Handles every SDL event waiting.
    void pumpEvents();
    // This frame's accelerometer reading (if any), one director tick of dt seconds with drawing,
    // then the buffer swap. Nothing happens while the loop is stopped (in the background).
    void frame(float dt);
    // A finger event at a point in design space, fed through the same path as real touch events;
    // it reaches the game at the next frame.
    void injectTouch(TouchPhase phase, int finger, Vec2 designPoint);
    // One accelerometer reading in g, reaching the game at the next frame.
    void injectTilt(double x, double y, double z);
    // Losing and regaining the foreground: touches down are cancelled, the application is told,
    // and the director's loop stops and starts (the first tick after it starts has dt 0).
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }
    // Draws the current state again and writes it as a PNG; false (logged) on failure.
    bool saveScreenshot(const std::string& path);
    // After the GL context was re-created: shaders, buffers and every texture again (cached
    // images from their files, run-time textures such as label text from their kept pixels).
    void reloadGraphics();
    // Throws the GL context away and makes a new one, as a device does when it loses its
    // surface, then reloads the graphics. Launch is not run again; the running scene stays.
    bool recreateGraphicsContext();

    void toggleFullscreen();
    // The window at a new size in pixels, as when a person drags its border; the application
    // hears of it when the visible area changed.
    void resizeWindow(int width, int height);
    // A key going down or up, taking the same path as the keyboard's (F11, Escape, the arrow
    // keys); for scripted runs, which ignore the real keyboard.
    void injectKey(SDL_Scancode key, bool down);
    // The drawable's size in pixels, as given to the director.
    Size getFrameSize() const;
    Renderer& getRenderer() { return renderer_; }
    InputTranslator& getInput() { return input_; }
    SDL_Window* getWindow() const;

private:
    bool openContext();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    // The keys the host itself answers; false for the others.
    bool handleHostKey(const SDL_KeyboardEvent& key);
    // Reads the window's sizes after a change and applies the no-border policy to them.
    void applyWindowSize();
    // Once for every run of size changes, when the application was launched.
    void tellApplicationOfNewShape();
    void openAccelerometer();
    void openWithoutWindow();

    Options options_;
    std::unique_ptr<GLContext> context_;
    Renderer renderer_;
    InputTranslator input_;
    SDL_Sensor* accelerometer_ = nullptr;
    Application* application_ = nullptr;
    std::function<void()> backHandler_;
    bool videoStarted_ = false;
    bool launched_ = false;
    bool inBackground_ = false;
    bool quitRequested_ = false;
    bool shapeChanged_ = false;
    bool logicOnly_ = false;  // open without a window: see Options::drawing
    Uint64 lastRealTimeFrame_ = 0;  // performance counter at the last real-time frame; 0 after a pause
};

}  // namespace sprig
