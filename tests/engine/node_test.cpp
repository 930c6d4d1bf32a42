// Node geometry and hierarchy: the transform with separate X and Y rotation, bounding boxes,
// space conversion, z-order with order of arrival, and removal with clean-up.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

using namespace sprig;

namespace {

// The Director is one shared instance, and a test here leaves a scene running in it, so it is
// reset on both sides of each test.
class NodeTest : public ::testing::Test {
protected:
    void SetUp() override { Director::reset(); }
    void TearDown() override { Director::reset(); }
};

// The node comes back autoreleased: the pool holds its only reference until a parent or a retain
// adds another. A test can therefore use it without releasing it, but only until a frame ends.
Node* box(float w, float h, Vec2 anchor, Vec2 position) {
    Node* n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    n->setPosition(position);
    return n;
}

// Compares with a tolerance because the sines and cosines behind a rotated transform are rounded:
// a quarter turn leaves a tiny remainder where the exact answer is 0.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(NodeTest, AnchorPlacesThePointAtThePosition) {
    // The anchor is a fraction of the size, so the box starts at 200 - 0.5 * 100 = 150 across and
    // 100 - 0.5 * 50 = 75 up.
    Node* n = box(100, 50, {0.5f, 0.5f}, {200, 100});
    const Rect r = n->getBoundingBox();
    EXPECT_FLOAT_EQ(r.origin.x, 150);
    EXPECT_FLOAT_EQ(r.origin.y, 75);
    EXPECT_FLOAT_EQ(r.size.width, 100);
    // Anchors outside [0, 1] are allowed.
    n->setAnchorPoint({-0.75f, 1.0f});
    // A negative anchor pushes the box away from the position: 200 + 0.75 * 100 = 275. The
    // vertical anchor of 1 hangs it below: 100 - 1 * 50 = 50.
    EXPECT_FLOAT_EQ(n->getBoundingBox().origin.x, 275);
    EXPECT_FLOAT_EQ(n->getBoundingBox().origin.y, 50);
}

TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor) {
    // In the node's own units the anchor is (0, 10). The point (100, 10) lies 100 units along x
    // from it, so a clockwise quarter turn puts it 100 units straight below the position.
    Node* n = box(100, 20, {0, 0.5f}, {0, 0});
    n->setRotation(90);
    // The local x axis now points down the screen.
    expectNear(n->convertToWorldSpace({100, 10}), {0, -100});
    const Rect r = n->getBoundingBox();
    // The quarter turn swaps the sides of the box: 100 by 20 becomes 20 by 100.
    EXPECT_NEAR(r.size.width, 20, 1e-3f);
    EXPECT_NEAR(r.size.height, 100, 1e-3f);
}

TEST_F(NodeTest, RotationYAloneSlantsHorizontalEdgesAndKeepsVerticalOnes) {
    Node* n = box(100, 100, {0, 0}, {0, 0});
    n->setRotationY(30);
    const Vec2 right = n->convertToWorldSpace({100, 0});
    const Vec2 up = n->convertToWorldSpace({0, 100});
    EXPECT_NEAR(up.x, 0, 1e-3f);  // vertical edge stays vertical
    EXPECT_NEAR(up.y, 100, 1e-3f);
    EXPECT_LT(right.y, -1);        // horizontal edge tilts clockwise
    // Y goes back to 0 first, so that the second half sees the effect of X alone.
    n->setRotationY(0);
    n->setRotationX(30);
    EXPECT_GT(n->convertToWorldSpace({0, 100}).x, 1);  // the y axis leans right
    EXPECT_NEAR(n->convertToWorldSpace({100, 0}).y, 0, 1e-3f);
}

TEST_F(NodeTest, ConversionRoundTripsThroughRotatedScaledParents) {
    Node* parent = box(200, 100, {0.5f, 0.5f}, {240, 160});
    // Turning combined with unequal scales makes the child's world transform a slant as well as a
    // turn. Converting back therefore has to invert the whole chain of transforms; undoing only an
    // angle and a scale would miss (5, 7).
    parent->setRotation(33);
    parent->setScaleX(1.5f);
    parent->setScaleY(0.75f);
    Node* child = box(40, 40, {0.5f, 0.5f}, {30, 70});
    child->setRotation(-12);
    parent->addChild(child);
    const Vec2 world = child->convertToWorldSpace({5, 7});
    expectNear(child->convertToNodeSpace(world), {5, 7});
    // The world box encloses the transformed corners.
    const Rect worldBox = child->getBoundingBoxInWorld();
    EXPECT_TRUE(worldBox.containsPoint(child->convertToWorldSpace({0, 0})));
    EXPECT_TRUE(worldBox.containsPoint(child->convertToWorldSpace({40, 40})));
}

TEST_F(NodeTest, LayersAndScenesIgnoreTheirAnchorForPlacement) {
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0.5f});
    // With an ordinary node the anchor would land on the position and the origin would sit half a
    // size away. For a layer the origin itself lands on (10, 20).
    layer->setPosition({10, 20});
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    // The z values are b -1, d 0, then a and c at 5, where a comes first because it was added
    // first.
    const std::vector<Node*> expected{b, d, a, c};
    EXPECT_EQ(parent->getChildren(), expected);
    parent->reorderChild(a, 5);  // re-arrives: now after c
    const std::vector<Node*> reordered{b, d, c, a};
    EXPECT_EQ(parent->getChildren(), reordered);
}

TEST_F(NodeTest, TagsAndRemoval) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    // With a tag used twice, the look-up gives the earlier child, and removing by tag takes out
    // that one only, so the second child answers to 7 afterwards.
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChild(nullptr);
    parent->removeChild(Node::create());  // not a child: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), second);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingToARunningParentEntersAtOnceAndRemovalExits) {
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // Holds the child through the removal, so that the checks after it do not depend on which
    // references the parent gives up.
    child->retain();
    parent->removeChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTest, ReferencesOwnChildrenAndAutoreleaseEndsWithTheFrame) {
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_EQ(child->referenceCount(), 2u);  // the pool's and the parent's
    // The end of the frame drains the pool, taking the child from 2 references to the parent's 1.
    // The parent loses its pool reference too and lives on through the retain above.
    Director::getInstance().tick(1.0f / 60);
    EXPECT_EQ(child->referenceCount(), 1u);
    parent->release();  // frees the child too (checked by the sanitizer build)
}

}  // namespace
