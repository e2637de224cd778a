// Ray, circle and overlap queries of the physics world.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/physics.h"
#include "platform/physics/box2d_bridge.h"

namespace engine {

namespace {

bool Queryable(const b2Fixture* f, uint32_t mask) {
    if (f->IsSensor()) return false;
    const Collider* c = ColliderOf(f);
    if (!c) return false;
    int layer = c->gameObject().layer;
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// Fixtures whose proxies meet a box, each once, in the order the tree reports them. The list is
// the caller's, so a query that runs every step reuses one.
class FixtureCollector : public b2QueryCallback {
public:
    FixtureCollector(uint32_t mask, std::vector<b2Fixture*>& found) : found(found), mask_(mask) { found.clear(); }
    bool ReportFixture(b2Fixture* f) override {
        if (Queryable(f, mask_) && std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        return true;
    }
    std::vector<b2Fixture*>& found;

private:
    uint32_t mask_;
};

class RayCollector : public b2RayCastCallback {
public:
    explicit RayCollector(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Queryable(f, mask_)) return -1;  // as if it were not there
        hits.push_back({ColliderOf(f), FromB2(point), FromB2(normal), 0, fraction});
        return 1.0f;
    }
    std::vector<RaycastHit> hits;

private:
    uint32_t mask_;
};

// Keeps only the nearest hit; the first one found wins a tie.
class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(uint32_t mask) : mask_(mask) { best.fraction = 2; }
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (!Queryable(f, mask_)) return -1;  // as if it were not there
        if (fraction < best.fraction) best = {ColliderOf(f), FromB2(point), FromB2(normal), 0, fraction};
        return fraction;  // clip the ray here
    }
    RaycastHit best;

private:
    uint32_t mask_;
};

// Sweeps a circle past one piece of a fixture and hands a hit to `onHit`. A circle that starts
// touching a shape hits it at distance 0.
struct CircleSweep {
    // A shape whose box stands this far clear of the circle's starting box cannot be touching
    // it at the start: well above what counts as touching, and above the rounding of either box.
    static constexpr float kClearAtStart = 1e-3f;
    b2CircleShape circle;
    b2Transform start;
    b2AABB box;
    b2AABB startBox;
    Vec2 origin, dir;
    float distance;
    CircleSweep(const b2AABB& sweep, Vec2 origin, float radius, Vec2 dir, float distance)
        : box(sweep), origin(origin), dir(dir), distance(distance) {
        circle.m_radius = radius;
        start.Set(ToB2(origin), 0);
        startBox.lowerBound = ToB2(origin) - b2Vec2(radius, radius);
        startBox.upperBound = ToB2(origin) + b2Vec2(radius, radius);
    }
    bool ClearAtStart(const b2AABB& shapeBox) const {
        return shapeBox.lowerBound.x - startBox.upperBound.x > kClearAtStart ||
               startBox.lowerBound.x - shapeBox.upperBound.x > kClearAtStart ||
               shapeBox.lowerBound.y - startBox.upperBound.y > kClearAtStart ||
               startBox.lowerBound.y - shapeBox.upperBound.y > kClearAtStart;
    }
    template <class OnHit>
    void Past(b2Fixture* f, int child, const OnHit& onHit) const {
        const b2AABB& shapeBox = f->GetAABB(child);
        if (!b2TestOverlap(shapeBox, box)) return;
        const b2Shape* shape = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        b2DistanceProxy proxyA, proxyB;
        proxyA.Set(shape, child);
        proxyB.Set(&circle, 0);
        // b2ShapeCast answers "no hit" for shapes that already overlap: look first, unless the
        // boxes show they cannot. The distance b2Distance finds is between points of the two
        // shapes, so never less than the gap between boxes that hold them; most casts (a
        // standing actor's ground test) start clear of what they are cast at.
        if (!ClearAtStart(shapeBox)) {
            if (Overlapping(f, proxyA, proxyB, xf, onHit)) return;
        }
        if (distance <= 0) return;
        b2ShapeCastInput in;
        in.proxyA = proxyA;
        in.proxyB = proxyB;
        in.transformA = xf;
        in.transformB = start;
        in.translationB = ToB2(dir * distance);
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in))
            onHit(RaycastHit{ColliderOf(f), FromB2(out.point), FromB2(out.normal), out.lambda * distance, out.lambda});
    }
    // Whether the circle touches the shape where it starts; a hit at distance 0 when it does.
    template <class OnHit>
    bool Overlapping(b2Fixture* f, const b2DistanceProxy& proxyA, const b2DistanceProxy& proxyB, const b2Transform& xf,
                     const OnHit& onHit) const {
        b2DistanceInput din;
        din.proxyA = proxyA;
        din.proxyB = proxyB;
        din.transformA = xf;
        din.transformB = start;
        din.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &din);
        if (!(dout.distance < 10.0f * b2_epsilon)) return false;
        Vec2 point = FromB2(dout.pointA);
        Vec2 away = origin - point;
        Vec2 normal = away.LengthSquared() > 1e-12f ? away.Normalized() : -dir;
        onHit(RaycastHit{ColliderOf(f), point, normal, 0, 0});
        return true;
    }
};

