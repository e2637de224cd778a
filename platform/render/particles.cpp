/*
 * Simulates and draws an emitter's particles. Both bursts and continuous emission create them
 * through Spawn; OnUpdate moves the living, drops the expired and only then emits, so new ones are
 * first drawn unmoved. With emission off and no particles left the update goes idle, and Spawn or
 * SetEmitting wakes it.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/render/render.h"

namespace engine {

REGISTER_COMPONENT(ParticleEmitter);

void ParticleEmitter::Reflect(FieldReader& r) {
    r("sprite", sprite);
    r("startColor", startColor);
    r("endColor", endColor);
    r("speed", speed);
    r("lifetime", lifetime);
    r("size", size);
    r("endSize", endSize);
    r("rate", rate);
    r("gravity", gravity);
    r("direction", direction);
    r("spreadAngle", spreadAngle);
    r("radius", radius);
    r("maxParticles", maxParticles);
    r("emitting", emitting);
    r("sortingOrder", sortingOrder);
    r("additive", additive);
}

void ParticleEmitter::OnCreate() {
    // Spawn stops at maxParticles, so this room lasts unless the limit is raised later. A negative
    // limit would turn into a huge size_t.
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
    JoinDrawables(this, DrawableKind::Particles, drawSlot_);
}

void ParticleEmitter::OnDisable() {
    // A hidden emitter shows nothing when it comes back, not sparks frozen in the air.
    Clear();
}

void ParticleEmitter::Clear() {
    particles_.clear();
    emitDebt_ = 0;
}

void ParticleEmitter::SetEmitting(bool on) {
    // A leftover fraction must not hasten the first particle of the next start.
    if (!on) emitDebt_ = 0;
    emitting = on;
    if (on) SetUpdateIdle(false);
}

void ParticleEmitter::Spawn() {
    // At the limit new particles are dropped; the ones in flight are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& random = Current().random;
    Particle p;
    // With direction 90, spreadAngle 30 and an unturned object, angles fall between 75 and 105
    // degrees.
    float angle = (direction + transform().rotation() + random.Range(-spreadAngle * 0.5f, spreadAngle * 0.5f)) * kDegToRad;
    // Taking min and max lets a range be given either way round.
    float v = random.Range(std::min(speed.x, speed.y), std::max(speed.x, speed.y));
    p.velocity = {std::cos(angle) * v, std::sin(angle) * v};
    p.lifetime = random.Range(std::min(lifetime.x, lifetime.y), std::max(lifetime.x, lifetime.y));
    p.size = random.Range(std::min(size.x, size.y), std::max(size.x, size.y));
    p.position = transform().position().xy();
    if (radius > 0) p.position += random.InsideUnitCircle() * radius;
    particles_.push_back(p);
    SetUpdateIdle(false);
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::OnUpdate() {
    float dt = DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting) {
        // Most emitters wait for a burst: until one comes (or emission starts) no frame has
        // anything for them to do.
        if (particles_.empty()) SetUpdateIdle(true);
        return;
    }
    if (rate <= 0) return;
    // At rate 10 and dt 0.016 each frame owes 0.16: the seventh reaches 1.12, spawns one and keeps
    // 0.12. Debt is paid even when Spawn is at the limit, so no backlog bursts out later.
    emitDebt_ += rate * dt;
    while (emitDebt_ >= 1) {
        emitDebt_ -= 1;
        Spawn();
    }
}

void ParticleEmitter::Draw(Renderer& renderer, const Affine2& worldToScreen) const {
    if (particles_.empty()) return;
    renderer.BeginSpriteBatch(sprite, additive ? BlendMode::Additive : BlendMode::Alpha);
    // Corners start at the lower left; v is 1 there because image rows run from the top.
    static const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : particles_) {
        // A lifetime of zero counts as fully aged, which avoids dividing by it.
        float t = p.lifetime > 0 ? Clamp01(p.age / p.lifetime) : 1;
        Color c = Lerp(startColor, endColor, t);
        if (c.a <= 0) continue;
        // Size 0.2 with endSize 0.5 is 0.15 at half life, so `half` is 0.075.
        float half = p.size * Lerp(1, endSize, t) * 0.5f;
        Vec2 corners[4] = {worldToScreen.Apply({p.position.x - half, p.position.y - half}),
                           worldToScreen.Apply({p.position.x + half, p.position.y - half}),
                           worldToScreen.Apply({p.position.x + half, p.position.y + half}),
                           worldToScreen.Apply({p.position.x - half, p.position.y + half})};
        renderer.AddQuad(corners, uvs, c);
    }
}

}  // namespace engine
