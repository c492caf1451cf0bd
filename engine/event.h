#pragma once
// Multicast events. A handler is a member function bound to an object, or a callable with a
// token. Raising walks a snapshot: handlers added or removed during a raise leave that raise
// alone. The same handler may be added twice; Remove takes away one of them.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Returned by Add(callable); pass it back to Remove.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
};

namespace detail {
std::uint64_t NextEventTokenId() noexcept;
}

template <class... Args>
class Event {
public:
    Event() = default;
    // Copying an event copies no subscriptions: handlers belong to the object they were added to.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    template <auto Method, class C>
    void Add(C* target) {
        if (!target) return;
        Handler h{target, &Thunk<Method, C>, nullptr, 0};
        Swap([&](List& list) { list.push_back(std::move(h)); });
    }

    template <auto Method, class C>
    void Remove(C* target) {
        RemoveWhere([&](const Handler& h) { return h.target == target && h.thunk == &Thunk<Method, C>; });
    }

    template <class F>
    EventToken Add(F&& callable) {
        EventToken token{detail::NextEventTokenId()};
        auto fn = std::make_shared<std::function<void(Args...)>>(std::forward<F>(callable));
        Swap([&](List& list) { list.push_back(Handler{nullptr, nullptr, std::move(fn), token.id}); });
        return token;
    }

    void Remove(EventToken token) {
        if (!token) return;
        RemoveWhere([&](const Handler& h) { return h.token == token.id; });
    }

    void Clear() { handlers.reset(); }
    [[nodiscard]] bool Empty() const noexcept { return !handlers || handlers->empty(); }
    [[nodiscard]] std::size_t Count() const noexcept { return handlers ? handlers->size() : 0; }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers;  // read the field once
        if (!snapshot) return;
        for (const Handler& h : *snapshot) {
            if (h.thunk) h.thunk(h.target, args...);
            else (*h.fn)(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Handler {
        void* target;
        void (*thunk)(void*, Args...);
        std::shared_ptr<std::function<void(Args...)>> fn;
        std::uint64_t token;
    };
    using List = std::vector<Handler>;

    template <auto Method, class C>
    static void Thunk(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(args...);
    }

    template <class Edit>
    void Swap(Edit&& edit) {
        auto next = handlers ? std::make_shared<List>(*handlers) : std::make_shared<List>();
        edit(*next);
        handlers = std::move(next);
    }

    template <class Pred>
    void RemoveWhere(Pred&& pred) {
        if (!handlers) return;
        // The last matching handler goes, as a delegate removes the last occurrence.
        for (auto i = handlers->size(); i-- > 0;) {
            if (pred((*handlers)[i])) {
                auto next = std::make_shared<List>(*handlers);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                handlers = next->empty() ? nullptr : std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> handlers;
};

}  // namespace engine
