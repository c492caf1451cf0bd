#include "game/core/game_instance.h"

#include <limits>

#include "engine/core/world.h"
#include "engine/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/audio/audio.h"
#include "game/core/configs.h"
#include "game/core/constants.h"
#include "game/core/f_user.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/core/general_config_so.h"
#include "game/core/load_game.h"

namespace Tolvar {

namespace {

void LoadMainScene() { engine::SceneManager::LoadScene(Constants::Scenes::MainGame); }

// Stored with the mute itself: a game closed between a level's end and the next level's start
// must still get its effects back at the next start.
constexpr const char* SFXMutedByLevelEndKey = "SFX_MUTED_BY_LEVEL_END";

}  // namespace

void GameInstance::Start() {
    LoadingRoutine = engine::FindObjectOfType<LoadGame>();
    if (!LoadingRoutine) return;  // a start-up scene without its loader stays where it is
    LoadingRoutine->EventOnLoadComplete.Add<&GameInstance::LG_EventOnLoadComplete>(this);
    if (LoadingRoutine->LoadingRoutineHandle) {
        engine::Debug::LogError("Game loading is already running...", this);
        return;
    }
    LoadingRoutine->PreLoading();
}

std::shared_ptr<FUser> GameInstance::GetUserData() const { return Usr ? Usr->UserData : nullptr; }

void GameInstance::LG_EventOnLoadComplete(bool /*bSuccess*/) {
    if (!LoadingRoutine) return;
    LoadingRoutine->EventOnLoadComplete.Remove<&GameInstance::LG_EventOnLoadComplete>(this);
    engine::SceneManager::sceneLoaded.Add<&GameInstance::SceneManager_sceneLoaded>(this);
    LoadMainScene();
}

void GameInstance::GameMode_Ready(GameMode* GM) {
    if (GM) ToggleSubscriptionToGameMode(GM);
    // Only what a level end muted comes back on: the player's own choice stays.
    if (engine::PlayerPrefs::GetInt(SFXMutedByLevelEndKey, 0) != 0) {
        const engine::PrefsBatch batch;
        ZarnPlugin::Audio::ToggleSFXMute(false);
        engine::PlayerPrefs::DeleteKey(SFXMutedByLevelEndKey);
    }
}

void GameInstance::GameMode_LevelComplete(GameMode* GM) {
    if (!GM) return;
    ToggleSubscriptionToGameMode(nullptr);
    FUser* user = Usr ? Usr->UserData.get() : nullptr;
    if (!user) return;
    // The completed level's index, before it moves on.
    if (Services.LevelEnd) Services.LevelEnd(user->CurrentLevelIndex);
    // The items won in the level stay with the player; its soft currency does not.
    if (GM->GState && GM->GState->Items) user->Items = GM->GState->Items;
    if (user->CurrentLevelIndex < std::numeric_limits<std::int32_t>::max()) user->CurrentLevelIndex += 1;
    // Not written here: storage gets the new index at the next loss of focus.
}

void GameInstance::GameMode_EndPlay(GameMode* GM) {
    if (!GM || EndedGameMode == GM) return;
    EndedGameMode = GM;

    const FUser* user = Usr ? Usr->UserData.get() : nullptr;
    if (user && RateUsLvl() < user->CurrentLevelIndex && !bRateUsShownThisSession && Services.AskUserForReview) {
        bRateUsShownThisSession = true;
        Services.AskUserForReview();
    }

    if (ZarnPlugin::Audio::Exist()) {
        const engine::PrefsBatch batch;
        ZarnPlugin::Audio::ToggleSFXMute(true);
        engine::PlayerPrefs::SetInt(SFXMutedByLevelEndKey, 1);
    }

    if (auto* overlay = engine::FindObjectOfType<IUILoaderBetween>(true)) overlay->Show(LoadMainScene);
    else LoadMainScene();
}

void GameInstance::Save() {
    // Before the user is loaded there is nothing of ours to write, and no level to save.
    if (!Usr || !Usr->UserData || !Usr->UserData->IsValid()) return;
    // The user and the level go to storage together: a new map never meets an old user.
    const engine::PrefsBatch batch;
    Usr->UserData->Save();
    if (GameMode::Exist()) GameMode::I().SaveGame();
}

void GameInstance::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Save();
}

void GameInstance::OnDestroy() {
    engine::SceneManager::sceneLoaded.Remove<&GameInstance::SceneManager_sceneLoaded>(this);
    // Neither may call into a destroyed instance.
    if (LoadingRoutine) LoadingRoutine->EventOnLoadComplete.Remove<&GameInstance::LG_EventOnLoadComplete>(this);
    ToggleSubscriptionToGameMode(nullptr);
}

void GameInstance::ToggleSubscriptionToGameMode(GameMode* GM) {
    if (!GM) {
        ModeEvents.Disconnect();
        return;
    }
    ModeEvents += GM->EventItemChange.Add<&GameInstance::GameMode_EventItemChange>(this);
    ModeEvents += GM->EventOnBigNumChange.Add<&GameInstance::GameMode_EventOnBigNumChange>(this);
}

std::int32_t GameInstance::RateUsLvl() const {
    // The holder lives with the level; the asset's default stands in when it is not there.
    if (Configs::Exist() && Configs::I().General) return Configs::I().General->RateUsLvl;
    return GeneralConfigSO{}.RateUsLvl;
}

void GameInstance::SceneManager_sceneLoaded(const std::string& /*sceneName*/) {}

void GameInstance::GameMode_EventItemChange(const std::shared_ptr<ZarnPlugin::Item>& /*Current*/,
                                            std::int32_t /*Delta*/, bool /*bInstant*/) {}

void GameInstance::GameMode_EventOnBigNumChange(const ZarnPlugin::BigNum& /*Current*/,
                                                const ZarnPlugin::BigNum* /*Delta*/) {}

}  // namespace Tolvar
