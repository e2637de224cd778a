/*
 * Implements the transform tree and the activity of objects and components. Poses are stored
 * relative to the parent; world values are worked out by walking up the tree, with matrices kept
 * until Changed or a new parent drops them. Z stays outside the 2D matrices and is simply summed.
 * Changes of activity go down from an object to its components and children, and the engine is
 * told afterwards so it can bring its lists and hooks into line.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <cmath>

#include "platform/app/engine.h"

namespace engine {

// ---- Affine2 ----

Affine2 Affine2::operator*(const Affine2& o) const {
    // The result applies o first and then this matrix, so a parent goes on the left of its child.
    Affine2 r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A matrix flattened by a zero scale has no inverse; the identity is returned, so callers get
    // finite numbers but not a true local point.
    if (std::fabs(det) < 1e-12f) return Affine2{};
    float inv = 1.0f / det;
    Affine2 r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The translation is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5
    // with tx -5, and 14 goes to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// ---- Transform ----

Affine2 Transform::LocalMatrix() const {
    if (localMatrixKept_) return localMatrix_;
    float rad = localRotation_ * kDegToRad;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine2 m;
    m.a = cs * localScale_.x;
    // Scale is applied before rotation: x scale lengthens the first column and y scale the second.
    m.b = sn * localScale_.x;
    m.c = -sn * localScale_.y;
    m.d = cs * localScale_.y;
    m.tx = localPosition_.x;
    m.ty = localPosition_.y;
    localMatrix_ = m;
    localMatrixKept_ = true;
    return m;
}

Affine2 Transform::WorldMatrix() const {
    if (worldMatrixKept_) return worldMatrix_;
    if (parent_) parent_->WorldMatrix();  // keeps the parent's, so a change above reaches this one
    Affine2 m = LocalMatrix();
    // Multiplies level by level instead of using the parent's kept matrix, since another grouping
    // could round differently.
    for (const Transform* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    worldMatrix_ = m;
    worldMatrixKept_ = true;
    return m;
}

void Transform::SetDrawPose(Vec2 worldPosition, float worldDegrees) {
    hasDrawPose_ = true;
    // The pose holds while the stamp is unchanged, so any later local change of this transform
    // ends it. A move of the parent does not.
    drawStamp_ = changeStamp_;
    drawPosition_ = worldPosition;
    drawRotation_ = worldDegrees;
}

Affine2 Transform::DrawMatrix() const {
    Affine2 world = WorldMatrix();
    for (const Transform* t = this; t; t = t->parent_) {
        if (!t->DrawPoseHolds()) continue;
        // The rigid move from where the object is to where it is drawn, in world space.
        Vec3 at = t->position();
        float turn = (t->drawRotation_ - t->rotation()) * kDegToRad;
        float cs = std::cos(turn), sn = std::sin(turn);
        Affine2 move;
        move.a = cs;
        move.b = sn;
        move.c = -sn;
        move.d = cs;
        // Chosen so that the turned position lands on the draw position: with no turn, an object
        // at x 1 drawn at x 1.5 gives tx 0.5.
        move.tx = t->drawPosition_.x - (cs * at.x - sn * at.y);
        move.ty = t->drawPosition_.y - (sn * at.x + cs * at.y);
        // The move is in world space, so it goes on the left and carries this transform along with
        // the parent whose draw pose was found.
        return move * world;
    }
    return world;
}

Vec3 Transform::drawPosition() const {
    Affine2 m = DrawMatrix();
    return {m.tx, m.ty, WorldZ()};
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->WorldMatrix().Apply(localPosition_.xy());
    // Parent scale and rotation act on x and y only; z is an offset that adds up.
    return {p.x, p.y, parent_->WorldZ() + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) { SetLocalPosition(world); return; }
    Vec2 local = parent_->WorldMatrix().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - parent_->WorldZ()});
}

void Transform::SetWorldPose(Vec2 world, float worldDegrees) {
    if (!parent_) {
        // Writes the fields directly, so the single Changed below counts one move instead of two.
        localPosition_ = {world.x, world.y, localPosition_.z};
        localRotation_ = worldDegrees;
    } else {
        // As position().z and SetPosition work it out, so the bits are the same.
        float z = parent_->WorldZ() + localPosition_.z;
        Vec2 local = parent_->WorldMatrix().Inverse().Apply(world);
        localPosition_ = {local.x, local.y, z - parent_->WorldZ()};
        localRotation_ = worldDegrees - parent_->rotation();
    }
    Changed();
}

float Transform::rotation() const {
    float r = localRotation_;
    // A plain sum of angles: it is not wrapped to 360, and scale has no part in it.
    for (const Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    float parentRotation = parent_ ? parent_->rotation() : 0.0f;
    SetLocalRotation(worldDegrees - parentRotation);
}

Vec3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation, so under a turned parent with uneven scale it
    // is only an approximation.
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        s.x *= p->localScale_.x;
        s.y *= p->localScale_.y;
        s.z *= p->localScale_.z;
    }
    return s;
}

Vec2 Transform::right() const {
    float rad = rotation() * kDegToRad;
    return {std::cos(rad), std::sin(rad)};
}

Vec2 Transform::up() const {
    float rad = rotation() * kDegToRad;
    return {-std::sin(rad), std::cos(rad)};
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 p = WorldMatrix().Apply(local.xy());
    return {p.x, p.y, WorldZ() + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 p = WorldMatrix().Inverse().Apply(world.xy());
    return {p.x, p.y, world.z - WorldZ()};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the link changes, as it depends on the old parents.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    int watchers = poseWatchers_;
    int bodyWatchers = bodyWatchers_;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        // A parent's counts include everything below it, so this subtree's share leaves the old
        // ancestors and is added to the new ones. This transform's own counts stay.
        parent_->AddPoseWatchers(-watchers);
        parent_->AddBodyWatchers(-bodyWatchers);
    }
    parent_ = newParent;
    // The kept world matrices here and below were made under the old parent.
    ForgetWorldMatrices();
    if (parent_) {
        parent_->children_.push_back(this);
        parent_->AddPoseWatchers(watchers);
        parent_->AddBodyWatchers(bodyWatchers);
    }
    owner_->RefreshHierarchyActivity();
    if (worldPositionStays) {
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 becomes local 3. Under a parent scale near zero
        // the world value is kept as it is.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
        SetPosition(worldPos);
    }
    // Needed when the world pose is not kept: no setter has run then, yet the object has moved in
    // the world.
    Changed();
    if (Engine::HasCurrent()) owner_->scene_ = parent_ ? parent_->owner_->scene_ : owner_->scene_;
    if (Engine::HasCurrent()) Engine::Current().RefreshActivity(*owner_);
}

void Transform::AddPoseWatchers(int count) {
    if (count == 0) return;
    // Walks up to the root so each ancestor knows whether a change of its own would move a
    // watcher.
    for (Transform* t = this; t; t = t->parent_) t->poseWatchers_ += count;
    ++s_watchedMoves;  // a watcher that comes or goes is looked at once
}

void Transform::AddBodyWatchers(int count) {
    if (count == 0) return;
    for (Transform* t = this; t; t = t->parent_) t->bodyWatchers_ += count;
    ++s_bodyMoves;
}

Transform* Transform::Find(const std::string& childPath) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= childPath.size()) {
        size_t slash = childPath.find('/', start);
        std::string part = childPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child whose name or id matches is taken, with no turning back: "Arm/Hand"
        // fails if the first "Arm" has no "Hand", even when a second one has.
        for (Transform* c : current->children_)
            if (c->owner_->name == part || c->owner_->id == part) { next = c; break; }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

// ---- GameObject ----

GameObject::GameObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

GameObject::~GameObject() {
    // Flags flip before the members are torn down, so handles already answer null while the
    // components' destructors run.
    life_->alive = false;
    for (auto& c : components_) c->life_->alive = false;
}

void GameObject::RefreshHierarchyActivity() {
    const Transform* parent = transform_.parent();
    bool active = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == activeInHierarchy_) return;  // the children's answer cannot change either
    // Set before the children are visited, because they read it as their parent's state.
    activeInHierarchy_ = active;
    for (auto& c : components_)
        if (c->engine_) c->engine_->RefreshRunning(*c);
    for (Transform* child : transform_.children()) child->gameObject().RefreshHierarchyActivity();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActivity();
    // Told last, when the whole subtree already has its new activity.
    if (Engine::HasCurrent() && !IsDestroyed()) Engine::Current().RefreshActivity(*this);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // The component lives on the heap, so this pointer stays good when components_ grows and moves
    // its owners.
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // Objects that the engine already runs get the new component created at once.
    if (Engine::HasCurrent() && scene_ && !IsDestroyed()) Engine::Current().RefreshActivity(*this);
    return raw;
}

// ---- Component ----

void Component::SetUpdateIdle(bool idle) {
    if (updateIdle_ == idle) return;
    updateIdle_ = idle;
    // Before registration only the flag is stored, as there is no engine to tell.
    if (engine_) engine_->RefreshUpdateIdle(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (engine_) engine_->RefreshRunning(*this);
    // A component not yet created only stores the flag here. The running lists are brought up to
    // date first.
    if (Engine::HasCurrent() && created_) Engine::Current().SetComponentEnabled(*this, enabled);
}

}  // namespace engine
