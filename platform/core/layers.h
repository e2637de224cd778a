#pragma once
// The project's layer table: up to 32 named physics layers and which pairs of them collide.
// The table comes from build.json ("layers" and "layerCollisions"); until then the defaults apply.
#include <cstdint>
#include <string>

namespace engine {

class ContentNode;

namespace LayerTable {
constexpr int kMaxLayers = 32;
// The layer number of a name, or -1.
int NameToLayer(const std::string& name);
std::string LayerToName(int layer);
uint32_t MaskOf(int layer);
uint32_t MaskOf(const std::string& name);
// Whether colliders on these two layers touch at all.
bool Collide(int a, int b);
// Reads the table from the build file; returns an error text, empty when all is well.
std::string Configure(ContentNode build);
void ResetToDefaults();
}  // namespace LayerTable

}  // namespace engine
