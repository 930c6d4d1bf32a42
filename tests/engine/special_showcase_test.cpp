// A whole small scene through the director: a bitten ice cream under rain that has been falling
// for 2 s, drawn each frame with a fixed number of draw calls.
#include <gtest/gtest.h>

#include "special_gl_fixture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleRain.h"
#include "engine/scene/Sprite.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

class ShowcaseTest : public GLSceneTest {};

TEST_F(ShowcaseTest, RainFallsForTwoSecondsOverABittenIceCream) {
    Director& director = Director::getInstance();
    // Lets tick() draw through the fixture's renderer, whose pixels and draw calls are read below.
    director.setRenderer(&renderer);
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({40, 90, 40, 255}, kSize, kSize), 0);

    RefPtr<Texture2D> iceTexture = solidTexture(24, 32, {255, 230, 150, 255});
    Sprite* iceCream = Sprite::createWithTexture(iceTexture.get());
    iceCream->setAnchorPoint({0, 0});
    ClippingNode* outer = ClippingNode::create(iceCream);
    outer->setContentSize(iceCream->getContentSize());
    outer->setAnchorPoint({0.5f, 0.5f});
    // With size 24 × 32 and a centred anchor, the ice cream covers x 20 to 44 and y 12 to 44 on
    // screen.
    outer->setPosition(32, 28);
    ClippingNode* inner = ClippingNode::create();
    inner->setInverted(true);
    inner->setAlphaThreshold(0.05f);
    // The same sprite is the outer stencil and the inner content: the outer node limits drawing to
    // its shape, the inverted inner one leaves out the bites.
    inner->addChild(iceCream, 2);
    Node* bites = Node::create();
    inner->setStencil(bites);
    outer->addChild(inner, 2);
    scene->addChild(outer, 2);
    RefPtr<Texture2D> biteTexture = solidTexture(8, 8, {255, 255, 255, 255});
    // In the ice cream's space; adding (20, 12) gives the screen centres (44, 42), (24, 24) and
    // (34, 16).
    for (const Vec2 at : {Vec2(24, 30), Vec2(4, 12), Vec2(14, 4)}) {
        Sprite* bite = Sprite::createWithTexture(biteTexture.get());
        bite->setPosition(at);
        bite->setRotation(45);
        bites->addChild(bite, 2);
    }

    RefPtr<Texture2D> dropTexture = solidTexture(2, 2, {255, 255, 255, 255});
    ParticleRain* rain = ParticleRain::create();
    // A fixed seed repeats the same drops, so the pixel checks below do not depend on chance.
    rain->setRandomSeed(2026);
    rain->setLife(3.0f);
    rain->setTexture(dropTexture.get());
    // Six units above the frame, so drops are born out of sight and fall into it.
    rain->setPosition(32, 70);
    scene->addChild(rain, 3);

    director.runWithScene(scene);
    for (int frame = 0; frame < 120; ++frame) director.tick(1.0f / 60);
    keepScreenshot("rain_and_clipping.png");
    pixels = renderer.readPixels(kSize, kSize);
    director.setRenderer(nullptr);

    // Backdrop, outer mask, inner mask, ice cream, rain.
    EXPECT_EQ(renderer.drawCallsLastFrame(), 5);
    // 20 drops a second for 2 s; with a life of 3 s none has died yet.
    EXPECT_NEAR(static_cast<double>(rain->getParticleCount()), 40, 1);
    // Either bare ice cream or a drop over it, with a wide tolerance because drops fade and blend.
    EXPECT_TRUE(pixelIs(32, 28, {255, 230, 150, 255}, 12) || pixelIs(32, 28, {178, 204, 255, 255}, 90));
    // Two bites, inside the ice cream's rectangle, show the backdrop.
    EXPECT_TRUE(pixelIs(42, 41, {40, 90, 40, 255}));
    EXPECT_TRUE(pixelIs(24, 24, {40, 90, 40, 255}));
    int rainy = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba p = pixel(x, y);
            // Neither the backdrop (blue 40) nor the ice cream (blue 150, below its red) can count
            // as rain.
            rainy += p.b > 150 && p.b > p.r + 30;
        }
    EXPECT_GT(rainy, 20);
}

}  // namespace
