#pragma once
// The services on the persistent game instance's object, as the "Loading" scene authors them:
// notifications, analytics with its two SDK wrappers, advertisements and the review prompt,
// each connected to the moment of start-up or of the level flow that calls it.

namespace engine {
class GameObject;
}

namespace Tolvar {
class GameInstance;
}

namespace Tolvar::Content {

void AddGameServices(engine::GameObject& Root, GameInstance& Instance);

}  // namespace Tolvar::Content
