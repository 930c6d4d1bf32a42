/*
 * Keeps the one shared director, steps it frame by frame and converts between frame pixels and
 * design points. A scene change asked for during play is only noted in next_; the following tick()
 * makes the swap before input, schedules, actions and drawing, so no scene is torn down from
 * inside its own callbacks. The geometry is worked out from the frame and design sizes at each
 * call, so a resize needs no refresh here.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FreedMemory.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ScreenScale.h"
#include "engine/scene/Transition.h"

namespace sprig {

namespace {
Director* g_director = nullptr;
}  // namespace

Director& Director::getInstance() {
    if (!g_director) g_director = new Director();
    return *g_director;
}

void Director::reset() {
    // Objects made without a director (a test's loose nodes) still die here.
    AutoreleasePool::shared().drain();
    if (!g_director) return;
    // The pointer is cleared only after the delete: layers that exit during the destructor call
    // getInstance() for the touch dispatcher, and a null pointer would make a second director.
    delete g_director;
    g_director = nullptr;
    AutoreleasePool::shared().drain();
}

// The scene exits and the pool drains in the body, while the dispatcher, scheduler and caches
// still exist; members are destroyed only after it.
Director::~Director() {
    next_ = nullptr;
    if (running_) {
        Scene* scene = running_.get();
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        running_ = nullptr;
    }
    AutoreleasePool::shared().drain();
    frames_cache_.removeAllSpriteFrames();
    textures_.removeAllTextures();
}

// --- screen geometry ---------------------------------------------------------------------------

void Director::setFrameSize(float widthPixels, float heightPixels) { frameSize_ = {widthPixels, heightPixels}; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) { designSize_ = {width, height}; }

float Director::getScreenScale() const { return screenScaleFor(frameSize_, designSize_); }

float Director::getTextureScale() const {
    return texturesFollowScreen_ ? textureScaleFor(frameSize_, designSize_, contentScale_) : 1;
}

// With a 480 x 320 design on a 1200 x 640 frame at 2.5 pixels per point, 480 x 256 points are
// visible. Without a frame size the whole design counts as visible.
Size Director::getVisibleSize() const {
    if (!hasFrameSize()) return designSize_;
    const float s = getScreenScale();
    return {frameSize_.width / s, frameSize_.height / s};
}

// Half of the cut-off part on each axis: in the same example (320 - 256) / 2 puts the origin at
// (0, 32).
Vec2 Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

// Covers the whole design, not just the visible part: 1200 x 800 pixels starting at y = -80 in
// that example.
Rect Director::getViewportInPixels() const {
    const Size frame = hasFrameSize() ? frameSize_ : designSize_;
    const float s = getScreenScale();
    return {(frame.width - designSize_.width * s) / 2, (frame.height - designSize_.height * s) / 2,
            designSize_.width * s, designSize_.height * s};
}

// Pixel y runs down and design y runs up, hence the flip. In that example the top-left pixel (0,
// 0) becomes (0, 640 / 2.5 + 32) = (0, 288).
Vec2 Director::pixelToDesign(Vec2 pixel) const {
    const Size frame = hasFrameSize() ? frameSize_ : designSize_;
    const float s = getScreenScale();
    const Vec2 origin = getVisibleOrigin();
    return {pixel.x / s + origin.x, (frame.height - pixel.y) / s + origin.y};
}

Vec2 Director::designToPixel(Vec2 point) const {
    const Size frame = hasFrameSize() ? frameSize_ : designSize_;
    const float s = getScreenScale();
    const Vec2 origin = getVisibleOrigin();
    return {(point.x - origin.x) * s, frame.height - (point.y - origin.y) * s};
}

// --- the frame loop ----------------------------------------------------------------------------

void Director::startAnimation() {
    // Starting a loop that already runs must not arm the empty step again, or a frame's time would
    // be lost.
    if (!animating_) firstTickAfterStart_ = true;
    animating_ = true;
}

void Director::tick(float dt) {
    if (!animating_) return;
    // After a stay in the background the first step is empty, so physics does not jump.
    if (firstTickAfterStart_) {
        dt = 0;
        firstTickAfterStart_ = false;
    }
    actions_.beginFrame();
    if (next_) swapToPendingScene();
    touches_.deliverQueued();
    scheduler_.tick(dt);
    actions_.tick(dt);
    AudioEngine::getInstance().update(dt);
    if (renderer_) drawScene();
    // Drained after drawing, so an object made this frame and held by nothing else lasts until the
    // frame is done.
    AutoreleasePool::shared().drain();
    totalTime_ += dt;
    ++frames_;
}

void Director::drawScene() {
    if (!renderer_ || !running_) return;
    const Rect viewport = getViewportInPixels();
    renderer_->beginFrame(static_cast<int>(viewport.origin.x), static_cast<int>(viewport.origin.y),
                          static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height),
                          designSize_);
    renderer_->setMeasuredArea({getVisibleOrigin(), getVisibleSize()});
    running_->visit(*renderer_, AffineTransform::IDENTITY);
    renderer_->endFrame();
}

// --- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    // Only the first scene enters at once, and it must not be null; later ones wait for the next
    // tick.
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
    if (sceneListener_) sceneListener_(*scene);
}

// A second call before the swap replaces the waiting scene, which then never enters; null cancels
// the change.
void Director::replaceScene(Scene* scene) { next_ = scene; }

// Only here is no scene on show: a transition still draws the scene it leaves, and the incoming
// scene, built already, holds what it made. Scenes load their sheets as they enter, after this.
void Director::forgetWhatNoSceneUses() {
    // Textures go only when the cache holds the sole reference, so any reference held by an unused
    // sprite frame has to be dropped first.
    frames_cache_.removeUnusedSpriteFrames();
    textures_.removeUnusedTextures();
    TextRenderer::shared().dropUnusedTexts();
    AudioEngine::getInstance().forgetSilentEffects();
    giveFreedMemoryBack();
}

void Director::swapToPendingScene() {
    RefPtr<Scene> incoming = next_;
    // Cleared before onEnter() runs, so a scene that calls replaceScene() while entering keeps its
    // request for the next tick.
    next_ = nullptr;
    RefPtr<Scene> outgoing = running_;
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming.get())) {
        // The outgoing scene lives on inside the transition until it ends.
        transition->setOutgoingScene(outgoing.get());
        running_ = incoming;
        incoming->onEnter();
        return;
    }
    // Old scene exits and is destroyed before the new one enters.
    if (outgoing) {
        if (outgoing->isRunning()) outgoing->onExit();
        outgoing->cleanup();
        // Both references must go before the caches are trimmed; with either left, the old scene
        // would live on and its textures would still count as used.
        running_ = nullptr;
        outgoing = nullptr;
        forgetWhatNoSceneUses();
    }
    running_ = incoming;
    if (!incoming) return;
    incoming->onEnter();
    if (sceneListener_) sceneListener_(*incoming);
}

}  // namespace sprig
