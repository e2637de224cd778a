#include "platform/physics/cast_index.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/physics/box2d_bridge.h"
#include "platform/physics/collider.h"

namespace engine {

namespace {

int LayerOf(const b2Fixture* fixture) {
    const Collider* c = ColliderOf(fixture);
    return c ? static_cast<int>(c->gameObject().layer) : -1;
}

int CellOf(float v) {
    // Clamped, so a box out at the edge of the float range still maps to cells.
    float c = std::clamp(v * (1.0f / 4.0f), -1.0e9f, 1.0e9f);
    int i = static_cast<int>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
}

size_t Slot(uint64_t key, size_t capacity) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
}

}  // namespace

CastIndex::CellSpan CastIndex::CellsOf(const b2AABB& box) {
    static_assert(kCellSize == 4.0f, "CellOf divides by the cell size");
    return {CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x), CellOf(box.upperBound.y)};
}

long CastIndex::FindCell(uint64_t key) const {
    if (cellKeys_.empty()) return -1;
    for (size_t i = Slot(key, cellKeys_.size());; i = (i + 1) & (cellKeys_.size() - 1)) {
        if (cellKeys_[i] == key) return cellLists_[i];
        if (cellKeys_[i] == 0) return -1;
    }
}

std::vector<uint32_t>& CastIndex::MakeCell(uint64_t key) {
    if (long found = FindCell(key); found >= 0) return cells_[static_cast<size_t>(found)];
    if ((cells_.size() + 1) * 2 > cellKeys_.size()) {
        // Grow and place every cell again.
        std::vector<uint64_t> keys(std::max<size_t>(64, cellKeys_.size() * 2), 0);
        std::vector<uint32_t> lists(keys.size(), 0);
        for (size_t j = 0; j < cellKeys_.size(); ++j) {
            if (cellKeys_[j] == 0) continue;
            size_t i = Slot(cellKeys_[j], keys.size());
            while (keys[i] != 0) i = (i + 1) & (keys.size() - 1);
            keys[i] = cellKeys_[j];
            lists[i] = cellLists_[j];
        }
        cellKeys_ = std::move(keys);
        cellLists_ = std::move(lists);
    }
    size_t i = Slot(key, cellKeys_.size());
    while (cellKeys_[i] != 0) i = (i + 1) & (cellKeys_.size() - 1);
    cellKeys_[i] = key;
    cellLists_[i] = static_cast<uint32_t>(cells_.size());
    return cells_.emplace_back();
}

void CastIndex::Add(b2Fixture* fixture) {
    if (fixture->IsSensor()) return;
    if (fixture->GetBody() == ground_) {
        AddTerrain(fixture);
        return;
    }
    bodyFixtures_.push_back(fixture);
    bodiesSorted_ = false;
}

void CastIndex::Remove(b2Fixture* fixture) {
    if (fixture->IsSensor()) return;
    if (fixture->GetBody() == ground_) {
        RemoveTerrain(fixture);
        return;
    }
    auto it = std::find(bodyFixtures_.begin(), bodyFixtures_.end(), fixture);
    if (it == bodyFixtures_.end()) return;
    *it = bodyFixtures_.back();
    bodyFixtures_.pop_back();
    bodiesSorted_ = false;
}

void CastIndex::AddTerrain(b2Fixture* fixture) {
    std::vector<uint32_t>& pieces = terrainOf_[fixture];
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        uint32_t slot;
        if (!freeTerrain_.empty()) {
            slot = freeTerrain_.back();
            freeTerrain_.pop_back();
        } else {
            slot = static_cast<uint32_t>(terrain_.size());
            terrain_.emplace_back();
        }
        Terrain& t = terrain_[slot];
        t.box = fixture->GetAABB(child);
        t.fixture = fixture;
        t.child = child;
        t.seenBy = 0;
        pieces.push_back(slot);
        CellSpan span = CellsOf(t.box);
        if (span.count() > kMostCells) {
            wide_.push_back(slot);
            continue;
        }
        for (int x = span.x0; x <= span.x1; ++x)
            for (int y = span.y0; y <= span.y1; ++y) MakeCell(CellKey(x, y)).push_back(slot);
    }
}

