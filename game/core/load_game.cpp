#include "game/core/load_game.h"

#include <functional>

#include "engine/log.h"
#include "framework/audio/audio.h"
#include "framework/locale/locale.h"
#include "framework/locale/locale_text.h"
#include "game/core/f_user.h"
#include "game/core/game_instance.h"

namespace Tolvar {

namespace {

constexpr char ConnectingSid[] = "SID_CONNECTING_TO_THE_SERVER";
constexpr char FetchingSid[] = "SID_FETCHING_DATA";

GameInstance* Instance() { return GameInstance::Exist() ? &GameInstance::I() : nullptr; }

void CallIfSet(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace

void LoadGame::LoadPlease() {
    if (LoadingRoutineHandle) {
        engine::Debug::LogError("Game loading is already running...", this);
        return;
    }
    PreLoading();
}

void LoadGame::PreLoading() {
    auto user = FUser::Load();
    if (!user || !user->IsValid()) {
        user = FUser::New();
        engine::Debug::LogWarning("Create new user!", this);
    }
    GameInstance* instance = Instance();
    if (instance && instance->Usr) instance->Usr->UserData = user;

    ZarnPlugin::Locale* locale = instance ? instance->Locale.Get() : nullptr;
    if (!locale) {
        OnLocaleInit(false);  // nothing to wait for: the texts stay ids
        return;
    }
    StartedLocale = locale;
    locale->Init();
    locale->OnInitDone.Add<&LoadGame::OnLocaleInit>(this);  // in time: the locale reads a frame later
}

void LoadGame::OnLocaleInit(bool /*bSuccess*/) {
    if (StartedLocale) StartedLocale->OnInitDone.Remove<&LoadGame::OnLocaleInit>(this);
    StartedLocale = nullptr;
    if (GameInstance* instance = Instance()) CallIfSet(instance->Services.InitNotifications);
    LoadingRoutineHandle = StartCoroutine(LoadingRoutine());
}

void LoadGame::OnDestroy() {
    // The locale outlives this scene: it must not call back into a destroyed start-up.
    if (StartedLocale) StartedLocale->OnInitDone.Remove<&LoadGame::OnLocaleInit>(this);
}

engine::Routine LoadGame::LoadingRoutine() {
    if (GameInstance* instance = Instance()) {
        const GameInstance::ServiceHooks& services = instance->Services;
        if (ZarnPlugin::Audio* audio = instance->AudioManager.Get()) audio->Init();
        CallIfSet(services.InitAnalytics);
        CallIfSet(services.InitAds);
    }
    // No request is made: the texts only cover a fixed delay.
    ShowText(ConnectingSid);
    co_await engine::WaitForSeconds{LoadDelayInSec * 0.5f};
    ShowText(FetchingSid);
    co_await engine::WaitForSeconds{LoadDelayInSec * 0.5f};
    EventOnLoadComplete.Raise(true);
}

void LoadGame::ShowText(const char* sid) const {
    // Through the label's id, so a language change rewrites it.
    if (LoadingTextLabel) LoadingTextLabel->SetText(ZarnPlugin::Locale::GetText(sid), sid);
}

}  // namespace Tolvar
