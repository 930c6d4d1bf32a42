#pragma once
// Runs the application in a browser page. The page owns the loop: run() hands a step to it, one
// call per animation frame, and returns, so nothing here blocks. The canvas is the desktop host's
// window: SDL's browser video driver gives it a WebGL context, delivers every finger and the mouse,
// and tells of the page being hidden (the game's background). What only a page has is added here:
// the canvas follows the page's size at the device pixel ratio, a resize or an orientation change
// reaching the game as a window resize through the desktop's own path, and device motion is tilt.
#include <functional>

#include "engine/platform/DesktopHost.h"

namespace sprig {

class BrowserHost {
public:
    struct Options {
        // As on the desktop: a script alone drives the game, so real motion is not read.
        bool scripted = false;
    };

    explicit BrowserHost(const Options& options);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    DesktopHost& host() { return host_; }

    // Calls `step` once per animation frame of the page from now on. Returns at once.
    void run(std::function<void()> step);

    // Sizes the window to the page's inner size; SDL makes the canvas that size at the device
    // pixel ratio and reports the change as a window resize.
    void fitToPage();

private:
    static DesktopHost::Options hostOptions(const Options& options);

    Options options_;
    DesktopHost host_;
    std::function<void()> step_;
};

// Opens a checked web address in a new tab that cannot reach back into the game's page, or a
// mail address in the page's mail handler. The caller has checked the address.
bool openInBrowser(const std::string& url);

}  // namespace sprig
