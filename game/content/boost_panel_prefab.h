#pragma once
// The boost offer as the game authors it: the boost's picture and multiplier, the bar of the
// time left with its countdown, and the advertisement button.

namespace Tolvar::Content {

void RegisterBoostPanelPrefab();

}  // namespace Tolvar::Content
