#pragma once
// UIInfoPanel: a short information toast. It slides in, stays 1.2 s and slides out; the HUD
// keeps up to three and hands a new message to the oldest once it has three.

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "framework/ui/info_panel_type.h"
#include "framework/ui/panel.h"

namespace engine {
class Text;
}

namespace Tolvar {

class ShowHideElement;

class UIInfoPanel : public ZarnPlugin::Panel {
public:
    static constexpr float ShownSec = 1.2f;

    engine::Ref<engine::Text> Description;
    engine::Ref<ShowHideElement> SHE;

    // A given text is looked up as an id; COMING_SOON with seconds tells how long is left.
    void Init(ZarnPlugin::InfoPanelType Type, std::int32_t Seconds, const std::string& LocaledText);
    void Hide();
    void ShowEffectDescription(const std::string& Effect);

private:
    void ShowText(const std::string& text);
};

}  // namespace Tolvar
