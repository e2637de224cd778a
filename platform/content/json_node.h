#pragma once
// Inside the engine only: the parsed JSON behind a ContentNode. Game code sees ContentNode alone.
#include <nlohmann/json.hpp>

#include "platform/content/content.h"

namespace engine {

inline ContentNode NodeOf(const nlohmann::json& j) { return ContentNode(&j); }
inline const nlohmann::json& JsonOf(ContentNode node) { return *static_cast<const nlohmann::json*>(node.raw()); }

}  // namespace engine
