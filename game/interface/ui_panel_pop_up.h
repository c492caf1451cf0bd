#pragma once
// UIPanelPopUp: the base of the game's pop-ups. A closed pop-up is released and destroyed when
// it deletes on close, else switched off.

#include "framework/ui/popup_panel.h"

namespace Tolvar {

class UIPanelPopUp : public ZarnPlugin::PopupPanel {
public:
    void OnCloseFinish() override;
};

}  // namespace Tolvar
