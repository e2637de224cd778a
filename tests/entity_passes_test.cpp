#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "characters/BaseNpcActor.h"
#include "combat/BaseAbility.h"
#include "combat/BaseProjectile.h"
#include "combat/BaseProjectileLauncher.h"
#include "combat/CutAbility.h"
#include "combat/StrokeAbility.h"
#include "core/Main.h"
#include "entities/BaseCollectable.h"
#include "entities/EntitySpawner.h"
#include "entities/PlayerActor.h"
#include "entities/TextDoober.h"
#include "game_state_reset.h"
#include "platform/app/engine.h"
#include "platform/content/content.h"
#include "player/BladeWeapon.h"
#include "test_support.h"

namespace {

// ---- which hooks a type overrides, as the probe sees them

struct NoHooks : BaseEntity {};
struct FirstUpdateOnly : BaseEntity {
protected:
    void FirstUpdate() override {}
};
struct FixedOnly : BaseEntity {
protected:
    void ControlledFixedUpdate() override {}
};
struct LateOnlyInPublic : BaseEntity {
    void ControlledLateUpdate() override {}
};
// A hook added below a type that already had one counts with the inherited one.
struct WeaponWithLateWork : BladeWeapon {
protected:
    void ControlledLateUpdate() override {}
};

static_assert(EntityPassProbe<NoHooks>::Passes() == 0);
static_assert(EntityPassProbe<FirstUpdateOnly>::Passes() == kUpdatePass);
static_assert(EntityPassProbe<FixedOnly>::Passes() == kFixedUpdatePass);
static_assert(EntityPassProbe<LateOnlyInPublic>::Passes() == kLateUpdatePass);
static_assert(EntityPassProbe<WeaponWithLateWork>::Passes() == (kUpdatePass | kLateUpdatePass));
static_assert(EntityPassProbe<PlayerActor>::Passes() == kAllEntityPasses);

// ---- what the game's types are registered with

struct PassCase {
    const char* name;
    std::type_index type;
    uint8_t passes;
};

class RegisteredPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(RegisteredPasses, AreTheHooksTheTypeOverrides) {
    EXPECT_EQ(BaseEntity::PassesOf(GetParam().type), GetParam().passes);
}

constexpr uint8_t kNone = 0;
INSTANTIATE_TEST_SUITE_P(
    Types, RegisteredPasses,
    ::testing::Values(PassCase{"BaseEntity", typeid(BaseEntity), kNone},
                      PassCase{"MoneyItem", typeid(MoneyItem), kNone},
                      PassCase{"RecoveryItem", typeid(RecoveryItem), kNone},
                      PassCase{"StatIncreaseItem", typeid(StatIncreaseItem), kNone},
                      PassCase{"AbilityUnlock", typeid(AbilityUnlock), kNone},
                      PassCase{"TextDoober", typeid(TextDoober), kNone},
                      PassCase{"EntitySpawner", typeid(EntitySpawner), kUpdatePass},
                      PassCase{"BaseUsable", typeid(BaseUsable), kUpdatePass},
                      PassCase{"BladeWeapon", typeid(BladeWeapon), kUpdatePass},
                      PassCase{"CutAbility", typeid(CutAbility), kUpdatePass},
                      PassCase{"StrokeAbility", typeid(StrokeAbility), kUpdatePass},
                      PassCase{"BaseProjectileLauncher", typeid(BaseProjectileLauncher), kUpdatePass},
                      PassCase{"BaseProjectile", typeid(BaseProjectile), kUpdatePass},
                      PassCase{"BaseActor", typeid(BaseActor), kAllEntityPasses},
                      PassCase{"PlayerActor", typeid(PlayerActor), kAllEntityPasses},
                      // Not registered: every pass, whatever it overrides.
                      PassCase{"BaseNpcActor", typeid(BaseNpcActor), kAllEntityPasses},
                      PassCase{"UnregisteredNoHooks", typeid(NoHooks), kAllEntityPasses},
                      PassCase{"UnregisteredBelowBladeWeapon", typeid(WeaponWithLateWork), kAllEntityPasses}),
    [](const ::testing::TestParamInfo<PassCase>& param) { return std::string(param.param.name); });

// ---- Main's walk passes an entity by, yet counts its place in the registry

struct LateWorker : BaseEntity {
    int lateUpdates = 0;
    std::function<void()> onLate;

protected:
    void ControlledLateUpdate() override {
        ++lateUpdates;
        if (onLate) onLate();
    }
};
struct Idle : BaseEntity {};
REGISTER_ENTITY(LateWorker);
REGISTER_ENTITY(Idle);

struct WalkCase {
    const char* name;
    bool idleBetween;      // an entity with no late work right after the one that goes
    int laterCallsInPass;  // calls the last worker gets in the pass where the first one goes
};

class LatePassWalk : public ::testing::TestWithParam<WalkCase> {
protected:
    void SetUp() override { ResetProcessWideState(); }
    engine::Engine engine_{TestEngineOptions()};
};

// As ever, an entity that destroys itself moves the next one into its place, which the walk has
// passed: that one waits for the next pass. An idle entity in that place is the one that waits.
TEST_P(LatePassWalk, AnEntityGoneInItsHookShiftsTheRest) {
    Main* main = engine_.CreateObject("Main")->AddComponent<Main>();
    LateWorker* first = engine_.CreateObject("first")->AddComponent<LateWorker>();
    if (GetParam().idleBetween) engine_.CreateObject("idle")->AddComponent<Idle>();
    LateWorker* last = engine_.CreateObject("last")->AddComponent<LateWorker>();
    first->onLate = [&] { engine_.Destroy(&first->gameObject()); };
    main->OnLateUpdate();
    EXPECT_EQ(last->lateUpdates, GetParam().laterCallsInPass);
    main->OnLateUpdate();
    EXPECT_EQ(last->lateUpdates, GetParam().laterCallsInPass + 1);
}

INSTANTIATE_TEST_SUITE_P(Registry, LatePassWalk,
                         ::testing::Values(WalkCase{"NextWorkerWaits", false, 0},
                                           WalkCase{"IdleOneWaitsInstead", true, 1}),
                         [](const ::testing::TestParamInfo<WalkCase>& param) { return std::string(param.param.name); });

}  // namespace
