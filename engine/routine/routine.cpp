#include "engine/routine/routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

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

namespace {

// Frames are stepped in floating point; a wait that ends within this of "now" is due.
constexpr double kTimeEpsilon = 1e-6;

struct InvokeEntry {
    Component* owner;
    std::shared_ptr<ObjectLife> ownerLife;
    std::string name;
    double at;
    double repeat;  // < 0: once
    std::function<void()> call;
    bool cancelled = false;
};

struct SchedulerState {
    std::vector<std::shared_ptr<RoutineEntry>> routines;
    std::vector<std::shared_ptr<InvokeEntry>> invokes;
    // What a reset dropped, kept until the next one: a reset from inside a routine or a delayed
    // call must not free the entry that is running.
    std::vector<std::shared_ptr<RoutineEntry>> retiredRoutines;
    std::vector<std::shared_ptr<InvokeEntry>> retiredInvokes;
    int passes = 0;  // RunRoutines or RunInvokes under way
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

std::shared_ptr<RoutineEntry> Launch(Component* owner, Routine::Handle handle) {
    auto e = std::make_shared<RoutineEntry>();
    e->handle = handle;
    e->owner = owner;
    e->ownerLife = owner->Life();
    handle.promise().entry = e.get();
    S().routines.push_back(e);
    Resume(*e);
    return e;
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

void Component::Invoke(const std::string& methodName, float delaySeconds, std::function<void()> call) {
    InvokeRepeating(methodName, delaySeconds, -1.f, std::move(call));
}

void Component::InvokeRepeating(const std::string& methodName, float delaySeconds, float repeatRate,
                                std::function<void()> call) {
    if (!call) return;
    auto e = std::make_shared<InvokeEntry>(InvokeEntry{this, Life(), methodName,
                                                        static_cast<double>(Time::time()) + std::max(0.f, delaySeconds),
                                                        repeatRate < 0 ? -1.0 : std::max(1e-3, double(repeatRate)),
                                                        std::move(call)});
    S().invokes.push_back(std::move(e));
}

void Component::CancelInvoke(const std::string& methodName) {
    for (auto& e : S().invokes)
        if (e->owner == this && e->name == methodName) e->cancelled = true;
}

void Component::CancelInvoke() { RoutineScheduler::CancelInvokesOf(this); }

bool Component::IsInvoking(const std::string& methodName) const {
    return std::any_of(S().invokes.begin(), S().invokes.end(), [&](const auto& e) {
        return !e->cancelled && e->owner == this && e->name == methodName;
    });
}

// --- the scheduler ---

void RoutineScheduler::RunRoutines() {
    auto& list = S().routines;
    ++S().passes;
    // Routines started during the pass wait for the next one. The list owns every entry until the
    // sweep below, so an entry stays whole while the list grows under it.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        RoutineEntry& e = *list[i];
        if (e.finished) continue;
        if (!e.ownerLife->alive) {
            StopEntry(e);
            continue;
        }
        if (Due(e.handle.promise().wait)) Resume(e);
    }
    std::erase_if(list, [](const auto& e) { return e->finished; });
    if (--S().passes == 0) S().retiredRoutines.clear();
}

void RoutineScheduler::RunInvokes() {
    auto& list = S().invokes;
    ++S().passes;
    const double now = static_cast<double>(Time::time()) + kTimeEpsilon;
    // As with routines: later ones wait, and the list keeps each entry whole until the sweep.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        InvokeEntry& e = *list[i];
        if (e.cancelled) continue;
        if (!e.ownerLife->alive) {
            e.cancelled = true;
            continue;
        }
        if (now < e.at) continue;
        if (e.repeat < 0) e.cancelled = true;
        else e.at += e.repeat;
        World::Guard("Invoke", e.owner, e.call);
    }
    std::erase_if(list, [](const auto& e) { return e->cancelled; });
    if (--S().passes == 0) S().retiredInvokes.clear();
}

void RoutineScheduler::StopAllOf(Component* owner) {
    for (const auto& e : S().routines)
        if (e->owner == owner && !e->finished) StopEntry(*e);
}

void RoutineScheduler::CancelInvokesOf(Component* owner) {
    for (const auto& e : S().invokes)
        if (e->owner == owner) e->cancelled = true;
}

void RoutineScheduler::Reset() {
    auto& s = S();
    for (auto& e : s.routines) e->running = false;
    if (s.passes > 0) {
        s.retiredRoutines = std::move(s.routines);
        s.retiredInvokes = std::move(s.invokes);
    }
    s.routines.clear();
    s.invokes.clear();
}

int RoutineScheduler::ActiveCount() {
    int n = 0;
    for (const auto& e : S().routines) n += !e->finished;
    return n;
}

}  // namespace engine
