/*
 * Builds lists that pair the actions of the binding table with key codes, taken from the settings
 * store or from a replay header. Check reports a header action the table lacks; PlayedWith passes
 * over it silently, so Check is where it gets caught. HoldForReplay hands PlayedWith's list to the
 * store for the session.
 */
#include "core/ReplayBindings.h"

#include "core/Settings.h"
#include "platform/core/quote.h"
#include "platform/core/settings.h"

namespace ReplayBindings {

std::vector<engine::ReplayBinding> InEffect(const engine::SettingsStore& store) {
    std::vector<engine::ReplayBinding> bindings;
    for (const SettingsKeys::Key& key : SettingsKeys::kBindings)
        bindings.push_back({key.name, static_cast<int>(Settings::Read(store, key))});
    return bindings;
}

std::vector<engine::ReplayBinding> PlayedWith(const engine::ReplayHeader& header) {
    std::vector<engine::ReplayBinding> bindings;
    for (const SettingsKeys::Key& key : SettingsKeys::kBindings) {
        int code = static_cast<int>(key.defaultValue);
        // The loop does not stop at a match, so if a header gives an action twice the last one
        // counts.
        for (const engine::ReplayBinding& b : header.bindings)
            if (b.action == key.name) code = b.keyCode;
        bindings.push_back({key.name, code});
    }
    return bindings;
}

// Stops at the first unknown action; `error` is left untouched on success.
bool Check(const engine::ReplayHeader& header, const std::string& sourceName, std::string& error) {
    for (const engine::ReplayBinding& b : header.bindings) {
        bool known = false;
        std::string names;
        for (const SettingsKeys::Key& key : SettingsKeys::kBindings) {
            known = known || b.action == key.name;
            names += (names.empty() ? "" : ", ") + std::string(key.name);
        }
        if (!known) {
            error = sourceName + ":" + std::to_string(b.line) + ": replay header, field \"binding\": " +
                    engine::QuoteForMessage(b.action) + " is not an action of the game (it has " + names + ")";
            return false;
        }
    }
    return true;
}

void HoldForReplay(engine::SettingsStore& store, const engine::ReplayHeader& header) {
    for (const engine::ReplayBinding& b : PlayedWith(header)) store.HoldForSession(b.action, b.keyCode);
}

}  // namespace ReplayBindings
