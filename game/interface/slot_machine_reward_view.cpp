/*
 * Places an icon cell on the reel's strip by its index and tells the reel when the mask has culled
 * it. Init needs the rect before it can set the position. The cell does not move itself on
 * culling: it asks the parent wheel, which checks the whole strip.
 */
#include "game/interface/slot_machine_reward_view.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/extension_methods.h"
#include "game/interface/slot_machine_wheel_view.h"

namespace Tolvar {

void SlotMachineRewardView::Init(std::int32_t Index, const std::string& IconID) {
    if (!RT) RT = engine::AsRect(gameObject());
    ExtensionMethods::LoadSpriteAsync(IconImage.Get(), "Resource/" + IconID + ".png");
    Idx = Index;
    SetPosition();
    gameObject().name = IconID;
}

void SlotMachineRewardView::SetPosition() {
    // Cells stack upward from the strip's start: index 2 sits at 2 × 196 = 392.
    if (RT) RT->anchoredPosition = {0, static_cast<float>(Idx) * REW_SIZE};
}

void SlotMachineRewardView::SetNextRewardView(std::int32_t CurrentIndex) {
    engine::Transform* parent = transform().parent();
    if (!parent || parent->childCount() == 0) return;
    const int count = parent->childCount();
    // The first cell wraps round to the last, as does an index out of range: with 5 children, 3
    // gives 2, while 0 and -1 give 4.
    const int previous = CurrentIndex > 0 && CurrentIndex <= count ? CurrentIndex - 1 : count - 1;
    NextRewardView = engine::AsRect(*parent->GetChild(previous));
}

void SlotMachineRewardView::SibscribeCullStateEvent(bool IsSubscribe) {
    if (!MaskAreaImage) return;
    // Never twice: a second handler would lift the cell two strips at once.
    MaskAreaImage->onCullStateChanged.Remove<&SlotMachineRewardView::OnRewCullStateChanged>(this);
    if (IsSubscribe) MaskAreaImage->onCullStateChanged.Add<&SlotMachineRewardView::OnRewCullStateChanged>(this);
}

void SlotMachineRewardView::OnRewCullStateChanged(bool IsCulled) {
    // Culling is reported both ways; only a cell that has gone out of sight can need lifting.
    if (!IsCulled) return;
    // The reel lifts this cell, and any that a long frame carried past the window unseen.
    if (auto* wheel = GetComponentInParent<SlotMachineWheelView>(true)) wheel->KeepEndless();
}

}  // namespace Tolvar
