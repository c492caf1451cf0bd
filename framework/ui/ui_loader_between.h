#pragma once
// UILoaderBetween: the full-screen overlay that covers the screen while the level scene is
// reloaded. Show fades it in and then calls back (the reload goes there); Hide fades it out and
// switches it off. A Show cancels a Hide still under way, so the overlay never switches itself
// off under a Show that is waiting to call back.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace ZarnPlugin {

class UILoaderBetween : public engine::Component {
public:
    static constexpr float DefaultTimeToShowHide = 0.5f;

    float timeToShowHide = -1;  // -1: not set yet, 0.5 from the first show or hide
    std::vector<engine::Ref<engine::Image>> LoaderBcgrImages;
    engine::Ref<engine::CanvasGroup> FadeGroup;
    engine::Ref<engine::GameObject> UIWaitForPlayersText;
    engine::Ref<engine::GameObject> NormalObject;
    engine::Ref<engine::GameObject> HintObject;

    void Show(std::function<void()> OnFinish, bool bHint);
    void Hide(std::function<void()> OnFinish, bool bHint);
    void ShowHideOverlay(std::function<void()> Action, bool bHint);
    void EnableFakeText();
    void SetTimeToShowHide();
    [[nodiscard]] bool IsHiding() const { return HideHandle.IsRunning(); }

    void Awake() override;

private:
    void Prepare(bool bHint);
    void KillFades();
    engine::Routine ShowRoutine(std::function<void()> OnFinish);
    engine::Routine HideRoutine();
    // Starts the one hide, taking over one still running (its callback runs at the new one's end).
    void StartHide(std::function<void()> OnFinish);
    void StopHide();
    engine::Routine ShowHideRoutine(std::function<void()> Action);

    engine::Coroutine HideHandle;  // the one hide that runs, alone or as the end of ShowHideOverlay
    std::function<void()> HideFinish;  // what that hide calls when done
};

}  // namespace ZarnPlugin
