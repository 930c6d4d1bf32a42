#pragma once
// The game's window with its OpenGL ES 2 context. Headless runs get the same context from
// SDL's offscreen driver (EGL from Mesa, no display server).
#include <memory>
#include <string>

#include "engine/platform/SubBufferCopy.h"

struct SDL_Window;

namespace sprig {

struct FrameDamage;

class GLContext {
public:
    struct Options {
        std::string title = "Letterbloom";
        int width = 960;
        int height = 640;
        bool resizable = true;
        bool fullscreen = false;
        bool vsync = true;
    };

    // Opens the window and makes its context current with the GL entry points loaded.
    // Null, logged, when the video driver or the context cannot be had.
    static std::unique_ptr<GLContext> create(const Options& options);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    void makeCurrent();
    void swap();
    // True when the window can show parts of its back buffer, which then keeps its pixels from
    // frame to frame: a renderer may redraw only what changed (see Renderer::setRedrawsOnlyChanges).
    bool showsRegions() const { return subBufferCopy_ != nullptr; }
    // Shows what the last frame drew: all of it, some rects, or nothing. Swaps where regions
    // cannot be shown.
    void present(const FrameDamage& drawn);
    // The drawable's size in pixels (differs from the window size on high-density screens).
    void getPixelSize(int& width, int& height) const;
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    void toggleFullscreen() { setFullscreen(!isFullscreen()); }
    SDL_Window* window() const { return window_; }

private:
    GLContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    std::unique_ptr<SubBufferCopy> subBufferCopy_;
};

}  // namespace sprig
