/*
 * Finds the fixtures that a cast through a given box might hit. Fixtures of the ground body are
 * split into child pieces and hashed into a grid of square cells, with very large pieces in a
 * separate list; fixtures of other bodies are kept by layer. Gather collects candidates from both,
 * and its caller still has to test the exact shapes. It is const but updates marks and cached
 * lists, so two gathers on one index must not run at the same time.
 */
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

// Rounds down, where a plain cast would round towards zero and make the cell around 0 twice as
// wide: 5 gives 1.25 and cell 1, -1 gives -0.25 and cell -1, and -4 gives exactly -1.
int CellOf(float v) {
    // Clamped, so a box out at the edge of the float range still maps to cells.
    float c = std::clamp(v * (1.0f / 4.0f), -1.0e9f, 1.0e9f);
    int i = static_cast<int>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
}

// The mask works as a modulo only while the capacity is a power of two; MakeCell starts at 2048
// and doubles. The upper half of the product is used because it mixes in more of the key's bits.
size_t Slot(uint64_t key, size_t capacity) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (capacity - 1);
}

// A slot of `items` for a new entry: one given back earlier if there is one, so a piece rebuilt
// in play takes no new memory.
template <typename T>
uint32_t TakeSlot(std::vector<T>& items, std::vector<uint32_t>& freeSlots) {
    // A reused slot still holds its old values, so the caller has to fill it in.
    if (!freeSlots.empty()) {
        uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    items.emplace_back();
    return static_cast<uint32_t>(items.size() - 1);
}

}  // namespace

// Both ends are inclusive: a box from x = 3 to x = 9 covers cells 0, 1 and 2.
CastIndex::CellSpan CastIndex::CellsOf(const b2AABB& box) {
    static_assert(kCellSize == 4.0f, "CellOf divides by the cell size");
    return {CellOf(box.lowerBound.x), CellOf(box.lowerBound.y), CellOf(box.upperBound.x), CellOf(box.upperBound.y)};
}

CastIndex::CastIndex(const b2Body* ground) : ground_(ground) {
    // Room for a course's terrain from the start, so what play adds seldom needs memory.
    terrain_.reserve(1024);
    links_.reserve(4096);
    cellHeads_.reserve(1024);
    bodyFixtures_.reserve(256);
}

// Linear probing: walks on from the key's slot until the key or an empty slot turns up. Key 0
// marks an empty slot, so no cell may have it. The walk ends because MakeCell keeps at least half
// the table empty, and cells are not taken out, so no gap can open in a chain.
long CastIndex::FindCell(uint64_t key) const {
    if (cellKeys_.empty()) return -1;
    for (size_t i = Slot(key, cellKeys_.size());; i = (i + 1) & (cellKeys_.size() - 1)) {
        if (cellKeys_[i] == key) return cellNumbers_[i];
        if (cellKeys_[i] == 0) return -1;
    }
}

uint32_t CastIndex::MakeCell(uint64_t key) {
    if (long found = FindCell(key); found >= 0) return static_cast<uint32_t>(found);
    // At most half full: 2048 slots hold 1024 cells, and the next one doubles the table. The first
    // call finds it empty and makes it 2048.
    if ((cellHeads_.size() + 1) * 2 > cellKeys_.size()) {
        // Grow and place every cell again.
        std::vector<uint64_t> keys(std::max<size_t>(2048, cellKeys_.size() * 2), 0);
        std::vector<uint32_t> numbers(keys.size(), 0);
        for (size_t j = 0; j < cellKeys_.size(); ++j) {
            if (cellKeys_[j] == 0) continue;
            size_t i = Slot(cellKeys_[j], keys.size());
            while (keys[i] != 0) i = (i + 1) & (keys.size() - 1);
            keys[i] = cellKeys_[j];
            // Cells keep their numbers when the table grows, so cellHeads_ stays valid.
            numbers[i] = cellNumbers_[j];
        }
        cellKeys_ = std::move(keys);
        cellNumbers_ = std::move(numbers);
    }
    size_t i = Slot(key, cellKeys_.size());
    while (cellKeys_[i] != 0) i = (i + 1) & (cellKeys_.size() - 1);
    cellKeys_[i] = key;
    cellNumbers_[i] = static_cast<uint32_t>(cellHeads_.size());
    cellHeads_.push_back(kNoLink);
    return cellNumbers_[i];
}

// New links go in at the head of the cell's list, so adding takes the same time however full the
// cell is.
void CastIndex::Link(uint32_t cell, uint32_t slot) {
    uint32_t link = TakeSlot(links_, freeLinks_);
    links_[link] = {slot, cellHeads_[cell]};
    cellHeads_[cell] = link;
}

long CastIndex::Unlink(uint32_t cell, const b2Fixture* fixture, int child) {
    // The pointer is to the field that leads to the link, either the cell's head or the previous
    // link's next, so the first link needs no special case.
    for (uint32_t* at = &cellHeads_[cell]; *at != kNoLink; at = &links_[*at].next) {
        uint32_t link = *at;
        const Terrain& t = terrain_[links_[link].slot];
        if (t.fixture != fixture || t.child != child) continue;
        *at = links_[link].next;
        freeLinks_.push_back(link);
        return links_[link].slot;
    }
    return -1;
}

