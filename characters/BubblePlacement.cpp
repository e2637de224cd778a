#include "characters/BubblePlacement.h"

#include <algorithm>
#include <array>

namespace {

float OverlapArea(const BubbleBox& a, const BubbleBox& b) {
    float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The four moves that take a box just off another: above, below, left and right of it.
std::array<engine::Vec2, 4> OffMoves(const BubbleBox& box, const BubbleBox& from, float gap) {
    return {engine::Vec2{0, from.max.y + gap - box.min.y}, engine::Vec2{0, from.min.y - gap - box.max.y},
            engine::Vec2{from.min.x - gap - box.max.x, 0}, engine::Vec2{from.max.x + gap - box.min.x, 0}};
}

}  // namespace

engine::Vec2 ShiftIntoRoom(const BubbleBox& bubble, const BubbleBox& room) {
    engine::Vec2 shift{0, 0};
    if (bubble.max.x > room.max.x) shift.x = room.max.x - bubble.max.x;
    if (bubble.min.x + shift.x < room.min.x) shift.x = room.min.x - bubble.min.x;
    if (bubble.min.y < room.min.y) shift.y = room.min.y - bubble.min.y;
    if (bubble.max.y + shift.y > room.max.y) shift.y = room.max.y - bubble.max.y;
    return shift;
}

bool BubbleClear(const BubbleBox& bubble, engine::Vec2 shift, const BubbleSurroundings& around) {
    BubbleBox at = bubble.Moved(shift);
    return at.Inside(around.room) && !at.Overlaps(around.hero) && !at.Overlaps(around.hudPanel) &&
           !at.Overlaps(around.banner);
}

engine::Vec2 PlaceBubble(const BubbleBox& bubble, const BubbleSurroundings& around) {
    // Breadth first, two moves deep: into the room, then off what it covers, into the room
    // again (the room's edge can push it back onto what it left), and off once more. The room
    // move after each step keeps every candidate on screen. Fixed storage: this runs every frame.
    constexpr int kMax = 1 + 12 + 144;
    std::array<engine::Vec2, kMax> candidates{};
    int count = 0;
    auto add = [&](engine::Vec2 shift) {
        shift += ShiftIntoRoom(bubble.Moved(shift), around.room);
        if (count < kMax) candidates[count++] = shift;
    };
    add({0, 0});
    for (int depth = 0, begin = 0; depth < 2; ++depth) {
        int end = count;
        for (int i = begin; i < end; ++i) {
            BubbleBox at = bubble.Moved(candidates[i]);
            for (const BubbleBox* in_the_way : {&around.hero, &around.hudPanel, &around.banner})
                if (at.Overlaps(*in_the_way))
                    for (engine::Vec2 move : OffMoves(at, *in_the_way, around.gap)) add(candidates[i] + move);
        }
        begin = end;
    }
    // Only a candidate nearer than the best so far needs testing for clear.
    int best = -1;
    for (int i = 0; i < count; ++i)
        if ((best < 0 || candidates[i].LengthSquared() < candidates[best].LengthSquared()) &&
            BubbleClear(bubble, candidates[i], around))
            best = i;
    if (best >= 0) return candidates[best];
    // Nowhere is clear: hide as little of the hero as the room allows.
    best = 0;
    for (int i = 1; i < count; ++i)
        if (OverlapArea(bubble.Moved(candidates[i]), around.hero) < OverlapArea(bubble.Moved(candidates[best]), around.hero))
            best = i;
    return candidates[best];
}

TailPlace PlaceTail(const BubbleBox& bubble, engine::Vec2 speaker, float inset) {
    float low = bubble.min.x + inset, high = bubble.max.x - inset;
    // A bubble too narrow for the inset keeps its tail in the middle.
    float x = low <= high ? std::clamp(speaker.x, low, high) : (bubble.min.x + bubble.max.x) * 0.5f;
    return {x, speaker.y > bubble.max.y};
}
