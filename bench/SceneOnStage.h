#pragma once
// A scene running headless (no renderer) on a 960 x 640 window with the game's display settings,
// settings in a scratch folder and sound recorded: the stage of every scene benchmark.
#include <filesystem>
#include <memory>

#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

class SceneOnStage {
public:
    explicit SceneOnStage(sprig::Scene* (*makeScene)()) {
        using namespace sprig;
        setLogToStderr(false);
        Director::reset();
        Director& director = Director::getInstance();
        director.setFrameSize(960, 640);
        director.setContentScaleFactor(3.5f);
        director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        VisibleRect::forget();
        FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
        KeyValueStore::reset();
        KeyValueStore::getInstance().setDataDirectory(
            (std::filesystem::temp_directory_path() / "letterbloom_scene_bench").string());
        GameManager::forgetInstance();
        AudioEngine::reset();
        AudioEngine::getInstance().setBackend(std::make_unique<RecordingAudioBackend>());
        director.runWithScene(makeScene());
        director.tick(kFrame);
    }
    ~SceneOnStage() {
        sprig::Director::reset();
        sprig::AudioEngine::reset();
        sprig::setLogToStderr(true);
    }
    SceneOnStage(const SceneOnStage&) = delete;
    SceneOnStage& operator=(const SceneOnStage&) = delete;

    // The running scene's own layer, as its class.
    template <class LayerClass>
    static LayerClass* layer() {
        return static_cast<LayerClass*>(sprig::Director::getInstance().getRunningScene()->getChildren().front());
    }
    static void frame() { sprig::Director::getInstance().tick(kFrame); }
};

}  // namespace bench
