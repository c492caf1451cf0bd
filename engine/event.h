#pragma once
// Multicast events. A handler is a member function bound to an object, or a callable. Adding
// one returns its Connection (keep it in a ScopedConnection to have it cut with its owner).
// Raising walks a snapshot: handlers added or removed during a raise leave that raise alone,
// except one whose scoped connection died meanwhile, since its subscriber is gone. The same
// handler may be added twice; Remove takes away one of them.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/connection.h"

namespace engine {

// Returned by Add(callable); pass it back to Remove, or disconnect it.
using EventToken = Connection;

template <class... Args>
class Event {
public:
    Event() = default;
    // Copying an event copies no subscriptions: handlers belong to the object they were added to.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    template <auto Method, class C>
    Connection Add(C* target) {
        if (!target) return {};
        return Insert(Handler{target, &Thunk<Method, C>, nullptr, detail::NextEventTokenId()});
    }

    template <auto Method, class C>
    void Remove(C* target) {
        if (core) core->RemoveLast([&](const Handler& h) { return h.target == target && h.thunk == &Thunk<Method, C>; });
    }

    template <class F>
    Connection Add(F&& callable) {
        auto fn = std::make_shared<std::function<void(Args...)>>(std::forward<F>(callable));
        return Insert(Handler{nullptr, nullptr, std::move(fn), detail::NextEventTokenId()});
    }

    // Takes away the handler the connection names, when it is one of this event's.
    void Remove(const Connection& connection) {
        if (core && connection.event.lock() == core) core->Disconnect(connection.id);
    }

    void Clear() {
        if (core) core->Edit().clear();
    }
    [[nodiscard]] bool Empty() const noexcept { return Count() == 0; }
    [[nodiscard]] std::size_t Count() const noexcept { return core ? core->Current().size() : 0; }

    void Raise(Args... args) const {
        if (!core) return;
        // Both the state and the list walked stay alive even if a handler destroys this event.
        const std::shared_ptr<Core> state = core;
        const std::shared_ptr<const List> pinned = state->spilled;
        const List& list = pinned ? *pinned : state->inlined;
        const RaiseScope scope(*state);
        for (const Handler& h : list) {
            if (state->IsCut(h.id)) continue;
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
        std::uint64_t id;
    };
    using List = std::vector<Handler>;

    // The shared state connections link to. Edits change the list in place unless a raise may
    // be walking it; then the list is copied first and the raise keeps the old one.
    struct Core final : detail::EventCore {
        List inlined;                        // the list until a raise forces a copy
        std::shared_ptr<List> spilled;       // when set, the current list
        std::vector<std::uint64_t> cut;      // handlers whose subscribers died during a raise
        int raising = 0;

        [[nodiscard]] const List& Current() const noexcept { return spilled ? *spilled : inlined; }
        List& Edit() {
            if (raising > 0) spilled = std::make_shared<List>(Current());
            return spilled ? *spilled : inlined;
        }
        template <class Pred>
        void RemoveLast(Pred&& pred) {
            // The last matching handler goes, as a delegate removes the last occurrence.
            const List& list = Current();
            for (auto i = list.size(); i-- > 0;) {
                if (pred(list[i])) {
                    List& edited = Edit();
                    edited.erase(edited.begin() + static_cast<std::ptrdiff_t>(i));
                    return;
                }
            }
        }
        void Disconnect(std::uint64_t id) noexcept override {
            if (id != 0) RemoveLast([id](const Handler& h) { return h.id == id; });
        }
        void Cut(std::uint64_t id) noexcept override {
            if (id == 0) return;
            if (raising > 0 && Holds(id)) cut.push_back(id);
            Disconnect(id);
        }
        [[nodiscard]] bool Holds(std::uint64_t id) const noexcept override {
            const List& list = Current();
            return id != 0 && std::any_of(list.begin(), list.end(), [id](const Handler& h) { return h.id == id; });
        }
        [[nodiscard]] bool IsCut(std::uint64_t id) const noexcept {
            return !cut.empty() && std::find(cut.begin(), cut.end(), id) != cut.end();
        }
    };

    struct RaiseScope {
        explicit RaiseScope(Core& c) noexcept : core(c) { ++core.raising; }
        ~RaiseScope() {
            if (--core.raising == 0) core.cut.clear();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Core& core;
    };

    template <auto Method, class C>
    static void Thunk(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(args...);
    }

    Connection Insert(Handler h) {
        if (!core) core = std::make_shared<Core>();
        const std::uint64_t id = h.id;
        core->Edit().push_back(std::move(h));
        return Connection{core, id};
    }

    std::shared_ptr<Core> core;
};

}  // namespace engine
