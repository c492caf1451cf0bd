#include "engine/routine/routine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/pooled.h"
#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/routine/scheduler.h"
#include "engine/time/time.h"

namespace engine {

namespace detail {
struct RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::shared_ptr<ObjectLife> ownerLife;
    std::vector<std::weak_ptr<RoutineEntry>> children;
    std::uint64_t order = 0;  // launch order: the order due routines resume in
    bool stopped = false;
    bool finished = false;
    bool running = false;
    ~RoutineEntry() {
        if (handle) handle.destroy();
    }
};
}  // namespace detail

using detail::RoutineEntry;
using detail::WaitKind;

// How many unfinished routines a component owns.
struct RoutineBook {
    static int& Live(Component& c) noexcept { return c.liveRoutines; }
};

namespace {

// Frames are stepped in floating point; a wait that ends within this of "now" is due.
constexpr double kTimeEpsilon = 1e-6;

struct InvokeEntry {
    Component* owner;
    std::shared_ptr<ObjectLife> ownerLife;
    Component::DelayedCall call;
    double at;
    double repeat;  // < 0: once
    bool cancelled = false;
};

// A routine asleep until a time; the earliest on top.
struct Sleeper {
    double until;
    std::uint64_t order;
    RoutineEntry* entry;  // owned by the list of all routines, swept together with the heaps
};
struct WakesLater {
    bool operator()(const Sleeper& a, const Sleeper& b) const noexcept {
        return a.until != b.until ? a.until > b.until : a.order > b.order;
    }
};

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineEntry>> routines;  // launch order; finished ones swept now and then
    // Routines waiting for a time sleep in a heap and cost nothing until it comes; the others
    // (next frame, a condition, another routine, an operation) are looked at every pass.
    std::vector<Sleeper> scaledSleepers, realSleepers;
    std::vector<RoutineEntry*> polled;
    std::vector<RoutineEntry*> due;  // one pass's candidates, kept for the buffer
    std::vector<InvokeEntry> invokes;  // in the order they were made
    // What a reset dropped, kept until the next one: a reset from inside a routine or a delayed
    // call must not free the entry that is running.
    std::vector<std::shared_ptr<RoutineEntry>> retiredRoutines;
    std::uint64_t launches = 0;
    std::size_t finishedSinceSweep = 0;
    unsigned resets = 0;
    int passes = 0;  // RunRoutines or RunInvokes under way

    // Room for a busy board from the start, so booking a call or a wait costs no heap later.
    SchedulerState() {
        invokes.reserve(256);
        polled.reserve(256);
        due.reserve(256);
    }
};

SchedulerState& S() {
    static SchedulerState state;
    return state;
}

void Finish(RoutineEntry& e);

void StopEntry(RoutineEntry& e) {
    if (e.finished) return;
    e.stopped = true;
    for (auto& weak : e.children)
        if (auto child = weak.lock()) StopEntry(*child);
    if (!e.running) Finish(e);
}

void Finish(RoutineEntry& e) {
    if (!e.finished) {
        ++S().finishedSinceSweep;
        if (!e.ownerLife->freed) --RoutineBook::Live(*e.owner);
    }
    e.finished = true;
    for (auto& weak : e.children)
        if (auto child = weak.lock()) StopEntry(*child);
    if (e.handle && !e.running) {
        e.handle.destroy();
        e.handle = {};
    }
}

void Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();  // exceptions are caught in unhandled_exception
    e.running = false;
    if (e.stopped || e.handle.done()) Finish(e);
}

bool Due(const detail::Wait& w) {
    switch (w.kind) {
        case WaitKind::NextFrame: return Time::frameCount() > static_cast<long long>(w.until);
        case WaitKind::ScaledUntil: return static_cast<double>(Time::time()) + kTimeEpsilon >= w.until;
        case WaitKind::RealUntil: return static_cast<double>(Time::realtimeSinceStartup()) + kTimeEpsilon >= w.until;
        case WaitKind::Condition: return !w.condition || w.condition();
        case WaitKind::Entry: return !w.entry || w.entry->finished;
        case WaitKind::Async: return !w.async || w.async->done;
    }
    return true;
}

// Files a suspended routine under what it waits for.
void Park(RoutineEntry& e) {
    if (e.finished) return;
    const detail::Wait& w = e.handle.promise().wait;
    auto& s = S();
    if (w.kind == WaitKind::ScaledUntil || w.kind == WaitKind::RealUntil) {
        auto& heap = w.kind == WaitKind::ScaledUntil ? s.scaledSleepers : s.realSleepers;
        heap.push_back({w.until, e.order, &e});
        std::push_heap(heap.begin(), heap.end(), WakesLater{});
    } else {
        s.polled.push_back(&e);
    }
}

