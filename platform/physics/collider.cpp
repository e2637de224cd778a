/*
 * Turns a collider's outline into Box2D fixtures and keeps them in step with its object. The shape
 * helpers drop pieces that are too small and cut concave outlines into convex ones. Attach picks
 * the body, a RigidBody's or the world's shared ground body; CreateFixtures then has Outline fill
 * the world's scratch shapes, makes a fixture from each piece and enters it in the cast index.
 * Detach undoes this, fixtures first, while the body can still be found. Later changes arrive
 * through SyncFromTransform, which compares a pose stamp and a shape matrix, or through the
 * setters, which patch the fixtures or rebuild them.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/content/content.h"
#include "platform/app/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/box2d_bridge.h"

namespace engine {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Positive for counter-clockwise points, negative for clockwise ones. The unit square (0,0),
// (1,0), (1,1), (0,1) adds up 0 + 1 + 1 + 0 = 2, twice its area.
float TwiceSignedArea(std::span<const Vec2> p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area;
}

// Drops points that Box2D would weld or that make zero-length edges, the closing edge included.
// `out` has room for all of `points`; returns how many it kept.
size_t DropNearDuplicates(std::span<const Vec2> points, Vec2* out, float minDistance, bool closed) {
    // Each point is measured against the last one kept, not the one before it in the input, so a
    // run of tiny steps still yields a point once it has gone far enough: with minDistance 1, x =
    // 0, 0.6, 1.2 keeps 0 and 1.2. A closed outline then loses points from its end, so the first
    // point always stays.
    size_t n = 0;
    float min2 = minDistance * minDistance;
    for (Vec2 p : points)
        if (n == 0 || (p - out[n - 1]).LengthSquared() > min2) out[n++] = p;
    while (closed && n > 1 && (out[0] - out[n - 1]).LengthSquared() <= min2) --n;
    return n;
}

std::vector<Vec2> WithoutNearDuplicates(std::span<const Vec2> points, float minDistance, bool closed) {
    std::vector<Vec2> out(points.size());
    out.resize(DropNearDuplicates(points, out.data(), minDistance, closed));
    return out;
}

// Needs a, b, c counter-clockwise. A point on the border counts as inside, so an ear with another
// point on its edge is refused too.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Compares without a tolerance: the smallest change of scale or local pose makes SyncFromTransform
// rebuild.
bool SameMatrix(const Affine2& x, const Affine2& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

}  // namespace

// ---- shapes ----

static_assert(ColliderShapes::kMaxPolygonPoints == b2_maxPolygonVertices);

// Clearing a vector keeps its memory, so refilling the shared scratch stops allocating once it has
// grown.
void ColliderShapes::Clear() {
    circles.clear();
    polygons.clear();
    edges.clear();
    loop.clear();
}

void ColliderShapes::AddCircle(Vec2 center, float radius, float densityScale) {
    if (radius > 0.5f * b2_linearSlop) circles.push_back({center, radius, densityScale});
}

void ColliderShapes::AddConvex(std::span<const Vec2> points) {
    if (points.size() > static_cast<size_t>(kMaxPolygonPoints)) {
        // A Polygon has room for only kMaxPolygonPoints, so longer input is thinned in a vector
        // first.
        std::vector<Vec2> p = WithoutNearDuplicates(points, 0.5f * b2_linearSlop, true);
        if (p.size() < 3) return;
        if (p.size() > static_cast<size_t>(kMaxPolygonPoints)) {
            // This cannot go round forever: AddPolygon hands back either triangles or an outline
            // short enough to be stored.
            AddPolygon(p);
            return;
        }
        AddConvex(p);  // few enough now; dropping again keeps them all
        return;
    }
    Polygon polygon;
    polygon.count = static_cast<int>(DropNearDuplicates(points, polygon.points, 0.5f * b2_linearSlop, true));
    if (polygon.count < 3) return;
    // Box2D divides by the area: slivers would give it nonsense.
    if (std::fabs(TwiceSignedArea({polygon.points, static_cast<size_t>(polygon.count)})) < 2e-6f) return;
    // The winding may still be either way here; b2PolygonShape::Set builds its own
    // counter-clockwise hull.
    polygons.push_back(polygon);
}

void ColliderShapes::AddEdge(Vec2 a, Vec2 b) {
    if ((b - a).LengthSquared() > b2_linearSlop * b2_linearSlop) edges.push_back({a, b});
}

void ColliderShapes::AddPolygon(std::vector<Vec2> points) {
    std::vector<Vec2> p = WithoutNearDuplicates(points, 0.5f * b2_linearSlop, true);
    if (p.size() < 3) return;
    // The corner tests below read a positive cross product as convex, which holds only for
    // counter-clockwise points.
    if (TwiceSignedArea(p) < 0) std::reverse(p.begin(), p.end());
    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        // Zero passes, so a square with an extra point in the middle of a side still counts as
        // convex.
        convex = Cross(b - a, c - b) >= 0;
    }
    if (convex && p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        AddConvex(p);
        return;
    }
    // Ear clipping: cut off convex corners that hold no other point until a triangle is left.
    std::vector<Vec2> rest = p;
    // Each pass removes exactly one point, by clipping an ear or dropping a corner, so the loop
    // ends. An L of 6 points gives 3 ears and the last triangle, 4 pieces.
    while (rest.size() > 3) {
        size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            // A corner that bends inwards is no ear, and a straight one would only give a triangle
            // without area.
            if (Cross(b - a, c - b) <= 0) continue;
            bool holdsPoint = false;
            for (size_t j = 0; j < n && !holdsPoint; ++j) {
                // The ear's own corners lie on its border, which InTriangle counts as inside;
                // without this skip no ear would ever be found.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                holdsPoint = InTriangle(rest[j], a, b, c);
            }
            if (holdsPoint) continue;
            AddConvex({a, b, c});
            rest.erase(rest.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) {
            // Only straight or crossed corners are left: drop the flattest and go on.
            size_t flattest = 0;
            float best = std::numeric_limits<float>::max();
            for (size_t i = 0; i < n; ++i) {
                // This is twice the area of the triangle at the corner, so dropping the smallest
                // changes the outline least.
                float bend = std::fabs(Cross(rest[i] - rest[(i + n - 1) % n], rest[(i + 1) % n] - rest[i]));
                if (bend < best) { best = bend; flattest = i; }
            }
            rest.erase(rest.begin() + static_cast<long>(flattest));
        }
    }
    // After corners were dropped the last three points may be flat or clockwise; then nothing is
    // left to add.
    if (rest.size() == 3 && TwiceSignedArea(rest) > 0) AddConvex(rest);
}

// ---- the collider ----

void Collider::Reflect(FieldReader& r) {
    r("isTrigger", isTrigger_);
    r("friction", friction_);
    r("bounciness", bounciness_);
    r("density", density_);
}

void Collider::OnCreate() {
    world_ = &Current().physics();
    // Taken once at creation, so disabling and enabling the collider does not change its place in
    // the order.
    serial_ = world_->NextSerial();
}

void Collider::OnEnable() { Attach(); }

void Collider::OnDisable() { Detach(); }

void Collider::OnDestroy() {
    if (world_) world_->ForgetCollider(this);
}

RigidBody* Collider::FindBody() const { return gameObject().GetComponentInParent<RigidBody>(); }

// While attached this names the body that holds the fixtures, which after re-parenting is the old
// one until the next sync.
RigidBody* Collider::attachedRigidbody() const { return attached_ ? body_ : FindBody(); }

b2Body* Collider::box2dBody() const {
    if (!attached_) return nullptr;
    return body_ ? body_->body_ : world_->groundBody();
}

OneWayPlatform* Collider::activePlatform() const {
    OneWayPlatform* p = platform_.get();
    return (p && p->useOneWay && p->isActiveAndEnabled()) ? p : nullptr;
}

void Collider::Attach() {
    if (attached_ || !world_) return;
    RigidBody* rb = FindBody();
    // Without a body we are static and live on the world's ground body, in world coordinates:
    // one body for all the terrain keeps Box2D's per-body work small.
    if (rb && rb->body_) {
        // A RigidBody that has no Box2D body at this moment counts as none, and the collider goes
        // to the ground body. SyncFromTransform applies the same test.
        body_ = rb;
        rb->colliders_.push_back(this);
    }
    // Must come before CreateFixtures: box2dBody gives null until it is set, and no fixtures would
    // be made.
    attached_ = true;
    heardAsOf_ = 0;  // another body's object may hear for us now
    // Terrain is looked at again only when something above it moves (see SyncTransforms).
    watchesPose_ = body_ == nullptr;
    if (watchesPose_) transform().AddPoseWatchers(1);
    layer_ = gameObject().layer;
    platform_.Reset(gameObject().GetComponent<OneWayPlatform>());
    // Taken together with the layer, so the next sync does not redo the work for the pose used
    // here.
    poseStamp_ = PoseStamp(transform());
    world_->Register(this);
    CreateFixtures();
}

void Collider::Detach() {
    if (!attached_) return;
    // Goes first, because box2dBody needs attached_ and body_ to find where the fixtures live.
    DestroyFixtures();
    if (body_) {
        RigidBody* rb = body_;
        body_ = nullptr;
        rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), this), rb->colliders_.end());
        rb->ApplyMass();
    }
    world_->Unregister(this);
    // Asks the flag and not body_, which is null by now for every collider. The watchers added in
    // Attach are taken back exactly once.
    if (watchesPose_) transform().AddPoseWatchers(-1);
    watchesPose_ = false;
    attached_ = false;
}

Affine2 Collider::ShapeMatrix() const {
    if (!body_) return transform().WorldMatrix();  // the ground body's frame is the world's
    // The body frame is its object's position and rotation; its scale and every local pose down
    // to this collider's object end up in the shape.
    const Transform* top = &body_->transform();
    Affine2 m;
    // Each parent's pose is multiplied on the left, up to but without the body's own object. The
    // body's scale comes last, so it stretches offsets as well: a child at (2, 0) under a body
    // scaled by 3 has its shape at (6, 0).
    for (const Transform* t = &transform(); t && t != top; t = t->parent()) m = t->LocalMatrix() * m;
    Vec3 s = top->lossyScale();
    Affine2 scale;
    scale.a = s.x;
    scale.d = s.y;
    return scale * m;
}

void Collider::CreateFixtures() {
    b2Body* body = box2dBody();
    if (!body) return;
    world_->BeforeBodiesChange();  // a fixture with density moves the body's centre of mass
    // Kept so that SyncFromTransform can tell a changed shape from a body that merely moved.
    shapeMatrix_ = ShapeMatrix();
    // Marks the first new fixture, so the loop at the end enters only those made here in the cast
    // index.
    size_t made = fixtures_.size();
    ColliderShapes& shapes = world_->shapeScratch_;
    shapes.Clear();
    Outline(shapeMatrix_, shapes);

    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const auto& c : shapes.circles) {
        b2CircleShape s;
        s.m_p = ToB2(c.center);
        s.m_radius = c.radius;
        // Box2D copies the shape in CreateFixture, so a local one is enough.
        def.shape = &s;
        def.density = density_ * c.densityScale;
        fixtures_.push_back(body->CreateFixture(&def));
    }
    // The circles left their scaled density in the shared definition; the other shapes use the
    // plain one.
    def.density = density_;
    for (const auto& poly : shapes.polygons) {
        b2Vec2 pts[b2_maxPolygonVertices];
        int n = poly.count;
        for (int i = 0; i < n; ++i) pts[i] = ToB2(poly.points[i]);
        b2PolygonShape s;
        s.Set(pts, n);
        def.shape = &s;
        fixtures_.push_back(body->CreateFixture(&def));
    }
    for (const auto& [a, b] : shapes.edges) {
        b2EdgeShape s;
        s.SetTwoSided(ToB2(a), ToB2(b));
        def.shape = &s;
        fixtures_.push_back(body->CreateFixture(&def));
    }
    // CreateLoop joins the last point to the first itself and needs at least three. The result is
    // one fixture with a child for each edge, which is why the queries below walk over children.
    if (shapes.loop.size() >= 3) {
        std::vector<b2Vec2> pts;
        for (Vec2 p : shapes.loop) pts.push_back(ToB2(p));
        b2ChainShape s;
        s.CreateLoop(pts.data(), static_cast<int>(pts.size()));
        def.shape = &s;
        fixtures_.push_back(body->CreateFixture(&def));
    }
    for (size_t i = made; i < fixtures_.size(); ++i) world_->castIndex_->Add(fixtures_[i]);
    // Comes last because CreateFixture makes Box2D work out the body's mass again when the density
    // is above zero.
    if (body_) body_->ApplyMass();
}

void Collider::DestroyFixtures() {
    world_->BeforeBodiesChange();  // its contacts go with it
    b2Body* body = box2dBody();
    for (b2Fixture* f : fixtures_) {
        // The index must let go of the fixture while its pointer is still valid.
        world_->castIndex_->Remove(f);
        body->DestroyFixture(f);
    }
    fixtures_.clear();
}

void Collider::Rebuild() {
    // Nothing is lost while detached: the next Attach builds from the current fields.
    if (!attached_) return;
    DestroyFixtures();
    CreateFixtures();
}

void Collider::SyncFromTransform() {
    if (!attached_) return;
    uint64_t stamp = PoseStamp(transform());
    if (stamp != poseStamp_) {
        poseStamp_ = stamp;
        // Moved under another body, or out from under ours, by re-parenting.
        RigidBody* rb = FindBody();
        if ((rb && rb->body_ ? rb : nullptr) != body_) {
            // Attach takes a fresh stamp, layer and shape matrix, so nothing below is left to do.
            Detach();
            Attach();
            return;
        }
        // When a body and its children move together the stamp may change, but the matrix relative
        // to the body does not, and the fixtures stay. A static collider compares its world
        // matrix, so every move rebuilds it.
        if (!SameMatrix(ShapeMatrix(), shapeMatrix_)) Rebuild();
    }
    if (gameObject().layer != layer_) {
        layer_ = gameObject().layer;
        // Refilter has Box2D judge running contacts again and look for new pairs at its next step.
        for (b2Fixture* f : fixtures_) f->Refilter();
        // A body asleep on what it no longer meets would hang there.
        if (body_ && body_->body_ && body_->bodyType() != RigidBodyType::Static) body_->body_->SetAwake(true);
    }
}

// ---- material ----

void Collider::ApplyMaterial() {
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction_);
        f->SetRestitution(bounciness_);
    }
    // Contacts mix the materials when they begin; tell the running ones too.
    if (b2Body* body = box2dBody())
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            Collider* a = ColliderOf(e->contact->GetFixtureA());
            Collider* b = ColliderOf(e->contact->GetFixtureB());
            // The list holds the contacts of everything on the body, and on the ground body that
            // is all the terrain.
            if (a == this || b == this) {
                e->contact->ResetFriction();
                e->contact->ResetRestitution();
            }
        }
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Rebuilding also brings the fixtures into the cast index or takes them out, since it holds
    // only solid ones.
    Rebuild();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    ApplyMaterial();
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    ApplyMaterial();
}

void Collider::SetDensity(float density) {
    density_ = density;
    Rebuild();  // the capsule's caps carry part of it
}

// ---- queries ----

Bounds Collider::bounds() const {
    b2Body* body = box2dBody();
    if (!body || fixtures_.empty()) {
        Vec2 p = transform().position().xy();
        return {p, p};
    }
    float inf = std::numeric_limits<float>::max();
    // Starts inside out, so the first box sets every side.
    Bounds all{{inf, inf}, {-inf, -inf}};
    for (const b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), child);
            all.min = {std::min(all.min.x, box.lowerBound.x), std::min(all.min.y, box.lowerBound.y)};
            all.max = {std::max(all.max.x, box.upperBound.x), std::max(all.max.y, box.upperBound.y)};
        }
    return all;
}

bool Collider::OverlapPoint(Vec2 point) const {
    // Edge and chain shapes contain no points in Box2D, so an outline made of them never counts as
    // hit, even from within.
    for (const b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

Vec2 Collider::ClosestPoint(Vec2 point) const {
    b2Body* body = box2dBody();
    if (!body || fixtures_.empty()) return transform().position().xy();
    if (OverlapPoint(point)) return point;
    // The point becomes a circle without radius, so b2Distance can measure it against any shape.
    // With useRadii a circle of radius 1 at the origin and the point (3, 0) give distance 2 and
    // nearest point (1, 0).
    b2CircleShape dot;
    dot.m_radius = 0;
    b2DistanceInput input;
    input.proxyB.Set(&dot, 0);
    input.transformA = body->GetTransform();
    input.transformB.Set(ToB2(point), 0);
    input.useRadii = true;
    float best = std::numeric_limits<float>::max();
    Vec2 nearest = point;
    for (const b2Fixture* f : fixtures_)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            input.proxyA.Set(f->GetShape(), child);
            b2SimplexCache cache;
            // A count of 0 starts the search afresh; a cache from another shape would not fit this
            // one.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &input);
            if (out.distance < best) {
                best = out.distance;
                nearest = FromB2(out.pointA);
            }
        }
    return nearest;
}

}  // namespace engine
