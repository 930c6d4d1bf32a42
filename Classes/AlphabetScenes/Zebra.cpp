/*
 * Shows a zebra as three sprites, body, tail and runner, whose frame loops all run from the start
 * while opacity picks which are seen. A tap on the body's place hides body and tail, shows the
 * runner and gives it one sequence: out past the left edge, a jump beyond the right edge, back to
 * the standing place, and the swap back. The flag running_ spans that sequence, so a second tap
 * cannot start another. The base class supplies the touch routing, the buttons and the letter's
 * speech.
 */
#include "Zebra.h"

#include <utility>
#include <vector>

#include "FrameFiles.h"
#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/action/Animate.h"
#include "engine/action/CallbackActions.h"
#include "engine/action/MoveActions.h"
#include "engine/action/RepeatActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace sprig;

// constants
namespace {
constexpr unsigned char kShown = 255;
constexpr unsigned char kHidden = 0;
constexpr float kFirstLetterSoundDelay = 0.5f;
constexpr float kStandRightOfCentre = 70;
constexpr float kTailInFromRump = 19;  // the tail's root, from the body's right edge and centre
constexpr float kTailBelowCentre = 27;

struct Loop {
    const char* pattern;
    int frames;
    float delay;
    bool backAgain;  // forward then reversed, rather than forward only
};
constexpr Loop kStandingLoop{"letters/zebra/body/zebra_s%d.png", 8, 0.15f, true};
constexpr Loop kTailLoop{"letters/zebra/tail/zebra_t%d.png", 6, 0.15f, true};
constexpr Loop kRunnerLoop{"letters/zebra/running/zebra_r%d.png", 9, 0.1f, false};

// Each frame is its own file whole, so a frame of another size shows as drawn, not cut to the first.
Action* forever(const Loop& loop) {
    // File numbers start at 1, so the standing loop asks for zebra_s1 to zebra_s8.
    std::vector<int> numbers;
    for (int n = 1; n <= loop.frames; ++n) numbers.push_back(n);
    Animate* forward = Animate::create(Animation::createWithFiles(numberedFiles(loop.pattern, numbers), loop.delay));
    if (!loop.backAgain) return RepeatForever::create(forward);
    // Eight frames of 0.15 s make 1.2 s forward and as much back, a cycle of 2.4 s for the body;
    // the tail's six make 1.8 s, so the two meet in step again after 7.2 s.
    return RepeatForever::create(Sequence::create(forward, forward->reverse()));
}

Sprite* placed(const char* image, Vec2 position) {
    Sprite* sprite = Sprite::create(image);
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

// build
void Zebra::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void Zebra::intializeCurrentScene() {
    setTouchEnabled(true);
    visibleSize_ = Director::getInstance().getVisibleSize();
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound("z_bg");

    frameCache_ = &Director::getInstance().getSpriteFrameCache();
    // Purged before the load below: frames just loaded have no user yet, and the other order could
    // drop them again.
    frameCache_->removeUnusedSpriteFrames();
    // Nothing here looks a frame up in the sheet; the zebra's pictures are files of their own.
    frameCache_->addSpriteFramesWithFile("letters/zebra/Letters_zebra.plist");

    Sprite* background = Sprite::create("letters/bgs/zebrabg.png");
    background->setAnchorPoint({0, 0});
    addChild(background, 0);

    const Vec2 centre = VisibleRect::center();
    const Vec2 standAt{centre.x + kStandRightOfCentre, centre.y};
    standing_ = placed("letters/zebra/body/zebra_s1.png", standAt);
    addChild(standing_, 1);
    runner_ = placed("letters/zebra/running/zebra_r1.png", standAt);
    addChild(runner_, 2);
    const float bodyWidth = standing_->getContentSize().width;
    // With a body 200 points wide the tail's centre lies 70 + 100 - 19 = 151 points right of the
    // middle of the view.
    tail_ = placed("letters/zebra/tail/zebra_t1.png",
                   {standAt.x + bodyWidth * 0.5f - kTailInFromRump, standAt.y - kTailBelowCentre});
    addChild(tail_, 3);
    zebraInitialSettings();

    letter_ = Sprite::create("letters/alphabets/character_Z.png");
    const Vec2 left = VisibleRect::left();
    letter_->setPosition({left.x + letter_->getContentSize().width, left.y});
    addChild(letter_);

    startLetterSoundGuard("letter_z", kFirstLetterSoundDelay);
}

void Zebra::zebraInitialSettings() {
    const std::pair<Sprite*, const Loop*> loops[] = {
        {standing_, &kStandingLoop}, {tail_, &kTailLoop}, {runner_, &kRunnerLoop}};
    // A sprite that already runs an action keeps it, so a repeated call does not stack a second
    // loop on the first.
    for (const auto& [sprite, loop] : loops)
        if (sprite->getNumberOfRunningActions() == 0) sprite->runAction(forever(*loop));
    zebraNormalAnimation();
}

// frame: none

// touches
void Zebra::endTouchAtPosition(Vec2 location) {
    // The standing zebra's place answers even while it is hidden and the runner is away.
    if (hitsImageRect(standing_, location)) zebraTapAnimation();
    tapLetter(location, letter_);
}

// timers
void Zebra::zebraNormalAnimation() {
    running_ = false;
    runner_->setOpacity(kHidden);
    standing_->setOpacity(kShown);
    tail_->setOpacity(kShown);
}

void Zebra::zebraTapAnimation() {
    log("The zebra touched");
    // Without this a tap during the gallop would add a second set of moves pulling at the same
    // runner.
    if (running_) return;
    running_ = true;
    playSoundEffect("z_zebra_touch");
    standing_->setOpacity(kHidden);
    tail_->setOpacity(kHidden);
    runner_->setOpacity(kShown);

    const float y = runner_->getPosition().y;
    const Vec2 outOfSight{VisibleRect::left().x - visibleSize_.width * 0.5f, y};
    const Vec2 home{standing_->getPosition().x, y};
    // The last callback is what clears running_, so stopping the runner's actions midway would
    // leave the zebra hidden and deaf to taps.
    runner_->runAction(Sequence::create(MoveTo::create(kLegTime, outOfSight),
                                        CallFunc::create([this] { changePosition(); }),
                                        MoveTo::create(kLegTime, home),
                                        CallFunc::create([this] { zebraNormalAnimation(); })));
}

void Zebra::changePosition() {
    // The jump happens while the runner is out of view. On a view 480 wide starting at 0 it leaves
    // from 310 to -240, reappears at 720 and returns to 310: 550 points out and 410 back, each in
    // 2 s, so the way home is a little slower.
    runner_->setPosition({visibleSize_.width * 0.5f + VisibleRect::right().x, runner_->getPosition().y});
}

// teardown: the base's; nothing of its own to let go