std::shared_ptr<RoutineEntry> Launch(Component* owner, Routine::Handle handle) {
    auto e = pooled::MakeShared<RoutineEntry>();
    e->handle = handle;
    e->owner = owner;
    e->ownerLife = owner->Life();
    e->order = ++S().launches;
    ++RoutineBook::Live(*owner);
    handle.promise().entry = e.get();
    S().routines.push_back(e);
    const unsigned resets = S().resets;
    Resume(*e);
    if (S().resets == resets) Park(*e);  // a reset from inside the first pass dropped it
    return e;
}

// Moves every sleeper whose time has come into the pass's candidates.
void Wake(std::vector<Sleeper>& heap, double now, std::vector<RoutineEntry*>& into) {
    while (!heap.empty() && heap.front().until <= now) {
        std::pop_heap(heap.begin(), heap.end(), WakesLater{});
        if (!heap.back().entry->finished) into.push_back(heap.back().entry);
        heap.pop_back();
    }
}

// Lets go of finished routines once they are many: the lists and the heaps drop them together.
void Sweep() {
    auto& s = S();
    if (s.finishedSinceSweep < 64 || s.finishedSinceSweep * 2 < s.routines.size()) return;
    s.finishedSinceSweep = 0;
    for (auto* heap : {&s.scaledSleepers, &s.realSleepers}) {
        std::erase_if(*heap, [](const Sleeper& z) { return z.entry->finished; });
        std::make_heap(heap->begin(), heap->end(), WakesLater{});
    }
    std::erase_if(s.polled, [](const RoutineEntry* e) { return e->finished; });
    std::erase_if(s.routines, [](const auto& e) { return e->finished; });
}

void SetWait(Routine::Handle h, detail::Wait wait) { h.promise().wait = std::move(wait); }

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& ex) {
        Debug::LogError(std::string("Exception in routine: ") + ex.what(), entry ? entry->owner : nullptr);
    } catch (...) {
        Debug::LogError("Unknown exception in routine", entry ? entry->owner : nullptr);
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    RoutineEntry* parentEntry = parent.promise().entry;
    if (!parentEntry || !parentEntry->owner) {
        child.destroy();
        return false;
    }
    auto e = Launch(parentEntry->owner, child);
    if (e->finished) return false;  // the child ended in its first pass: go straight on
    parentEntry->children.push_back(e);
    SetWait(parent, {WaitKind::Entry, 0, {}, e, {}});
    return true;
}

bool Coroutine::IsRunning() const noexcept { return entry && !entry->finished; }
bool Coroutine::Awaiter::await_ready() const noexcept { return !entry || entry->finished; }
void Coroutine::Awaiter::await_suspend(Routine::Handle h) const { SetWait(h, {WaitKind::Entry, 0, {}, entry, {}}); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SetWait(h, {WaitKind::ScaledUntil, static_cast<double>(Time::time()) + seconds, {}, {}, {}});
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, {WaitKind::RealUntil, static_cast<double>(Time::realtimeSinceStartup()) + seconds, {}, {}, {}});
}
void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, {WaitKind::NextFrame, static_cast<double>(Time::frameCount()), {}, {}, {}});
}
void WaitUntil::await_suspend(Routine::Handle h) const { SetWait(h, {WaitKind::Condition, 0, condition, {}, {}}); }
void WaitWhile::await_suspend(Routine::Handle h) const {
    auto c = condition;
    SetWait(h, {WaitKind::Condition, 0, [c] { return !c(); }, {}, {}});
}
void WaitAsync::await_suspend(Routine::Handle h) const {
    SetWait(h, {WaitKind::Async, 0, {}, {}, operation.State()});
}

// --- Component's side ---

Coroutine Component::StartCoroutine(Routine routine) {
    if (!routine) return {};
    if (IsDestroyed() || !gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" + gameObject().name +
                            "' is inactive!",
                        this);
        return {};
    }
    return Coroutine(Launch(this, routine.Release()));
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (routine.Entry() && routine.Entry()->owner == this) StopEntry(*routine.Entry());
}

void Component::StopAllCoroutines() { RoutineScheduler::StopAllOf(this); }

