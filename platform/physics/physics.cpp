#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/box2d_bridge.h"

namespace engine {

namespace {

// One-way platforms: a body rising faster than this relative to the platform passes through.
constexpr float kOneWayRiseSpeed = 0.05f;
// ... and so does one whose contact normal leans more than 60 degrees off the platform's up.
constexpr float kOneWaySurfaceCos = 0.5f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

constexpr size_t kTouchesReserved = 64;

// Tells every running component of `object` whose type has the notification `kind` (a TouchHook
// flag), checking between calls that it is still there. Components added by a hook wait for the
// next notification, as they were not there to hear it.
template <class Hook>
void Tell(GameObject& object, uint8_t kind, const Hook& hook) {
    if (object.IsDestroyed()) return;
    // Destroyed components stay in the list until the end of the frame, so indices hold.
    size_t count = object.components().size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = object.components()[i].get();
        if (!c->IsDestroyed() && (c->touchHooks() & kind) && c->isActiveAndEnabled()) hook(*c);
    }
}

uint8_t TouchHooksOn(const GameObject& object) {
    uint8_t hooks = 0;
    for (const auto& c : object.components()) hooks |= c->touchHooks();
    return hooks;
}

}  // namespace

uint64_t PoseStamp(const Transform& transform) {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* t = &transform; t; t = t->parent()) {
        h = (h ^ t->changeStamp()) * 1099511628211ull;
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
    }
    return h;
}

// Box2D calls these in the middle of a step, with the world locked: they only decide, never act.
class PhysicsWorld::Callbacks : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
public:
    explicit Callbacks(PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = ColliderOf(a);
        Collider* cb = ColliderOf(b);
        if (!ca || !cb) return true;
        return world_.ShouldCollide(*ca, *cb);
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override { world_.PreSolveContact(contact); }
    void SayGoodbye(b2Joint* joint) override { world_.JointGone(joint); }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      callbacks_(std::make_unique<Callbacks>(*this)) {
    world_->SetContactFilter(callbacks_.get());
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    // Static colliders and hinges without a connected body hold on to this.
    b2BodyDef def;
    ground_ = world_->CreateBody(&def);
    castIndex_ = std::make_unique<CastIndex>(ground_);
    pieceScratch_.reserve(kTouchesReserved);
    // Room for a busy step from the start, so the first crowded moment of play needs no memory.
    for (std::vector<Touch>* list : {&solidTouches_, &triggerTouches_, &solidBefore_, &triggersBefore_})
        list->reserve(kTouchesReserved);
    for (std::vector<UnheardPair>* list : {&unheardSolid_, &unheardTriggers_, &unheardSolidBefore_, &unheardTriggersBefore_})
        list->reserve(kTouchesReserved);
    for (std::vector<const Touch*>* list : {&exits_, &enters_, &stillInside_, &ends_, &begins_, &stays_, &solidOrder_,
                                            &triggerOrder_, &solidOrderBefore_, &triggerOrderBefore_})
        list->reserve(kTouchesReserved);
    writeOrder_.reserve(kTouchesReserved);
    stillBodies_.reserve(kTouchesReserved);
}

PhysicsWorld::~PhysicsWorld() {
    // Whatever is left goes with the world; no listener may run into us half torn down.
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_->GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(ToB2(g)); }


// ---- registration ----

void PhysicsWorld::Register(RigidBody* body) {
    bodies_.push_back(body);
    body->transform().AddBodyWatchers(1);
}
void PhysicsWorld::Unregister(RigidBody* body) {
    auto gone = std::remove(bodies_.begin(), bodies_.end(), body);
    if (gone != bodies_.end()) body->transform().AddBodyWatchers(-1);
    bodies_.erase(gone, bodies_.end());
}
void PhysicsWorld::Register(Collider* collider) {
    colliders_.push_back(collider);
    if (!collider->body_) return;
    bodyColliders_.push_back(collider);
    collider->transform().AddBodyWatchers(1);
}
void PhysicsWorld::Unregister(Collider* collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
    auto gone = std::remove(bodyColliders_.begin(), bodyColliders_.end(), collider);
    if (gone != bodyColliders_.end()) collider->transform().AddBodyWatchers(-1);
    bodyColliders_.erase(gone, bodyColliders_.end());
}
void PhysicsWorld::Register(HingeJoint* hinge) { hinges_.push_back(hinge); }
void PhysicsWorld::Unregister(HingeJoint* hinge) { hinges_.erase(std::remove(hinges_.begin(), hinges_.end(), hinge), hinges_.end()); }

void PhysicsWorld::ForgetCollider(Collider* collider) {
    for (auto it = ignored_.begin(); it != ignored_.end();)
        it = (it->first == collider->serial_ || it->second == collider->serial_) ? ignored_.erase(it) : std::next(it);
    // The touches stay, so their pair still ends in order; only the gone side is left out.
    for (std::vector<Touch>* list : {&solidTouches_, &triggerTouches_, &solidBefore_, &triggersBefore_})
        for (Touch& t : *list) {
            if (t.a == collider) t.a = nullptr;
            if (t.b == collider) t.b = nullptr;
        }
}

void PhysicsWorld::TryCreateJoints() {
    bool waiting = std::any_of(hinges_.begin(), hinges_.end(), [](const HingeJoint* h) { return !h->joint_; });
    if (!waiting) return;
    // Creating one may register or drop others: walk a copy.
    hingeScratch_.assign(hinges_.begin(), hinges_.end());
    for (HingeJoint* h : hingeScratch_)
        if (!h->joint_) h->TryCreate();
}

void PhysicsWorld::JointGone(b2Joint* joint) {
    if (HingeJoint* hinge = HingeOf(joint)) hinge->joint_ = nullptr;
}

// ---- filtering ----

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    if (!LayerTable::Collide(a.gameObject().layer, b.gameObject().layer)) return false;
    auto key = std::minmax(a.serial_, b.serial_);
    return ignored_.count({key.first, key.second}) == 0;
}

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b || a->serial_ == 0 || b->serial_ == 0) return;
    auto key = std::minmax(a->serial_, b->serial_);
    if (ignore) ignored_.insert({key.first, key.second});
    else ignored_.erase({key.first, key.second});
    // Existing contacts are dropped and new ones allowed only for refiltered fixtures.
    for (Collider* c : {a, b}) {
        for (b2Fixture* f : c->fixtures_) f->Refilter();
        if (b2Body* body = c->box2dBody(); body && body->GetType() != b2_staticBody) body->SetAwake(true);
    }
}

