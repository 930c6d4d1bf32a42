// The rain emitter: repeatable for a seed, never more particles than its total, particles born
// as the preset says and dying at their life, all drawn in one batch.
#include <gtest/gtest.h>

#include <cmath>

#include "special_gl_fixture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleRain.h"

using namespace sprig;
using namespace sprig::testing;

namespace {

constexpr float kFrame = 1.0f / 64;  // exact in binary, so ages add up without drift

class ParticleTest : public GLSceneTest {
protected:
    static void run(ParticleSystem* emitter, int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) emitter->update(dt);
    }
};

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    RefPtr<ParticleRain> first = ParticleRain::create(), second = ParticleRain::create(), other = ParticleRain::create();
    first->setRandomSeed(42);
    second->setRandomSeed(42);
    other->setRandomSeed(43);
    run(first.get(), 300);
    run(second.get(), 300);
    run(other.get(), 300);
    ASSERT_GT(first->getParticleCount(), 50u);
    ASSERT_EQ(first->getParticleCount(), second->getParticleCount());
    bool otherDiffers = false;
    for (std::size_t i = 0; i < first->getParticleCount(); ++i) {
        EXPECT_EQ(first->getParticles()[i].position, second->getParticles()[i].position);
        EXPECT_EQ(first->getParticles()[i].size, second->getParticles()[i].size);
        otherDiffers |= first->getParticles()[i].position != other->getParticles()[i].position;
    }
    EXPECT_TRUE(otherDiffers);
}

TEST_F(ParticleTest, TheCountNeverPassesTheTotalAndAFullEmitterDoesNotBurstLater) {
    RefPtr<ParticleSystem> emitter = ParticleSystem::create(50);
    emitter->setEmissionRate(1000);
    emitter->setLife(1);
    std::size_t most = 0;
    for (int i = 0; i < 200; ++i) {
        emitter->update(kFrame);
        most = std::max(most, emitter->getParticleCount());
    }
    EXPECT_EQ(most, 50u);
    // Lowering the total drops the surplus at once.
    emitter->setTotalParticles(20);
    EXPECT_EQ(emitter->getParticleCount(), 20u);
    emitter->update(kFrame);
    EXPECT_LE(emitter->getParticleCount(), 20u);

    // The scene's rain: 20 a second living 3 s settles at 60.
    RefPtr<ParticleRain> rain = ParticleRain::create();
    rain->setLife(3.0f);
    run(rain.get(), 64 * 10);
    EXPECT_NEAR(static_cast<double>(rain->getParticleCount()), 60, 1);
    EXPECT_LE(rain->getParticleCount(), rain->getTotalParticles());
}

TEST_F(ParticleTest, AParticleDiesInTheStepThatBringsItsAgeToItsLife) {
    RefPtr<ParticleSystem> emitter = ParticleSystem::create(10);
    emitter->setEmissionRate(4);  // one particle in the first 0.25 s step
    emitter->setLife(0.5f);
    emitter->update(0.25f);
    ASSERT_EQ(emitter->getParticleCount(), 1u);
    emitter->stopSystem();
    emitter->update(0.25f);
    EXPECT_EQ(emitter->getParticleCount(), 1u);  // age 0.25
    emitter->update(0.25f);
    EXPECT_EQ(emitter->getParticleCount(), 0u);  // age 0.5: gone
    emitter->update(1);
    EXPECT_EQ(emitter->getParticleCount(), 0u);  // stopped emitters stay empty
    emitter->resetSystem();
    emitter->update(0.25f);
    EXPECT_EQ(emitter->getParticleCount(), 1u);
}

