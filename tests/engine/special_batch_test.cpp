// Sprite batches read back from a real GLES 2 surface: one draw call for all their sprites,
// however many, with sprites' own children, each quad taken afresh on every visit.
#include <gtest/gtest.h>

#include "base_log_capture.h"
#include "special_gl_fixture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

class SpriteBatchTest : public GLSceneTest {
protected:
    void SetUp() override {
        GLSceneTest::SetUp();
        // A 2 × 1 sheet: a red and a green pixel.
        atlas = pixelTexture({255, 0, 0, 255, 0, 255, 0, 255}, 2, 1);
    }

    // A 4 × 4 square of one sheet pixel, bottom-left corner at (x, y).
    Sprite* square(bool green, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(atlas.get(), Rect(green ? 1.0f : 0.0f, 0, 1, 1));
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(4);
        sprite->setPosition(x, y);
        return sprite;
    }

    RefPtr<Texture2D> atlas;
};

TEST_F(SpriteBatchTest, AHundredSpritesBeyondTheCapacityGoOutInOneDrawCall) {
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(atlas.get(), 10);
    for (int i = 0; i < 100; ++i) batch->addChild(square(i % 2 == 1, (i % 10) * 6.0f + 2, (i / 10) * 6.0f + 2));
    render(batch.get());
    keepScreenshot("batch_100.png");
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    EXPECT_EQ(renderer.quadsLastFrame(), 100);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const int x = (i % 10) * 6 + 2, y = (i / 10) * 6 + 2;
        EXPECT_TRUE(pixelIs(x + 1, y + 1, i % 2 == 1 ? kGreen : kRed));
        EXPECT_TRUE(pixelIs(x + 4, y + 4, kBlack));  // the gap between squares
    }
}

TEST_F(SpriteBatchTest, SpritesChildrenAreBatchedInZOrderAndMovesShowAtTheNextVisit) {
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(atlas.get());
    Sprite* body = square(false, 20, 20);
    batch->addChild(body);
    // In the body's unscaled space: one pixel is four screen pixels.
    Sprite* behind = square(true, 0.5f, 0);
    behind->setScale(1);
    body->addChild(behind, -1);
    Sprite* front = square(true, 0.5f, 0.5f);
    front->setScale(0.5f);
    body->addChild(front, 1);
    Sprite* hidden = square(true, 0, 0);
    hidden->setVisible(false);
    batch->addChild(hidden);

    render(batch.get());
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
    EXPECT_TRUE(pixelIs(21, 21, kRed));    // the body covers the child drawn behind it
    EXPECT_TRUE(pixelIs(25, 21, kGreen));  // the part of that child beyond the body
    EXPECT_TRUE(pixelIs(23, 23, kGreen));  // the child drawn in front
    EXPECT_TRUE(pixelIs(1, 1, kBlack));

    body->setPosition(40, 8);  // as physics moves a sprite between frames
    render(batch.get());
    EXPECT_TRUE(pixelIs(21, 21, kBlack));
    EXPECT_TRUE(pixelIs(41, 9, kRed));
}

TEST_F(SpriteBatchTest, ASpriteOfAnotherTextureIsReportedAndDrawnFromTheBatchsTexture) {
    LogCapture logs;
    RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(atlas.get());
    RefPtr<Texture2D> other = solidTexture(2, 1, {0, 0, 255, 255});
    Sprite* stranger = Sprite::createWithTexture(other.get(), Rect(1, 0, 1, 1));
    stranger->setAnchorPoint({0, 0});
    stranger->setScale(4);
    batch->addChild(stranger);
    EXPECT_EQ(logs.count("another texture"), 1);
    render(batch.get());
    EXPECT_TRUE(pixelIs(1, 1, kGreen));
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
}

}  // namespace
