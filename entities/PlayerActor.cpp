#include "entities/PlayerActor.h"

#include "platform/content.h"

REGISTER_COMPONENT(PlayerActor);