// Sweeps a circle past each candidate fixture in turn and hands every hit to `onHit`, in the
// order found.
template <class OnHit>
void SweepCircle(const std::vector<b2Fixture*>& candidates, const b2AABB& sweep, Vec2 origin, float radius, Vec2 dir,
                 float distance, const OnHit& onHit) {
    CircleSweep sweeper(sweep, origin, radius, dir, distance);
    for (b2Fixture* f : candidates)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) sweeper.Past(f, child, onHit);
}

// The nearest of hits seen in any order. Which of two equal ones the tree would have found first
// is the tree's to say: then `Settled` is false and the caller asks the tree. `margin` widens what
// counts as equal, for a search that clips its length at each hit and so compares a little
// differently from one that measures every hit in full.
struct NearestOfAny {
    explicit NearestOfAny(float margin = 0) : margin(margin) {}
    void Take(const RaycastHit& h, float key) {
        if (!std::isfinite(key)) {
            odd = true;
        } else if (!best.collider || key < bestKey) {
            secondKey = bestKey;
            bestKey = key;
            best = h;
        } else if (key < secondKey) {
            secondKey = key;
        }
    }
    bool Settled() const { return !odd && !(best.collider && secondKey - bestKey <= margin); }
    float margin;
    RaycastHit best;
    float bestKey = std::numeric_limits<float>::infinity();
    float secondKey = std::numeric_limits<float>::infinity();
    bool odd = false;
};

// The nearest hit per collider, nearest collider first; ties keep the order found.
std::vector<RaycastHit> NearestPerCollider(std::vector<RaycastHit> hits) {
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    std::vector<RaycastHit> out;
    for (const RaycastHit& h : hits) {
        bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == h.collider; });
        if (!seen) out.push_back(h);
    }
    return out;
}

// Fractions nearer than this to the nearest one count as equal to it (see Raycast).
constexpr float kRayTieMargin = 1e-5f;

b2AABB BoxAround(Vec2 a, Vec2 b, float margin) {
    b2AABB box;
    box.lowerBound = {std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin};
    box.upperBound = {std::max(a.x, b.x) + margin, std::max(a.y, b.y) + margin};
    return box;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) const {
    std::vector<RaycastHit> hits;
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance >= 0)) return hits;
    // Box2D's rays do not see a shape they start in; we count that as a hit right away.
    FixtureCollector around(mask, queryScratch_);
    world_->QueryAABB(&around, BoxAround(origin, origin, b2_linearSlop));
    for (b2Fixture* f : around.found)
        if (f->TestPoint(ToB2(origin))) hits.push_back({ColliderOf(f), origin, -dir, 0, 0});
    if (distance > 0) {
        RayCollector ray(mask);
        world_->RayCast(&ray, ToB2(origin), ToB2(origin + dir * distance));
        for (RaycastHit& h : ray.hits) {
            h.distance = h.fraction * distance;
            hits.push_back(h);
        }
    }
    return NearestPerCollider(std::move(hits));
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) const {
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance >= 0)) return {};
    if (useCastIndex) {
        std::vector<CastIndex::Piece>& pieces = pieceScratch_;
        bool settled = castIndex_->Gather(BoxAround(origin, origin, b2_linearSlop), mask, pieces);
        // Starting inside one collider is the answer in any order; inside two, the tree's first.
        Collider* inside = nullptr;
        for (size_t i = 0; settled && i < pieces.size(); ++i) {
            b2Fixture* f = pieces[i].fixture;
            if (!Queryable(f, mask) || !f->TestPoint(ToB2(origin))) continue;
            if (inside && inside != ColliderOf(f)) settled = false;
            inside = ColliderOf(f);
        }
        if (settled && inside) return {inside, origin, -dir, 0, 0};
        if (settled && distance <= 0) return {};
        b2RayCastInput ray;
        ray.p1 = ToB2(origin);
        ray.p2 = ToB2(origin + dir * distance);
        ray.maxFraction = 1;
        settled = settled && castIndex_->Gather(BoxAround(origin, origin + dir * distance, b2_linearSlop), mask, pieces);
        // The tree clips the ray at each hit and asks the next fixture within what is left; a circle
        // compares that bound a little differently from the fraction it reports, hence the margin.
        NearestOfAny nearest(kRayTieMargin);
        for (size_t i = 0; settled && i < pieces.size(); ++i) {
            b2Fixture* f = pieces[i].fixture;
            b2RayCastOutput out;
            if (!Queryable(f, mask) || !f->RayCast(&out, ray, pieces[i].child)) continue;
            b2Vec2 point = (1.0f - out.fraction) * ray.p1 + out.fraction * ray.p2;  // as the world reports it
            nearest.Take({ColliderOf(f), FromB2(point), FromB2(out.normal), 0, out.fraction}, out.fraction);
        }
        if (settled && nearest.Settled()) {
            RaycastHit best = nearest.best;
            if (best.collider) best.distance = best.fraction * distance;
            return best;
        }
    }
    return RaycastInTree(origin, dir, distance, mask);
}

