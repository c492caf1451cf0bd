#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/log.h"
#include "engine/time/time.h"

namespace engine {

namespace {

struct ManagerState {
    std::vector<std::shared_ptr<tweening::TweenCore>> tweens;  // creation order
    bool installed = false;
    bool updating = false;
    bool resetPending = false;
    unsigned resets = 0;
};

ManagerState& S() {
    static ManagerState state;
    return state;
}

void Step(tweening::TweenCore& tween, float dt) {
    try {
        tween.Advance(dt);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Exception in tween: ") + e.what(), nullptr);
        tween.EndSilently();
    } catch (...) {
        Debug::LogError("Unknown exception in tween", nullptr);
        tween.EndSilently();
    }
}

// Lets go of killed tweens and of those a sequence took over. Releasing may run destructors of
// whatever callbacks captured, which may make tweens: those join the end of the list.
void Compact(ManagerState& s) {
    for (std::size_t i = 0; i < s.tweens.size(); ++i) {
        tweening::TweenCore& tween = *s.tweens[i];
        if (tween.killed && !tween.sequenced) tween.Release();
    }
    std::erase_if(s.tweens, [](const auto& tween) { return tween->killed || tween->sequenced; });
}

void DropAll(ManagerState& s) {
    ++s.resets;
    // Releasing can make new tweens; they go too.
    while (!s.tweens.empty()) {
        std::vector<std::shared_ptr<tweening::TweenCore>> dropped;
        dropped.swap(s.tweens);
        for (const auto& tween : dropped) {
            tween->EndSilently();
            if (!tween->sequenced) tween->Release();
        }
    }
}

}  // namespace

void TweenManager::Install() {
    ManagerState& s = S();
    if (s.installed) return;
    s.installed = true;
    Application::SetStage(FrameStage::Tweens, [] { TweenManager::Update(); });
}

void TweenManager::Update() {
    ManagerState& s = S();
    if (s.updating) return;
    s.updating = true;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    // Only the tweens that were there when the update began; the list may grow meanwhile.
    const std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count && !s.resetPending; ++i) {
        tweening::TweenCore& tween = *s.tweens[i];
        if (tween.killed || tween.sequenced || tween.paused) continue;
        Step(tween, tween.unscaled ? unscaled : scaled);
    }
    if (!s.resetPending) Compact(s);
    s.updating = false;
    if (s.resetPending) {
        s.resetPending = false;
        DropAll(s);
    }
}

void TweenManager::Reset() {
    ManagerState& s = S();
    if (s.updating) {
        // A callback asked for it: stop everything now, let go once the update unwinds.
        for (const auto& tween : s.tweens) tween->EndSilently();
        s.resetPending = true;
        return;
    }
    DropAll(s);
}

int TweenManager::ActiveCount() {
    const auto& tweens = S().tweens;
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->killed && !t->sequenced; }));
}

Tween TweenManager::Add(std::shared_ptr<tweening::TweenCore> core) {
    Install();
    S().tweens.push_back(core);
    return Tween(std::move(core));
}

int TweenManager::KillWhere(const std::function<bool(const tweening::TweenCore&)>& which, bool complete) {
    ManagerState& s = S();
    int killed = 0;
    // Completing fires callbacks that may add tweens; those are not part of this kill.
    const std::size_t count = s.tweens.size();
    const unsigned resets = s.resets;
    for (std::size_t i = 0; i < count && s.resets == resets; ++i) {
        const std::shared_ptr<tweening::TweenCore> tween = s.tweens[i];  // a callback may reset the list
        if (tween->killed || tween->sequenced || !which(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace engine
