#pragma once
// The level's progression parts in the "Main" scene: cards, boosts, the daily free spin and the
// box timers, with their authored values.

namespace engine {
class GameObject;
}

namespace ZarnPlugin {
struct FLootBox;
}

namespace Tolvar::Content {

// The free box the player starts with and gets back after each opening.
ZarnPlugin::FLootBox FreeBoxTemplate();

// Adds the four parts under the game mode's object and hands it the box timer.
void BuildProgressionParts(engine::GameObject& root);

}  // namespace Tolvar::Content
