#pragma once
// The level's pop-ups: the completion pop-up of the level gate, the request to activate every
// mine first, the time skip, settings and the gift for an advertisement (spawned from the
// catalogue), and the welcome-back panel and the settings button that the HUD carries.

namespace engine {
class GameObject;
}

namespace Tolvar {
class UILevel;
class UIWelcomeBackPanel;
}  // namespace Tolvar

namespace Tolvar::Content {

void RegisterLevelPopupPrefabs();
// Switched off until the game mode pays an absence.
UIWelcomeBackPanel* BuildWelcomeBackPanel(engine::GameObject& Panels);
// The gear under the resource bar's right end.
void BuildSettingsButton(engine::GameObject& Hud, UILevel& Level);

}  // namespace Tolvar::Content
