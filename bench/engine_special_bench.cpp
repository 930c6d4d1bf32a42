// CPU cost of submitting a frame of the special nodes on a real GLES 2 surface (offscreen,
// 960 × 640 pixels for the 480 × 320 design): an inverted clipper whose stencil holds hundreds
// of bite sprites over a clipped ice cream, and three rain emitters at their steady count.
// Goal: each <= 2 ms on a 2-core machine (taskset -c 0,1). The GPU's own work is finished
// outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/platform/GLContext.h"
#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleRain.h"
#include "engine/scene/Sprite.h"

using namespace sprig;

namespace {

// Both benchmarks build a small node tree by hand, without a scene, and draw it straight through
// the renderer instead of the director's loop. They share one GL surface, made on first use, and
// set the director up afresh because submitFrame takes its viewport from there. Each round submits
// a frame on the clock, then waits for the GPU with the clock stopped, so no round pays for the
// one before.
constexpr int kWidth = 960, kHeight = 640;

struct Surface {
    std::unique_ptr<GLContext> context;
    Renderer renderer;
};

// The static initialiser runs once, so repeated calls of a benchmark reuse the context. A failure
// is remembered as null too, and each benchmark then skips with an error. The surface is kept
// until the process ends.
Surface* surface() {
    static Surface* shared = [] {
        auto* s = new Surface();
        GLContext::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.resizable = false;
        options.vsync = false;
        s->context = GLContext::create(options);
        // The cast gives both returns the same type, which the lambda's deduced return type
        // requires.
        if (!s->context || !s->renderer.initGL()) return static_cast<Surface*>(nullptr);
        return s;
    }();
    return shared;
}

// Resets first, so nothing set by an earlier benchmark carries over, then gives the 960 x 640
// frame two pixels for each design point.
void prepareDirector() {
    Director::reset();
    Director& director = Director::getInstance();
    director.setFrameSize(kWidth, kHeight);
    director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
}

// A soft round texture: opaque centre, alpha falling to 0 at the rim.
RefPtr<Texture2D> discTexture(int size) {
    std::vector<unsigned char> rgba;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
            // Distance from the centre, scaled to reach 1 at the rim. Half-way out, the alpha is
            // (1 - 0.25) * 255, rounded to 191; the corners lie beyond 1 and are held at 0.
            const float d = std::sqrt(dx * dx + dy * dy) * 2;
            const auto alpha = static_cast<unsigned char>(d >= 1 ? 0 : std::lround((1 - d * d) * 255));
            rgba.insert(rgba.end(), {255, 255, 255, alpha});
        }
    return Texture2D::createFromRGBA(rgba.data(), size, size);
}

RefPtr<Texture2D> solidTexture(int width, int height, Color4B c) {
    std::vector<unsigned char> rgba;
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    return Texture2D::createFromRGBA(rgba.data(), width, height);
}

// The viewport is in pixels while the last argument is the design size in points, so nodes are
// placed in points. The root must already be set up, as nothing is updated here.
void submitFrame(Renderer& renderer, Node* root) {
    const Rect viewport = Director::getInstance().getViewportInPixels();
    renderer.beginFrame(static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                        static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height), {480, 320});
    root->visit(renderer, AffineTransform::IDENTITY);
    renderer.endFrame();
}

// Without this wait, queued GPU work could stall a later round and be timed as submission.
void waitForGPU(benchmark::State& state) {
    state.PauseTiming();
    glFinish();
    state.ResumeTiming();
}

