/*
 * Builds tween cores and hands them to TweenManager, which returns the handle the caller gets.
 * Options such as the duration are set before Add, because the core is moved into it. The two
 * local core types wrap a plain callback and differ in when they call it: at a loop's end, or on
 * each render. Kills pass a predicate to KillWhere, along with the choice to complete first.
 */
#include "engine/tween/dotween.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/pooled.h"
#include "engine/core/world.h"
#include "engine/tween/sequence_core.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tween.h"

namespace engine {

namespace {

// Shared body of the DOTween::To overloads. It sets no target, so Kill by object finds the tween
// only after the caller gives it one.
template <class T>
Tween FunctionTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
    using Access = tweening::FunctionAccess<T>;
    Access access{std::move(getter), std::move(setter)};
    auto core = pooled::MakeShared<tweening::ValueTween<T, Access>>(std::move(access), endValue);
    core->duration = tweening::ValidSeconds(duration);
    return TweenManager::Add(std::move(core));
}

// A time span that calls back at the end of each loop.
class DelayedCallTween final : public tweening::TweenCore {
public:
    explicit DelayedCallTween(std::function<void()> callback) : callback(std::move(callback)) {}
    // Clearing the callback destroys whatever it captured, even if the core itself lives on.
    void Release() override {
        TweenCore::Release();
        callback = nullptr;
    }

protected:
    // Nothing to draw while the delay runs; the work is in LoopEnded.
    void Render(float /*eased*/, int /*loop*/) override {}
    void LoopEnded() override { Fire(callback, "delayed call"); }

private:
    std::function<void()> callback;
};

class VirtualFloatTween final : public tweening::TweenCore {
public:
    VirtualFloatTween(float from, float to, std::function<void(float)> onVirtualUpdate)
        : from(from), to(to), onVirtualUpdate(std::move(onVirtualUpdate)) {}
    void Release() override {
        TweenCore::Release();
        onVirtualUpdate = nullptr;
    }

protected:
    void Render(float eased, int loop) override {
        // Release leaves the callback empty, and calling an empty std::function throws.
        if (!onVirtualUpdate) return;
        // At the end the value is exactly to, where the formula could miss it by a rounding error.
        float value = eased == 1.f ? to : from + (to - from) * eased;
        // Each finished loop shifts the range by its own length: from 0 to 10, loop 2 at eased 0.5
        // gives 5 + 20 = 25.
        if (loopType == LoopType::Incremental) value += (to - from) * static_cast<float>(loop);
        World::Guard("virtual tween update", nullptr, [this, value] { onVirtualUpdate(value); });
    }

private:
    float from, to;
    std::function<void(float)> onVirtualUpdate;
};

}  // namespace

Tween DOTween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    return FunctionTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                  float duration) {
    return FunctionTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration) {
    return FunctionTween(std::move(getter), std::move(setter), endValue, duration);
}

Tween DOTween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
    return FunctionTween(std::move(getter), std::move(setter), endValue, duration);
}

engine::Sequence DOTween::Sequence() {
    // Add returns a general tween handle, so its core is wrapped again as a Sequence.
    return engine::Sequence(TweenManager::Add(pooled::MakeShared<tweening::SequenceCore>()).Core());
}

int DOTween::Kill(const Object* target, bool complete) {
    // Without this, a null target would match the tweens that have no target.
    if (!target) return 0;
    return TweenManager::KillWhere([target](const tweening::TweenCore& t) { return t.Target() == target; }, complete);
}

int DOTween::Kill(std::string_view id, bool complete) {
    // Tweens without an id are skipped, so an empty id kills nothing.
    return TweenManager::KillWhere([id](const tweening::TweenCore& t) { return !t.id.empty() && t.id == id; },
                                   complete);
}

int DOTween::KillAll(bool complete) {
    return TweenManager::KillWhere([](const tweening::TweenCore&) { return true; }, complete);
}

Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = pooled::MakeShared<DelayedCallTween>(std::move(callback));
    core->duration = tweening::ValidSeconds(delay);
    // True puts the delay on unscaled time, so it still runs out while timeScale is 0.
    core->unscaled = ignoreTimeScale;
    core->ease = Ease::Linear;
    return TweenManager::Add(std::move(core));
}

Tween DOVirtual::Float(float from, float to, float duration, std::function<void(float)> onVirtualUpdate) {
    auto core = pooled::MakeShared<VirtualFloatTween>(from, to, std::move(onVirtualUpdate));
    core->duration = tweening::ValidSeconds(duration);
    return TweenManager::Add(std::move(core));
}

}  // namespace engine
