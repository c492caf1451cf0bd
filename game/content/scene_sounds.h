#pragma once
// The sounds as the scenes author them: the sound manager on the game instance, each scene's
// clip list and music, and the click that buttons make.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace ZarnPlugin {
class Audio;
class PlayAudio;
}  // namespace ZarnPlugin

namespace Tolvar::Content {

inline constexpr char ButtonClickSound[] = "Click";
inline constexpr char MergeSound[] = "Merge";
inline constexpr char MainMusic[] = "BG_Music";

// Every effect clip "Main" carries, by catalogue id (data/sounds.json).
[[nodiscard]] const std::vector<std::string>& MainSceneClipIds();

// The sound manager with its two sources, on children of the game instance's object.
ZarnPlugin::Audio* BuildAudioManager(engine::GameObject& InstanceObject);
// "Loading" starts before the sound manager does: its scene sounds stay empty.
void BuildLoadingSceneAudio();
void BuildMainSceneAudio();
// A button's click; add it to every button a player taps.
ZarnPlugin::PlayAudio* AddButtonClickSound(engine::GameObject& Button);

}  // namespace Tolvar::Content
