// The launch splash: its timeline, the plane's flight on every screen shape, and that nothing a
// child touches changes it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameManager.h"
#include "SplashScene.h"
#include "VisibleRect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

namespace {
using namespace sprig;

constexpr float kFrame = 1.0f / 60;
constexpr double kLate = 2.5 * kFrame;  // a timer may fire up to a frame or two after its time
const char* const kJingle = "sounds/splashscreen_bg.mp3";

struct TimedAudio {
    double at;
    AudioEvent event;
};

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("lb-splash-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        KeyValueStore::getInstance().setDataDirectory(dataDir_.string());
        FileUtils::getInstance().setResourceRoot(LB_RESOURCE_DIR);
        AudioEngine& audio = AudioEngine::getInstance();
        audio.setBackend(std::make_unique<RecordingAudioBackend>());
        audio.setListener([this](const AudioEvent& e) { audio_.push_back({clock_, e}); });
        setLogToStderr(false);
        setLogListener([this](const std::string& line) { log_.push_back(line); });
    }

    void TearDown() override {
        resetAll();
        setLogListener(nullptr);
        setLogToStderr(true);
        std::filesystem::remove_all(dataDir_);
    }

    static void resetAll() {
        Director::reset();
        AudioEngine::reset();
        KeyValueStore::reset();
        GameManager::forgetInstance();
        VisibleRect::forget();
    }

    // Launches the splash as the game does, on a frame of the given pixel size.
    void launch(float frameWidth = 1680, float frameHeight = 1120) {
        Director& director = Director::getInstance();
        director.setFrameSize(frameWidth, frameHeight);
        director.setContentScaleFactor(3.5f);
        director.setDesignResolutionSize(480, 320, ResolutionPolicy::NoBorder);
        VisibleRect::forget();
        GameManager::sharedGameManager();
        director.runWithScene(SplashScene::scene());
        splash_ = director.getRunningScene();
    }

    // Seconds of the splash at the end of the last frame stepped.
    static double now() { return Director::getInstance().getTotalTime(); }

    // One frame; what happens in it is stamped with the time at its end (the director's first
    // frame is empty).
    void step() {
        Director& director = Director::getInstance();
        clock_ = director.getFrameCount() == 0 ? 0 : now() + kFrame;
        director.tick(kFrame);
    }

    void runUntil(double seconds) {
        while (now() < seconds - 1e-6) step();
    }

    Node* splashLayer() const { return splash_->getChildren().front(); }

    // The sprite directly on the splash layer that shows `image`, or null.
    Sprite* layerSprite(const std::string& image) const {
        for (Node* child : splashLayer()->getChildren())
            if (child->describeImage() == image) return static_cast<Sprite*>(child);
        return nullptr;
    }

    Sprite* carrier() const { return layerSprite("blankbtn.png"); }

    std::vector<TimedAudio> effects() const {
        std::vector<TimedAudio> out;
        for (const TimedAudio& a : audio_)
            if (a.event.op == AudioOp::EffectPlay) out.push_back(a);
        return out;
    }

    std::filesystem::path dataDir_;
    Scene* splash_ = nullptr;  // kept alive by the director while it runs
    double clock_ = 0;
    std::vector<TimedAudio> audio_;
    std::vector<std::string> log_;
};

TEST_F(SplashTest, JinglePlaysOnceByPathAtHalfASecondEvenWithMusicAndEffectsOff) {
    GameManager::sharedGameManager()->setBackgroundMusic(false);
    GameManager::sharedGameManager()->setSoundEffect(false);
    launch();
    runUntil(3.9);

    const std::vector<TimedAudio> played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].event.path, kJingle);
    EXPECT_GE(played[0].at, 0.5 - 1e-6);
    EXPECT_LE(played[0].at, 0.5 + kLate);
    for (const TimedAudio& a : audio_) EXPECT_FALSE(a.event.isMusic()) << a.event.path;
}

TEST_F(SplashTest, LogoGrowsOutOfASmokePuffThatEndsOnItsEmptyLastFrame) {
    launch();
    Sprite* logo = nullptr;
    while (!logo && now() < 3) {
        step();
        logo = layerSprite("splashView/splash_logo.png");
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_GE(now(), 1.5 - 1e-6);
    EXPECT_LE(now(), 1.5 + kLate);
    EXPECT_EQ(logo->getLocalZOrder(), 2);
    EXPECT_EQ(logo->getPosition(), VisibleRect::center());
    // It grows from a tenth to full size over half a second; at most one frame of that has passed.
    EXPECT_GE(logo->getScale(), 0.1f - 1e-4f);
    EXPECT_LE(logo->getScale(), 0.1f + 0.9f * kFrame / 0.5f + 1e-4f);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "noOfImage : 10"), 1);

    // The smoke is the puff's one sprite in front of the logo, wherever its animation is.
    Node* smoke = nullptr;
    for (Node* child : splashLayer()->getChildren())
        if (child->getLocalZOrder() == 3) smoke = child;
    ASSERT_NE(smoke, nullptr);
    EXPECT_EQ(smoke->getPosition(), VisibleRect::center());
    step();  // an action first moves in the frame after it was run
    EXPECT_NE(smoke->describeImage(), "splashView/splash_smoke9.png") << "the puff is showing";

    runUntil(2.0 + kLate);
    EXPECT_NEAR(logo->getScale(), 1.0f, 1e-4f);
    runUntil(2.3 + kLate);
    EXPECT_EQ(smoke->describeImage(), "splashView/splash_smoke9.png");
    EXPECT_EQ(smoke->getNumberOfRunningActions(), 0);
    runUntil(3.9);
    EXPECT_NEAR(logo->getScale(), 1.0f, 1e-4f);
}

