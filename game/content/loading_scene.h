#pragma once
// The start-up scene "Loading": the camera, the persistent game instance with its user holder and
// localisation, the start-up routine, and the screen a player sees meanwhile: the game's name,
// a progress bar and the status text.

namespace Tolvar::Content {

inline constexpr const char* LoadingStatusName = "LoadingText";
inline constexpr const char* LoadingProgressName = "ProgressFill";

// Registers the scene's builder under "Loading".
void RegisterLoadingScene();

}  // namespace Tolvar::Content