bool PhysicsWorld::IsIgnoringCollision(const Collider* a, const Collider* b) const {
    if (!a || !b) return false;
    auto key = std::minmax(a->serial_, b->serial_);
    return ignored_.count({key.first, key.second}) != 0;
}

void PhysicsWorld::PreSolveContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    OneWayPlatform* platform = ca->activePlatform();
    b2Fixture* platformFixture = fa;
    b2Fixture* otherFixture = fb;
    float towardOther = 1;  // the manifold normal points from A to B
    if (!platform) {
        platform = cb->activePlatform();
        if (!platform) return;
        std::swap(platformFixture, otherFixture);
        towardOther = -1;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    Vec2 up = platform->transform().up();
    Vec2 normal = FromB2(manifold.normal) * towardOther;
    // Coming from below or from the side: the contact faces away from the platform's top.
    if (Dot(normal, up) < kOneWaySurfaceCos) {
        contact->SetEnabled(false);
        return;
    }
    b2Vec2 point = manifold.points[0];
    Vec2 rising = FromB2(otherFixture->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                         platformFixture->GetBody()->GetLinearVelocityFromWorldPoint(point));
    if (Dot(rising, up) > kOneWayRiseSpeed) contact->SetEnabled(false);
}

// ---- the step ----

void PhysicsWorld::SyncTransforms() {
    // Most steps nothing but the last step moved the bodies, and each of them already knows its
    // pose: looking at them all would find nothing to do.
    bool bodiesDue = !BodiesInSync();
    if (bodiesDue)
        for (RigidBody* body : bodies_) body->SyncFromTransform();
    // A sync may detach and attach a collider, which reorders the list: walk a copy. Static
    // colliders have their turn only when something above one of them moved or a layer changed;
    // then every collider is looked at in attaching order, as in any other step.
    bool staticsDue = Transform::watchedMoves() != seenWatchedMoves_ || ObjectLayer::changes() != seenLayerChanges_;
    seenWatchedMoves_ = Transform::watchedMoves();
    seenLayerChanges_ = ObjectLayer::changes();
    if (staticsDue || bodiesDue) {
        const std::vector<Collider*>& due = staticsDue ? colliders_ : bodyColliders_;
        syncScratch_.assign(due.begin(), due.end());
        for (Collider* c : syncScratch_) c->SyncFromTransform();
    }
    if (bodiesDue) bodiesSyncedAt_ = Transform::bodyMoves();
}

