// Drawing cost on the real GLES 2 path, headless (SDL_VIDEODRIVER=offscreen):
// - 500 rotated, tinted, alpha-blended sprites drawn by our renderer and the same frame drawn by
//   SDL_Renderer, interleaved in one run; the `ratio` counter is ours / SDL's (goal: <= 1.0).
// - Decoding a 1680 x 1120 PNG and uploading it as a texture (goal: <= 15 ms for the pictures
//   the asset build ships).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <png.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GLContext.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {

// Two benchmarks run here, sharing the Director singleton. The first gives one disc picture and
// one sprite layout to SprigFrame and SdlFrame, lets each draw the same moment in turn, and adds
// up the times their draw() calls return. Each draw() keeps its own clock and ends by reading back
// a pixel, so queued GPU work is counted too. The second writes a background PNG to a temporary
// file, then decodes and uploads it over and over. Both kinds of frame must be opened successfully
// before they draw.
constexpr int kWidth = 960, kHeight = 640;
constexpr int kSprites = 500;
constexpr int kTextureSide = 128;
constexpr int kBackgroundWidth = 1680, kBackgroundHeight = 1120;

using Clock = std::chrono::steady_clock;

// The steady clock never runs backwards, so a change of the system time cannot spoil a
// measurement.
double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A soft-edged disc, straight alpha: the kind of picture most sprites are.
std::vector<unsigned char> discPixels() {
    std::vector<unsigned char> p(kTextureSide * kTextureSide * 4);
    const float centre = kTextureSide / 2.0f;
    for (int y = 0; y < kTextureSide; ++y)
        for (int x = 0; x < kTextureSide; ++x) {
            // Adding 0.5 measures from the pixel's middle, which keeps the disc symmetrical:
            // columns 63 and 64 both lie 0.5 from the centre at 64.
            const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            // Fully opaque up to 55 pixels from the centre, then fading over 8 pixels to nothing
            // at 63. At d = 59 it gives (63 - 59) / 8 = 0.5.
            const float alpha = std::fmin(std::fmax((centre - 1 - d) / 8, 0.0f), 1.0f);
            unsigned char* px = &p[(y * kTextureSide + x) * 4];
            px[0] = 255;
            px[1] = static_cast<unsigned char>(120 + x);
            px[2] = static_cast<unsigned char>(60 + y);
            px[3] = static_cast<unsigned char>(alpha * 255);
        }
    return p;
}

// Where each sprite sits, how it turns and its tint: the same for both renderers.
struct SpriteLayout {
    // Position is in points of the 480 x 320 design with y up, angle in degrees clockwise, speed
    // in degrees per second.
    float x, y, angle, speed;
    Color3B tint;
};

std::vector<SpriteLayout> layout() {
    std::vector<SpriteLayout> sprites;
    // The fixed seed gives the same layout on every run, so results can be compared between runs.
    unsigned seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper 16 bits, as the low bits of such a generator repeat after short cycles.
        // The result lies in 0 to range - 1.
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    // Values in a braced list are evaluated left to right, so the draws from next() are in a fixed
    // order. Reordering the fields would change the whole layout. Speeds come out as -45 to 44,
    // tints as 128 to 255.
    for (int i = 0; i < kSprites; ++i)
        sprites.push_back({static_cast<float>(next(480)), static_cast<float>(next(320)),
                           static_cast<float>(next(360)), static_cast<float>(next(90) - 45),
                           {static_cast<unsigned char>(128 + next(128)), static_cast<unsigned char>(128 + next(128)),
                            static_cast<unsigned char>(128 + next(128))}});
    return sprites;
}

