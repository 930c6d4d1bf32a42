/*
 * Opens an SDL window with an OpenGL ES 2 context and puts finished frames on it. create() works
 * upwards from video to window, context and GL loading; when a later step fails, the half-built
 * object's destructor takes down what was reached. Frames are then shown by present(), which
 * copies regions if subBufferCopy_ was obtained and otherwise swaps the whole buffer.
 */
#include "engine/platform/GLContext.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/GL.h"

namespace sprig {

namespace {
// Golden screenshots depend on the profile (filtering differs between ES 2 and desktop GL), so
// every platform asks for the same one.
void requestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}
}  // namespace

std::unique_ptr<GLContext> GLContext::create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("GL context: no video driver: %s", SDL_GetError());
        return nullptr;
    }
    // Made only after SDL's video has started, because the destructor always gives back one
    // SDL_INIT_VIDEO count.
    std::unique_ptr<GLContext> result(new GLContext());
    // SDL reads these attributes while making the window and the context, so they are set before
    // both.
    requestAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    result->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!result->window_) {
        log("GL context: cannot open a %dx%d window: %s", options.width, options.height, SDL_GetError());
        return nullptr;
    }
    result->context_ = SDL_GL_CreateContext(result->window_);
    if (!result->context_) {
        log("GL context: no OpenGL ES 2 context: %s", SDL_GetError());
        return nullptr;
    }
    // The interval applies to the current context, which SDL_GL_CreateContext has just made this
    // one.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (!gl::load()) return nullptr;
    result->subBufferCopy_ = SubBufferCopy::forCurrentContext();
    return result;
}

GLContext::~GLContext() {
    // Taken down in reverse order, with GL unloaded while its context still exists. A failed
    // gl::load() also leads here with context_ set, so gl::unload() must cope with that.
    if (context_) {
        gl::unload();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GLContext::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void GLContext::swap() { SDL_GL_SwapWindow(window_); }

void GLContext::present(const FrameDamage& drawn) {
    // A swap would leave the back buffer undefined, and the next partial frame would draw on that.
    if (!subBufferCopy_) {
        // Even one small rectangle swaps the whole buffer here; a frame with no damage leaves the
        // screen alone.
        if (drawn.whole || !drawn.rects.empty()) swap();
        return;
    }
    if (drawn.whole) {
        // Measured in pixels, not window units: at a display scale of 2, a 960x640 window has
        // 1920x1280 pixels, and its window size would cover only a quarter.
        int width = 0, height = 0;
        getPixelSize(width, height);
        subBufferCopy_->show(0, 0, width, height);
        return;
    }
    for (const PixelRect& rect : drawn.rects) subBufferCopy_->show(rect.x, rect.y, rect.width, rect.height);
}

void GLContext::getPixelSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void GLContext::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log("GL context: cannot change full screen: %s", SDL_GetError());
}

bool GLContext::isFullscreen() const {
    // SDL's desktop full-screen flag contains the plain full-screen bit, so a non-zero result
    // covers both modes.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace sprig
