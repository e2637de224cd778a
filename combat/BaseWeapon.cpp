#include "combat/BaseWeapon.h"

#include "platform/content/content.h"

REGISTER_COMPONENT(BaseWeapon);

void BaseWeapon::Reflect(engine::FieldReader& r) {
    BaseUsable::Reflect(r);
    r("_attackPower", _attackPower);
}