// Sensors are left out. Remove makes the same two choices, so a fixture's sensor flag must not
// change in between, or its entry would stay behind after the fixture is gone.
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
    // The last entry fills the gap, so the order is not kept. The lists by layer still hold the
    // pointer until they are rebuilt, which clearing bodiesSorted_ makes happen before the next
    // use.
    auto it = std::find(bodyFixtures_.begin(), bodyFixtures_.end(), fixture);
    if (it == bodyFixtures_.end()) return;
    *it = bodyFixtures_.back();
    bodyFixtures_.pop_back();
    bodiesSorted_ = false;
}

void CastIndex::AddTerrain(b2Fixture* fixture) {
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        uint32_t slot = TakeSlot(terrain_, freeTerrain_);
        // Taken after TakeSlot, which may move the whole vector; for the same reason the other
        // lists refer to pieces by number.
        Terrain& t = terrain_[slot];
        // Box2D keeps this box with the fixture's proxies, which exist only while the body is
        // enabled, so the ground has to be enabled here and in RemoveTerrain.
        t.box = fixture->GetAABB(child);
        t.fixture = fixture;
        t.child = child;
        t.seenBy = 0;
        CellSpan span = CellsOf(t.box);
        // A huge piece would need a link in each of very many cells; in wide_ it costs one look at
        // every gather instead.
        if (span.count() > kMostCells) {
            wide_.push_back(slot);
            continue;
        }
        for (int x = span.x0; x <= span.x1; ++x)
            for (int y = span.y0; y <= span.y1; ++y) Link(MakeCell(CellKey(x, y)), slot);
    }
}

void CastIndex::RemoveTerrain(b2Fixture* fixture) {
    // Terrain never moves, so each piece is in the cells its box names now: no list of where
    // pieces went is needed (nor the memory it would take at every rebuild).
    for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        long slot = -1;
        CellSpan span = CellsOf(fixture->GetAABB(child));
        if (span.count() > kMostCells) {
            for (size_t i = 0; i < wide_.size(); ++i) {
                const Terrain& t = terrain_[wide_[i]];
                if (t.fixture != fixture || t.child != child) continue;
                slot = wide_[i];
                wide_[i] = wide_.back();
                wide_.pop_back();
                break;
            }
        } else {
            // The piece has a link in each of these cells, and all of them must go before its slot
            // is reused. Unlink gives the same slot each time or -1, so the maximum is the slot if
            // any link was found.
            for (int x = span.x0; x <= span.x1; ++x)
                for (int y = span.y0; y <= span.y1; ++y)
                    if (long cell = FindCell(CellKey(x, y)); cell >= 0)
                        slot = std::max(slot, Unlink(static_cast<uint32_t>(cell), fixture, child));
        }
        if (slot < 0) continue;
        // The null marks the slot as free for the walk over all terrain in Gather.
        terrain_[static_cast<size_t>(slot)].fixture = nullptr;
        freeTerrain_.push_back(static_cast<uint32_t>(slot));
    }
}

// Rebuilds the lists from scratch but keeps their memory. The piece counts include disabled
// bodies, since enabling or disabling one does not trigger a rebuild.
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

// Returns false, with nothing in `out`, when the box has a NaN or the mask covers too many body
// pieces; that does not mean the way is free. On true, body pieces are chosen by layer but not
// tested against the box, while terrain is tested against the box but not the mask, so the caller
// has to check the rest.
bool CastIndex::Gather(const b2AABB& box, uint32_t mask, std::vector<Piece>& out) const {
    out.clear();
    if (std::isnan(box.lowerBound.x) || std::isnan(box.lowerBound.y) || std::isnan(box.upperBound.x) ||
        std::isnan(box.upperBound.y))
        return false;
    if (!bodiesSorted_ || layersAsOf_ != ObjectLayer::changes()) SortBodiesByLayer();
    size_t bodyPieces = 0;
    // m & (m - 1) clears the lowest set bit, so only layers in the mask are visited: binary 1010
    // gives layer 1, then layer 3.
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
    // A piece is linked in every cell it touches, so a walk can meet it several times; the mark
    // lets it through once per gather. The box test then drops pieces that only share a cell with
    // the box.
    auto consider = [&](uint32_t slot) {
        const Terrain& t = terrain_[slot];
        if (t.seenBy == gathers_) return;
        t.seenBy = gathers_;
        if (b2TestOverlap(t.box, box)) out.push_back({t.fixture, t.child});
    };
    for (uint32_t slot : wide_) consider(slot);
    // The wide pieces are marked by now, so the walk over all terrain below does not add them
    // twice.
    CellSpan span = CellsOf(box);
    if (span.count() > static_cast<long>(terrain_.size())) {
        // A long cast over few pieces: walking the cells it crosses would cost more than looking at each.
        for (uint32_t slot = 0; slot < terrain_.size(); ++slot)
            if (terrain_[slot].fixture) consider(slot);
        return true;
    }
    // Looks cells up without making them, so casts through empty space do not grow the table.
    for (int x = span.x0; x <= span.x1; ++x)
        for (int y = span.y0; y <= span.y1; ++y)
            if (long cell = FindCell(CellKey(x, y)); cell >= 0)
                for (uint32_t link = cellHeads_[static_cast<size_t>(cell)]; link != kNoLink; link = links_[link].next)
                    consider(links_[link].slot);
    return true;
}

}  // namespace engine
