#pragma once
// The key bindings a recording was played with. A recording holds physical keys, so it replays
// the same only with the bindings it was made with: --record writes them into the header, and
// --replay holds them for its session, the player's own stored bindings untouched.
#include <string>
#include <vector>

#include "platform/input/replay_header.h"

namespace engine { class SettingsStore; }

namespace ReplayBindings {

// Every binding as the game reads it now, in the order of the settings table.
std::vector<engine::ReplayBinding> InEffect(const engine::SettingsStore& store);
// Every binding as a replay with this header plays: the header's, and the default for any it does
// not give (a file from before bindings were kept was played with the defaults).
std::vector<engine::ReplayBinding> PlayedWith(const engine::ReplayHeader& header);
// False, with `error` naming the file, line and field, for a binding of an action the game does
// not have.
bool Check(const engine::ReplayHeader& header, const std::string& sourceName, std::string& error);
// Holds the bindings the header's replay plays with for this session; the settings file keeps
// the player's.
void HoldForReplay(engine::SettingsStore& store, const engine::ReplayHeader& header);

}  // namespace ReplayBindings
