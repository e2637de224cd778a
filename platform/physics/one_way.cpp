#include "platform/physics/one_way.h"

#include <vector>

#include "platform/content/content.h"
#include "platform/physics/collider.h"

namespace engine {

REGISTER_COMPONENT(OneWayPlatform);

void OneWayPlatform::Reflect(FieldReader& r) { r("useOneWay", useOneWay); }

void OneWayPlatform::OnCreate() {
    // Colliders made before us look for us only when they attach.
    std::vector<Collider*> colliders;
    gameObject().GetComponents(colliders);
    for (Collider* c : colliders) c->platform_.Reset(this);
}

}  // namespace engine