// Our side: a scene of sprites drawn by the director through the batched renderer.
class SprigFrame {
public:
    // Builds the scene once. The context must come first, since both initGL and the texture upload
    // need it. Returns false when there is no context or the renderer cannot start.
    bool open(const std::vector<unsigned char>& pixels, const std::vector<SpriteLayout>& sprites) {
        GLContext::Options options;
        options.title = "sprig";
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        // A swap that waited for the display would be timed as drawing cost.
        options.vsync = false;
        context_ = GLContext::create(options);
        if (!context_ || !renderer_.initGL()) return false;
        Director& director = Director::getInstance();
        // 960 / 480 and 640 / 320 are both 2, so the design fills the frame exactly at two pixels
        // a point. SdlFrame::draw relies on the same factor.
        director.setFrameSize(kWidth, kHeight);
        director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        director.setContentScaleFactor(2);  // 128-pixel textures are 64-point sprites
        director.setRenderer(&renderer_);

        Scene* scene = Scene::create();
        // All the sprites share this one texture, so a change of texture never has to split a
        // batch.
        Texture2D* texture = Texture2D::createFromRGBA(pixels.data(), kTextureSide, kTextureSide);
        for (const SpriteLayout& s : sprites) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(s.x, s.y);
            sprite->setRotation(s.angle);
            sprite->setColor(s.tint);
            scene->addChild(sprite);
            // Kept in layout order, because draw() pairs sprites_[i] with sprites[i].
            sprites_.push_back(sprite);
        }
        director.runWithScene(scene);
        // draw() calls drawScene directly and never ticks, so this tick of zero length gets the
        // director past its start before the first draw.
        director.tick(0);
        return true;
    }

    // Expects the same layout that open() was given. Only the rotations change from frame to
    // frame; their update is timed, as SdlFrame's corner arithmetic is.
    double draw(const std::vector<SpriteLayout>& sprites, float time) {
        // SDL's renderer draws between two calls and may leave another context current. Switching
        // back happens before the clock starts.
        context_->makeCurrent();
        const Clock::time_point start = Clock::now();
        // Worked out from the absolute time rather than added up, so rounding does not build up
        // and both sides turn to the same angle.
        for (std::size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->setRotation(sprites[i].angle + sprites[i].speed * time);
        Director::getInstance().drawScene();
        renderer_.readPixels(1, 1);  // waits for the frame to finish
        return millisecondsSince(start);
    }

    int drawCalls() const { return renderer_.drawCallsLastFrame(); }

    // Runs before the members are destroyed, so the director lets go of renderer_ while it still
    // exists. It also runs when open() failed.
    ~SprigFrame() {
        Director::getInstance().setRenderer(nullptr);
        Director::reset();
    }

private:
    // Declared before renderer_ and so destroyed after it.
    std::unique_ptr<GLContext> context_;
    Renderer renderer_;
    std::vector<Sprite*> sprites_;  // owned by the scene
};

// SDL's side: the same quads, corners computed each frame, through SDL_RenderGeometry with
// linear filtering like ours.
class SdlFrame {
public:
    bool open(const std::vector<unsigned char>& pixels) {
        // SDL reads this hint when a texture is created, so it has to be set before texture_ is
        // made.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        window_ = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) return false;
        // The surface borrows the pixels without copying them, and is only read to fill the
        // texture, hence the const_cast. On a little-endian machine ABGR8888 means the bytes lie
        // in the order R, G, B, A, as discPixels writes them.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels.data()), kTextureSide,
                                                                  kTextureSide, 32, kTextureSide * 4,
                                                                  SDL_PIXELFORMAT_ABGR8888);
        texture_ = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        // SDL picks the backend itself, and the ratio means little without knowing which one, so
        // the name goes into the benchmark's label.
        name_ = info.name;
        return true;
    }

    // Puts every sprite into one vertex and one index list, 2000 vertices and 3000 indices for 500
    // sprites, and submits them in a single call. The clock covers building the lists as well as
    // drawing them.
    double draw(const std::vector<SpriteLayout>& sprites, float time) {
        const Clock::time_point start = Clock::now();
        // Clearing keeps the capacity, so after the first frame the lists need no new memory.
        vertices_.clear();
        indices_.clear();
        const float half = kTextureSide / 2.0f;  // 64 points at 2 pixels each: 128 pixels
        for (const SpriteLayout& s : sprites) {
            const float radians = (s.angle + s.speed * time) * static_cast<float>(M_PI) / 180;
            const float c = std::cos(radians), n = std::sin(radians);
            // Points become pixels and y is turned to point down: (100, 50) lands at (200, 640 -
            // 100 = 540).
            const float cx = s.x * 2, cy = kHeight - s.y * 2;
            const SDL_Color colour{s.tint.r, s.tint.g, s.tint.b, 255};
            const int first = static_cast<int>(vertices_.size());
            // Each row is x, y, u, v with y and v pointing up. For a 90 degree turn c = 0 and n =
            // 1, so the top left corner (-64, 64) becomes x = 64, y = -64 on screen: the top
            // right, a clockwise turn.
            const float corners[4][4] = {{-half, half, 0, 1}, {half, half, 1, 1}, {-half, -half, 0, 0}, {half, -half, 1, 0}};
            for (const auto& k : corners) {
                // Turned clockwise like a node's rotation, then y flipped to point down.
                const float x = k[0] * c + k[1] * n, y = -(k[1] * c - k[0] * n);
                // The flipped v gives the top corners 0, the picture's first row.
                vertices_.push_back({{cx + x, cy + y}, colour, {k[2], 1 - k[3]}});
            }
            // Two triangles sharing the diagonal between corners 1 and 2. The second sprite starts
            // at 4 and adds 4, 5, 6, 6, 5, 7.
            for (int index : {0, 1, 2, 2, 1, 3}) indices_.push_back(first + index);
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        Uint32 pixel;
        // SDL queues its drawing commands, and reading a pixel forces them out; without it the
        // clock could stop before the geometry was drawn.
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);  // waits for the frame
        return millisecondsSince(start);
    }

    const std::string& name() const { return name_; }

    // Goes from the texture back to the window, as each was made from the one before. The checks
    // cover an open() that stopped half-way.
    ~SdlFrame() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::string name_;
};

