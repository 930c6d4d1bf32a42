// A window that clears itself to black and swaps 60 times a second, with the game's GL set-up:
// what the driver and the window system cost before anything is drawn. With --picture it also
// draws one opaque picture over the whole window each frame, moved by a pixel so that every
// frame differs, as a scrolling background is drawn: the least a scene that moves every pixel of
// the screen can cost.
//   letterbloom_blank_window [--window WxH] [--picture]      (ends on SIGTERM or when the window closes)
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace {

// A picture of soft colour bands, as opaque as a sky.
sprig::RefPtr<sprig::Texture2D> skyPicture(int width, int height) {
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<unsigned char>(60 + y * 120 / height),
                                     static_cast<unsigned char>(140 + (x * 7 % 50)), 230, 255});
    return sprig::RefPtr<sprig::Texture2D>(sprig::Texture2D::createFromRGBA(rgba.data(), width, height));
}

}  // namespace

int main(int argc, char* argv[]) {
    sprig::GLContext::Options options;
    options.title = "blank";
    bool picture = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--picture") == 0) {
            picture = true;
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) == 2) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--window WxH] [--picture]\n", argv[0]);
            return 2;
        }
    }
    const auto context = sprig::GLContext::create(options);
    if (!context) return 1;
    sprig::Renderer renderer;
    if (picture && !renderer.initGL()) return 1;
    const sprig::RefPtr<sprig::Texture2D> sky = picture ? skyPicture(options.width, options.height) : nullptr;
    constexpr Uint32 kFrameMs = 1000 / 60;
    for (int frame = 0;; ++frame) {
        const Uint32 start = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        if (picture) {
            const auto w = static_cast<float>(options.width), h = static_cast<float>(options.height);
            const float shift = static_cast<float>(frame % 2);
            const sprig::Quad quad{{shift, 0, 0, 1, 255, 255, 255, 255},
                                   {w + shift, 0, 1, 1, 255, 255, 255, 255},
                                   {shift, h, 0, 0, 255, 255, 255, 255},
                                   {w + shift, h, 1, 0, 255, 255, 255, 255}};
            renderer.beginFrame(0, 0, options.width, options.height, {w, h});
            renderer.drawQuad(sky.get(), sprig::BlendMode::PremultipliedAlpha, quad);
            renderer.endFrame();
        } else {
            sprig::glClearColor(0, 0, 0, 1);
            sprig::glClear(GL_COLOR_BUFFER_BIT);
        }
        context->swap();
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
    }
}
