#pragma once
// The whole application as a player starts it, for the road tests that play it end to end: the
// language, the game's content, the pictures, "Loading", then frames until the level is in play.
// The process can end and start again on the same preference file.

#include "framework/core/constants.h"
#include "support/engine_fixture.h"
#include "support/prefs_file.h"

namespace Tolvar {
class GameMode;
class Mine;
}  // namespace Tolvar

namespace roadtest {

class ApplicationRoad : public testsupport::EngineTest {
protected:
    // The level's game mode once it is in play; null when it never came.
    Tolvar::GameMode* StartApplication(ZarnPlugin::Constants::Lang Lang = ZarnPlugin::Constants::Lang::en);
    // Frames until a level is in play, for at most 20 seconds.
    Tolvar::GameMode* WaitForLevel();
    // Every object goes, the store is closed and opened again as the next run would find it.
    void QuitApplication();

    testsupport::PrefsFile prefs;  // opened by the roads that keep their saves across runs
};

// The lowest locked mine: the first one the camera shows.
Tolvar::Mine* LowestLockedMine(Tolvar::GameMode& mode);

}  // namespace roadtest
