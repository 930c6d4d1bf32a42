#pragma once
// The program's application object. The host creates one per process and calls it when launching
// has finished, each time the program loses or regains the foreground, and when the window
// changes shape.

namespace sprig {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application object, or null when there is none.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window changed shape (a resize, full screen on or off): the visible part of the design
    // area is a new one, and whatever was placed against the old one should be placed again.
    virtual void applicationDidChangeVisibleArea() {}
};

}  // namespace sprig
