/*
 * Fades the images and the canvas group with tweens while a coroutine waits out the same time and
 * then calls back. Both kinds of show first stop the tracked hide and the running fades. Each hide
 * goes through StartHide, which keeps one handle and one callback for whichever hide is current.
 * The overlay object is switched on before a coroutine starts and off at the end of a hide.
 */
#include "framework/ui/ui_loader_between.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace ZarnPlugin {

void UILoaderBetween::Awake() { transform().SetAsLastSibling(); }

void UILoaderBetween::Show(std::function<void()> OnFinish, bool bHint) {
    // A Hide still fading would switch the overlay off and take this Show's callback with it.
    StopHide();
    KillFades();
    Prepare(bHint);
    StartCoroutine(ShowRoutine(std::move(OnFinish)));
}

void UILoaderBetween::Hide(std::function<void()> OnFinish, bool bHint) {
    Prepare(bHint);
    StartHide(std::move(OnFinish));
}

void UILoaderBetween::StartHide(std::function<void()> OnFinish) {
    // The waiting callback is taken out before its hide is stopped, so that it is not lost. With A
    // waiting and B passed in, the new hide calls A and then B; if one of them is empty, just the
    // other is kept.
    std::function<void()> earlier = std::move(HideFinish);
    if (HideHandle.IsRunning()) StopCoroutine(HideHandle);
    if (earlier && OnFinish) {
        HideFinish = [earlier = std::move(earlier), later = std::move(OnFinish)] {
            earlier();
            later();
        };
    } else {
        HideFinish = earlier ? std::move(earlier) : std::move(OnFinish);
    }
    HideHandle = StartCoroutine(HideRoutine());
}

// A Show overtaking a hide drops that hide and its callback: the overlay stays up.
void UILoaderBetween::StopHide() {
    if (HideHandle.IsRunning()) StopCoroutine(HideHandle);
    HideHandle = {};
    HideFinish = nullptr;
}

void UILoaderBetween::ShowHideOverlay(std::function<void()> Action, bool bHint) {
    StopHide();
    KillFades();
    Prepare(bHint);
    StartCoroutine(ShowHideRoutine(std::move(Action)));
}

void UILoaderBetween::EnableFakeText() {
    if (UIWaitForPlayersText) UIWaitForPlayersText->SetActive(true);
}

void UILoaderBetween::SetTimeToShowHide() {
    if (timeToShowHide == -1) timeToShowHide = DefaultTimeToShowHide;
}

void UILoaderBetween::Prepare(bool bHint) {
    if (NormalObject) NormalObject->SetActive(!bHint);
    if (HintObject) HintObject->SetActive(bHint);
    gameObject().SetActive(true);
}

void UILoaderBetween::KillFades() {
    for (const auto& image : LoaderBcgrImages)
        if (image) engine::DOKill(*image);
    if (FadeGroup) engine::DOKill(*FadeGroup);
}

engine::Routine UILoaderBetween::ShowRoutine(std::function<void()> OnFinish) {
    SetTimeToShowHide();
    for (const auto& image : LoaderBcgrImages) {
        // Images that are inactive in the hierarchy after Prepare are left as they are, while a
        // hide fades every image that is set.
        if (!image || !image->gameObject().activeInHierarchy()) continue;
        image->color.a = 0;
        transform().SetAsLastSibling();
        engine::DOFade(*image, 1, timeToShowHide);
    }
    if (FadeGroup) engine::DOFade(*FadeGroup, 1, timeToShowHide);
    co_await engine::WaitForSeconds{timeToShowHide};
    if (OnFinish) OnFinish();
}

engine::Routine UILoaderBetween::HideRoutine() {
    SetTimeToShowHide();
    for (const auto& image : LoaderBcgrImages) {
        if (!image) continue;
        // A hide that replaces another starts its images from full cover again.
        image->color.a = 1;
        engine::DOFade(*image, 0, timeToShowHide);
    }
    if (FadeGroup) engine::DOFade(*FadeGroup, 0, timeToShowHide);
    co_await engine::WaitForSeconds{timeToShowHide};
    // The member is emptied before the call, so a callback that asks for another hide does not
    // find itself as the earlier one and run twice.
    const std::function<void()> finish = std::move(HideFinish);
    HideFinish = nullptr;
    // Switched off before the callback, so that a callback which shows the overlay again has the
    // last word.
    gameObject().SetActive(false);
    if (finish) finish();
}

engine::Routine UILoaderBetween::ShowHideRoutine(std::function<void()> Action) {
    // The inner show gets no callback; Action runs after its wait, while the overlay covers the
    // screen and before the hide starts.
    co_await ShowRoutine(nullptr);
    if (Action) Action();
    StartHide(nullptr);  // tracked like any hide, so a later Show can stop it
}

}  // namespace ZarnPlugin
