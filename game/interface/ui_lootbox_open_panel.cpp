/*
 * Stages the rewards as a sequence driven by taps. Init makes one view per reward under
 * CardsOffsetParent, in order, and Index then walks those children while Step tells the first tap
 * from later ones. The end of the opening animation makes the first ChangeCard call itself, so the
 * first reward needs no tap of its own. When the rewards run out, Index becomes -1, which marks
 * the grid as shown and makes the next tap close the panel.
 */
#include "game/interface/ui_lootbox_open_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/dotween.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_animation_event.h"
#include "game/interface/ui_card_view.h"

namespace Tolvar {

using ZarnPlugin::Locale;
namespace Res = Constants::ResUIDs;

void UILootboxOpenPanel::Init(const std::string& UID, const std::vector<ZarnPlugin::Item>& Reward) {
    // The check keeps a repeated Init from subscribing twice, which would advance two rewards on
    // one animation.
    if (UIAnimationEvent && !AnimationRelay.Connected())
        AnimationRelay = UIAnimationEvent->OnAnimationCompleteEvent.Add<&UILootboxOpenPanel::OnAnimationComplete>(this);
    for (const ZarnPlugin::Item& item : Reward) {
        const bool bCard = item.Type == Res::CARD;
        const engine::Prefab& prefab = bCard ? UICardViewPrefab : UIResViewPrefab;
        engine::GameObject* made = prefab ? engine::Assets::Instantiate(prefab, CardsOffsetParent.Get()) : nullptr;
        auto* view = made ? made->GetComponent<UICardView>() : nullptr;
        if (!view) continue;
        if (bCard) view->InitGiftedCard(item);
        else view->InitResource(item);
        // Only the first view made is queued here; ChangeCard queues the later ones by child
        // index.
        if (!NextCardView) NextCardView = view;
    }
    Amount = static_cast<std::int32_t>(Reward.size());
    if (CardsAmountText) CardsAmountText->text = std::to_string(Amount);
    if (LootboxNameText) engine::DOFade(*LootboxNameText, 1, NameFadeSec);
    if (UID != Res::ADS_BOX) {
        // An unknown box keeps the authored picture.
        ExtensionMethods::LoadSpriteAsync(LootboxImage.Get(), "LootBox/" + UID + ".png");
        if (LootboxNameText) LootboxNameText->text = Locale::GetText("SID_" + UID + "_BOX");
    } else if (LootboxNameText) {
        LootboxNameText->text = Locale::GetText("SID_COMMON_BOX");
    }
    if (LootboxImage) engine::DOLocalMoveY(LootboxImage->transform(), 0, BoxMoveSec);
}

void UILootboxOpenPanel::SetInnerInteractable(bool on) {
    if (InnerCGroup) InnerCGroup->interactable = on;
}

void UILootboxOpenPanel::OnOverlayClick() {
    // Step stays 0 until the animation ends and ChangeCard runs, so a tap during the opening only
    // repeats the settings below and reveals nothing.
    if (Step != 0) {
        ChangeCard();
        return;
    }
    SetInnerInteractable(false);
    if (LootboxAnimator) LootboxAnimator->SetEnabled(true);
    if (LootboxNameText) engine::DOFade(*LootboxNameText, 0, NameFadeSec);
}

void UILootboxOpenPanel::OnAnimationComplete() {
    // Dropped first so that one opening reveals one reward, even if the animation reports
    // completion again.
    AnimationRelay.Disconnect();
    ChangeCard();
    SetInnerInteractable(true);
}

void UILootboxOpenPanel::ChangeCard() {
    // While the grid fades in, taps are dropped whole: neither Step nor Index moves.
    if (bLocked) return;
    const std::int32_t i = Index;
    ++Step;
    if (i < 0) {
        Close();
        return;
    }
    // With three rewards, calls at Index 0, 1 and 2 slide them in and the fourth gathers the grid.
    // An empty reward list goes to the grid at once.
    if (i >= Amount) {
        ShowRewardsGrid();
        return;
    }
    if (ActiveCardView) engine::DOLocalMoveX(ActiveCardView->transform(), GoneX, SlideSec);
    if (NextCardView) engine::DOLocalMoveX(NextCardView->transform(), 0, SlideSec);
    ++Index;
    engine::Transform* views = CardsOffsetParent.Get();
    // After the last reward Index equals the child count, so both views stay as they are; the next
    // call takes the grid branch and slides nothing.
    if (views && Index < views->childCount()) {
        ActiveCardView = NextCardView;
        NextCardView = views->GetChild(Index)->GetComponent<UICardView>();
    }
    const std::int32_t left = Amount - Index;
    if (CardsAmountText) {
        if (left <= 0) CardsAmountText->SetEnabled(false);
        else CardsAmountText->text = std::to_string(left);
    }
}

void UILootboxOpenPanel::ShowRewardsGrid() {
    Index = -1;
    bLocked = true;
    engine::Transform* views = CardsOffsetParent.Get();
    engine::Transform* grid = CardsGridParent.Get();
    if (views && grid) {
        // From the last to the first: the grid holds the rewards in reverse.
        for (int n = views->childCount(); n-- > 0;) {
            engine::Transform* view = views->GetChild(n);
            // A slide still running would go on moving the view after it has joined the grid.
            engine::DOKill(*view);
            view->SetParent(grid, true);
            // Keeping the world position on the move can alter the local scale, so it is set back
            // to one.
            view->localScale = engine::Vector3::one();
        }
    }
    auto* group = grid ? grid->GetComponent<engine::CanvasGroup>() : nullptr;
    if (!group) {
        EnableTouch();
        return;
    }
    // The panel may be gone before the fade ends, so the callback checks its reference first.
    const engine::Ref<UILootboxOpenPanel> self(this);
    engine::DOFade(*group, 1, GridFadeSec).OnComplete([self] {
        if (self) self->EnableTouch();
    });
}

void UILootboxOpenPanel::EnableTouch() { bLocked = false; }

void UILootboxOpenPanel::Close() {
    // The level waits for this close to move on.
    if (GameMode::Exist()) {
        GameMode& mode = GameMode::I();
        // A box opened while the level is still running closes only its panel.
        if (mode.GState && !mode.GState->bRunnnig) mode.EndPlay();
    }
    UIPanelBig::Close();
}

void UILootboxOpenPanel::OnDestroy() {
    AnimationRelay.Disconnect();
    UIPanelBig::OnDestroy();
}

}  // namespace Tolvar
