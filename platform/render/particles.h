#pragma once
// Simple CPU particles: bursts and continuous emission of squares or sprites that fly, fall,
// change colour and size over their life, and vanish. Particles live in world space: moving the
// emitter moves where new ones start, not the ones already flying.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/drawable_list.h"

namespace engine {

struct Sprite;
class Renderer;

struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
};

class ParticleEmitter : public Component {
public:
    Sprite* sprite = nullptr;  // null: plain squares
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    Vec2 speed{1, 3};           // range, world units per second
    Vec2 lifetime{0.5f, 1};     // range, seconds
    Vec2 size{0.1f, 0.2f};      // range of the starting size, world units
    float endSize = 1;          // size at the end of a life, as a factor of the starting size
    float rate = 10;            // particles per second while emitting
    float gravity = 0;          // downward acceleration, world units per second squared
    float direction = 90;       // degrees counter-clockwise from the object's right axis
    float spreadAngle = 360;    // full width of the cone around `direction`, degrees
    float radius = 0;           // particles start anywhere within this distance of the emitter
    int maxParticles = 100;
    int sortingOrder = 0;
    bool additive = false;

    // A burst of `count` particles at the emitter's position now, as far as maxParticles allows.
    void Emit(int count);
    void SetEmitting(bool on);
    bool isEmitting() const { return emitting; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    void Clear();

    ParticleEmitter() = default;
    ~ParticleEmitter() override { DrawableList::Leave(drawSlot_); }

    void Reflect(FieldReader& r) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { DrawableList::Leave(drawSlot_); }

    void Draw(Renderer& renderer, const Affine2& worldToScreen) const;

private:
    DrawableSlot drawSlot_;
    void Spawn();
    std::vector<Particle> particles_;
    bool emitting = false;      // continuous emission; set through SetEmitting, which wakes the update
    float emitDebt_ = 0;  // fraction of a particle owed by continuous emission
};

}  // namespace engine
