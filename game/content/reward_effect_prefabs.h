#pragma once
// What earning looks like: the bunch of icons that flies to a counter, its pooled icons, and the
// amount labels that rise where something was earned, on the HUD and on the board.

#include <vector>

#include "engine/assets/assets.h"
#include "framework/pool/go_pool.h"

namespace Tolvar::Content {

// The HUD's UIResVFXPrefab: an empty rectangle with the bunch, filled with icons from the pool.
[[nodiscard]] engine::Prefab ResVFXBunchPrefab();
// "UIResVFX" icons, "VFX_UI_AddItem" HUD labels and "VFX_AddItem" board labels.
[[nodiscard]] std::vector<ZarnPlugin::Pool> RewardEffectPoolRows();

}  // namespace Tolvar::Content
