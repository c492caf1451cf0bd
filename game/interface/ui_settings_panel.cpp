/*
 * Shows and flips the sound and music switches. Opening the panel derives both flags from the
 * stored volumes; a click flips its flag, redraws the pair of pictures and then writes the volume
 * back. Both links lead through OpenSite to one page.
 */
#include "game/interface/ui_settings_panel.h"

#include "engine/app/version.h"
#include "engine/services/external_link.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/audio/audio.h"
#include "framework/core/utils.h"

namespace Tolvar {

namespace {

// Exactly one picture of a pair is enabled at a time, and either may be missing.
void ShowPair(const engine::Ref<engine::Image>& on, const engine::Ref<engine::Image>& off, bool bOn) {
    if (on) on->SetEnabled(bOn);
    if (off) off->SetEnabled(!bOn);
}

}  // namespace

void UISettingsPanel::OnEnable() {
    UIPanelPopUp::OnEnable();
    if (const ZarnPlugin::Audio* audio = ZarnPlugin::Audio::I()) {
        // Any volume above zero counts as on, so 0.3 shows as on. The clicks write only 0 or 1.
        // Without a sound manager the flags keep their last values.
        bSFXOn = audio->SFXVolume() > 0;
        bMusicOn = audio->BGMusicVolume() > 0;
    }
    SetSFX();
    SetMusic();
    if (Version) Version->text = std::string("v.") + engine::ApplicationVersion();
}

void UISettingsPanel::OnSoundsClick() {
    bSFXOn = !bSFXOn;
    SetSFX();
    if (ZarnPlugin::Audio* audio = ZarnPlugin::Audio::I()) audio->SetSFXVolume(bSFXOn ? 1.f : 0.f);
}

void UISettingsPanel::OnMusicClick() {
    bMusicOn = !bMusicOn;
    SetMusic();
    if (ZarnPlugin::Audio* audio = ZarnPlugin::Audio::I()) audio->SetMusicVolume(bMusicOn ? 1.f : 0.f);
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
