#pragma once
// Where a speech bubble may stand on screen. A bubble is authored at a place in the world, but the
// hero vaults about and the camera follows: a line that covers the hero mid-vault, sits under the
// clock or hangs off the edge is worse than one moved a little. The search slides the bubble off
// whatever it covers and keeps the smallest move that covers nothing.
#include "platform/core/math.h"

struct BubbleBox {
    engine::Vec2 min, max;

    engine::Vec2 size() const { return max - min; }
    BubbleBox Moved(engine::Vec2 by) const { return {min + by, max + by}; }
    BubbleBox Grown(float by) const { return {{min.x - by, min.y - by}, {max.x + by, max.y + by}}; }
    bool Empty() const { return !(min.x < max.x && min.y < max.y); }
    // An empty box covers nothing, wherever it is.
    bool Overlaps(const BubbleBox& o) const {
        return !Empty() && !o.Empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // With a hair's tolerance: a box just moved onto an edge may miss it by a rounding.
    bool Inside(const BubbleBox& o) const {
        constexpr float e = 1e-3f;
        return min.x >= o.min.x - e && max.x <= o.max.x + e && min.y >= o.min.y - e && max.y <= o.max.y + e;
    }
};

// What a bubble must keep clear of, in world units.
struct BubbleSurroundings {
    BubbleBox room;              // where a bubble may be: the view less its edges and the HUD band
    BubbleBox hero;              // the hero's drawn body, with a margin
    BubbleBox hudPanel;          // the stats panel that reaches below the HUD band
    BubbleBox banner;            // an achievement banner on screen; empty while there is none
    float gap = 0.1f;            // left between a moved bubble and what it was moved off
};

// The bubble moved into the room by as little as it takes; a bubble larger than the room keeps
// its top and left inside.
engine::Vec2 ShiftIntoRoom(const BubbleBox& bubble, const BubbleBox& room);

// Whether a bubble moved by `shift` stands in the room and covers neither the hero, the panel nor
// the banner.
bool BubbleClear(const BubbleBox& bubble, engine::Vec2 shift, const BubbleSurroundings& around);

// The smallest shift of a bubble authored at `bubble` that leaves it clear. When no place is
// clear (a room too small for it), the place inside the room that covers the hero least.
engine::Vec2 PlaceBubble(const BubbleBox& bubble, const BubbleSurroundings& around);

// Where a bubble's tail stands to point at its speaker: along the bottom edge, right above the
// speaker as far as `inset` (from the sides to the tail's middle) allows, or along the top edge
// once the bubble has gone below the speaker. `x` is in the bubble's units, like its box.
struct TailPlace {
    float x = 0;
    bool onTop = false;
};
TailPlace PlaceTail(const BubbleBox& bubble, engine::Vec2 speaker, float inset);
