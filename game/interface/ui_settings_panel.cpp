#include "game/interface/ui_settings_panel.h"

#include "engine/app/version.h"
#include "engine/services/external_link.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/utils.h"

namespace Tolvar {

namespace {

void ShowPair(const engine::Ref<engine::Image>& on, const engine::Ref<engine::Image>& off, bool bOn) {
    if (on) on->SetEnabled(bOn);
    if (off) off->SetEnabled(!bOn);
}

}  // namespace

void UISettingsPanel::OnEnable() {
    UIPanelPopUp::OnEnable();
    SetSFX();
    SetMusic();
    if (Version) Version->text = std::string("v.") + engine::ApplicationVersion();
}

void UISettingsPanel::OnSoundsClick() {
    bSFXOn = !bSFXOn;
    SetSFX();
}

void UISettingsPanel::OnMusicClick() {
    bMusicOn = !bMusicOn;
    SetMusic();
}

void UISettingsPanel::SetSFX() { ShowPair(SFXOnImage, SFXOffImage, bSFXOn); }

void UISettingsPanel::SetMusic() { ShowPair(MusicOnImage, MusicOffImage, bMusicOn); }

void UISettingsPanel::OnTermsClick() { OpenSite(); }

void UISettingsPanel::OnPrivacyClick() { OpenSite(); }

void UISettingsPanel::OpenSite() {
    Close();
    engine::services::OpenHttpsLink(ZarnPlugin::Utils::TermsAndPrivacyUrl());
}

}  // namespace Tolvar