void PhysicsWorld::UpdateDrawPoses(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    bool inSync = BodiesInSync();
    for (RigidBody* rb : bodies_) {
        Transform& t = rb->transform();
        b2Body* b = rb->body_;
        bool unmoved = b && b->IsEnabled() && b->GetType() != b2_staticBody && (inSync || rb->poseStamp_ == PoseStamp(t));
        bool moving = unmoved && rb->hasPreviousPose_;
        b2Vec2 now = moving ? b->GetPosition() : b2Vec2{};
        rb->drawnKnown_ = unmoved;
        if (rb->drawnKnown_) {
            rb->drawnPosition_ = FromB2(b->GetPosition());
            rb->drawnAngle_ = b->GetAngle();
        }
        if (!moving || (rb->previousPosition_.x == now.x && rb->previousPosition_.y == now.y &&
                        rb->previousAngle_ == b->GetAngle())) {
            t.ClearDrawPose();
            continue;
        }
        Vec2 from = rb->previousPosition_;
        Vec2 drawn{from.x + (now.x - from.x) * alpha, from.y + (now.y - from.y) * alpha};
        float angle = rb->previousAngle_ + (b->GetAngle() - rb->previousAngle_) * alpha;
        t.SetDrawPose(drawn, angle * kRadToDeg);
        rb->drawnPosition_ = drawn;
        rb->drawnAngle_ = angle;
    }
    // A body on a hinge is drawn hanging from the drawn pose of the body it hangs on, turned as
    // its own blend says. Blended apart, with the give a joint has under a hard hit, the two
    // would be drawn a step's worth apart at the pin: a long blade off the hero's hand.
    for (HingeJoint* hinge : hinges_) {
        auto* joint = static_cast<b2RevoluteJoint*>(hinge->joint_);
        if (!joint) continue;
        // The joint's bodies are the hinge's own (B) and the connected one (A; the world's
        // ground, which is no RigidBody, when none is set).
        RigidBody* own = BodyOf(joint->GetBodyB());
        RigidBody* other = BodyOf(joint->GetBodyA());
        if (!own || !other || !own->drawnKnown_ || !other->drawnKnown_) continue;
        b2Rot otherTurn(other->drawnAngle_), ownTurn(own->drawnAngle_);
        b2Vec2 pin = ToB2(other->drawnPosition_) + b2Mul(otherTurn, joint->GetLocalAnchorA());
        b2Vec2 at = pin - b2Mul(ownTurn, joint->GetLocalAnchorB());
        own->drawnPosition_ = FromB2(at);
        own->transform().SetDrawPose(own->drawnPosition_, own->drawnAngle_ * kRadToDeg);
    }
}