void Component::Schedule(DelayedCall call, float delaySeconds, float repeatRate) {
    const float delay = std::isfinite(delaySeconds) ? std::max(0.f, delaySeconds) : 0.f;
    // A negative rate runs once; a zero rate runs once a frame rather than spinning.
    const double repeat = repeatRate < 0 ? -1.0 : std::max(1e-3, std::isfinite(repeatRate) ? double(repeatRate) : 1e-3);
    S().invokes.push_back({this, Life(), call, static_cast<double>(Time::time()) + delay, repeat});
}

void Component::Unschedule(DelayedCall call) {
    for (auto& e : S().invokes)
        if (e.owner == this && e.call == call) e.cancelled = true;
}

void Component::CancelInvoke() { RoutineScheduler::CancelInvokesOf(this); }

bool Component::Scheduled(DelayedCall call) const {
    return std::any_of(S().invokes.begin(), S().invokes.end(),
                       [&](const InvokeEntry& e) { return !e.cancelled && e.owner == this && e.call == call; });
}

// --- the scheduler ---

void RoutineScheduler::RunRoutines() {
    auto& s = S();
    // Routines started during the pass wait for the next one: the candidates are taken first.
    std::vector<RoutineEntry*> nested;
    std::vector<RoutineEntry*>& due = s.passes > 0 ? nested : s.due;
    ++s.passes;
    due.swap(s.polled);
    Wake(s.scaledSleepers, static_cast<double>(Time::time()) + kTimeEpsilon, due);
    Wake(s.realSleepers, static_cast<double>(Time::realtimeSinceStartup()) + kTimeEpsilon, due);
    std::sort(due.begin(), due.end(), [](const RoutineEntry* a, const RoutineEntry* b) { return a->order < b->order; });
    const unsigned resets = s.resets;
    for (std::size_t i = 0; i < due.size() && s.resets == resets; ++i) {
        RoutineEntry& e = *due[i];
        if (e.finished) continue;
        if (!e.ownerLife->alive) {
            StopEntry(e);
            continue;
        }
        // A condition is asked when its turn comes: a routine earlier in the pass may have met it.
        if (Due(e.handle.promise().wait)) Resume(e);
        if (s.resets == resets) Park(e);
    }
    due.clear();
    if (--s.passes == 0) {
        Sweep();
        s.retiredRoutines.clear();
    }
}

void RoutineScheduler::RunInvokes() {
    auto& s = S();
    auto& list = s.invokes;
    ++s.passes;
    const double now = static_cast<double>(Time::time()) + kTimeEpsilon;
    // Calls made during the pass wait for the next one. A call may add to the list, so each
    // entry is read afresh by index and what the call needs is copied out first.
    const std::size_t count = list.size();
    const unsigned resets = s.resets;
    for (std::size_t i = 0; i < count && i < list.size() && s.resets == resets; ++i) {
        InvokeEntry& e = list[i];
        if (e.cancelled) continue;
        if (e.ownerLife->freed || !e.ownerLife->alive) {
            e.cancelled = true;
            continue;
        }
        if (now < e.at) continue;
        if (e.repeat < 0) e.cancelled = true;
        else e.at += e.repeat;
        Component* owner = e.owner;
        const Component::DelayedCall call = e.call;
        try {
            call(*owner);
        } catch (const std::exception& ex) {
            Debug::LogError(std::string("Exception in Invoke: ") + ex.what(), owner);
        } catch (...) {
            Debug::LogError("Unknown exception in Invoke", owner);
        }
    }
    if (--s.passes == 0) std::erase_if(list, [](const InvokeEntry& e) { return e.cancelled; });
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (RoutineBook::Live(*owner) <= 0) return;
    for (const auto& e : S().routines)
        if (e->owner == owner && !e->finished) StopEntry(*e);
}

void RoutineScheduler::CancelInvokesOf(Component* owner) {
    for (auto& e : S().invokes)
        if (e.owner == owner) e.cancelled = true;
}

void RoutineScheduler::Reset() {
    auto& s = S();
    ++s.resets;
    for (auto& e : s.routines) e->running = false;
    if (s.passes > 0) s.retiredRoutines = std::move(s.routines);
    s.routines.clear();
    s.scaledSleepers.clear();
    s.realSleepers.clear();
    s.polled.clear();
    s.invokes.clear();
    s.finishedSinceSweep = 0;
}

int RoutineScheduler::ActiveCount() {
    int n = 0;
    for (const auto& e : S().routines) n += !e->finished;
    return n;
}

}  // namespace engine
