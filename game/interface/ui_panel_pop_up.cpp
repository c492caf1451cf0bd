/*
 * Ends a pop-up's close: the base's step first, then FinishPanelClose, which may destroy it.
 */
#include "game/interface/ui_panel_pop_up.h"

#include "game/interface/ui_panel_big.h"

namespace Tolvar {

void UIPanelPopUp::OnCloseFinish() {
    PopupPanel::OnCloseFinish();
    FinishPanelClose(*this, DeleteOnClose);
}

}  // namespace Tolvar
