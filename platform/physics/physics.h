#pragma once
// 2D physics on Box2D (world units are metres, y up). Game code sees only the types declared here
// and in the physics_* headers; Box2D itself stays inside the platform's .cpp files.
//
// A step: transforms that code moved are pushed to their bodies, the world steps, the bodies'
// poses are written back to their transforms (z untouched), and then trigger and contact
// notifications are delivered, to the components of the collider's object and, when the body sits
// on another object, to that object's components too. Notifications never run inside Box2D, so
// handlers may create, move and destroy anything. Ends are told before beginnings, then stays;
// a contact that began in a step is not also told as a stay in that step.
//
// As in Box2D, nothing touches unless one of the two bodies is dynamic: a kinematic body passes
// static triggers unnoticed.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/body.h"
#include "platform/physics/cast_index.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge.h"
#include "platform/physics/one_way.h"
#include "platform/physics/shapes.h"
#include "platform/physics/types.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;
class b2Joint;

namespace engine {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: pushes moved transforms to bodies, steps, writes poses back, then delivers
    // trigger and contact notifications to components.
    void Step(float dt);
    // Pushes transforms moved by code to their bodies now instead of at the next step.
    void SyncTransforms();
    // Gives every moving body the pose drawing shows this frame: `alpha` (0..1) of the way from
    // its pose before the last step to its pose after it. A body that code has moved since is
    // drawn where it is. Physics itself never sees these poses.
    void UpdateDrawPoses(float alpha);

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);
    int velocityIterations = 8;
    int positionIterations = 3;

    // Queries look only at solid colliders whose object's layer is in `layerMask`, where the last
    // step (or SyncTransforms) left them. A cast that starts inside a collider hits it at distance
    // 0. The "All" forms give one hit per collider, nearest first. They may be called from
    // OnFixedUpdate and from notifications alike.
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = kAllLayers) const;
    std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                       uint32_t layerMask = kAllLayers) const;
    RaycastHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                          uint32_t layerMask = kAllLayers) const;
    std::vector<RaycastHit> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                          uint32_t layerMask = kAllLayers) const;
    Collider* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers) const;
    // Raycast and CircleCast look in an index of their own first (see cast_index.h); without it
    // they search Box2D's tree, with the very same answers. Tests compare the two.
    bool useCastIndex = true;
    Collider* OverlapCircle(Vec2 center, float radius, uint32_t layerMask = kAllLayers) const;
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kAllLayers) const;

    // Two colliders that ignore each other stop touching at the next step; restored, they meet
    // again from the next step on.
    void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    bool IsIgnoringCollision(const Collider* a, const Collider* b) const;