void PhysicsWorld::WriteBack() {
    // Parents first: a child's world pose is written relative to its parent's new one.
    writeOrder_.clear();
    stillBodies_.clear();
    bool inSync = BodiesInSync();
    auto depthOf = [](const Transform& t) {
        int depth = 0;
        for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
        return depth;
    };
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
        RigidBody* rb = bodies_[i];
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        // A body the step left where it was, whose transform still shows what we wrote there
        // last, would be given the same pose again: sleepers cost nothing. Under a parent that
        // is written now it must follow, so that waits for its turn.
        bool still = rb->poseWritten_ && rb->hasPreviousPose_ && b->GetPosition().x == rb->previousPosition_.x &&
                     b->GetPosition().y == rb->previousPosition_.y && b->GetAngle() == rb->previousAngle_;
        if (still && inSync) {
            stillBodies_.push_back(i);
            continue;
        }
        const Transform* parent = rb->transform().parent();
        if (still && !parent && PoseStamp(rb->transform()) == rb->poseStamp_) continue;
        writeOrder_.push_back({depthOf(rb->transform()), i, rb, still});
    }
    // Bodies and colliders under the transforms written now, against those the written bodies
    // hold themselves (-1: not counted). While all poses held before the step and the two agree,
    // no still body hangs under a written one and none of them needs a look.
    int carried = -1;
    bool followersDue = false;
    if (!stillBodies_.empty()) {
        int own = 0;
        for (const WriteOrder& w : writeOrder_) own += 1 + static_cast<int>(w.body->colliders_.size());
        carried = WatchersUnderWrites();
        followersDue = carried != own;
    }
    if (followersDue)
        for (uint32_t i : stillBodies_)
            if (const Transform& t = bodies_[i]->transform(); t.parent())
                writeOrder_.push_back({depthOf(t), i, bodies_[i], true});
    // The index (the place in the list of bodies) keeps equal depths in list order, without the
    // buffer a stable sort would take.
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const WriteOrder& x, const WriteOrder& y) {
        return x.depth != y.depth ? x.depth < y.depth : x.index < y.index;
    });
    for (WriteOrder& w : writeOrder_) {
        Transform& t = w.body->transform();
        // Asked anew, not `inSync`: once this loop has written a pose, only the stamps can tell.
        if (w.still && (BodiesInSync() || PoseStamp(t) == w.body->poseStamp_)) {
            w.body = nullptr;
            continue;
        }
        b2Vec2 p = w.body->body_->GetPosition();
        t.SetWorldPose({p.x, p.y}, w.body->body_->GetAngle() * kRadToDeg);
    }
    // Our own writes are not moves by code.
    int remembered = 0;
    for (const WriteOrder& w : writeOrder_) {
        if (!w.body) continue;
        w.body->RememberPose();
        w.body->poseWritten_ = true;
        // Most colliders sit on their body's own object and share its stamp.
        const Transform& own = w.body->transform();
        for (Collider* c : w.body->colliders_)
            c->poseStamp_ = &c->transform() == &own ? w.body->poseStamp_ : PoseStamp(c->transform());
        remembered += 1 + static_cast<int>(w.body->colliders_.size());
    }
    // When the written transforms carried along no more bodies and colliders than were just
    // told their poses (a static body hanging under a moving one would be one), every one of
    // them still knows its pose. A count made before the writes holds when no still body joined.
    if (carried < 0 || followersDue) carried = inSync ? WatchersUnderWrites() : -1;
    if (inSync && remembered == carried) bodiesSyncedAt_ = Transform::bodyMoves();
}

int PhysicsWorld::WatchersUnderWrites() const {
    // Counted at the outermost written transforms only, as those below are inside their count.
    constexpr size_t kMostNestedLookups = 16;  // past that, too dear to tell: count it unknown
    int watchers = 0;
    size_t lookups = 0;
    for (const WriteOrder& w : writeOrder_) {
        if (!w.body) continue;
        const Transform& t = w.body->transform();
        bool nested = false;
        for (const Transform* p = t.parent(); p && !nested; p = p->parent()) {
            if (++lookups > kMostNestedLookups) return -1;
            for (const WriteOrder& above : writeOrder_)
                if (above.body && &above.body->transform() == p) nested = true;
        }
        if (!nested) watchers += t.bodyWatchers();
    }
    return watchers;
}

uint8_t PhysicsWorld::HeardHooks(Collider* collider) {
    // Who hears changes only when components join (one that leaves may be counted a while longer).
    uint64_t asOf = engine_.componentsRegistered();
    if (collider->heardAsOf_ != asOf) {
        collider->heardAsOf_ = asOf;
        RigidBody* rb = collider->attachedRigidbody();
        collider->heard_ = TouchHooksOn(collider->gameObject());
        if (rb && &rb->gameObject() != &collider->gameObject()) collider->heard_ |= TouchHooksOn(rb->gameObject());
    }
    return collider->heard_;
}

void PhysicsWorld::CollectTouches() {
    solidTouches_.clear();
    triggerTouches_.clear();
    unheardSolid_.clear();
    unheardTriggers_.clear();
    uint32_t found = 0;
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider* ca = ColliderOf(fa);
        Collider* cb = ColliderOf(fb);
        if (!ca || !cb || ca == cb) continue;
        bool sensor = fa->IsSensor() || fb->IsSensor();
        if (!sensor && !c->IsEnabled()) continue;  // a one-way platform let it through
        bool swap = cb->serial_ < ca->serial_;
        if (swap) {
            std::swap(ca, cb);
            std::swap(fa, fb);
        }
        if (!Heard(ca) && !Heard(cb)) {
            (sensor ? unheardTriggers_ : unheardSolid_).push_back({ca->serial_, cb->serial_});
            continue;
        }
        Touch& t = (sensor ? triggerTouches_ : solidTouches_).emplace_back();
        t.found = found++;
        t.serialA = ca->serial_;
        t.serialB = cb->serial_;
        t.a = ca;
        t.b = cb;
        // Most solid touches are heard for their beginning alone, or by nobody in this step:
        // their points are worked out when a component is to hear them.
        t.contact = sensor ? nullptr : c;
        t.swapped = swap;
        t.at.known = sensor;  // a trigger has no points
    }
    touchPointsOwed_ = !solidTouches_.empty();
    // One record per pair of colliders: multi-fixture colliders touch through several contacts.
    // The records stay where they were made; sorting their addresses moves far less.
    auto order = [](const std::vector<Touch>& records, std::vector<const Touch*>& sorted) {
        sorted.clear();
        for (const Touch& t : records) sorted.push_back(&t);
        std::sort(sorted.begin(), sorted.end(),
                  [](const Touch* x, const Touch* y) { return *x < *y || (!(*y < *x) && x->found < y->found); });
        auto same = [](const Touch* x, const Touch* y) { return x->serialA == y->serialA && x->serialB == y->serialB; };
        sorted.erase(std::unique(sorted.begin(), sorted.end(), same), sorted.end());
    };
    order(solidTouches_, solidOrder_);
    order(triggerTouches_, triggerOrder_);
}

