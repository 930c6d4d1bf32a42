/*
 * Sets up an endless rain effect: the constructor fills in the particle settings and create makes
 * the emitter ready to be added to a scene.
 */
#include "engine/scene/ParticleRain.h"

#include "engine/scene/Director.h"

namespace sprig {

ParticleRain::ParticleRain() : ParticleSystem(1000) {
    setDuration(kDurationForever);
    setGravity({10, -10});
    setSpeed(130);
    setSpeedVar(30);
    setAngle(-90);
    setAngleVar(5);
    setRadialAccel(0);
    setRadialAccelVar(1);
    setTangentialAccel(0);
    setTangentialAccelVar(1);
    // At 20 drops a second, each living 4.5 seconds, about 90 are in the air once the rain is
    // steady.
    setEmissionRate(20);
    // Drops start anywhere along a line one window wide, centred on the emitter.
    setSourcePosition(Vec2::ZERO);
    setPosVar({Director::getInstance().getWinSize().width / 2, 0});
    setLife(4.5f);
    setLifeVar(0);
    setStartSize(4);
    setStartSizeVar(2);
    setEndSize(kSizeSameAsStart);
    setStartColor({0.7f, 0.8f, 1.0f, 1.0f});
    setStartColorVar({0, 0, 0, 0});
    setEndColor({0.7f, 0.8f, 1.0f, 0.5f});
    setEndColorVar({0, 0, 0, 0});
    setBlendMode(BlendMode::PremultipliedAlpha);  // normal blending, not additive
}

ParticleRain* ParticleRain::create() {
    auto* rain = new ParticleRain();
    rain->init();
    // The node is not running yet, so updates are registered paused and begin when it enters.
    rain->scheduleUpdate();
    rain->autorelease();
    return rain;
}

}  // namespace sprig
