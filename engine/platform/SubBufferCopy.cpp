/*
 * Copies rectangles of the back buffer to the window through a GLX function looked up at run time.
 * forCurrentContext checks the driver, the entry points, the current context and the extension
 * list in turn, giving null at the first that fails; show then calls through the stored pointers.
 */
#include "engine/platform/SubBufferCopy.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace sprig {

namespace {
constexpr int kGlxScreen = 0x800C;  // glXQueryContext's attribute for the context's screen
}  // namespace

std::unique_ptr<SubBufferCopy> SubBufferCopy::forCurrentContext() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return nullptr;
    // Looked up through SDL, as the rest of GL is: the game does not link the GLX library.
    const auto currentContext = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    const auto currentDisplay = reinterpret_cast<CurrentFunction>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    const auto currentDrawable =
        reinterpret_cast<CurrentDrawableFunction>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    const auto queryContext =
        reinterpret_cast<int (*)(void*, void*, int, int*)>(SDL_GL_GetProcAddress("glXQueryContext"));
    const auto queryExtensions =
        reinterpret_cast<const char* (*)(void*, int)>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!currentContext || !currentDisplay || !currentDrawable || !queryContext || !queryExtensions || !copy)
        return nullptr;
    // SDL's x11 driver can also create its context through EGL; GLX then has no current context
    // and the result is null.
    void* const context = currentContext();
    void* const display = context ? currentDisplay() : nullptr;
    if (!display) return nullptr;
    int screen = 0;
    // glXQueryContext returns 0 on success.
    if (queryContext(display, context, kGlxScreen, &screen) != 0) return nullptr;
    const char* extensions = queryExtensions(display, screen);
    if (!extensions) return nullptr;
    // GLX may return an address even for an unsupported function, so the list decides. The added
    // spaces let the first and last names match as whole words.
    const std::string list = std::string(" ") + extensions + " ";
    if (list.find(" GLX_MESA_copy_sub_buffer ") == std::string::npos) return nullptr;
    std::unique_ptr<SubBufferCopy> result(new SubBufferCopy());
    result->copy_ = copy;
    result->currentDisplay_ = currentDisplay;
    result->currentDrawable_ = currentDrawable;
    return result;
}

void SubBufferCopy::show(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0) return;
    // Display and drawable are read at each call, so the window's GLX context must be current on
    // this thread.
    copy_(currentDisplay_(), currentDrawable_(), x, y, width, height);
}

}  // namespace sprig