void PhysicsWorld::WorkOutPoints(const Touch& touch) const {
    b2Contact* c = touch.contact;
    b2Fixture* fa = touch.swapped ? c->GetFixtureB() : c->GetFixtureA();
    b2Fixture* fb = touch.swapped ? c->GetFixtureA() : c->GetFixtureB();
    Touch::Points& t = touch.at;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    t.pointCount = std::min(c->GetManifold()->pointCount, 2);
    for (int i = 0; i < t.pointCount; ++i) {
        t.points[i] = FromB2(wm.points[i]);
        t.separations[i] = wm.separations[i];
    }
    t.normal = FromB2(wm.normal) * (touch.swapped ? -1.0f : 1.0f);
    b2Vec2 p0 = t.pointCount > 0 ? wm.points[0] : fa->GetBody()->GetPosition();
    t.velocityA = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p0));
    t.velocityB = FromB2(fb->GetBody()->GetLinearVelocityFromWorldPoint(p0));
    t.known = true;
}

void PhysicsWorld::SettleTouchData() {
    // Only a pair's first record is ever told.
    for (const Touch* t : solidOrder_)
        if (!t->at.known) WorkOutPoints(*t);
    touchPointsOwed_ = false;
}

void PhysicsWorld::KeepTouchesHeardAnew(std::vector<UnheardPair>& unheardBefore, std::vector<const Touch*>& begun,
                                        std::vector<const Touch*>& kept) {
    if (begun.empty() || unheardBefore.empty()) return;
    std::sort(unheardBefore.begin(), unheardBefore.end());
    size_t stillBegun = 0;
    bool moved = false;
    for (const Touch* t : begun) {
        if (std::binary_search(unheardBefore.begin(), unheardBefore.end(), UnheardPair{t->serialA, t->serialB})) {
            kept.push_back(t);
            moved = true;
        } else {
            begun[stillBegun++] = t;
        }
    }
    begun.resize(stillBegun);
    if (moved) std::sort(kept.begin(), kept.end(), [](const Touch* x, const Touch* y) { return *x < *y; });
}

