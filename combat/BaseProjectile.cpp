/*
 * Runs a pooled shot from launch to death. Revive starts the lifetime, Use restores the normal
 * tint, and LaunchTowards sets layer and velocity. A hit or the running-out timer then ends it
 * through Kill, while Deflect reuses LaunchTowards to send it back under a new owner.
 */
#include "combat/BaseProjectile.h"

#include <cmath>

#include "core/EventManager.h"
#include "entities/BaseActor.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/trail.h"

REGISTER_ENTITY(BaseProjectile);

void BaseProjectile::Reflect(engine::FieldReader& r) {
    BaseWeapon::Reflect(r);
    r("_lifeTime", _lifeTime);
    r("_canBeDeflected", _canBeDeflected);
    r("_trail", _trail);
    r("_defaultMaterial", _defaultMaterial);
    r("_deflectedMaterial", _deflectedMaterial);
    r("_renderer", _renderer);
}

void BaseProjectile::OnCreate() {
    BaseWeapon::OnCreate();
    EventManager::onSceneChanged.Register(this, &BaseProjectile::OnSceneChanged);
}

void BaseProjectile::OnDestroy() {
    BaseWeapon::OnDestroy();
    EventManager::onSceneChanged.Unregister(this, &BaseProjectile::OnSceneChanged);
}

void BaseProjectile::OnSceneChanged() {
    // A shot already marked destroyed may still be registered here, so it is not destroyed twice.
    if (!gameObject().IsDestroyed()) engine::Current().Destroy(&gameObject());
}

void BaseProjectile::Init() {
    BaseWeapon::Init();
    if (!_trail) _trail.Reset(gameObject().GetComponentInChildren<engine::TrailRenderer>(true));
}

// The pool's hooks: a projectile is a plain shot, not an actor, so neither base revive nor kill runs.
void BaseProjectile::Revive() {
    _isAlive = true;
    _hp = _maxHP;
    Show(false);
    // A _lifeTime of 0 leaves the countdown off, so the shot does not expire by itself.
    _lifeTimer = _lifeTime;
}

void BaseProjectile::Kill() {
    _isAlive = false;
    _lifeTimer = 0;
    Hide(false);
}

void BaseProjectile::ControlledUpdate() {
    BaseWeapon::ControlledUpdate();
    if (_lifeTimer > 0) {
        _lifeTimer -= engine::DeltaTime();
        if (_lifeTimer <= 0 && _isAlive) Kill();
    }
}

void BaseProjectile::Use() {
    BaseWeapon::Use();
    // A pooled shot may still wear the deflected tint from its last flight.
    SetMaterial(_defaultMaterial);
}

void BaseProjectile::DealDamage(BaseActor* target, engine::Collider* collider) {
    BaseWeapon::DealDamage(target, collider);
    // Damage is dealt before the shot dies; touching its owner leaves it flying.
    if (target != _owner.get() && _isAlive) Kill();
}

int BaseProjectile::colliderLayer() const {
    engine::Collider* c = _collider.get();
    return c ? c->gameObject().layer : gameObject().layer;
}

void BaseProjectile::LaunchTowards(engine::Vec3 force, int layer) {
    // The collider may sit on another object than this one, and colliderLayer makes the same
    // choice when reading.
    if (engine::Collider* c = _collider.get()) c->gameObject().layer = layer;
    else gameObject().layer = layer;
    // Without this the trail would stretch from where the shot last was, or keep its path from
    // before a deflection.
    if (engine::TrailRenderer* trail = _trail.get()) trail->Clear();
    if (engine::RigidBody* body = _rigidBody.get()) body->SetVelocity({force.x, force.y});
    // The bolt's head leads the way it flies.
    if (force.x != 0) SetFacing(force.x > 0);
}

void BaseProjectile::Deflect(BaseActor* deflector, float force, int layer) {
    if (!_canBeDeflected) return;
    // Turned once by a side, it stays turned: a second touch of the same blade would send it
    // back at the one who just deflected it.
    if (deflector && deflector == _owner.get()) return;
    SetMaterial(_deflectedMaterial);
    engine::Vec3 d{0, 0, 0};
    // The direction is read before SetOwner replaces the shooter. A shooter 3 right and 4 up is 5
    // away, giving (0.6, 0.8), and a force of 10 flies at (6, 8). With no owner, or one at the
    // same spot, the velocity is zero.
    if (BaseActor* owner = _owner.get()) {
        engine::Vec3 v = owner->transform().position() - transform().position();
        float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length > 0.00001f) d = v * (1.0f / length);
    }
    SetOwner(deflector);
    LaunchTowards(d * force, layer);
}

void BaseProjectile::SetMaterial(engine::Color tint) {
    if (engine::SpriteRenderer* renderer = _renderer.get()) renderer->materialTint = tint;
    if (engine::TrailRenderer* trail = _trail.get()) trail->materialTint = tint;
}