// The bitten ice cream: outer clipper on the ice cream's quad, inverted inner clipper on the bites.
void BM_InvertedClipperWithBites(benchmark::State& state) {
    Surface* s = surface();
    if (!s) {
        state.SkipWithError("no offscreen GLES 2 context");
        return;
    }
    prepareDirector();
    {
        // These references live in an inner block so that the tree and textures are released
        // before Director::reset.
        RefPtr<Texture2D> ice = solidTexture(100, 130, {250, 220, 160, 255});
        RefPtr<Texture2D> bite = discTexture(32);
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({90, 160, 220, 255}, 480, 320));
        Sprite* iceCream = Sprite::createWithTexture(ice.get());
        iceCream->setAnchorPoint({0, 0});
        // The same sprite serves as the outer stencil and as the inner clipper's content. With its
        // anchor at the corner, both uses cover the same area.
        ClippingNode* outer = ClippingNode::create(iceCream);
        outer->setContentSize(iceCream->getContentSize());
        outer->setAnchorPoint({0.5f, 0.5f});
        outer->setPosition(290, 160);
        ClippingNode* inner = ClippingNode::create();
        inner->setInverted(true);
        // Keeps the nearly transparent rim and corners of each bite's quad out of the stencil;
        // otherwise bites would cut squares.
        inner->setAlphaThreshold(0.05f);
        inner->addChild(iceCream, 2);
        Node* bites = Node::create();
        inner->setStencil(bites);
        outer->addChild(inner, 2);
        root->addChild(outer, 2);
        const auto count = static_cast<int>(state.range(0));
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::createWithTexture(bite.get());
            // 37 shares no factor with 100, nor 53 with 130, so a position repeats only after 1300
            // bites. The spread is the same on every run.
            sprite->setPosition(static_cast<float>((i * 37) % 100), static_cast<float>((i * 53) % 130));
            sprite->setRotation(static_cast<float>((i * 71) % 360));
            sprite->setScale(0.9f + 0.2f * static_cast<float>(i % 10) / 10);
            bites->addChild(sprite, 2);
        }
        // No running scene does this for a tree built by hand; onExit below balances it.
        root->onEnter();
        for (auto _ : state) {
            submitFrame(s->renderer, root.get());
            waitForGPU(state);
        }
        state.counters["draw_calls"] = s->renderer.drawCallsLastFrame();
        root->onExit();
    }
    Director::reset();
}
BENCHMARK(BM_InvertedClipperWithBites)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond);

// Three rain emitters at their steady count (20 a second living 3 s), updated and drawn.
void BM_ThreeRainEmitters(benchmark::State& state) {
    Surface* s = surface();
    if (!s) {
        state.SkipWithError("no offscreen GLES 2 context");
        return;
    }
    prepareDirector();
    {
        RefPtr<Texture2D> drop = discTexture(16);
        RefPtr<Node> root = Node::create();
        root->addChild(LayerColor::create({90, 160, 220, 255}, 480, 320));
        std::vector<ParticleRain*> emitters;
        for (int i = 0; i < 3; ++i) {
            ParticleRain* rain = ParticleRain::create();
            // Seeds 1, 2 and 3 make the emitters differ from each other while each run repeats the
            // same rain.
            rain->setRandomSeed(static_cast<std::uint64_t>(i + 1));
            rain->setLife(3.0f);
            rain->setScaleX(0.5f);
            rain->setTexture(drop.get());
            rain->setPosition(120.0f + 120 * i, 340);
            root->addChild(rain, i + 1);
            emitters.push_back(rain);
        }
        // 240 steps of 1/60 s are 4 seconds, longer than a drop's 3, so deaths balance births
        // before timing starts: about 20 * 3 = 60 drops each.
        for (int frame = 0; frame < 60 * 4; ++frame)
            for (ParticleRain* rain : emitters) rain->update(1.0f / 60);
        for (auto _ : state) {
            // Updating the drops is timed together with submitting them.
            for (ParticleRain* rain : emitters) rain->update(1.0f / 60);
            submitFrame(s->renderer, root.get());
            waitForGPU(state);
        }
        // Counts the first emitter only and multiplies, since all three have the same settings
        // apart from seed and place.
        state.counters["particles"] = static_cast<double>(emitters[0]->getParticleCount() * 3);
        state.counters["draw_calls"] = s->renderer.drawCallsLastFrame();
    }
    Director::reset();
}
BENCHMARK(BM_ThreeRainEmitters)->Unit(benchmark::kMillisecond);

}  // namespace
