#include "AppShell.h"

#include "GameManager.h"
#include "SceneDirectory.h"
#include "SplashScene.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImagePrefetch.h"
#include "engine/scene/Director.h"
#include "engine/scene/ScreenScale.h"

using namespace sprig;

namespace {
constexpr float kContentScale = 3.5f;
constexpr float kDesignWidth = 480, kDesignHeight = 320;
constexpr double kFramePeriod = 1.0 / 60;
}  // namespace

void AppShell::prepareLaunchPictures(Size frame) {
    const FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& name : SplashScene::picturesAtLaunch()) paths.push_back(files.fullPathForFilename(files.lookUp(name)));
    ImagePrefetch::getInstance().start(paths, textureScaleFor(frame, {kDesignWidth, kDesignHeight}, kContentScale));
}

bool AppShell::applicationDidFinishLaunching() {
    Director& director = Director::getInstance();
    director.setProjection2D();
    // The content scale must be known before the design resolution is applied.
    director.setContentScaleFactor(kContentScale);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NoBorder);
    director.setDisplayStats(false);
    director.setAnimationInterval(kFramePeriod);

    // The first request in the process writes the start-up values.
    GameManager::sharedGameManager();

    director.runWithScene(SplashScene::scene());
    return true;
}

void AppShell::applicationDidEnterBackground() {
    Director::getInstance().stopAnimation();
    AudioEngine::getInstance().pauseBackgroundMusic();
    AudioEngine::getInstance().pauseAllEffects();
}

void AppShell::applicationWillEnterForeground() {
    Director::getInstance().startAnimation();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) {
        AudioEngine::getInstance().resumeBackgroundMusic();
    }
    AudioEngine::getInstance().resumeAllEffects();
}

void AppShell::applicationDidChangeVisibleArea() {
    VisibleRect::forget();
    // Every scene places its buttons against the visible area while it is built, so building the
    // one on screen again places them for the new shape; scenes built later read it anyway.
    buildShownSceneAgain();
}