void PhysicsWorld::Deliver(const Touch& touch, EventKind kind) {
    bool trigger = kind == EventKind::TriggerEnter || kind == EventKind::TriggerExit;
    uint8_t heard = 0;
    switch (kind) {
        case EventKind::TriggerEnter: heard = kHearsTriggerEnter; break;
        case EventKind::TriggerExit: heard = kHearsTriggerExit; break;
        case EventKind::ContactBegin: heard = kHearsContactBegin; break;
        case EventKind::ContactStay: heard = kHearsContactStay; break;
        case EventKind::ContactEnd: heard = kHearsContactEnd; break;
    }
    for (int side = 0; side < 2; ++side) {
        Collider* ours = side == 0 ? touch.a : touch.b;
        Collider* other = side == 0 ? touch.b : touch.a;
        // Most touches are heard for one notification only (a coin's landing, not its lying
        // there): the others would walk both objects' components to call empty hooks.
        if (!ours || (trigger && !other) || !(HeardHooks(ours) & heard)) continue;
        Contact contact;
        contact.collider = ours;
        contact.otherCollider = other;
        contact.otherRigidbody = other ? other->attachedRigidbody() : nullptr;
        if (kind != EventKind::ContactEnd) {
            if (!touch.at.known) WorkOutPoints(touch);  // owed still, so nothing has changed since the step
            const Touch::Points& at = touch.at;
            contact.pointCount = at.pointCount;
            for (int i = 0; i < at.pointCount; ++i) {
                contact.points[i] = at.points[i];
                contact.separations[i] = at.separations[i];
            }
            contact.normal = side == 0 ? -at.normal : at.normal;
            contact.relativeVelocity = side == 0 ? at.velocityB - at.velocityA : at.velocityA - at.velocityB;
        }
        auto hook = [&](Component& c) {
            switch (kind) {
                case EventKind::TriggerEnter: if (other) c.OnTriggerEnter(*other); break;
                case EventKind::TriggerExit: if (other) c.OnTriggerExit(*other); break;
                case EventKind::ContactBegin: c.OnContactBegin(contact); break;
                case EventKind::ContactStay: c.OnContactStay(contact); break;
                case EventKind::ContactEnd: c.OnContactEnd(contact); break;
            }
        };
        GameObject& own = ours->gameObject();
        RigidBody* rb = ours->attachedRigidbody();
        // Objects are freed only at the end of the frame: one destroyed by the first hooks is
        // still there to be asked, and Tell passes it by.
        GameObject* bodyObject = rb && &rb->gameObject() != &own ? &rb->gameObject() : nullptr;
        Tell(own, heard, hook);
        if (bodyObject) Tell(*bodyObject, heard, hook);
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    SyncTransforms();
    TryCreateJoints();
    // Drawing blends from here to where this step leaves each body.
    for (RigidBody* rb : bodies_) {
        if (!rb->body_) continue;
        rb->previousPosition_ = FromB2(rb->body_->GetPosition());
        rb->previousAngle_ = rb->body_->GetAngle();
        rb->hasPreviousPose_ = true;
    }
    FrameProfile& profile = engine_.profile;
    double box2dStart = profile.enabled ? ProfileClock() : 0;
    world_->Step(dt, velocityIterations, positionIterations);
    if (profile.enabled) profile.box2dStep += ProfileClock() - box2dStart;
    WriteBack();

    // This step's touches go to the lists of the last one, which then hold the step before.
    std::swap(solidBefore_, solidTouches_);
    std::swap(triggersBefore_, triggerTouches_);
    std::swap(solidOrderBefore_, solidOrder_);
    std::swap(triggerOrderBefore_, triggerOrder_);
    std::swap(unheardSolidBefore_, unheardSolid_);
    std::swap(unheardTriggersBefore_, unheardTriggers_);
    // Pairs nobody hears are left out of what follows; a component that joined since the last
    // step may hear some of them now.
    bool listenersJoined = engine_.componentsRegistered() != listenersAsOf_;
    listenersAsOf_ = engine_.componentsRegistered();
    CollectTouches();

    // Both lists are sorted by pair: walk them side by side.
    auto diff = [](const std::vector<const Touch*>& before, const std::vector<const Touch*>& now,
                   std::vector<const Touch*>& ended, std::vector<const Touch*>& begun, std::vector<const Touch*>& kept) {
        ended.clear();
        begun.clear();
        kept.clear();
        size_t i = 0, j = 0;
        while (i < before.size() || j < now.size()) {
            if (j == now.size() || (i < before.size() && *before[i] < *now[j])) ended.push_back(before[i++]);
            else if (i == before.size() || *now[j] < *before[i]) begun.push_back(now[j++]);
            else {
                kept.push_back(now[j]);
                ++i;
                ++j;
            }
        }
    };
    diff(triggerOrderBefore_, triggerOrder_, exits_, enters_, stillInside_);
    diff(solidOrderBefore_, solidOrder_, ends_, begins_, stays_);
    if (listenersJoined) {
        KeepTouchesHeardAnew(unheardTriggersBefore_, enters_, stillInside_);
        KeepTouchesHeardAnew(unheardSolidBefore_, begins_, stays_);
    }

    // Endings first, so a swap of contacts within one step leaves the newcomer in charge.
    for (const Touch* t : exits_) Deliver(*t, EventKind::TriggerExit);
    for (const Touch* t : ends_) Deliver(*t, EventKind::ContactEnd);
    for (const Touch* t : enters_) Deliver(*t, EventKind::TriggerEnter);
    for (const Touch* t : begins_) Deliver(*t, EventKind::ContactBegin);
    for (const Touch* t : stays_) Deliver(*t, EventKind::ContactStay);
    // What nobody heard is not worked out.
    touchPointsOwed_ = false;
}

}  // namespace engine