void CastIndex::RemoveTerrain(b2Fixture* fixture) {
    auto found = terrainOf_.find(fixture);
    if (found == terrainOf_.end()) return;
    auto drop = [](std::vector<uint32_t>& list, uint32_t slot) {
        auto it = std::find(list.begin(), list.end(), slot);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    for (uint32_t slot : found->second) {
        Terrain& t = terrain_[slot];
        CellSpan span = CellsOf(t.box);
        if (span.count() > kMostCells) {
            drop(wide_, slot);
        } else {
            for (int x = span.x0; x <= span.x1; ++x)
                for (int y = span.y0; y <= span.y1; ++y)
                    if (long cell = FindCell(CellKey(x, y)); cell >= 0) drop(cells_[static_cast<size_t>(cell)], slot);
        }
        t.fixture = nullptr;
        freeTerrain_.push_back(slot);
    }
    terrainOf_.erase(found);
}

void CastIndex::SortBodiesByLayer() const {
    if (bodiesByLayer_.empty()) {
        bodiesByLayer_.resize(LayerTable::kMaxLayers);
        bodyPiecesByLayer_.resize(LayerTable::kMaxLayers);
    }
    for (auto& list : bodiesByLayer_) list.clear();
    std::fill(bodyPiecesByLayer_.begin(), bodyPiecesByLayer_.end(), 0);
    for (b2Fixture* f : bodyFixtures_) {
        int layer = LayerOf(f);
        if (layer < 0 || layer >= LayerTable::kMaxLayers) continue;  // no mask holds it
        bodiesByLayer_[layer].push_back(f);
        bodyPiecesByLayer_[layer] += static_cast<size_t>(f->GetShape()->GetChildCount());
    }
    bodiesSorted_ = true;
    layersAsOf_ = ObjectLayer::changes();
}

bool CastIndex::Gather(const b2AABB& box, uint32_t mask, std::vector<Piece>& out) const {
    out.clear();
    if (std::isnan(box.lowerBound.x) || std::isnan(box.lowerBound.y) || std::isnan(box.upperBound.x) ||
        std::isnan(box.upperBound.y))
        return false;
    if (!bodiesSorted_ || layersAsOf_ != ObjectLayer::changes()) SortBodiesByLayer();
    size_t bodyPieces = 0;
    for (uint32_t m = mask; m; m &= m - 1) bodyPieces += bodyPiecesByLayer_[std::countr_zero(m)];
    if (bodyPieces > kMostBodyPieces) return false;

    for (uint32_t m = mask; m; m &= m - 1) {
        for (b2Fixture* f : bodiesByLayer_[std::countr_zero(m)]) {
            // A disabled body has no proxies in the tree: nothing finds it there either.
            if (!f->GetBody()->IsEnabled()) continue;
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) out.push_back({f, child});
        }
    }

    if (++gathers_ == 0) {  // wrapped: forget every mark, or an old one could pass for this gather
        for (const Terrain& t : terrain_) t.seenBy = 0;
        gathers_ = 1;
    }
    auto consider = [&](uint32_t slot) {
        const Terrain& t = terrain_[slot];
        if (t.seenBy == gathers_) return;
        t.seenBy = gathers_;
        if (b2TestOverlap(t.box, box)) out.push_back({t.fixture, t.child});
    };
    for (uint32_t slot : wide_) consider(slot);
    CellSpan span = CellsOf(box);
    if (span.count() > static_cast<long>(terrain_.size())) {
        // A long cast over few pieces: walking the cells it crosses would cost more than looking at each.
        for (uint32_t slot = 0; slot < terrain_.size(); ++slot)
            if (terrain_[slot].fixture) consider(slot);
        return true;
    }
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y)
            if (long cell = FindCell(CellKey(x, y)); cell >= 0)
                for (uint32_t slot : cells_[static_cast<size_t>(cell)]) consider(slot);
    return true;
}

}  // namespace engine
