#pragma once
// GameInstance: the one application object that outlives scene loads. It holds the user record
// and the services, drives start-up through LoadGame, enters "Main", and hears the level's
// milestones from the game mode: ready, completed, ended. Losing focus saves the user record
// and then the level.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/connection.h"
#include "engine/core/object.h"
#include "framework/core/a_manager.h"
#include "game/core/game_mode_parts.h"

namespace ZarnPlugin {
class Audio;
class Locale;
struct BigNum;
struct Item;
}  // namespace ZarnPlugin

namespace Tolvar {

class GameMode;
class LoadGame;
class User;
struct FUser;

class GameInstance final : public ZarnPlugin::AManager<GameInstance>, public IGameInstance {
public:
    // Services the game does not have yet. Each is called at its moment of start-up or of the
    // level flow when set, and skipped while empty.
    struct ServiceHooks {
        std::function<void()> InitNotifications;            // local notifications
        std::function<void()> InitAnalytics;                // attribution, then metrics
        std::function<void()> InitAds;                      // advertising, given the analytics
        std::function<void(std::int32_t)> LevelEnd;         // "level_finish" with the completed index
        std::function<void()> AskUserForReview;             // the store's review request
    };

    engine::Ref<User> Usr;
    engine::Ref<ZarnPlugin::Locale> Locale;
    engine::Ref<ZarnPlugin::Audio> AudioManager;
    ServiceHooks Services;
    engine::Ref<LoadGame> LoadingRoutine;

    [[nodiscard]] std::shared_ptr<FUser> GetUserData() const override;
    void LG_EventOnLoadComplete(bool bSuccess);
    void GameMode_Ready(GameMode* GM) override;
    // Carries the level's items into the user record and advances its index; writes nothing.
    void GameMode_LevelComplete(GameMode* GM) override;
    // Review prompt, muting, then "Main" again, behind the transition overlay when there is one.
    void GameMode_EndPlay(GameMode* GM) override;
    // The user record, then the level; nothing at all before the user has been loaded.
    void Save();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

protected:
    [[nodiscard]] bool DontDOnLoad() const override { return true; }

private:
    void SceneManager_sceneLoaded(const std::string& sceneName);
    void GameMode_EventItemChange(const std::shared_ptr<ZarnPlugin::Item>& Current, std::int32_t Delta, bool bInstant);
    void GameMode_EventOnBigNumChange(const ZarnPlugin::BigNum& Current, const ZarnPlugin::BigNum* Delta);
    // Null leaves the game mode it hears.
    void ToggleSubscriptionToGameMode(GameMode* GM);
    [[nodiscard]] std::int32_t RateUsLvl() const;

    bool bRateUsShownThisSession = false;  // never stored: one review request per run
    engine::ScopedConnections ModeEvents;
    engine::Ref<GameMode> EndedGameMode;  // a level ends once, however often its end is reported
};

}  // namespace Tolvar
