#pragma once
// The time line every tween kind shares: delay, loops, easing, callbacks and the life of its
// target. A kind supplies Startup (read its start values once the delay is over) and Render
// (write the value at an eased fraction). Handles (tween.h) and the manager drive it.

#include <functional>
#include <memory>
#include <string>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class Object;
struct ObjectLife;

enum class LoopType { Restart, Yoyo, Incremental };

namespace tweening {

class TweenCore {
public:
    TweenCore() = default;
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings; they take effect when the tween starts.
    float duration = 0;  // one loop
    float delay = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const AnimationCurve> easeCurve;  // eases by the curve when set
    bool unscaled = false;
    bool relative = false;
    std::string id;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Kills by target find it; its destruction ends the tween silently.
    void SetTarget(const Object* target);
    [[nodiscard]] const Object* Target() const noexcept { return target; }
    // The object whose memory the tween writes; its destruction ends the tween silently too.
    void Bind(const Object& owner);

    // State.
    double position = 0;    // seconds on the time line, delay included
    bool started = false;   // start values read, OnStart fired
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool sequenced = false;  // owned by a sequence rather than by the manager

    [[nodiscard]] bool Gone() const noexcept;
    // Delay plus every loop; infinite without end.
    [[nodiscard]] double FullDuration() const noexcept;

    // One frame of a tween the manager owns; a completed tween is killed.
    void Advance(double dt);
    // Renders the time line at `to` (delay included), firing what it passes.
    void GoTo(double to);
    void Complete();
    void Kill(bool complete);
    // Ends without any callback: the target is gone or the engine starts afresh.
    void EndSilently() noexcept { killed = true; }
    // Drops whatever the callbacks and accessors captured, once nothing can call them again.
    virtual void Release();

protected:
    // False when there is nothing to animate: the tween then ends silently.
    virtual bool Startup() { return true; }
    virtual void Render(float easedFraction, int loop) = 0;
    virtual void LoopEnded() {}
    virtual void LoopBegun(int /*loop*/) {}
    // Sequences must pass through the end of every loop they skip; plain values need not.
    [[nodiscard]] virtual bool RendersEveryLoop() const { return false; }

    void Fire(const std::function<void()>& callback, const char* what);
    [[nodiscard]] float Eased(float fraction) const;
    // Changes on every GoTo, so a render can tell a callback moved the time line under it.
    unsigned epoch = 0;

private:
    void RenderLoop(double fraction, int loop);

    const Object* target = nullptr;
    std::shared_ptr<ObjectLife> targetLife;
    std::shared_ptr<ObjectLife> boundLife;
    int loopShown = 0;
};

}  // namespace tweening
}  // namespace engine
