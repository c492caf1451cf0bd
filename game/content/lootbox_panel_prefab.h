#pragma once
// The loot-box opening panel: the box over a dark screen, the reward cards that slide in one by
// one at twice their size, and the grid that gathers them at the end.

namespace Tolvar::Content {

void RegisterLootboxPanelPrefab();

}  // namespace Tolvar::Content