TEST_F(SplashTest, PlaneEntersFromBeyondTheRightEdgeAndEndsBeyondTheLeftOnEveryScreenShape) {
    struct Shape {
        const char* name;
        float width, height;
    };
    for (const Shape& shape : {Shape{"3:2", 1680, 1120}, Shape{"16:9", 1920, 1080}, Shape{"4:3", 1024, 768}}) {
        SCOPED_TRACE(shape.name);
        resetAll();
        launch(shape.width, shape.height);
        const Rect visible = VisibleRect::getVisibleRect();
        Sprite* plane = carrier();
        ASSERT_NE(plane, nullptr);
        const float width = plane->getContentSize().width;
        ASSERT_GT(width, 0);

        // Everything the carrier carries: plane, propeller and rat.
        auto extent = [&] {
            Node* aeroplane = plane->getChildren().front();
            Rect box = aeroplane->getBoundingBoxInWorld();
            float minX = box.getMinX(), maxX = box.getMaxX();
            for (Node* part : aeroplane->getChildren()) {
                minX = std::min(minX, part->getBoundingBoxInWorld().getMinX());
                maxX = std::max(maxX, part->getBoundingBoxInWorld().getMaxX());
            }
            return std::pair<float, float>(minX, maxX);
        };

        EXPECT_EQ(plane->getPosition(), Vec2(VisibleRect::right().x + width, VisibleRect::center().y));
        EXPECT_GT(extent().first, visible.getMaxX());
        runUntil(1.5);
        EXPECT_LT(plane->getPositionX(), VisibleRect::right().x + width);
        EXPECT_GT(plane->getPositionX(), VisibleRect::left().x - width);
        runUntil(3.0 + kLate);
        EXPECT_NEAR(plane->getPositionX(), VisibleRect::left().x - width, 1e-3f);
        EXPECT_FLOAT_EQ(plane->getPositionY(), VisibleRect::center().y);
        EXPECT_LT(extent().second, visible.getMinX());
    }
}

TEST_F(SplashTest, TouchesDoNothingAndTheFadeThroughBlueReachesHomeAtFourAndAHalfSeconds) {
    launch();
    int storeWrites = 0;
    KeyValueStore::getInstance().setStoreListener([&](const std::string&, const Value&) { ++storeWrites; });
    const std::vector<Vec2> spots{VisibleRect::center(), VisibleRect::leftTop() + Vec2(20, -20),
                                  VisibleRect::rightTop() + Vec2(-20, -20), VisibleRect::leftBottom() + Vec2(20, 20),
                                  VisibleRect::rightBottom() + Vec2(-20, 20)};
    TouchDispatcher& touches = Director::getInstance().getTouchDispatcher();
    Director& director = Director::getInstance();
    int finger = 0;
    while (now() < 4.0 - 1e-6) {
        const Vec2 at = spots[finger % spots.size()];
        touches.queueTouch(TouchPhase::Began, finger, at);
        step();
        touches.queueTouch(TouchPhase::Moved, finger, at + Vec2(30, 10));
        touches.queueTouch(TouchPhase::Ended, finger, at + Vec2(30, 10));
        step();
        ++finger;
        if (now() < 4.0 - 1e-6) {
            EXPECT_EQ(director.getRunningScene(), splash_);
        }
    }
    // A fade through blue, begun at four seconds; the home screen is built as it begins.
    runUntil(4.0 + kLate);
    const auto* fade = dynamic_cast<TransitionFade*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->getIncomingScene(), nullptr);
    EXPECT_STREQ(fade->getIncomingScene()->getChildren().front()->className(), "firstScene");
    runUntil(4.5 + kLate);
    ASSERT_EQ(dynamic_cast<TransitionScene*>(director.getRunningScene()), nullptr);
    EXPECT_STREQ(director.getRunningScene()->getChildren().front()->className(), "firstScene");

    EXPECT_EQ(storeWrites, 0);
    const std::vector<TimedAudio> played = effects();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].event.path, kJingle);
}

}  // namespace

// The launch prepares these pictures while the window opens: a picture the splash came to need
// without the list naming it would be decoded on the main thread again, and one it no longer
// uses would be decoded for nothing.
TEST_F(SplashTest, ThePicturesPreparedAtLaunchAreTheOnesItsFirstSecondTakes) {
    launch(1024, 768);
    runUntil(1.0);
    const std::vector<std::string> prepared = SplashScene::picturesAtLaunch();
    const TextureCache& textures = Director::getInstance().getTextureCache();
    EXPECT_EQ(textures.size(), prepared.size());
    for (const std::string& name : prepared)
        EXPECT_NE(textures.textureForKey(FileUtils::getInstance().lookUp(name)), nullptr) << name;
    EXPECT_EQ(prepared.front(), "letters/bgs/airoplane_bg.png") << "the sky, drawn first, is prepared first";
}
