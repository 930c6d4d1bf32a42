#pragma once
// The director owns the frame: scene replacement, input delivery, schedules, actions, drawing,
// and the screen geometry (design resolution with the no-border policy).
#include <functional>
#include <memory>

#include "engine/action/ActionManager.h"
#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scheduler.h"

namespace sprig {

class Renderer;
class Scene;

enum class ResolutionPolicy { NoBorder };

class Director {
public:
    static Director& getInstance();
    // Ends the running scene, empties every cache and starts afresh: for tests and restarts.
    static void reset();

    // --- screen geometry -------------------------------------------------------------------
    void setFrameSize(float widthPixels, float heightPixels);
    Size getFrameSize() const { return frameSize_; }
    bool hasFrameSize() const { return frameSize_.width > 0 && frameSize_.height > 0; }
    void setContentScaleFactor(float factor) { contentScale_ = factor; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScreenScale() const;          // pixels per point
    // What pictures from files are shrunk by as they are uploaded, at most 1: the screen's
    // density over the art's, the screen's taken in steps of a quarter pixel per point so that
    // a window dragged to a new size seldom changes it. Off, pictures keep every pixel.
    float getTextureScale() const;
    void setTexturesFollowScreen(bool follow) { texturesFollowScreen_ = follow; }
    Rect getViewportInPixels() const;      // may start below zero: the overflow is cut off
    // A point measured from the window's top-left with y down, to bottom-left design space.
    Vec2 convertToGL(Vec2 topLeftPoint) const { return {topLeftPoint.x, designSize_.height - topLeftPoint.y}; }
    // A frame pixel (top-left origin) to design points, and back.
    Vec2 pixelToDesign(Vec2 pixel) const;
    Vec2 designToPixel(Vec2 point) const;

    void setProjection2D() {}  // the only projection there is
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // --- the frame loop --------------------------------------------------------------------
    void startAnimation();
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    // One frame of dt seconds: pending scene swap, input, schedules, actions, drawing (when a
    // renderer is attached), then the autorelease pool. Does nothing while the loop is stopped.
    void tick(float dt);
    double getTotalTime() const { return totalTime_; }
    unsigned long long getFrameCount() const { return frames_; }

    // --- scenes ----------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // The new scene is shown at the start of the next frame: then the old one exits and is
    // destroyed, the sprite frames, textures, label texts and decoded sounds that nothing else
    // holds are let go, and the new one enters. A transition lets go only as it hands over to its scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getPendingScene() const { return next_.get(); }
    // Told each time a scene (not a transition) has entered as the running scene.
    using SceneListener = std::function<void(Scene& scene)>;
    void setSceneListener(SceneListener listener) { sceneListener_ = std::move(listener); }

    // --- parts -----------------------------------------------------------------------------
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    TouchDispatcher& getTouchDispatcher() { return touches_; }
    TextureCache& getTextureCache() { return textures_; }
    SpriteFrameCache& getSpriteFrameCache() { return frames_cache_; }
    // Drawing happens only with a renderer (headless logic runs have none). Not owned.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void drawScene();

private:
    Director() = default;
    ~Director();
    void swapToPendingScene();
    void forgetWhatNoSceneUses();

    Size frameSize_;
    Size designSize_{480, 320};
    float contentScale_ = 1;
    bool texturesFollowScreen_ = true;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool firstTickAfterStart_ = true;
    double totalTime_ = 0;
    unsigned long long frames_ = 0;

    Scheduler scheduler_;
    ActionManager actions_;
    TouchDispatcher touches_;
    TextureCache textures_;
    SpriteFrameCache frames_cache_;
    Renderer* renderer_ = nullptr;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    SceneListener sceneListener_;
};

}  // namespace sprig
