#pragma once
// UIBoxInfoPanel: what a multi-box holds: its name and picture, the elixir and card copies it
// gives, one row per guaranteed card box, and an optional price and action.

#include <functional>
#include <string>
#include <vector>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/items/item.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Tolvar {

class UIMiniCardView;
class UIResView;

class UIBoxInfoPanel final : public UIPanelPopUp, public IUIBoxInfoPanel {
public:
    engine::Ref<engine::Button> MainButton;
    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> ElixirAmount;
    engine::Ref<engine::Text> CardsAmount;
    engine::Ref<engine::Text> ClaimText;
    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::GameObject> ContainsAtLeast;
    engine::Ref<engine::Image> ChestImage;
    engine::Ref<UIResView> HardView;
    std::vector<engine::Ref<UIMiniCardView>> UIMiniCardViews;

    void Init(const std::string& MultiboxUID, std::function<void()> OnButtonClick, const ZarnPlugin::Item* Price,
              const std::string& Info) override;

    void OnDestroy() override;

private:
    void OnMainButtonClick();

    std::function<void()> ButtonAction;
    engine::ScopedConnection ButtonEvents;
};

}  // namespace Tolvar
