#pragma once
// The game's state after a run, as one JSON object, for players' tools and our checks.
#include "platform/content/json.h"

namespace engine { class Engine; }

engine::Json StateReport(engine::Engine& engine, long lastFrame);
