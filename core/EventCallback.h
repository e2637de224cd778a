#pragma once
// A multicast listener list. A listener is identified by its object and handler, so a listener
// value made again for the same pair unregisters the one registered earlier.
//
//   EventManager::onPlayerHpChanged.Register(this, &GameHUD::OnHpChanged);
//   EventManager::onPlayerHpChanged.Unregister(this, &GameHUD::OnHpChanged);
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

template <class... Args>
class EventCallback {
public:
    struct Listener {
        const void* object = nullptr;
        std::type_index handlerType = typeid(void);
        std::array<unsigned char, 16> handlerBytes{};
        // A member handler is called through `thunk` on `object` and `handlerBytes`: plain data,
        // so a listener copies without touching the heap. Any other handler is kept in `call`.
        void (*thunk)(const Listener& self, Args... args) = nullptr;
        std::function<void(Args...)> call;

        void Invoke(Args... args) const {
            if (thunk) thunk(*this, args...);
            else call(args...);
        }
        bool operator==(const Listener& o) const {
            return object == o.object && handlerType == o.handlerType && handlerBytes == o.handlerBytes;
        }
    };

    template <class T>
    static Listener MakeListener(T* object, void (T::*handler)(Args...)) {
        static_assert(sizeof(handler) <= 16, "member function pointer too large");
        Listener l;
        l.object = object;
        l.handlerType = typeid(handler);
        std::memcpy(l.handlerBytes.data(), &handler, sizeof(handler));
        l.thunk = [](const Listener& self, Args... args) {
            void (T::*h)(Args...);
            std::memcpy(&h, self.handlerBytes.data(), sizeof(h));
            (static_cast<T*>(const_cast<void*>(self.object))->*h)(args...);
        };
        return l;
    }
    // A listener that is not a member function: `key` stands for the handler's identity.
    static Listener MakeListener(const void* key, std::function<void(Args...)> fn) {
        Listener l;
        l.object = key;
        l.call = std::move(fn);
        return l;
    }

    // Appends the listener, also when it is already in the list.
    void Register(Listener listener) { Editable().push_back(std::move(listener)); }
    template <class T>
    void Register(T* object, void (T::*handler)(Args...)) { Register(MakeListener(object, handler)); }

    // Removes the last entry equal to the listener; without one, nothing changes.
    void Unregister(const Listener& listener) {
        const auto& list = *_callbacks;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i] == listener) {
                std::vector<Listener>& edited = Editable();
                edited.erase(edited.begin() + static_cast<long>(i));
                return;
            }
        }
    }
    template <class T>
    void Unregister(T* object, void (T::*handler)(Args...)) { Unregister(MakeListener(object, handler)); }

    // Calls every listener of the list as it stands now; changes made by listeners during the
    // dispatch apply to later dispatches only.
    void Dispatch(Args... args) const {
        std::shared_ptr<const std::vector<Listener>> snapshot = _callbacks;
        for (const Listener& l : *snapshot) l.Invoke(args...);
    }

    size_t Count() const { return _callbacks->size(); }
    void Clear() { Editable().clear(); }

private:
    // The list to change: this one, unless a dispatch still walks it; that dispatch keeps the
    // list it started with, and the change goes into a copy. Outside a dispatch a change edits
    // in place, so a growing list allocates only when it outgrows its room.
    std::vector<Listener>& Editable() {
        if (_callbacks.use_count() > 1) _callbacks = std::make_shared<std::vector<Listener>>(*_callbacks);
        return *_callbacks;
    }

    // Room for the listeners a scene brings, so registering them does not grow the list step by step.
    static std::shared_ptr<std::vector<Listener>> WithRoom() {
        auto list = std::make_shared<std::vector<Listener>>();
        list->reserve(16);
        return list;
    }

    std::shared_ptr<std::vector<Listener>> _callbacks = WithRoom();
};
