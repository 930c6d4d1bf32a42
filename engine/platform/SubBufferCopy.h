#pragma once
// Shows part of a window's back buffer (GLX_MESA_copy_sub_buffer). Nothing is swapped, so the
// back buffer keeps every pixel from frame to frame, and a frame that drew a few rects shows just
// those: on a software rasteriser both the drawing and the showing cost by the pixel.
#include <memory>

namespace sprig {

class SubBufferCopy {
public:
    // Null unless the current context is GLX with the extension (not on EGL, Wayland or Android).
    static std::unique_ptr<SubBufferCopy> forCurrentContext();

    // Window pixels, origin at the bottom left.
    void show(int x, int y, int width, int height) const;

private:
    using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    using CurrentFunction = void* (*)();
    using CurrentDrawableFunction = unsigned long (*)();
    SubBufferCopy() = default;
    CopyFunction copy_ = nullptr;
    CurrentFunction currentDisplay_ = nullptr;
    CurrentDrawableFunction currentDrawable_ = nullptr;
};

}  // namespace sprig
