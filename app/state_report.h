#pragma once
// The game's state after a run, as one JSON object, for players' tools and our checks.
#include <nlohmann/json.hpp>

class Engine;

nlohmann::json StateReport(Engine& engine, long lastFrame);
