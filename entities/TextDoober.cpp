/*
 * Throws short-lived floating texts into the world. ThrowDoober takes one from the pool, has
 * Display set its text and start its timed life, then pushes it off with a partly random impulse.
 * Display chains two delayed calls: the first stops the body, the second fades the text out and
 * kills the entity, which lets the pool use it again.
 */
#include "entities/TextDoober.h"

#include <cmath>

#include "core/Singleton.h"
#include "entities/EntityPool.h"
#include "entities/TemplateField.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "platform/core/tween.h"
#include "platform/physics/physics.h"
#include "ui/TextUI.h"

REGISTER_ENTITY(TextDoober);
REGISTER_COMPONENT(TextDooberManager);

void TextDoober::Reflect(engine::FieldReader& r) {
    BaseEntity::Reflect(r);
    r("_text", _text);
    r("_transitionTime", _transitionTime);
}

void TextDoober::Display(const std::string& txt, engine::Color c, float stayTime) {
    // A reused doober was left Static by its last showing, so it has to be made movable again
    // before it is thrown.
    if (engine::RigidBody* body = _rigidBody.get()) body->SetBodyType(engine::RigidBodyType::Dynamic);
    TextUI* label = _text.get();
    if (label) {
        label->SetTextColor(c, false);
        label->SetText(txt);
        label->FadeIn(_transitionTime, 0, nullptr);
    }
    // Tied to no object, as the fades are: the handle keeps a destroyed doober out of reach.
    engine::Ref<TextDoober> self(this);
    float fade = _transitionTime;
    engine::Current().tweens().DelayedCall(fade, [self, stayTime, fade] {
        TextDoober* doober = self.get();
        if (!doober) return;
        if (engine::RigidBody* body = doober->_rigidBody.get()) body->SetBodyType(engine::RigidBodyType::Static);
        // Scheduled from inside the first call, so the two times add up: with a fade of 0.3 and a
        // stay of 1, the body stops at 0.3 seconds and the kill comes at 1.3.
        engine::Current().tweens().DelayedCall(stayTime, [self, fade] {
            TextDoober* d = self.get();
            if (!d) return;
            if (TextUI* text = d->_text.get()) text->FadeOut(fade, 0, nullptr);
            d->TriggerKill();
        });
    });
}

void TextDooberManager::Reflect(engine::FieldReader& r) {
    ReadTemplate(r, "_dooberTemplate", _dooberTemplate);
    r("_throwForce", _throwForce);
}

void TextDooberManager::OnCreate() { ClaimInstance(Instance, this); }

void TextDooberManager::OnDestroy() { ReleaseInstance(Instance, this); }

void TextDooberManager::ThrowDoober(const std::string& txt, engine::Vec3 position, engine::Color c,
                                    float randomFactor, float stayTime) {
    // The cast gives nullptr both when the spawn failed and when the template's entity is not a
    // TextDoober.
    auto* doober = dynamic_cast<TextDoober*>(EntityPool::Spawn(_dooberTemplate, position, 0, &transform()));
    if (!doober) return;
    doober->Display(txt, c, stayTime);
    engine::Vec2 u = engine::Current().random.InsideUnitCircle();
    // Must follow Display, which makes the body Dynamic. The absolute value keeps the random part
    // from pulling down: u of (0.5, -0.5), a factor of 2 and a throw force of (0, 3) give (1, 4).
    if (engine::RigidBody* body = doober->_rigidBody.get())
        body->AddImpulse({u.x * randomFactor + _throwForce.x, std::abs(u.y) * randomFactor + _throwForce.y});
}
