#pragma once
// UINotEnoughRessPanel: the offer to pay in hard currency for the copies and elixir an upgrade
// lacks. Its action runs at most once, from its own button; closing it otherwise pays nothing.

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvar {

class UINotEnoughRessPanel final : public UIPanelPopUp, public IUINotEnoughRessPanel {
public:
    engine::Ref<engine::Text> CardsNeededText;
    engine::Ref<engine::Text> ElixirNeededText;
    engine::Ref<engine::Text> HardCostText;
    engine::Ref<engine::GameObject> ElixirContainer;
    engine::Ref<engine::GameObject> CardsContainer;
    std::function<void()> OnButtonClick;

    void Init(std::int32_t ElixirNeeded, std::int32_t CardsNeeded, std::int32_t HardCost,
              std::function<void()> OnActionClick) override;
    void OnActionButtonClick();
};

}  // namespace Tolvar
