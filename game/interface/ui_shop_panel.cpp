/*
 * Builds the shop's rows and opens the panel. Preload walks the configured rows and passes the
 * usable ones to Spawn, which picks a prefab and a section and has the row made asynchronously;
 * the finished row then fills itself through UIShopItemView::InitWithData.
 */
#include "game/interface/ui_shop_panel.h"

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/log.h"
#include "engine/tween/dotween.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/shop_settings_so.h"
#include "game/interface/ui_shop_item_view.h"

namespace Tolvar {

namespace Res = Constants::ResUIDs;

void UIShopPanel::Preload() {
    if (!Configs::Exist() || !Configs::I().ShopSettings) return;
    for (const ShopItemData& row : Configs::I().ShopSettings->ShopItems) {
        const auto& item = row.ItemWithPrice.Data;
        // Spawn dereferences the item without a test, so rows lacking one must be dropped here.
        if (item && !item->UID.empty()) Spawn(row);
    }
}

void UIShopPanel::Spawn(const ShopItemData& SIData) {
    const ZarnPlugin::Item& item = *SIData.ItemWithPrice.Data;
    const bool bIsBox = item.Type == Res::BOX;
    engine::Transform* parent = GetParent(item);
    // The time prefab is the default. For anything but a box the row's UID picks the prefab,
    // whereas GetParent goes by the sold item's type and UID.
    const std::string* ref = &ItemTimeReference;
    if (bIsBox) ref = &BoxPrefabReference;
    else if (SIData.UID == Res::HARD) ref = &ItemHardReference;
    else if (SIData.UID == Res::ELIXIR) ref = &ItemElixirReference;
    // The row may be made after this call has returned, so the callback captures its own copy of
    // the data, not a reference.
    engine::Assets::InstantiateAsync(*ref, parent, [SIData, bIsBox](engine::GameObject* made) {
        if (!made) return;  // the loader has said why; the row stays out
        if (auto* view = made->GetComponent<UIShopItemView>()) view->InitWithData(SIData, bIsBox);
    });
}

engine::Transform* UIShopPanel::GetParent(const ZarnPlugin::Item& item) {
    if (item.Type == Res::ResType) {
        if (item.UID == Res::HARD) return Hards.Get();
        if (item.UID == Res::ELIXIR) return Elixir.Get();
        // A resource that is neither hard currency nor elixir lands among the time skips.
        return Times.Get();
    }
    // An unknown type is only logged; its row still appears, in the box section.
    if (item.Type != Res::BOX) engine::Debug::LogError("Wrong Type: " + item.Type, this);
    return Boxes.Get();
}

void UIShopPanel::ShowPanel() {
    // An open shop is left alone, so a second call does not pull the list away from a scrolling
    // player.
    if (gameObject().activeSelf()) return;
    Show();
    engine::ScrollRect* list = ScrollRect.Get();
    if (!list) return;
    const engine::Ref<engine::ScrollRect> view(list);
    // Position 1 is the top of the list. The tween holds a handle, and if the list disappears the
    // getter answers 1 and the setter does nothing.
    engine::DOTween::To([view] { return view ? view->verticalNormalizedPosition() : 1.f; },
                        [view](float v) {
                            if (view) view->SetVerticalNormalizedPosition(v);
                        },
                        1.f, ScrollToTopSec)
        .SetTarget(list);
}

void UIShopPanel::ClosePanel() { Close(); }

}  // namespace Tolvar