TEST_F(ParticleTest, RainDropsAreBornOnTheEmittersLineAndFallAsThePresetSays) {
    RefPtr<ParticleRain> rain = ParticleRain::create();
    rain->setRandomSeed(7);
    const float halfWidth = Director::getInstance().getWinSize().width / 2;
    int born = 0;
    for (int frame = 0; frame < 64 * 20; ++frame) {
        const std::size_t before = rain->getParticleCount();
        rain->update(kFrame);
        // New particles are at the back, not yet moved.
        for (std::size_t i = before > 0 ? before - 1 : 0; i < rain->getParticleCount(); ++i) {
            const ParticleSystem::Particle& p = rain->getParticles()[i];
            if (p.age != 0) continue;
            ++born;
            EXPECT_EQ(p.position.y, 0);
            EXPECT_LE(std::abs(p.position.x), halfWidth);
            EXPECT_GE(p.size, 2);
            EXPECT_LE(p.size, 6);
            EXPECT_EQ(p.sizePerSecond, 0);  // the same size at birth and at death
            const float speed = std::hypot(p.velocity.x, p.velocity.y);
            const float degrees = radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x));
            EXPECT_GE(speed, 100 - 1e-3f);
            EXPECT_LE(speed, 160 + 1e-3f);
            EXPECT_GE(degrees, -95 - 1e-3f);
            EXPECT_LE(degrees, -85 + 1e-3f);
            EXPECT_NEAR(p.color.r, 0.7f, 1e-6f);
            EXPECT_NEAR(p.color.g, 0.8f, 1e-6f);
            EXPECT_NEAR(p.color.b, 1.0f, 1e-6f);
            EXPECT_NEAR(p.color.a, 1.0f, 1e-6f);
            EXPECT_LE(std::abs(p.radialAccel), 1);
            EXPECT_LE(std::abs(p.tangentialAccel), 1);
        }
    }
    EXPECT_NEAR(born, 400, 1);  // 20 a second for 20 s
    // The oldest drop is near its 4.5 s life: faded to about half opacity and well below the line.
    const ParticleSystem::Particle& oldest = rain->getParticles().front();
    EXPECT_GT(oldest.age, 4.4f);
    EXPECT_NEAR(oldest.color.a, 0.5f, 0.02f);
    EXPECT_LT(oldest.position.y, -400);
}

TEST_F(ParticleTest, EmittingWaitsForTheEmitterToEnter) {
    Director& director = Director::getInstance();
    RefPtr<ParticleRain> rain = ParticleRain::create();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < 30; ++i) director.tick(kFrame);
    EXPECT_EQ(rain->getParticleCount(), 0u);
    scene->addChild(rain.get());
    for (int i = 0; i < 30; ++i) director.tick(kFrame);
    EXPECT_GT(rain->getParticleCount(), 5u);
}

TEST_F(ParticleTest, ADropShowsItsFadingColourAndAllDropsShareOneDrawCall) {
    RefPtr<ParticleRain> rain = ParticleRain::create();
    rain->setTotalParticles(1);
    rain->setStartSizeVar(0);
    rain->setStartSize(6);
    rain->setPosition(32, 60);
    rain->setScaleX(0.5f);  // as the scene squeezes its emitters: spread and drift halve on screen
    run(rain.get(), 16);  // one drop, a fraction of a second old
    ASSERT_EQ(rain->getParticleCount(), 1u);
    render(rain.get());
    const ParticleSystem::Particle& drop = rain->getParticles().front();
    const Vec2 at = rain->convertToWorldSpace(drop.position);
    EXPECT_NEAR(at.x, 32 + drop.position.x / 2, 1e-3f);
    // Alpha from 1 to 0.5 over 4.5 s, premultiplied over black.
    const float alpha = 1.0f - 0.5f * drop.age / 4.5f;
    EXPECT_TRUE(pixelIs(static_cast<int>(at.x), static_cast<int>(at.y),
                        {static_cast<int>(178.5f * alpha), static_cast<int>(204 * alpha), static_cast<int>(255 * alpha), 255}));

    rain->setTotalParticles(1000);
    rain->setStartSize(4);
    rain->setStartSizeVar(2);
    run(rain.get(), 64 * 3);
    ASSERT_GT(rain->getParticleCount(), 50u);
    render(rain.get());
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);
}

}  // namespace
