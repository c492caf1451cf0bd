/*
 * Fills a gift offer, runs its advertisement and hands the reward to the game mode. Init keeps a
 * copy of the gift and picks one of two layouts: a unit's look under the objects part, or a
 * picture under the images part. The ad button then asks AdsManager for an advertisement, which
 * answers through OnFinishAds or OnAdsCancelled. Whether BigNum is set decides both the placement
 * name and which gift is paid.
 */
#include "game/interface/ui_gift_for_ad_panel.h"

#include <string>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/board/unit.h"
#include "game/board/war_unit.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/interface/ui_level.h"
#include "game/progression/ads_manager.h"

namespace Tolvar {

using ZarnPlugin::Locale;
namespace Res = Constants::ResUIDs;

namespace {

// Replaces the picture's local scale instead of multiplying it, so it is relative to a scale of
// one.
constexpr float BombPictureScale = 0.75f;

std::string AddTitle(const std::string& uid) { return Locale::GetText("SID_ADD") + ": " + Locale::GetText("SID_" + uid); }

// A unit's look is drawn by world sprites, which a screen canvas does not show: its first
// sprite goes onto the holder's picture instead.
void ShowLookInInterface(engine::GameObject& look, engine::Transform& holder) {
    // The first non-empty sprite wins, and a picture that already holds one keeps it. The
    // renderers are switched off even when the holder has no picture.
    auto* picture = holder.GetComponent<engine::Image>();
    for (auto* renderer : look.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (picture && picture->sprite.empty() && !renderer->sprite.empty()) picture->sprite = renderer->sprite;
        renderer->SetEnabled(false);
    }
}

}  // namespace

void UIGiftForAdPanel::Init(const ZarnPlugin::Item* GiftItem, const ZarnPlugin::BigNum* SoftProfit,
                            engine::Vector3 Position) {
    Pos = Position;
    // Soft profit wins when both gifts are passed, and the item is then ignored.
    if (SoftProfit) {
        InitSoftProfit(*SoftProfit);
        return;
    }
    if (!GiftItem) return;
    // Copied because OnFinishAds needs the gift long after this call has returned.
    Item = *GiftItem;
    if (TitleText) TitleText->text = AddTitle(Item.UID);
    if (Item.UID == Res::UNIT) CreateUnit();
    else CreateResImage();
}

void UIGiftForAdPanel::InitSoftProfit(const ZarnPlugin::BigNum& SoftProfit) {
    BigNum = SoftProfit;
    if (AmountText) AmountText->text = ExtensionMethods::GetBigNumWithPrefix(SoftProfit.Amount.get_str());
    if (TitleText) TitleText->text = AddTitle(Res::SOFT);
    SetParts(false);
}

void UIGiftForAdPanel::SetParts(bool bObjects) {
    if (ObjectsPart) ObjectsPart->SetActive(bObjects);
    if (ImagesPart) ImagesPart->SetActive(!bObjects);
}

void UIGiftForAdPanel::CreateUnit() {
    SetParts(true);
    // A unit's Amount is its level, not a count: 3 means one unit of level 3.
    const std::int32_t level = Item.Amount;
    if (AmountText) AmountText->text = Locale::GetText("SID_LVL") + std::to_string(level);
    // The load may outlast the panel, so the callback holds a checked reference to the parent and
    // the level by value, never the panel itself.
    const engine::Ref<engine::Transform> parent = UnitsParent;
    engine::Assets::InstantiateAsync(Unit::GetVisualAddress(level), parent.Get(), [parent, level](engine::GameObject* made) {
        if (!made) return;
        if (!parent) {
            // Nothing is left to hold the look, so the instance goes back to the loader.
            engine::Assets::ReleaseInstance(made);
            return;
        }
        made->transform().SetParent(parent.Get(), false);
        made->transform().localPosition = engine::Vector3::zero();
        if (auto* warUnit = made->GetComponentInChildren<Brasko::WarUnit>(true)) {
            warUnit->InitVisualForLevel(level);
            warUnit->SetPromoAnimation();
        }
        // Comes after InitVisualForLevel, so the sprite is taken once the look has been set up for
        // its level.
        ShowLookInInterface(*made, *parent);
    });
}

void UIGiftForAdPanel::CreateResImage() {
    SetParts(false);
    std::string picture = "ShopResources/" + Item.UID + "_1.png";
    if (Item.UID == Res::TIME) {
        if (AmountText) AmountText->text = ZarnPlugin::TimerFormat::ShortTime_ZeroesFree(Item.Amount);
    } else if (Item.UID == Res::BOMB) {
        // A bomb differs in three ways: its picture's folder, its scale, and an amount that is
        // read as a level.
        picture = std::string(Res::ResType) + "/" + Item.UID + ".png";
        if (MainImage) MainImage->transform().localScale = engine::Vector3::one() * BombPictureScale;
        if (AmountText) AmountText->text = Locale::GetText("SID_LVL") + std::to_string(Item.Amount);
    } else if (AmountText) {
        AmountText->text = std::to_string(Item.Amount);
    }
    // An address the catalogue does not hold keeps the authored picture.
    ExtensionMethods::LoadSpriteAsync(MainImage.Get(), picture);
}

std::string UIGiftForAdPanel::Placement() const { return PlacementPrefix + (BigNum ? std::string(Res::SOFT) : Item.UID); }

void UIGiftForAdPanel::OnAdButtonClick() {
    // Locked before the request so that a second tap cannot ask for another advertisement; it is
    // unlocked again only when none could be shown.
    if (AdsButton) AdsButton->interactable = false;
    const bool bShown =
        AdsManager::Exist() &&
        AdsManager::I().TryShowAd<&UIGiftForAdPanel::OnFinishAds, &UIGiftForAdPanel::OnAdsCancelled>(this, Placement(), true);
    if (bShown) return;
    if (GameMode::Exist()) {
        if (auto* hud = dynamic_cast<UILevel*>(GameMode::I().UI.Get()))
            hud->ShowInfoPanel(ZarnPlugin::InfoPanelType::NO_ADS, 0, "");
    }
    if (AdsButton) AdsButton->interactable = true;
}

void UIGiftForAdPanel::OnFinishAds(bool bSuccess) {
    // Exactly one of the two gift pointers is set. An ending without success pays nothing but
    // still closes the panel below.
    if (bSuccess && GameMode::Exist())
        GameMode::I().GiveGiftReward(BigNum ? nullptr : &Item, BigNum ? &*BigNum : nullptr, Pos);
    OnAdsCancelled();
}

void UIGiftForAdPanel::OnAdsCancelled() {
    // Runs before Close, so the panel no longer listens to the manager while it closes. OnDisable
    // and OnDestroy repeat the call for other ways out.
    Unsubscribe();
    Close();
}

void UIGiftForAdPanel::Close() { UIPanelPopUp::Close(); }

void UIGiftForAdPanel::Unsubscribe() {
    if (AdsManager::Exist())
        AdsManager::I().Subscribe<&UIGiftForAdPanel::OnFinishAds, &UIGiftForAdPanel::OnAdsCancelled>(this, false);
}

// A panel closed or gone while its advertisement runs hears nothing of it.
void UIGiftForAdPanel::OnDisable() { Unsubscribe(); }

void UIGiftForAdPanel::OnDestroy() {
    Unsubscribe();
    UIPanelPopUp::OnDestroy();
}

}  // namespace Tolvar
