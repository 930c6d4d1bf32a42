// The layer factory: a layer whose init fails is deleted and gives an empty scene; one that
// succeeds is handed over autoreleased, and its scene keeps it alive past the pool's drain.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerFactory.h"

using namespace sprig;

namespace {

int liveProbes = 0;

class Probe : public CreatableLayer<Probe> {
public:
    static bool initSucceeds;
    bool init() override { return Layer::init() && initSucceeds; }

private:
    friend LayerAccess;
    Probe() { ++liveProbes; }
    ~Probe() override { --liveProbes; }
};
bool Probe::initSucceeds = true;

class LayerFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        liveProbes = 0;
        Probe::initSucceeds = true;
    }
    void TearDown() override {
        AutoreleasePool::shared().drain();
        Director::reset();
    }
};

TEST_F(LayerFactoryTest, FailedInitDeletesTheLayerAndLeavesTheSceneEmpty) {
    Probe::initSucceeds = false;
    EXPECT_EQ(Probe::create(), nullptr);
    EXPECT_EQ(liveProbes, 0);
    Scene* scene = Probe::scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_EQ(liveProbes, 0);
}

TEST_F(LayerFactoryTest, TheSceneKeepsItsLayerOnceThePoolDrains) {
    Scene* scene = Probe::scene();
    scene->retain();
    ASSERT_EQ(scene->getChildren().size(), 1u);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(liveProbes, 1);
    scene->release();
    EXPECT_EQ(liveProbes, 0);
}

}  // namespace
