#pragma once
// UISettingsPanel: switches for sound effects and music, the game's version, and the two links
// to our web site. The switches store the sound manager's volumes; without one they change
// only their pictures.

#include <string>

#include "engine/core/object.h"
#include "game/interface/ui_panel_pop_up.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Tolvar {

class UISettingsPanel final : public UIPanelPopUp {
public:
    // Both links open our terms and privacy page (the setting "terms_url"), https only.

    engine::Ref<engine::Image> SFXOnImage;
    engine::Ref<engine::Image> SFXOffImage;
    engine::Ref<engine::Image> MusicOnImage;
    engine::Ref<engine::Image> MusicOffImage;
    engine::Ref<engine::Text> Version;
    bool bSFXOn = true;
    bool bMusicOn = true;

    void OnEnable() override;
    void OnSoundsClick();
    void OnMusicClick();
    void SetSFX();
    void SetMusic();
    void OnTermsClick();
    void OnPrivacyClick();

private:
    void OpenSite();
};

}  // namespace Tolvar