RaycastHit PhysicsWorld::RaycastInTree(Vec2 origin, Vec2 dir, float distance, uint32_t mask) const {
    FixtureCollector around(mask, queryScratch_);
    world_->QueryAABB(&around, BoxAround(origin, origin, b2_linearSlop));
    for (b2Fixture* f : around.found)
        if (f->TestPoint(ToB2(origin))) return {ColliderOf(f), origin, -dir, 0, 0};
    if (distance <= 0) return {};
    NearestRay ray(mask);
    world_->RayCast(&ray, ToB2(origin), ToB2(origin + dir * distance));
    RaycastHit best = ray.best;
    if (!best.collider) return {};
    best.distance = best.fraction * distance;
    return best;
}

std::vector<RaycastHit> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    uint32_t mask) const {
    if (!(radius > 0)) return RaycastAll(origin, direction, distance, mask);
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance > 0)) distance = 0;  // only what the circle already touches
    b2AABB sweep = BoxAround(origin, origin + dir * distance, radius);
    FixtureCollector candidates(mask, queryScratch_);
    world_->QueryAABB(&candidates, sweep);
    std::vector<RaycastHit> hits;
    SweepCircle(candidates.found, sweep, origin, radius, dir, distance, [&](const RaycastHit& h) { hits.push_back(h); });
    return NearestPerCollider(std::move(hits));
}

// The nearest hit only, found without gathering and sorting the others: actors cast for ground
// every step.
RaycastHit PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t mask) const {
    if (!(radius > 0)) return Raycast(origin, direction, distance, mask);
    Vec2 dir = direction.Normalized();
    if (dir == Vec2{} || !(distance > 0)) distance = 0;
    b2AABB sweep = BoxAround(origin, origin + dir * distance, radius);
    if (useCastIndex) {
        std::vector<CastIndex::Piece>& pieces = pieceScratch_;
        // A little wider than the sweep: the pieces are tested against the sweep itself below.
        b2AABB wider = sweep;
        wider.lowerBound -= b2Vec2(b2_linearSlop, b2_linearSlop);
        wider.upperBound += b2Vec2(b2_linearSlop, b2_linearSlop);
        if (castIndex_->Gather(wider, mask, pieces)) {
            CircleSweep sweeper(sweep, origin, radius, dir, distance);
            NearestOfAny nearest;
            for (const CastIndex::Piece& p : pieces)
                if (Queryable(p.fixture, mask))
                    sweeper.Past(p.fixture, p.child, [&](const RaycastHit& h) { nearest.Take(h, h.distance); });
            if (nearest.Settled()) return nearest.best;
        }
    }
    return CircleCastInTree(origin, radius, dir, distance, mask);
}

RaycastHit PhysicsWorld::CircleCastInTree(Vec2 origin, float radius, Vec2 dir, float distance, uint32_t mask) const {
    b2AABB sweep = BoxAround(origin, origin + dir * distance, radius);
    FixtureCollector candidates(mask, queryScratch_);
    world_->QueryAABB(&candidates, sweep);
    RaycastHit best;
    SweepCircle(candidates.found, sweep, origin, radius, dir, distance, [&](const RaycastHit& h) {
        if (!best.collider || h.distance < best.distance) best = h;
    });
    return best;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask) const {
    FixtureCollector around(mask, queryScratch_);
    world_->QueryAABB(&around, BoxAround(point, point, b2_linearSlop));
    for (b2Fixture* f : around.found)
        if (f->TestPoint(ToB2(point))) return ColliderOf(f);
    return nullptr;
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) const {
    std::vector<Collider*> out;
    FixtureCollector around(mask, queryScratch_);
    b2AABB box = BoxAround(center, center, std::max(radius, 0.0f));
    world_->QueryAABB(&around, box);
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform at;
    at.Set(ToB2(center), 0);
    for (b2Fixture* f : around.found) {
        Collider* c = ColliderOf(f);
        if (std::find(out.begin(), out.end(), c) != out.end()) continue;
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(f->GetShape(), child, &circle, 0, f->GetBody()->GetTransform(), at)) {
                out.push_back(c);
                break;
            }
    }
    return out;
}

Collider* PhysicsWorld::OverlapCircle(Vec2 center, float radius, uint32_t mask) const {
    std::vector<Collider*> all = OverlapCircleAll(center, radius, mask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
