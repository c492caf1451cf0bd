#pragma once
// The configuration bundle: the authored prefab that holds the level's Configs.

namespace Tolvar {

inline constexpr char ConfigBundleAddress[] = "Assets/_Tolvar/Prefabs/General/Configs.prefab";

// Registers the bundle's builder under its address in the asset catalogue.
void RegisterConfigBundle();

}  // namespace Tolvar
