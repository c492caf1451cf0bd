/*
 * Connects a button's click to the click sound, using the button on its own object when none is
 * assigned.
 */
#include "framework/ui/button_click_sound.h"

#include "engine/ui/button.h"
#include "framework/audio/sound_manager.h"

namespace ZarnPlugin {

void ButtonClickSound::OnEnable() {
    // Enabling again keeps the existing connection, so one click plays one sound.
    if (ClickEvents.Connected()) return;
    if (!Button) Button = GetComponent<engine::Button>();
    if (!Button) return;
    ClickEvents = Button->onClick.Add<&ButtonClickSound::OnClick>(this);
}

void ButtonClickSound::OnDestroy() {
    ClickEvents.Disconnect();
}

void ButtonClickSound::OnClick() {
    if (SoundManager* manager = SoundManager::I()) manager->PlaySound(ClickSoundId, -1);
}

}  // namespace ZarnPlugin
