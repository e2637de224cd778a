// The key bindings a recording keeps: which ones it writes, which a replay plays with, and the
// header's bindings the game refuses.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "core/ReplayBindings.h"
#include "core/SettingsKeys.h"
#include "platform/core/settings.h"

namespace {

// Makes the comparison independent of order. An action listed twice collapses to its last key, so
// a test that cares about duplicates must check the vector's size too.
std::map<std::string, int> AsMap(const std::vector<engine::ReplayBinding>& bindings) {
    std::map<std::string, int> m;
    for (const engine::ReplayBinding& b : bindings) m[b.action] = b.keyCode;
    return m;
}

// Built from the game's own key table, so a changed default or a new action needs no edit here.
std::map<std::string, int> Defaults() {
    std::map<std::string, int> m;
    for (const SettingsKeys::Key& key : SettingsKeys::kBindings) m[key.name] = static_cast<int>(key.defaultValue);
    return m;
}

TEST(ReplayBindings, ARecordingKeepsEveryBindingAsTheGameReadsIt) {
    engine::SettingsStore store;
    store.SetInt("SwordLeft", 106);
    store.SetInt("MoveRight", 9999);  // out of the numbering: the game reads the default
    std::map<std::string, int> expected = Defaults();
    expected["SwordLeft"] = 106;
    EXPECT_EQ(AsMap(ReplayBindings::InEffect(store)), expected);
    // The map comparison above would hide a repeated action; the count does not.
    EXPECT_EQ(ReplayBindings::InEffect(store).size(), std::size(SettingsKeys::kBindings)) << "every one, defaults too";
}

// One replay header and what it should lead to; `changed` is laid over the defaults to get the
// full expected set.
struct Played {
    const char* name;
    std::vector<engine::ReplayBinding> header;  // the header's bindings
    std::map<std::string, int> changed;         // what differs from the defaults in the replay
};
// Found by GoogleTest through the argument's type, so a failing case prints its name instead of
// raw bytes.
void PrintTo(const Played& c, std::ostream* os) { *os << c.name; }

class ReplayPlaysWith : public testing::TestWithParam<Played> {};

// Whatever the player has bound, a replay holds its own bindings, and the defaults for the rest.
TEST_P(ReplayPlaysWith, TheHeadersBindingsAndTheDefaultsForTheRest) {
    engine::ReplayHeader header;
    header.present = true;
    header.bindings = GetParam().header;
    engine::SettingsStore store;
    // With one key on every action, a player's binding that survives the hold shows up as 122 in
    // the result.
    for (const SettingsKeys::Key& key : SettingsKeys::kBindings) store.SetInt(key.name, 122);  // the player's: all Z
    ReplayBindings::HoldForReplay(store, header);
    std::map<std::string, int> expected = Defaults();
    for (const auto& [action, code] : GetParam().changed) expected[action] = code;
    // The same answer is wanted by two routes: from the store after the hold, and from the header
    // alone.
    EXPECT_EQ(AsMap(ReplayBindings::InEffect(store)), expected);
    EXPECT_EQ(AsMap(ReplayBindings::PlayedWith(header)), expected);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Headers, ReplayPlaysWith,
    testing::Values(Played{"NoBindings", {}, {}},
                    Played{"SomeBindings", {{"SwordLeft", 106}, {"SwordRight", 107}}, {{"SwordLeft", 106}, {"SwordRight", 107}}},
                    Played{"EveryBinding",
                           {{"MoveLeft", 276}, {"MoveRight", 275}, {"SwordLeft", 97}, {"SwordRight", 100},
                            {"Checkpoint", 120}, {"FullReset", 282}, {"Interact", 323}, {"Drink", 65}},
                           {{"MoveLeft", 276}, {"MoveRight", 275}, {"SwordLeft", 97}, {"SwordRight", 100},
                            {"Checkpoint", 120}, {"FullReset", 282}, {"Interact", 323}, {"Drink", 65}}}),
    [](const testing::TestParamInfo<Played>& p) { return std::string(p.param.name); });

TEST(ReplayBindings, ABindingOfAnActionTheGameDoesNotHaveIsRefusedNamingFileLineAndField) {
    engine::ReplayHeader header;
    header.bindings = {{"SwordLeft", 106, 5}, {"Jump", 32, 6}};
    std::string error;
    EXPECT_FALSE(ReplayBindings::Check(header, "run.txt", error));
    // rfind from position 0 matches only at the start, so the rest of the action list may change
    // freely.
    EXPECT_EQ(error.rfind("run.txt:6: replay header, field \"binding\": \"Jump\" is not an action of the game (it has MoveLeft,", 0), 0u)
        << error;
    // With Jump gone the same header passes, which shows that it alone caused the refusal.
    header.bindings.pop_back();
    EXPECT_TRUE(ReplayBindings::Check(header, "run.txt", error)) << error;
}

}  // namespace
