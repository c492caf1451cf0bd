#pragma once
// Timed routines as C++20 coroutines, owned by a component:
//
//   engine::Routine Mine::Tick() {
//       for (;;) { Work(); co_await engine::WaitForSeconds{1}; }
//   }
//   StartCoroutine(Tick());
//
// The first pass runs inside StartCoroutine up to the first wait. A routine stops when its
// owner is destroyed or its object deactivated (the step in progress finishes), or by handle.

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/pooled.h"

namespace engine {

class Component;

// Completion state shared by an asynchronous operation and whoever waits for it.
struct AsyncState {
    bool done = false;
    float progress = 0;
};

class AsyncOperation {
public:
    AsyncOperation() : state(std::make_shared<AsyncState>()) {}
    explicit AsyncOperation(std::shared_ptr<AsyncState> s) : state(std::move(s)) {}
    [[nodiscard]] bool isDone() const noexcept { return state->done; }
    [[nodiscard]] float progress() const noexcept { return state->progress; }
    void Complete() noexcept {
        state->done = true;
        state->progress = 1;
    }
    [[nodiscard]] const std::shared_ptr<AsyncState>& State() const noexcept { return state; }

private:
    std::shared_ptr<AsyncState> state;
};

namespace detail {
struct RoutineEntry;
enum class WaitKind { NextFrame, ScaledUntil, RealUntil, Condition, Entry, Async };
struct Wait {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineEntry> entry;
    std::shared_ptr<AsyncState> async;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::Wait wait;
        detail::RoutineEntry* entry = nullptr;  // set once scheduled
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        // Frames come from the reuse lists: a routine started on every event costs no heap.
        static void* operator new(std::size_t bytes) { return pooled::Take(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { pooled::Give(frame, bytes); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] Handle Release() noexcept {
        Handle h = handle;
        handle = {};
        return h;
    }
    explicit operator bool() const noexcept { return static_cast<bool>(handle); }

    // Awaiting a routine runs it as a child of the awaiting one and resumes when it ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle handle;
};

// Handle to a started routine; empty when the routine could not start.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<detail::RoutineEntry> e) : entry(std::move(e)) {}
    [[nodiscard]] bool IsRunning() const noexcept;
    explicit operator bool() const noexcept { return static_cast<bool>(entry); }
    [[nodiscard]] const std::shared_ptr<detail::RoutineEntry>& Entry() const noexcept { return entry; }

    struct Awaiter {
        explicit Awaiter(std::shared_ptr<detail::RoutineEntry> e) : entry(std::move(e)) {}
        std::shared_ptr<detail::RoutineEntry> entry;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter(entry); }

private:
    std::shared_ptr<detail::RoutineEntry> entry;
};

// Scaled game seconds: stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Real seconds, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Awaitables holding non-trivial members have constructors: g++ 12 destroys brace-initialised
// aggregate temporaries of a co_await twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return !condition || !condition(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitAsync {
    explicit WaitAsync(AsyncOperation op) : operation(std::move(op)) {}
    AsyncOperation operation;
    bool await_ready() const noexcept { return operation.isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
