#pragma once
// A gravity-mode particle emitter drawn as textured quads in one batch. Particles live in the
// emitter's own space, so they move, turn and scale with it. Every random choice comes from the
// emitter's own seedable source: the same seed and the same frame steps give the same particles.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace sprig {

class Texture2D;

class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position;   // emitter space
        Vec2 velocity;   // points per second
        Color4F color;
        Color4F colorPerSecond;
        float size;
        float sizePerSecond;
        float radialAccel;
        float tangentialAccel;
        float age;
        float life;
    };

    // An emitter with room for `totalParticles` and every setting at zero: set what it needs.
    static ParticleSystem* create(std::size_t totalParticles);

    static constexpr float kDurationForever = -1;
    static constexpr float kSizeSameAsStart = -1;

    // --- settings; "value ± variance" is drawn uniformly for each particle ---------------------
    void setTotalParticles(std::size_t total);  // never more particles alive than this
    std::size_t getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; }  // kDurationForever: emits until stopped
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    Vec2 getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setAngle(float degrees) { angle_ = degrees; }  // counter-clockwise from +x: -90 is down
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    // Where particles start, in emitter space, and how far from it.
    void setSourcePosition(Vec2 position) { sourcePosition_ = position; }
    Vec2 getSourcePosition() const { return sourcePosition_; }
    void setPosVar(Vec2 variance) { posVar_ = variance; }
    Vec2 getPosVar() const { return posVar_; }
    void setStartSize(float points) { startSize_ = points; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float points) { startSizeVar_ = points; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float points) { endSize_ = points; }  // kSizeSameAsStart keeps the birth size
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float points) { endSizeVar_ = points; }
    float getEndSizeVar() const { return endSizeVar_; }
    // Straight (not premultiplied) colours; opacity is the alpha.
    void setStartColor(Color4F color) { startColor_ = color; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F color) { startColorVar_ = color; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F color) { endColor_ = color; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F color) { endColorVar_ = color; }
    Color4F getEndColorVar() const { return endColorVar_; }
    // Without a texture each particle is a flat square of its colour.
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    // PremultipliedAlpha is normal blending for the engine's premultiplied textures.
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    // --- running ---------------------------------------------------------------------------
    void setRandomSeed(std::uint64_t seed) { random_ = seed; }
    // Emission starts when the emitter enters; stopSystem lets the living particles finish.
    void stopSystem() { active_ = false; }
    // Empties the emitter and starts emitting afresh.
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* className() const override { return "ParticleSystem"; }

protected:
    explicit ParticleSystem(std::size_t totalParticles);

private:
    void emitParticle();
    float randomMinus1To1();

    std::size_t total_;
    float duration_ = kDurationForever;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    Vec2 sourcePosition_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = kSizeSameAsStart, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    RefPtr<Texture2D> texture_;
    BlendMode blend_ = BlendMode::PremultipliedAlpha;

    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    std::uint64_t random_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the emission rate
};

}  // namespace sprig
