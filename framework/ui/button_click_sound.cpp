#include "framework/ui/button_click_sound.h"

#include "engine/ui/button.h"
#include "framework/audio/sound_manager.h"

namespace ZarnPlugin {

void ButtonClickSound::OnEnable() {
    if (bBound) return;
    if (!Button) Button = GetComponent<engine::Button>();
    if (!Button) return;
    bBound = true;
    Button->onClick.Add<&ButtonClickSound::OnClick>(this);
}

void ButtonClickSound::OnDestroy() {
    if (bBound && Button) Button->onClick.Remove<&ButtonClickSound::OnClick>(this);
}

void ButtonClickSound::OnClick() {
    if (SoundManager* manager = SoundManager::I()) manager->PlaySound(ClickSoundId, -1);
}

}  // namespace ZarnPlugin