// The final 0 leaves a value already in the environment alone, so another driver can be chosen
// from outside. Must run before SDL starts its video.
void useOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

void BM_Sprites500_OursOverSdlRenderer(benchmark::State& state) {
    useOffscreenVideo();
    const std::vector<unsigned char> pixels = discPixels();
    const std::vector<SpriteLayout> sprites = layout();
    SprigFrame ours;
    SdlFrame sdl;
    if (!ours.open(pixels, sprites) || !sdl.open(pixels)) {
        state.SkipWithError(("no offscreen GL: " + std::string(SDL_GetError())).c_str());
        return;
    }
    // Lets first-use costs, such as growing SdlFrame's lists, fall outside the totals.
    for (int warmUp = 0; warmUp < 5; ++warmUp) {
        ours.draw(sprites, 0);
        sdl.draw(sprites, 0);
    }
    double oursTotal = 0, sdlTotal = 0;
    float time = 0;
    for (auto _ : state) {
        // Advances by a fixed step whatever the real frame time, so frame n shows the same picture
        // on any machine.
        time += 1.0f / 60;
        oursTotal += ours.draw(sprites, time);
        sdlTotal += sdl.draw(sprites, time);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / frames;
    state.counters["sdl_ms"] = sdlTotal / frames;
    // Below 1 means ours is faster. The benchmark's own reported time covers both draws together,
    // so read these counters instead.
    state.counters["ratio"] = oursTotal / sdlTotal;
    state.counters["draw_calls"] = ours.drawCalls();
    state.SetLabel("SDL_Renderer " + sdl.name());
}
// Wall time is used because waiting for the GPU need not show up as CPU time.
BENCHMARK(BM_Sprites500_OursOverSdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// A letter-scene background at the content scale of 3.5 (480 x 320 points): sky gradient, sun,
// hills and a transparent window where the scene behind shows through. It has fewer than 256
// colours, so it can also be stored exactly as the asset build ships such pictures: palette-
// quantised and recompressed.
std::vector<unsigned char> backgroundPixels() {
    std::vector<unsigned char> p(static_cast<std::size_t>(kBackgroundWidth) * kBackgroundHeight * 4);
    for (int y = 0; y < kBackgroundHeight; ++y)
        for (int x = 0; x < kBackgroundWidth; ++x) {
            unsigned char* px = &p[(static_cast<std::size_t>(y) * kBackgroundWidth + x) * 4];
            // The ridge stays between y = 630 and 890, so it never reaches the transparent window,
            // which ends at 600, or the sun, which ends at 350.
            const float hill = 760 + 90 * std::sin(x / 210.0f) + 40 * std::sin(x / 67.0f);
            const float sun = std::hypot(x - 1350.0f, y - 230.0f);
            if (x > 300 && x < 700 && y > 300 && y < 600) {
                px[0] = px[1] = px[2] = px[3] = 0;
            } else if (y > hill) {
                px[0] = 70; px[1] = static_cast<unsigned char>(150 + (y - hill) / 8); px[2] = 60; px[3] = 255;
            } else if (sun < 120) {
                px[0] = 255; px[1] = 210; px[2] = 60; px[3] = 255;
            } else {
                // Whole-number division makes bands: about 105 sky shades. With at most 62 greens,
                // the sun and the hole, the picture stays near 170 colours, within a palette's
                // 256.
                px[0] = static_cast<unsigned char>(120 + y / 12); px[1] = static_cast<unsigned char>(180 + y / 20);
                px[2] = 240; px[3] = 255;
            }
        }
    return p;
}

// Writes the picture as RGBA (as the vector renderer writes it) or as a palette PNG; empty when
// the file cannot be written.
std::string writeBackgroundPng(bool palette) {
    const std::vector<unsigned char> rgba = backgroundPixels();
    const std::string path = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : std::string("/tmp")) +
                             "/engine_render_bench_background.png";
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = kBackgroundWidth;
    png.height = kBackgroundHeight;
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are packed without gaps.
    if (!palette) return png_image_write_to_file(&png, path.c_str(), 0, rgba.data(), 0, nullptr) ? path : std::string();

    std::map<std::uint32_t, unsigned char> indexOf;
    std::vector<unsigned char> colormap;
    std::vector<unsigned char> indices(rgba.size() / 4);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        std::uint32_t key;
        // Packs the four channels into one number for lookup; byte order does not matter, as the
        // key is never taken apart.
        std::memcpy(&key, &rgba[i * 4], 4);
        auto found = indexOf.find(key);
        if (found == indexOf.end()) {
            // An index is one byte, so a 257th colour cannot be stored and the result is empty.
            if (indexOf.size() == 256) return {};
            // The size is read before the insertion, so the first colour gets index 0 and entry n
            // starts at byte 4n of colormap.
            found = indexOf.emplace(key, static_cast<unsigned char>(indexOf.size())).first;
            colormap.insert(colormap.end(), &rgba[i * 4], &rgba[i * 4] + 4);
        }
        indices[i] = found->second;
    }
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(indexOf.size());
    return png_image_write_to_file(&png, path.c_str(), 0, indices.data(), 0, colormap.data()) ? path : std::string();
}

