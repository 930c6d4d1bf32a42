// A window that clears itself to black and swaps 60 times a second, with the game's GL set-up:
// what the driver and the window system cost before anything is drawn.
//   letterbloom_blank_window [--window WxH]      (ends on SIGTERM or when the window closes)
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/GLContext.h"
#include "engine/render/GL.h"

int main(int argc, char* argv[]) {
    sprig::GLContext::Options options;
    options.title = "blank";
    if (argc == 3 && std::strcmp(argv[1], "--window") == 0 &&
        std::sscanf(argv[2], "%dx%d", &options.width, &options.height) != 2) {
        std::fprintf(stderr, "usage: %s [--window WxH]\n", argv[0]);
        return 2;
    }
    const auto context = sprig::GLContext::create(options);
    if (!context) return 1;
    constexpr Uint32 kFrameMs = 1000 / 60;
    for (;;) {
        const Uint32 start = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        sprig::glClearColor(0, 0, 0, 1);
        sprig::glClear(GL_COLOR_BUFFER_BIT);
        context->swap();
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < kFrameMs) SDL_Delay(kFrameMs - spent);
    }
}
