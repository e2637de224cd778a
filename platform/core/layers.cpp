/*
 * Keeps one process-wide table of layer names and, for each layer, a bit mask of the layers it
 * meets. The lookups read that table, and Configure rewrites it from the build file, names first
 * because the pairs are then resolved through NameToLayer. Errors come back as text that names the
 * offending entry.
 */
#include "platform/core/layers.h"

#include <array>

#include "platform/content/json_node.h"

namespace engine {

namespace {

struct Table {
    // An empty name marks a layer number that is not in use.
    std::array<std::string, LayerTable::kMaxLayers> names;
    std::array<uint32_t, LayerTable::kMaxLayers> collides;  // bit j of entry i: layers i and j meet
    Table() { Reset(); }
    void Reset() {
        names = {};
        names[0] = "Default";
        names[1] = "Player";
        names[2] = "Enemy";
        names[3] = "Sword";
        names[4] = "Pickup";
        names[5] = "Trigger";
        names[6] = "Projectile";
        collides.fill(0xFFFFFFFFu);
    }
};

// Built with the defaults on first use, so lookups work before Configure has run.
Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

namespace LayerTable {

int NameToLayer(const std::string& name) {
    const Table& t = GetTable();
    // Unused slots are passed over, and if a name occurs twice the lowest number wins.
    for (int i = 0; i < kMaxLayers; ++i)
        if (!t.names[i].empty() && t.names[i] == name) return i;
    return -1;
}

std::string LayerToName(int layer) {
    if (layer < 0 || layer >= kMaxLayers) return {};
    return GetTable().names[layer];
}

// Layer 3 gives 8. The -1 of an unknown name gives 0, a mask that matches no layer.
uint32_t MaskOf(int layer) { return (layer < 0 || layer >= kMaxLayers) ? 0u : (1u << layer); }
uint32_t MaskOf(const std::string& name) { return MaskOf(NameToLayer(name)); }

bool Collide(int a, int b) {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return false;
    return (GetTable().collides[a] >> b) & 1u;
}

void ResetToDefaults() { GetTable().Reset(); }

std::string Configure(ContentNode buildNode) {
    const nlohmann::json& build = JsonOf(buildNode);
    Table& t = GetTable();
    if (build.contains("layers")) {
        const auto& layers = build["layers"];
        if (!layers.is_array() || layers.size() > static_cast<size_t>(kMaxLayers))
            return "build.json: layers: expected an array of at most 32 layer names";
        // The file's list replaces the defaults instead of adding to them: three names leave
        // layers 3 to 31 unused.
        t.names = {};
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) return "build.json: layers[" + std::to_string(i) + "]: expected a name";
            t.names[i] = layers[i].get<std::string>();
        }
        // Also turns down an empty array, which leaves names[0] empty.
        if (t.names[0] != "Default") return "build.json: layers[0]: the first layer must be \"Default\"";
    }
    // Filled even when the file lists no pairs, so none survive from an earlier call.
    t.collides.fill(0xFFFFFFFFu);
    if (build.contains("layersThatNeverMeet")) {
        const auto& pairs = build["layersThatNeverMeet"];
        if (!pairs.is_array()) return "build.json: layersThatNeverMeet: expected an array of [layer, layer] pairs";
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto& p = pairs[i];
            std::string where = "build.json: layersThatNeverMeet[" + std::to_string(i) + "]";
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string())
                return where + ": expected [\"LayerA\", \"LayerB\"]";
            int a = NameToLayer(p[0].get<std::string>()), b = NameToLayer(p[1].get<std::string>());
            if (a < 0 || b < 0) return where + ": no such layer";
            // Both directions are cleared to keep Collide(a, b) equal to Collide(b, a): for layers
            // 1 and 2, entry 1 becomes 0xFFFFFFFB and entry 2 0xFFFFFFFD. Naming one layer twice
            // stops it from meeting itself.
            t.collides[a] &= ~(1u << b);
            t.collides[b] &= ~(1u << a);
        }
    }
    return {};
}

}  // namespace LayerTable

}  // namespace engine
