#pragma once
// The components that run one per-frame hook, in the order the engine registered them.
//
// The engine's loops walk these instead of every component there is, so an idle object costs
// nothing in a frame. A walk sees the list change under it as a walk over all components would
// have: a component that starts running and comes after the one being called is called in this
// walk, one that comes before it waits for the next, and one that stops running is skipped.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookList {
public:
    // `order` is the component's place in registration order; each component has its own.
    void Insert(Component* component, uint64_t order);
    void Remove(uint64_t order);
    size_t size() const { return entries_.size() - holes_; }

    // Calls `call` for each component in the list, in order, as the list stands when the walk
    // reaches it. Walks do not nest.
    template <class Call>
    void Walk(const Call& call) {
        for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
            if (Component* c = entries_[cursor_].component) call(c);
        cursor_ = kNotWalking;
        if (holes_) Compact();
    }

private:
    struct Entry {
        uint64_t order;
        Component* component;  // null: left during a walk; dropped when the walk ends
    };
    static constexpr size_t kNotWalking = SIZE_MAX;

    size_t Find(uint64_t order) const;  // the first entry at or after `order`
    void Compact();

    std::vector<Entry> entries_;
    size_t holes_ = 0;
    size_t cursor_ = kNotWalking;
};

}  // namespace engine
