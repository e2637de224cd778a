#pragma once
// The game's state after a run, as one JSON object, for players' tools and our checks.
#include <nlohmann/json.hpp>

namespace engine { class Engine; }

nlohmann::json StateReport(engine::Engine& engine, long lastFrame);
