/*
 * Fills the pop-up from the current level's completion reward and decides where its button leads.
 * Init copies the reward, switches on the view for a box or a card, shows the panel and stores
 * whether all mines are activated. OnNextClick closes the panel and follows that stored answer.
 */
#include "game/interface/ui_next_mine_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/extension_methods.h"
#include "framework/locale/locale.h"
#include "game/board/environment.h"
#include "game/board/level_records.h"
#include "game/core/constants.h"
#include "game/core/game_mode.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_upper_ress.h"

namespace Tolvar {

namespace Res = Constants::ResUIDs;

void UINextMinePanel::Init() {
    // Cleared first, so that without level data Reward ends up empty instead of keeping the items
    // of an earlier Init.
    Reward.clear();
    GameMode* mode = GameMode::Exist() ? &GameMode::I() : nullptr;
    if (mode && mode->Env && mode->Env->LData) Reward = mode->Env->LData->CompletionReward;
    for (const ZarnPlugin::Item& item : Reward) {
        // A reward counts only when its view is bound; other types are skipped. Two boxes would
        // share the one view, and the later name would stay.
        if (item.Type == Res::BOX && ChestView) {
            ChestView->gameObject().SetActive(true);
            if (ChestView->ResIcons)
                StartCoroutine(ZarnPlugin::ExtensionMethods::LoadSprite(ChestView->ResIcons.Get(),
                                                                        item.Type + "/" + item.UID + ".png"));
            if (ChestView->ResAmount) ChestView->ResAmount->text = ZarnPlugin::Locale::GetText("SID_" + item.UID + "_BOX");
        } else if (item.Type == Res::CARD && NewCardView) {
            NewCardView->gameObject().SetActive(true);
        }
    }
    Show();
    bCanGoToNextMine = !mode || mode->AreAllMinesActivated();
}

void UINextMinePanel::OnNextClick() {
    if (!GameMode::Exist()) return;
    GameMode& mode = GameMode::I();
    Close();
    if (bCanGoToNextMine) {
        mode.SetCameraFinalAnimation();
        return;
    }
    if (auto* hud = dynamic_cast<UILevel*>(mode.UI.Get())) hud->ShowActivateAllMinesPanel();
}

}  // namespace Tolvar