private:
    friend class RigidBody;
    friend struct Collider;
    friend class HingeJoint;
    class Callbacks;  // Box2D's contact filter, contact listener and destruction listener

    // A pair of colliders touching after a step, lower serial first.
    struct Touch {
        uint64_t serialA = 0, serialB = 0;
        uint32_t found = 0;  // place in Box2D's contact list: of several contacts of a pair, the first counts
        // Plain pointers, so a step's touches copy and sort as plain data; a collider that is
        // destroyed is cleared from every list at once (ForgetCollider), as a handle would be.
        Collider* a = nullptr;
        Collider* b = nullptr;
        // Where the pair touches, as the step left it: worked out only for a touch that a
        // component hears with it (see SettleTouchData), until then known by its contact.
        struct Points {
            bool known = false;
            int pointCount = 0;
            Vec2 points[2];
            float separations[2] = {0, 0};
            Vec2 normal;  // from a toward b
            Vec2 velocityA, velocityB;
        };
        mutable Points at;
        b2Contact* contact = nullptr;  // for a solid touch; only while its points are owed
        bool swapped = false;          // the contact's fixture A is on b
        bool operator<(const Touch& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
    };
    // A touching pair that no component hears: only remembered, so that when one comes to hear it
    // the pair is known to touch already and goes on staying instead of beginning.
    struct UnheardPair {
        uint64_t serialA = 0, serialB = 0;
        bool operator<(const UnheardPair& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
    };
    // Parents before children when writing poses back; creation order among equals.
    struct WriteOrder {
        int depth;
        uint32_t index;  // in bodies_
        RigidBody* body;
        bool still;  // the step left it where it was; written only when a parent moved
    };
    enum class EventKind { TriggerEnter, TriggerExit, ContactBegin, ContactStay, ContactEnd };

    b2World& world() { return *world_; }
    b2Body* groundBody() const { return ground_; }
    uint64_t NextSerial() { return ++nextSerial_; }
    void Register(RigidBody* body);
    void Unregister(RigidBody* body);
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(HingeJoint* hinge);
    void Unregister(HingeJoint* hinge);
    void ForgetCollider(Collider* collider);  // drops its ignore pairs and its touches
    void TryCreateJoints();
    bool ShouldCollide(const Collider& a, const Collider& b) const;
    void PreSolveContact(b2Contact* contact);
    void JointGone(b2Joint* joint);
    void WriteBack();
    // How many bodies and colliders on bodies sit at or below the transforms WriteBack wrote;
    // -1 when that would take too long to find out.
    int WatchersUnderWrites() const;
    // The notifications (TouchHook flags) that components of the collider's object or of its
    // body's object hear; a touch none of them hears is only remembered.
    uint8_t HeardHooks(Collider* collider);
    bool Heard(Collider* collider) { return HeardHooks(collider) != 0; }
    void CollectTouches();
    // Moves from `begun` to `kept` the touches that were touching unheard in the last step.
    static void KeepTouchesHeardAnew(std::vector<UnheardPair>& unheardBefore, std::vector<const Touch*>& begun,
                                     std::vector<const Touch*>& kept);
    void Deliver(const Touch& touch, EventKind kind);
    // The points of a solid touch of this step, from its contact. Right only while nothing has
    // moved a body, changed its speed or mass or dropped a contact since the step: every change
    // of that kind first settles what is owed (BeforeBodiesChange).
    void WorkOutPoints(const Touch& touch) const;
    void SettleTouchData();
    void BeforeBodiesChange() {
        if (touchPointsOwed_) SettleTouchData();
    }
    RaycastHit RaycastInTree(Vec2 origin, Vec2 dir, float distance, uint32_t mask) const;
    RaycastHit CircleCastInTree(Vec2 origin, float radius, Vec2 dir, float distance, uint32_t mask) const;

    Engine& engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Callbacks> callbacks_;
    b2Body* ground_ = nullptr;
    std::unique_ptr<CastIndex> castIndex_;
    mutable std::vector<CastIndex::Piece> pieceScratch_;  // what the cast that runs now looks at
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;      // every attached collider, in the order they attached
    std::vector<Collider*> bodyColliders_;  // those on a body, in the same order
    std::vector<HingeJoint*> hinges_;
    std::set<std::pair<uint64_t, uint64_t>> ignored_;
    // Records in the order Box2D listed their contacts, and the same sorted by pair with one
    // record per pair (the first listed).
    std::vector<Touch> solidTouches_;
    std::vector<Touch> triggerTouches_;
    std::vector<const Touch*> solidOrder_, triggerOrder_;
    bool touchPointsOwed_ = false;  // between collecting this step's touches and the step's end
    uint64_t nextSerial_ = 0;
    // What SyncTransforms saw last; static colliders need a look only when these move on.
    uint64_t seenWatchedMoves_ = 0;
    uint64_t seenLayerChanges_ = 0;
    // Transform::bodyMoves() when every body and every collider on one last knew its transform's
    // pose (their pose stamps all match); any move since may have changed that.
    uint64_t bodiesSyncedAt_ = ~0ull;
    bool BodiesInSync() const { return Transform::bodyMoves() == bodiesSyncedAt_; }

    // Reused every step, so a steady step leaves the heap alone.
    std::vector<Collider*> syncScratch_;
    ColliderShapes shapeScratch_;  // the outline of the collider being built
    mutable std::vector<b2Fixture*> queryScratch_;  // candidates of the query that runs now
    std::vector<HingeJoint*> hingeScratch_;
    std::vector<WriteOrder> writeOrder_;
    std::vector<uint32_t> stillBodies_;  // places in `bodies_` of those the step left where they were
    std::vector<Touch> solidBefore_, triggersBefore_;
    std::vector<const Touch*> solidOrderBefore_, triggerOrderBefore_;
    std::vector<UnheardPair> unheardSolid_, unheardTriggers_, unheardSolidBefore_, unheardTriggersBefore_;
    uint64_t listenersAsOf_ = 0;  // the engine's component count when the last step's touches were heard
    std::vector<const Touch*> exits_, enters_, stillInside_, ends_, begins_, stays_;
};

}  // namespace engine
