#include "entities/BaseActor.h"

#include "platform/content.h"

REGISTER_COMPONENT(BaseActor);

void BaseActor::Reflect(FieldReader& r) { BaseEntity::Reflect(r); }
