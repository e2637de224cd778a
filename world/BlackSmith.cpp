#include "world/BlackSmith.h"

#include "core/Singleton.h"
#include "platform/content/content.h"

REGISTER_COMPONENT(BlackSmith);

void BlackSmith::OnCreate() {
    if (!ClaimInstance(Instance, this)) return;
    BaseActor::OnCreate();
}

void BlackSmith::OnDestroy() {
    ReleaseInstance(Instance, this);
    BaseActor::OnDestroy();
}
