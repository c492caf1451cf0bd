/*
 * Chooses a toast's text and times its stay. Init and ShowEffectDescription both end in ShowText,
 * which slides the toast in and schedules Hide, so a panel already on screen can be reused for a
 * new message.
 */
#include "game/interface/ui_info_panel.h"

#include "engine/ui/text.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/interface/show_hide_element.h"

namespace Tolvar {

using ZarnPlugin::InfoPanelType;
using ZarnPlugin::Locale;

void UIInfoPanel::Init(InfoPanelType Type, std::int32_t Seconds, const std::string& LocaledText) {
    std::string text;
    // A given id beats the type. COMING_SOON without positive seconds falls through to the type's
    // own text.
    if (!LocaledText.empty()) text = Locale::GetText(LocaledText);
    else if (Type == InfoPanelType::COMING_SOON && Seconds > 0)
        text = Locale::GetText("SID_OPENS_IN") + ZarnPlugin::TimerFormat::ShortTime(Seconds);
    else text = Locale::GetText(ZarnPlugin::InfoPanelTypeSid(Type));
    ShowText(text);
}

void UIInfoPanel::ShowEffectDescription(const std::string& Effect) { ShowText(Locale::GetText("SID_DESC_" + Effect)); }

void UIInfoPanel::ShowText(const std::string& text) {
    // A new message restarts the stay: the pending slide-out goes.
    CancelInvoke<&UIInfoPanel::Hide>();
    if (Description) Description->text = text;
    if (SHE) SHE->Show(true);
    Invoke<&UIInfoPanel::Hide>(ShownSec);
}

void UIInfoPanel::Hide() {
    if (SHE) SHE->Hide(false);
}

}  // namespace Tolvar
