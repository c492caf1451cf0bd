#pragma once
// UITimeSkipPanel: tells what a skip of time earned; the income is credited before it opens.

#include <cstdint>

#include "engine/core/object.h"
#include "game/interface/ui_level_panels.h"
#include "game/interface/ui_panel_pop_up.h"

namespace engine {
class Text;
}

namespace Tolvar {

class UITimeSkipPanel final : public UIPanelPopUp, public IUITimeSkipPanel {
public:
    engine::Ref<engine::Text> ProfitText;
    engine::Ref<engine::Text> SecondsText;

    void Init(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) override;
};

}  // namespace Tolvar
