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
    if (HideHandle.IsRunning()) StopCoroutine(HideHandle);
    HideHandle = {};
    KillFades();
    Prepare(bHint);
    StartCoroutine(ShowRoutine(std::move(OnFinish)));
}

void UILoaderBetween::Hide(std::function<void()> OnFinish, bool bHint) {
    Prepare(bHint);
    HideHandle = StartCoroutine(HideRoutine(std::move(OnFinish)));
}

void UILoaderBetween::ShowHideOverlay(std::function<void()> Action, bool bHint) {
    if (HideHandle.IsRunning()) StopCoroutine(HideHandle);
    HideHandle = {};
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
        if (!image || !image->gameObject().activeInHierarchy()) continue;
        image->color.a = 0;
        transform().SetAsLastSibling();
        engine::DOFade(*image, 1, timeToShowHide);
    }
    if (FadeGroup) engine::DOFade(*FadeGroup, 1, timeToShowHide);
    co_await engine::WaitForSeconds{timeToShowHide};
    if (OnFinish) OnFinish();
}

engine::Routine UILoaderBetween::HideRoutine(std::function<void()> OnFinish) {
    SetTimeToShowHide();
    for (const auto& image : LoaderBcgrImages) {
        if (!image) continue;
        image->color.a = 1;
        engine::DOFade(*image, 0, timeToShowHide);
    }
    if (FadeGroup) engine::DOFade(*FadeGroup, 0, timeToShowHide);
    co_await engine::WaitForSeconds{timeToShowHide};
    gameObject().SetActive(false);
    if (OnFinish) OnFinish();
}

engine::Routine UILoaderBetween::ShowHideRoutine(std::function<void()> Action) {
    co_await ShowRoutine(nullptr);
    if (Action) Action();
    co_await HideRoutine(nullptr);
}

}  // namespace ZarnPlugin