// Arg 0: RGBA straight from the vector renderer; arg 1: palette, as the asset build ships it;
// arg 2: palette, shrunk for a 1024 x 768 screen as it is uploaded.
void BM_DecodeAndUpload1680x1120Png(benchmark::State& state) {
    useOffscreenVideo();
    GLContext::Options options;
    // Nothing is drawn, so a tiny surface is enough.
    options.width = 64;
    options.height = 64;
    options.resizable = false;
    options.vsync = false;
    const std::unique_ptr<GLContext> context = GLContext::create(options);
    const std::string path = writeBackgroundPng(state.range(0) >= 1);
    if (!context || path.empty()) {
        state.SkipWithError("no offscreen GL context, or no place to write the test image");
        return;
    }
    Director::getInstance().setContentScaleFactor(3.5f);
    if (state.range(0) == 2) {
        // This screen needs 1024 / 480 = 2.13 or 768 / 320 = 2.4 pixels a point, both below the
        // picture's 3.5, which leaves room for shrinking.
        Director::getInstance().setFrameSize(1024, 768);
        Director::getInstance().setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
    }
    for (auto _ : state) {
        Texture2D* texture = Texture2D::createFromFile(path);
        benchmark::DoNotOptimize(texture->getName());
        glFinish();  // the upload has reached the texture
        // Drained in every round so that decoded textures do not pile up in the pool; the cost of
        // this is part of the measured time.
        AutoreleasePool::shared().drain();
    }
    state.SetLabel(state.range(0) == 2   ? "palette, shrunk for 1024 x 768"
                   : state.range(0) == 1 ? "palette, as shipped"
                                         : "RGBA, not recompressed");
    std::remove(path.c_str());
    Director::reset();
}
BENCHMARK(BM_DecodeAndUpload1680x1120Png)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
