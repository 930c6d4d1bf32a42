/*
 * Builds the launch scene and runs it on a timetable. The constructor puts a carrier sprite beyond
 * the right edge with the plane on it, and the fan and the rat on the plane, so one move action
 * flies them all. Three timers then start the jingle, the logo with its smoke, and the change to
 * the home scene. Each timer callback unschedules itself first, because a scheduled method would
 * otherwise be called again at every interval.
 */
#include "SplashScene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FrameFiles.h"
#include "SceneWithLayer.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Transition.h"
#include "firstScene.h"

using namespace sprig;

namespace {
// Times count from the start of the scene. The flight ends at 3.0 and the logo's growth at 1.5 +
// 0.5 = 2.0, both before kFinishAt; stretched past 4.0, either would run into the scene change.
constexpr float kFlightSeconds = 3.0f;
constexpr float kJingleAt = 0.5f;
constexpr float kLogoAt = 1.5f;
constexpr float kFinishAt = 4.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr Color3B kFadeColour{0, 0, 255};
// ScaleBy multiplies the scale it finds, so 0.1 times 10 ends at 1.0; change these two together.
constexpr float kLogoStartScale = 0.1f;
constexpr float kLogoGrowth = 10.0f;  // to full size

constexpr const char* kSky = "letters/bgs/airoplane_bg.png";
constexpr const char* kCarrier = "blankbtn.png";
constexpr const char* kPlane = "letters/airoplanescene/a_plane.png";
constexpr const char* kFan = "letters/airoplanescene/a_fan1.png";
constexpr const char* kRat = "letters/airoplanescene/a_rat1.png";
constexpr const char* kFanFrames = "letters/airoplanescene/a_fan%d.png";
constexpr const char* kRatFrames = "letters/airoplanescene/a_rat%d.png";
const std::vector<int> kFanSpin{1, 2, 3, 4};
// Goes back through 8, so the loop runs 7, 8, 9, 8, 7 without a jump from 9 to 7.
const std::vector<int> kRatWave{7, 8, 9, 8};
}  // namespace

std::vector<std::string> SplashScene::picturesAtLaunch() {
    std::vector<std::string> pictures{kSky, kCarrier, kPlane, kFan, kRat};
    // The search skips what is already listed: fan picture 1 is there from the start and rat
    // picture 8 comes twice in kRatWave, so 5 + 4 + 4 names shrink to 11.
    for (const auto& [pattern, numbers] : {std::pair{kFanFrames, kFanSpin}, std::pair{kRatFrames, kRatWave}})
        for (std::string& file : numberedFiles(pattern, numbers))
            if (std::find(pictures.begin(), pictures.end(), file) == pictures.end()) pictures.push_back(std::move(file));
    return pictures;
}

Scene* SplashScene::scene() { return sceneWithLayer(new SplashScene()); }

SplashScene::SplashScene() {
    Layer::init();
    setTouchEnabled(true);
    const Director& director = Director::getInstance();
    windowSize_ = director.getWinSize();
    visibleSize_ = director.getVisibleSize();
    visibleOrigin_ = director.getVisibleOrigin();

    Sprite* sky = Sprite::create(kSky);
    sky->setAnchorPoint(Vec2::ZERO);
    sky->setPosition(Vec2::ZERO);
    addChild(sky, 0);

    // Has to come before the flight below, which measures and moves carrier_.
    initAllObjects();

    // The carrier's centre stops one carrier width beyond the left edge, the plane out of sight.
    const Vec2 exit{VisibleRect::left().x - carrier_->getContentSize().width, VisibleRect::center().y};
    carrier_->runAction(Sequence::create(MoveTo::create(kFlightSeconds, exit)));

    schedule(&SplashScene::bgSound, kJingleAt);
    schedule(&SplashScene::PebblewickLogo, kLogoAt);
    schedule(&SplashScene::finishSplashScene, kFinishAt);
}

SplashScene::~SplashScene() { removeAllChildrenWithCleanup(true); }

void SplashScene::initAllObjects() {
    carrier_ = Sprite::create(kCarrier);
    const Size carrier = carrier_->getContentSize();
    carrier_->setAnchorPoint({0.5f, 0.5f});
    carrier_->setPosition({VisibleRect::right().x + carrier.width, VisibleRect::center().y});
    addChild(carrier_, 4);

    plane_ = Sprite::create(kPlane);
    plane_->setAnchorPoint({0.58f, 0.58f});
    // In the carrier's own coordinates: its middle, wherever it is on the screen.
    plane_->setPosition({carrier.width * 0.5f, carrier.height * 0.5f});
    carrier_->addChild(plane_);
    plane_->setFlippedX(true);  // it flies to the left
    const Size plane = plane_->getContentSize();

    // The plane's nose, once it is mirrored.
    fan_ = Sprite::create(kFan);
    fan_->setPosition({0, plane.height / 1.8f});
    plane_->addChild(fan_);
    fan_->runAction(RepeatForever::create(fileAnimation(kFanFrames, kFanSpin, 0.1f)));

    rat_ = Sprite::create(kRat);
    rat_->setPosition({plane.width * 0.5f, plane.height / 1.4f});
    plane_->addChild(rat_);
    rat_->setFlippedX(true);

    ratHiAnimation();
}

void SplashScene::ratHiAnimation() {
    rat_->runAction(RepeatForever::create(fileAnimation(kRatFrames, kRatWave, 0.12f)));
}

void SplashScene::bgSound(float) {
    unschedule(&SplashScene::bgSound);
    // By path and whatever the settings: the jingle belongs to the launch, not to the game's sounds.
    AudioEngine::getInstance().playEffect("sounds/splashscreen_bg.mp3");
}

void SplashScene::PebblewickLogo(float) {
    unschedule(&SplashScene::PebblewickLogo);

    Sprite* logo = Sprite::create("splashView/splash_logo.png");
    logo->setPosition(VisibleRect::center());
    // Over the sky (0) but under the smoke (3) and the carrier (4), so the plane passes in front
    // of the logo.
    addChild(logo, 2);
    logo->setScale(kLogoStartScale);
    logo->runAction(Sequence::create(ScaleBy::create(0.5f, kLogoGrowth)));

    // In front of the logo; it rests on its last, empty picture once the puff has gone.
    Sprite* smoke = Sprite::create("splashView/splash_smoke9.png");
    smoke->setPosition(VisibleRect::center());
    addChild(smoke, 3);

    // The sprite also starts on picture 9, the empty one, so no puff shows before the animation
    // sets picture 1.
    const std::vector<int> puff{1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
    log("noOfImage : %d", static_cast<int>(puff.size()));
    smoke->runAction(fileAnimation("splashView/splash_smoke%d.png", puff, 0.08f));
}

void SplashScene::finishSplashScene(float) {
    unschedule(&SplashScene::finishSplashScene);
    // The home scene is built here, as an argument, so its constructor asks for the menu tune
    // before the fade begins.
    Director::getInstance().replaceScene(TransitionFade::create(kFadeSeconds, firstScene::scene(), kFadeColour));
}
