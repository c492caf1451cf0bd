#include "game/content/game_content.h"

#include "framework/locale/locale.h"
#include "game/content/loading_scene.h"
#include "game/content/main_scene.h"

namespace Tolvar::Content {

void RegisterGameContent() {
    ZarnPlugin::RegisterLocaleAssets();
    RegisterLoadingScene();
    RegisterMainScene();  // with the templates its levels load, the configuration bundle among them
}

}  // namespace Tolvar::Content
