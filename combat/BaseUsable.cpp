#include "combat/BaseUsable.h"

#include "entities/BaseActor.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(BaseUsable);

void BaseUsable::Reflect(engine::FieldReader& r) {
    BaseEntity::Reflect(r);
    r("_queueCancelTime", _queueCancelTime);
}

void BaseUsable::SetOwner(BaseActor* actor) { _owner.Reset(actor); }
