#include "platform/core/hook_list.h"

#include <algorithm>

namespace engine {

size_t HookList::Find(uint64_t order) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    return static_cast<size_t>(it - entries_.begin());
}

void HookList::Insert(Component* component, uint64_t order) {
    size_t at = Find(order);
    if (at < entries_.size() && entries_[at].order == order) {
        // Back before the walk dropped its place.
        if (!entries_[at].component) --holes_;
        entries_[at].component = component;
        return;
    }
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{order, component});
    // Before the walk's place: the walk has passed it, and its own entry moved one on.
    if (cursor_ != kNotWalking && at <= cursor_) ++cursor_;
}

void HookList::Remove(uint64_t order) {
    size_t at = Find(order);
    if (at == entries_.size() || entries_[at].order != order || !entries_[at].component) return;
    if (cursor_ == kNotWalking) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    // A walk holds places in the list: leave a hole, closed when it ends.
    entries_[at].component = nullptr;
    ++holes_;
}

void HookList::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.component; }),
                   entries_.end());
    holes_ = 0;
}

}  // namespace engine
