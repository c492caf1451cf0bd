/*
 * Opens the pop-up, then writes the skipped time and the prefixed profit into whichever labels are
 * set; it credits nothing itself.
 */
#include "game/interface/ui_time_skip_panel.h"

#include "engine/ui/text.h"
#include "framework/numbers/big_num.h"
#include "framework/time/timer_format.h"
#include "game/core/extension_methods.h"

namespace Tolvar {

void UITimeSkipPanel::Init(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) {
    Show();
    if (SecondsText) SecondsText->text = ZarnPlugin::TimerFormat::ShortTime_ZeroesFree(Seconds);
    if (ProfitText) ProfitText->text = ExtensionMethods::GetBigNumWithPrefix(Profit.Amount.get_str());
}

}  // namespace Tolvar
