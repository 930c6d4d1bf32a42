/*
 * Emits, moves and draws short-lived textured squares on the CPU. Each update ages and moves the
 * living particles, drops the dead and only then emits, so a new particle keeps its birth values
 * until the next update. All variance comes from one generator state, random_, so the number and
 * order of draws in emitParticle decide what a seed produces. draw turns the survivors into one
 * batch of premultiplied quads.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Texture2D.h"

namespace sprig {

namespace {
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Colour is multiplied by the clamped alpha before rounding: red 1 at alpha 0.5 gives 127.5,
// stored as 128, the same as the alpha byte.
VertexColor toVertexColor(const Color4F& c) {
    const float a = clamp01(c.a);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
    return {byte(clamp01(c.r) * a), byte(clamp01(c.g) * a), byte(clamp01(c.b) * a), byte(a)};
}
}  // namespace

ParticleSystem::ParticleSystem(std::size_t totalParticles)
    : total_(totalParticles),
      // Seeding the engine's arc4random source makes every emitter repeatable too.
      random_((static_cast<std::uint64_t>(arc4random()) << 32) | arc4random()) {
    particles_.reserve(totalParticles);
}

ParticleSystem* ParticleSystem::create(std::size_t totalParticles) {
    auto* system = new ParticleSystem(totalParticles);
    system->init();
    system->scheduleUpdate();  // waits until the emitter enters
    system->autorelease();
    return system;
}

void ParticleSystem::setTotalParticles(std::size_t total) {
    total_ = total;
    // Shrinking cuts from the back of the list, where the newest particles are. update subtracts
    // the list's size from total_ in unsigned arithmetic, so the size must not exceed it.
    if (particles_.size() > total_) particles_.resize(total_);
    particles_.reserve(total_);
}

// Settings and random_ stay as they are, so the new run continues the random sequence instead of
// repeating the last one.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
}

// splitmix64, mapped to [-1, 1).
float ParticleSystem::randomMinus1To1() {
    std::uint64_t z = (random_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly. Dividing by 2^23 gives [0, 2), so a raw value of 2^23
    // maps to 0.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 23) - 1.0f;
}

void ParticleSystem::emitParticle() {
    Particle p{};
    p.life = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    p.position.x = sourcePosition_.x + posVar_.x * randomMinus1To1();
    p.position.y = sourcePosition_.y + posVar_.y * randomMinus1To1();

    // One draw per statement fixes the order r, g, b, a for a given seed.
    const auto vary = [this](const Color4F& base, const Color4F& var) {
        const float r = base.r + var.r * randomMinus1To1();
        const float g = base.g + var.g * randomMinus1To1();
        const float b = base.b + var.b * randomMinus1To1();
        const float a = base.a + var.a * randomMinus1To1();
        return Color4F{clamp01(r), clamp01(g), clamp01(b), clamp01(a)};
    };
    const Color4F start = vary(startColor_, startColorVar_);
    const Color4F end = vary(endColor_, endColorVar_);
    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    // With kSizeSameAsStart no random number is drawn here, so switching to or from it shifts
    // every later draw.
    const float endSize =
        endSize_ == kSizeSameAsStart ? startSize : std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
    // A particle without life dies at the next step; its rates do not matter.
    const float perSecond = p.life > 0 ? 1 / p.life : 0;
    p.color = start;
    p.colorPerSecond = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                        (end.a - start.a) * perSecond};
    p.size = startSize;
    // The change is spread over the whole life: from size 10 to 4 in 2 s is -3 per second.
    p.sizePerSecond = (endSize - startSize) * perSecond;

    const float angle = degreesToRadians(angle_ + angleVar_ * randomMinus1To1());
    const float speed = speed_ + speedVar_ * randomMinus1To1();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Age and move the living; a particle dies in the step that brings its age to its life.
    for (Particle& p : particles_) {
        p.age += dt;
        // The dead stay in the list, unmoved, until the erase below; erasing here would break the
        // loop's iterators.
        if (p.age >= p.life) continue;
        const Vec2 fromSource = p.position - sourcePosition_;
        const float distance = std::sqrt(fromSource.x * fromSource.x + fromSource.y * fromSource.y);
        // A particle exactly on the source has no outward direction. Zero avoids the division and
        // leaves gravity as its only acceleration.
        const Vec2 radial = distance > 0 ? fromSource / distance : Vec2::ZERO;
        const Vec2 tangential(-radial.y, radial.x);
        // Velocity changes before position, so this step's acceleration already affects the move.
        p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * dt;
        p.position += p.velocity * dt;
        p.color.r += p.colorPerSecond.r * dt;
        p.color.g += p.colorPerSecond.g * dt;
        p.color.b += p.colorPerSecond.b * dt;
        p.color.a += p.colorPerSecond.a * dt;
        p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());

    if (!active_) return;
    if (emissionRate_ > 0) {
        // Fractions carry over: 6 per second at dt 0.25 owes 1.5, so one is emitted and 0.5 kept,
        // and the next step owes 2.
        emitDebt_ += dt * emissionRate_;
        const float owed = std::floor(emitDebt_);
        emitDebt_ -= owed;
        // Particles that find no room are not owed later: a full emitter does not burst.
        const std::size_t room = total_ - particles_.size();
        const auto count = std::min(room, static_cast<std::size_t>(owed));
        for (std::size_t i = 0; i < count; ++i) emitParticle();
    }
    // Only active time counts. The check follows emission, so the step that reaches duration_
    // still emits.
    elapsed_ += dt;
    if (duration_ != kDurationForever && elapsed_ >= duration_) stopSystem();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (particles_.empty()) return;
    quads_.clear();
    for (const Particle& p : particles_) {
        const float half = p.size / 2;
        const VertexColor c = toVertexColor(p.color);
        const auto corner = [&](float dx, float dy, float u, float v) {
            const Vec2 w = nodeToWorld.apply(Vec2(p.position.x + dx, p.position.y + dy));
            return Vertex{w.x, w.y, u, v, c.r, c.g, c.b, c.a};
        };
        // The bottom corners take v = 1 because v = 0 is the texture's top row.
        quads_.push_back({corner(-half, -half, 0, 1), corner(half, -half, 1, 1), corner(-half, half, 0, 0),
                          corner(half, half, 1, 0)});
    }
    renderer.drawQuads(texture_.get(), blend_, quads_.data(), quads_.size());
}

}  // namespace sprig
