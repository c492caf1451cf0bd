#pragma once
// UIShopPanel: the shop, a full-screen scrolling panel kept in the scene. Its rows are built once
// a level, from the configured shop rows, into four sections: hard currency, time skips, elixir
// and loot boxes. Opening it again keeps its rows and rolls the list back to the top.

#include <string>

#include "engine/core/object.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_big.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

namespace ZarnPlugin {
struct Item;
}

namespace Tolvar {

struct ShopItemData;

class UIShopPanel : public UIPanelBig, public IUIShopPanel {
public:
    static constexpr float ScrollToTopSec = 0.1f;

    engine::Ref<engine::ScrollRect> ScrollRect;
    std::string ItemHardReference;
    std::string ItemTimeReference;
    std::string ItemElixirReference;
    std::string BoxPrefabReference;
    engine::Ref<engine::Transform> Hards;
    engine::Ref<engine::Transform> Times;
    engine::Ref<engine::Transform> Elixir;
    engine::Ref<engine::Transform> Boxes;

    void Preload() override;
    void Spawn(const ShopItemData& SIData);
    [[nodiscard]] engine::Transform* GetParent(const ZarnPlugin::Item& item);
    void ShowPanel();
    void ClosePanel();

    void Show() override { UIPanelBig::Show(); }
    [[nodiscard]] engine::ScrollRect* ScrollView() override { return ScrollRect.Get(); }
};

}  // namespace Tolvar
