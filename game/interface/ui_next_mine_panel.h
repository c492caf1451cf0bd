#pragma once
// UINextMinePanel: the level gate's completion pop-up. It shows the level's completion reward
// and leads on to the level's end, or, when a mine is still idle, to the request to activate
// every mine first. That answer is taken once, when the panel opens.

#include <vector>

#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"

namespace Tolvar {

class UIResView;

class UINextMinePanel final : public UIPanelPopUp, public IUINextMinePanel {
public:
    engine::Ref<UIResView> ChestView;
    engine::Ref<UIResView> NewCardView;
    std::vector<ZarnPlugin::Item> Reward;
    bool bCanGoToNextMine = false;

    void Init() override;
    void OnNextClick();
};

}  // namespace Tolvar
