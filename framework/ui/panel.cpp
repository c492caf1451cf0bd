/*
 * Runs the show and close steps of a panel. The two animation flags block a new Show or Close
 * until the matching finish step clears them, so a derived panel must reach it.
 */
#include "framework/ui/panel.h"

namespace ZarnPlugin {

void Panel::Show() {
    if (IsShowingAnim || IsClosingAnim) return;
    IsPanelShown = true;
    IsShowingAnim = true;
    OnShowStart();
}

void Panel::Close() {
    // Not checked against IsPanelShown: a panel visible as authored closes too.
    if (IsShowingAnim || IsClosingAnim) return;
    IsClosingAnim = true;
    OnCloseStart();
}

void Panel::InitCloseCallbacksInUIManager(std::function<void(Panel*)> OnCloseStart,
                                          std::function<void(Panel*, bool)> OnCloseFinish) {
    PanelCloseStartCallback = std::move(OnCloseStart);
    PanelCloseFinishCallback = std::move(OnCloseFinish);
}

void Panel::OnShowFinish() { IsShowingAnim = false; }

void Panel::OnCloseStart() {
    if (PanelCloseStartCallback) PanelCloseStartCallback(this);
}

void Panel::OnCloseFinish() {
    // The flags are cleared before the callback, which therefore sees a closed panel; no member is
    // used after it.
    IsClosingAnim = false;
    IsPanelShown = false;
    if (PanelCloseFinishCallback) PanelCloseFinishCallback(this, IsDeleteOnClose());
}

}  // namespace ZarnPlugin
