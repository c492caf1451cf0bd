/*
 * Fills one shop row from its configuration and carries out the purchase. InitWithData stores the
 * data first, because Sold and the later click handlers read it from SIData. Resources are paid
 * for through GameMode::BuyItem in the click itself, while a box goes through a confirmation whose
 * callback runs TryBuyLootbox.
 */
#include "game/interface/ui_shop_item_view.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/items/item_store.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/core/constants.h"
#include "game/core/extension_methods.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_upper_ress.h"

namespace Tolvar {

namespace Res = Constants::ResUIDs;
using ZarnPlugin::Item;
using ZarnPlugin::Locale;

namespace {

// Gives null when there is no game mode or its UI is not a UILevel, so callers have to test the
// result.
UILevel* Hud() { return GameMode::Exist() ? dynamic_cast<UILevel*>(GameMode::I().UI.Get()) : nullptr; }

void ShowNotEnough() {
    if (UILevel* hud = Hud()) hud->ShowInfoPanel(ZarnPlugin::InfoPanelType::NO_RES, 0, "");
}

}  // namespace

void UIShopItemView::InitWithData(const ShopItemData& Data, bool bIsBox) {
    SIData = Data;
    if (bIsBox) {
        SetBox();
        return;
    }
    const Item* item = Sold();
    // Name and picture come from the row's UID, while the amount comes from the sold item. A box
    // uses the item's UID for both name and picture instead.
    if (NameText) NameText->text = Locale::GetText("SID_" + SIData.UID);
    LoadSpriteByName("ShopResources/" + SIData.UID + ".png");
    if (AmountText && item) {
        // A time skip's amount is shown as a duration, other amounts as plain numbers.
        AmountText->text = item->UID == Res::TIME ? ZarnPlugin::TimerFormat::OneDigitTime(item->Amount)
                                                  : std::to_string(item->Amount);
    }
    if (SIData.ItemWithPrice.Cost) SetHardPrice(*SIData.ItemWithPrice.Cost);
}

void UIShopItemView::SetBox() {
    const Item* item = Sold();
    if (!item) return;
    if (NameText) NameText->text = Locale::GetText("SID_" + item->UID + "_BOX");
    LoadSpriteByName("LootBox/" + item->UID + ".png");
    if (SIData.ItemWithPrice.Cost) SetHardPrice(*SIData.ItemWithPrice.Cost);
}

void UIShopItemView::SetHardPrice(const Item& Cost) {
    if (!HardPriceView) return;
    HardPriceView->Set(Cost);
    HardPriceView->gameObject().SetActive(true);
}

void UIShopItemView::LoadSpriteByName(const std::string& Address) {
    // Addresses come from configured ids: one the catalogue does not know keeps the authored picture.
    if (!engine::Assets::FindSprite(Address)) return;
    ExtensionMethods::LoadSpriteAsync(MainImage.Get(), Address);
}

void UIShopItemView::OnButtonClick() {
    const Item* item = Sold();
    if (!item || !GameMode::Exist()) return;
    if (item->Type == Res::BOX) {
        UILevel* hud = Hud();
        if (!hud) return;
        // The pop-up may outlast this row, so the callback holds a handle and does nothing once
        // the row is gone.
        const engine::Ref<UIShopItemView> self(this);
        // Points into this row's own data; null means that no price is configured.
        const Item* price = SIData.ItemWithPrice.Cost ? &*SIData.ItemWithPrice.Cost : nullptr;
        hud->ShowBoxInfoPanel(item->UID, [self] {
            if (self) self->TryBuyLootbox();
        }, price, "");
        return;
    }
    GameMode& mode = GameMode::I();
    if (!mode.BuyItem(SIData.ItemWithPrice)) {
        ShowNotEnough();
        return;
    }
    // A time skip has its own panel to show what it brought.
    if (item->UID == Res::TIME || !mode.UI) return;
    // The reward icons start at the picture, or at the row itself if it has none.
    const engine::Vector3 from = MainImage ? MainImage->transform().position() : transform().position();
    mode.UI->SetResVFXForItem(from, *item, 1);
}

// Runs some time after the tap, so item, game mode and store are checked afresh here.
void UIShopItemView::TryBuyLootbox() {
    const Item* item = Sold();
    if (!item || !GameMode::Exist()) return;
    GameMode& mode = GameMode::I();
    const auto& cost = SIData.ItemWithPrice.Cost;
    Item remained;
    // The order of the tests matters: Remove takes the price only after state, store and cost are
    // known to exist. A box with no configured cost counts as unpaid and is not opened for free.
    const bool paid = mode.GState && mode.GState->Items && cost && mode.GState->Items->Remove(*cost, remained, true, false);
    if (!paid) {
        ShowNotEnough();
        return;
    }
    // Reached only after the price has been taken.
    mode.OpenMultiBox(item->UID);
}

}  // namespace Tolvar
