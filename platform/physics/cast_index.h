#pragma once
// Where ray and circle casts look first, instead of Box2D's one tree of every proxy in the world.
// That tree holds the terrain, every trigger and every moving body together, so a short ground
// test searches deeper as the world fills, even past things it can never meet. Here solid terrain
// sits in a uniform grid (what lies far away costs a cast nothing) and solid fixtures on bodies are
// kept by layer (a cast on one layer never looks at bodies on the others).
//
// The index only says which fixture pieces may meet a box: every one the tree would give, maybe a
// few more, in no particular order. The casts test them as they test the tree's, and keep the
// same nearest hit. Order matters only between equal hits; those casts ask the tree again.
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

class b2Body;
class b2Fixture;

namespace engine {

struct Collider;

class CastIndex {
public:
    struct Piece {
        b2Fixture* fixture;
        int child;
    };

    explicit CastIndex(const b2Body* ground);

    // A solid fixture that was just made, and one about to go. Sensors are left out: no cast sees them.
    void Add(b2Fixture* fixture);
    void Remove(b2Fixture* fixture);

    // Fills `out` with the pieces on layers of `mask` whose boxes may meet `box`: terrain by the
    // grid, and every piece on a body of those layers (whose boxes the caller tests). False when
    // that would be so many body pieces that the tree is the better place to look.
    bool Gather(const b2AABB& box, uint32_t mask, std::vector<Piece>& out) const;

    // More body pieces than this on a cast's layers and the tree serves the cast better.
    static constexpr size_t kMostBodyPieces = 48;

private:
    struct Terrain {
        b2AABB box;  // the piece's box as the tree has it; terrain never moves
        b2Fixture* fixture = nullptr;
        int child = 0;
        mutable uint32_t seenBy = 0;  // the gather that reported it last, so pieces in many cells come once
    };
    struct CellSpan {
        int x0, y0, x1, y1;
        long count() const { return static_cast<long>(x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    static constexpr float kCellSize = 4.0f;
    // A piece over more cells than this (a long floor) is looked at by every gather instead.
    static constexpr long kMostCells = 64;

    static CellSpan CellsOf(const b2AABB& box);
    // Never 0, which marks a free place in the table: cells are clamped to +-1e9 and moved up by 2^30.
    static uint64_t CellKey(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x + (1 << 30))) << 32) |
               static_cast<uint32_t>(y + (1 << 30));
    }
    // A cell's number, or -1 for a cell that never held a piece.
    long FindCell(uint64_t key) const;
    uint32_t MakeCell(uint64_t key);
    void Link(uint32_t cell, uint32_t slot);
    // Takes the piece out of the cell's list; its slot, or -1 when the cell did not list it.
    long Unlink(uint32_t cell, const b2Fixture* fixture, int child);
    void AddTerrain(b2Fixture* fixture);
    void RemoveTerrain(b2Fixture* fixture);
    void SortBodiesByLayer() const;

    const b2Body* ground_;
    std::vector<Terrain> terrain_;
    std::vector<uint32_t> freeTerrain_;
    // Cells by key in an open table (a power of two long, at most half full), each naming its
    // number. A cell once made stays, empty or not. Each cell's pieces are a list threaded through
    // one shared array of links, so terrain made during play in new places (a rebuilt collider,
    // a body left behind as terrain) takes no memory of its own once the arrays have grown.
    static constexpr uint32_t kNoLink = 0xFFFFFFFFu;
    struct CellLink {
        uint32_t slot;
        uint32_t next;
    };
    std::vector<uint64_t> cellKeys_;
    std::vector<uint32_t> cellNumbers_;
    std::vector<uint32_t> cellHeads_;  // by cell number: its first link
    std::vector<CellLink> links_;
    std::vector<uint32_t> freeLinks_;
    std::vector<uint32_t> wide_;
    mutable uint32_t gathers_ = 0;

    // Solid fixtures on bodies, and the same sorted by their objects' layers as of `layersAsOf_`
    // (layers change seldom; a change anywhere sorts them again at the next gather).
    std::vector<b2Fixture*> bodyFixtures_;
    mutable std::vector<std::vector<b2Fixture*>> bodiesByLayer_;
    mutable std::vector<size_t> bodyPiecesByLayer_;
    mutable uint64_t layersAsOf_ = 0;
    mutable bool bodiesSorted_ = false;
};

}  // namespace engine
