#include "IceCream.h"

#include <cstdlib>

#include "GameManager.h"
#include "VisibleRect.h"
#include "engine/base/Log.h"

using namespace sprig;

// constants
namespace {
constexpr const char* kLetterName = "letter_i";
constexpr const char* kLetterImage = "letters/alphabets/character_I.png";
constexpr const char* kIceCreamImage = "letters/icecreamscene/icecream.png";
constexpr const char* kBiteImage = "letters/icecreamscene/hole_stencil.png";
constexpr const char* kButtonImage = "letters/icecreamscene/button.png";
constexpr const char* kConeImage = "letters/icecreamscene/cone.png";
constexpr const char* kBackgroundImage = "letters/bgs/icecream_bg.png";
constexpr const char* kBiteSound = "i_icecream_ontap";
constexpr const char* kTune = "i_bg";

constexpr int kBackZ = 0;
constexpr int kLetterZ = 1;
constexpr int kFrontZ = 2;

// lrand48() times 2^-31: uniform in [0, 1).
float unitRandom() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }
}  // namespace

// build
void IceCream::onEnter() {
    enterLayer();
    intializeCurrentScene();
}

void IceCream::intializeCurrentScene() {
    setTouchEnabled(true);
    if (GameManager::sharedGameManager()->getBackgroundMusic()) playBackgroundSound(kTune);
    startLetterSoundGuard(kLetterName, kFirstLetterSoundDelay);
    initPhysics();
}

void IceCream::initPhysics() {
    letter_ = Sprite::create(kLetterImage);
    const Vec2 left = VisibleRect::left();
    letter_->setPosition({left.x + letter_->getContentSize().width / 1.5f, left.y});
    addChild(letter_, kLetterZ);

    buildIceCream();

    button_ = Sprite::create(kButtonImage);
    const Size button = button_->getContentSize();
    const Vec2 leftTop = VisibleRect::leftTop();
    button_->setPosition({leftTop.x + button.width / 1.7f, leftTop.y - button.height / 1.7f});
    addChild(button_, kFrontZ);

    Sprite* background = Sprite::create(kBackgroundImage);
    background->setPosition(VisibleRect::center());
    addChild(background, kBackZ);

    // After the background at the same z: over it, and under the ice cream.
    cone_ = Sprite::create(kConeImage);
    const Size cone = cone_->getContentSize();
    const Vec2 bottom = VisibleRect::bottom();
    cone_->setPosition({bottom.x + cone.width / 1.1f, bottom.y + cone.height / 2.1f});
    addChild(cone_, kBackZ);
}

void IceCream::buildIceCream() {
    iceCream_ = Sprite::create(kIceCreamImage);
    iceCream_->setAnchorPoint(Vec2::ZERO);
    iceCream_->setPosition(Vec2::ZERO);

    // Clips to the ice cream's whole box (the default threshold counts every stencil pixel), so
    // the inverted clipper inside, which draws everywhere but under the bites, stays on it.
    outerClipper_ = ClippingNode::create(iceCream_);
    const Size size = iceCream_->getContentSize();
    outerClipper_->setContentSize(size);
    outerClipper_->setAnchorPoint({0.5f, 0.5f});
    const Vec2 centre = VisibleRect::center();
    outerClipper_->setPosition({centre.x + 0.5f * size.width, centre.y});

    innerClipper_ = ClippingNode::create();
    innerClipper_->setInverted(true);
    innerClipper_->setAlphaThreshold(kBiteAlphaThreshold);
    innerClipper_->addChild(iceCream_, kFrontZ);

    bites_ = Node::create();
    innerClipper_->setStencil(bites_.get());
    lastBite_ = nullptr;

    outerClipper_->addChild(innerClipper_, kFrontZ);
    addChild(outerClipper_.get(), kFrontZ);
}

// frame: none

// touches
void IceCream::beganTouchAtPosition(Vec2 location) {
    const Vec2 at = outerClipper_->convertToNodeSpace(location);
    const Size size = outerClipper_->getContentSize();
    // The whole box bites, its edges too: a bite on a transparent corner is unseen but heard.
    if (at.x >= 0 && at.x <= size.width && at.y >= 0 && at.y <= size.height) pokeHoleAtPoint(at);
}

void IceCream::pokeHoleAtPoint(Vec2 at) {
    const float size = unitRandom();
    const float angle = unitRandom();
    lastBite_ = Sprite::create(kBiteImage);
    lastBite_->setPosition(at);
    lastBite_->setRotation(angle * 360);
    lastBite_->setScale(kBiteScaleFrom + kBiteScaleSpread * size);
    bites_->addChild(lastBite_, kFrontZ);
    playSoundEffect(kBiteSound);
}

void IceCream::endTouchAtPosition(Vec2 location) {
    if (button_->getBoundingBox().containsPoint(location)) {
        log("new ice cream");
        // The ice cream, the inner clipper and every bite go with the outer clipper.
        removeChild(outerClipper_.get(), true);
        buildIceCream();
    }
    tapLetter(location, letter_);
}

// timers: the letter-sound guard, in the base

// teardown: the base's; nothing of its own to let go
