// The card screens in the real "Main" scene, driven by the pointer as a player's hand drives
// them: the robot button opens the mine's automation offer, the requirement bar and the locked
// automate button show a card below the mine's level, the card is upgraded from the offer and
// automating the mine makes it collect by itself; a card is upgraded from the collection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/items/item.h"
#include "framework/core/constants.h"
#include "framework/items/item_store.h"
#include "game/board/big_num_generator.h"
#include "game/board/building_controller.h"
#include "game/board/environment.h"
#include "game/board/grid.h"
#include "game/board/grid_object.h"
#include "game/board/mine.h"
#include "game/board/obstacle.h"
#include "game/content/application_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/ui_boost_panel.h"
#include "game/interface/ui_card_upgrade_popup_panel.h"
#include "game/interface/ui_card_view.h"
#include "game/interface/ui_cards_panel.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_lootbox_open_panel.h"
#include "game/interface/ui_mine.h"
#include "game/interface/ui_mine_upgrade_popup_panel.h"
#include "game/interface/ui_not_enough_ress_panel.h"
#include "game/interface/ui_upgraded_panel.h"
#include "game/progression/card.h"
#include "game/progression/cards_controller.h"
#include "support/input_simulator.h"
#include "support/road_steps.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Tolvar::GameMode;
using Tolvar::Mine;
using roadtest::LowestLockedMine;
using ZarnPlugin::Item;

class CardUpgradeRoadTest : public roadtest::ApplicationRoad {
protected:

    // The level with its own HUD, once the overlay is off the board.
    GameMode* Run() {
        // TOLVAR_CARD_SHOTS_RU=1: the same road in Russian, for the pictures; English texts are not checked.
        russian = std::getenv("TOLVAR_CARD_SHOTS_RU") != nullptr;
        GameMode* mode = StartApplication(russian ? ZarnPlugin::Constants::Lang::ru : ZarnPlugin::Constants::Lang::en);
        if (mode) Advance(1.5);
        return mode;
    }
    // The mine cleared of its cover and started, as the player would after some play.
    void OpenMine(GameMode& mode, Mine& M) {
        const engine::Vector2Int anchor = M.GetComponent<Tolvar::GridObject>()->CurrentGridPos;
        if (const Tolvar::GridObject* below = mode.Env->Grid2D()->GetGridObject({anchor.x, anchor.y - 1}))
            if (auto* O = below->GetComponent<Tolvar::Obstacle>(); O && !O->GetComponent<Tolvar::Building>())
                O->Explode(1000000);
        if (auto* cover = M.GetComponent<Tolvar::Obstacle>()) cover->Explode(1000000);
        Advance(0.5);
        ASSERT_EQ(M.CurrentState, Mine::EState::UNLOCKED);
        auto* widget = dynamic_cast<Tolvar::UIMine*>(M.UI.Get());
        ASSERT_NE(widget, nullptr);
        Tap(widget->ActivateButton.Get());
        ASSERT_EQ(M.CurrentState, Mine::EState::PRODUCTION);
        TapThroughBoxes();
    }
    void TapThroughBoxes() {
        testsupport::TapThroughBoxes(input, [this](double seconds) { Advance(seconds); });
    }
    void Tap(GameObject* button) { testsupport::TapButton(input, button); }
    template <class T>
    void Tap(const engine::Ref<T>& part) {
        ASSERT_TRUE(part);
        Tap(&part->gameObject());
    }
    // TOLVAR_CARD_SHOTS=folder keeps a picture of each screen at both phone sizes, to look at.
    static void Shot(const std::string& name) {
        const char* folder = std::getenv("TOLVAR_CARD_SHOTS");
        if (!folder) return;
        const std::filesystem::path dir(folder);
        EXPECT_TRUE(engine::Screenshot::Take(dir / (name + "-540.png"), 540, 960));
        EXPECT_TRUE(engine::Screenshot::Take(dir / (name + "-360.png"), 360, 640));
    }
    static Tolvar::CardsController* Cards(GameMode& mode) {
        return dynamic_cast<Tolvar::CardsController*>(mode.CController.Get());
    }

    // An English text as the player reads it.
    void ExpectText(const engine::Text* label, const std::string& english) const {
        ASSERT_NE(label, nullptr);
        if (russian) return;
        EXPECT_EQ(label->text, english);
    }

    testsupport::InputSimulator input{[this] { Frame(); }};
    bool russian = false;
};

TEST_F(CardUpgradeRoadTest, TheRobotButtonOpensTheOfferAndAnUpgradedCardAutomatesTheMine) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    Mine* mine = LowestLockedMine(*mode);
    ASSERT_NE(mine, nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenMine(*mode, *mine));
    auto* widget = dynamic_cast<Tolvar::UIMine*>(mine->UI.Get());

    // A mine asking for a card not found yet: the offer shows it as not found and sends the
    // player to find it.
    mine->CardRequirements = "UNCOMMON,1";
    Tap(widget->AutoCollectButton.Get());
    Advance(0.8);
    auto* offer = engine::FindObjectOfType<Tolvar::UIMineUpgradePopupPanel>();
    ASSERT_NE(offer, nullptr);
    const std::string index = std::to_string(mine->BuildingIndex);
    EXPECT_EQ(offer->CardUID(), "Profit_Mine_" + index + "_UNCOMMON");
    ASSERT_FALSE(Cards(*mode)->GetCardByUID(offer->CardUID()));
    EXPECT_TRUE(offer->FindButton->activeInHierarchy());
    EXPECT_FALSE(offer->UpgradeBtnPart->activeSelf());
    Shot("mine-offer-not-found");
    Tap(offer->CardUpgradePopupPanel->CloseButton);
    Advance(1);
    EXPECT_FALSE(engine::FindObjectOfType<Tolvar::UIMineUpgradePopupPanel>());

    // The common card at level 1, the mine asking for level 2.
    mine->CardRequirements = "COMMON,2";
    const std::string uid = "Profit_Mine_" + index + "_COMMON";
    if (!Cards(*mode)->GetCardByUID(uid)) mode->ItemDelta(Item("Card", uid, 1));
    const std::shared_ptr<Tolvar::Card> card = Cards(*mode)->GetCardByUID(uid);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->Lvl, 1);
    Tap(widget->AutoCollectButton.Get());
    Advance(0.8);
    offer = engine::FindObjectOfType<Tolvar::UIMineUpgradePopupPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_NEAR(offer->MaskRT->sizeDelta.x, 253.f, 0.01f);
    EXPECT_TRUE(offer->Mask->enabled());
    EXPECT_FALSE(offer->AutomateCG->blocksRaycasts);
    ExpectText(offer->LevelReqLabel.Get(), "Lv. 1/2");
    Shot("mine-offer-below");
    // The locked automate button does nothing under the pointer.
    auto* automate = offer->AutomateCG->GetComponent<engine::RectTransform>();
    input.Tap(*automate);
    EXPECT_FALSE(mine->bAutomated);

    // Copies and elixir for the next level, then the upgrade from the offer.
    mode->ItemDelta(Item("Card", uid, card->CardsAmount.MaxAmount - card->CardsAmount.Amount));
    mode->ItemDelta(Item("Resource", "ELIXIR", card->ElixirCost->Amount));
    Tap(offer->UpButton.Get());
    EXPECT_EQ(card->Lvl, 2);
    Advance(0.4);
    auto* success = engine::FindObjectOfType<Tolvar::UIUpgradedPanel>();
    ASSERT_NE(success, nullptr);
    Advance(2.5);
    Shot("upgraded");
    EXPECT_FALSE(offer->Mask->enabled());
    EXPECT_TRUE(offer->AutomateCG->blocksRaycasts);
    EXPECT_FALSE(offer->UpButton->activeSelf());
    input.Tap(Vector2{270, 900});  // anywhere on the success panel
    Advance(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<Tolvar::UIUpgradedPanel>());
    Shot("mine-offer-reached");

    Tap(&automate->gameObject());
    EXPECT_TRUE(mine->bAutomated);
    Advance(1);
    EXPECT_FALSE(engine::FindObjectOfType<Tolvar::UIMineUpgradePopupPanel>());

    // Cycles collect themselves.
    const mpz_class before = GameMode::GetSoft();
    const float cycle = mine->BNGen->Duration / mine->BNGen->SpeedUpCoef;
    ASSERT_GT(cycle, 0.f);
    ASSERT_LT(cycle, 600.f);
    Advance(2 * cycle + 2);
    EXPECT_GT(GameMode::GetSoft(), before);
    EXPECT_NE(mine->CurrentState, Mine::EState::READY_TO_CLAIM);
}

TEST_F(CardUpgradeRoadTest, ACardIsUpgradedFromTheCollection) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    const std::string uid = "Profit_Mine_2_COMMON";
    mode->ItemDelta(Item("Card", uid, 1));
    mode->ItemDelta(Item("Card", "Profit_Mine_1_UNCOMMON", 1));
    const std::shared_ptr<Tolvar::Card> card = Cards(*mode)->GetCardByUID(uid);
    ASSERT_TRUE(card);
    auto* hud = engine::FindObjectOfType<Tolvar::UILevel>();
    ASSERT_NE(hud, nullptr);
    hud->ShowCards();
    Advance(0.5);
    auto* panel = engine::FindObjectOfType<Tolvar::UICardsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FoundLabel->text, "2/12");
    EXPECT_FALSE(panel->Notification->activeSelf());
    Shot("cards");

    mode->ItemDelta(Item("Card", uid, card->CardsAmount.MaxAmount - card->CardsAmount.Amount));
    mode->ItemDelta(Item("Resource", "ELIXIR", card->ElixirCost->Amount));
    EXPECT_TRUE(panel->Notification->activeSelf());
    EXPECT_EQ(panel->UpAmountText->text, "1");
    Tolvar::UICardView* view = nullptr;
    for (const auto& v : panel->MyCardsViews)
        if (v && v->UID() == uid) view = v.Get();
    ASSERT_NE(view, nullptr);
    Tap(view->MainButton);
    Advance(0.8);
    auto* popup = engine::FindObjectOfType<Tolvar::UICardUpgradePopupPanel>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->MyCard, card);
    Shot("card-popup");
    Tap(popup->MainButton);
    EXPECT_EQ(card->Lvl, 2);
    ExpectText(view->LevelText.Get(), "Lv.2");
    EXPECT_FALSE(panel->Notification->activeSelf());
    Advance(3);
    input.Tap(Vector2{270, 900});  // the success panel goes
    Advance(0.5);
    // Short of everything now: the offer to pay for it in gems.
    Tap(popup->MainButton);
    Advance(0.8);
    auto* shortOf = engine::FindObjectOfType<Tolvar::UINotEnoughRessPanel>();
    ASSERT_NE(shortOf, nullptr);
    Shot("not-enough");
}

TEST_F(CardUpgradeRoadTest, TheBoostOfferShowsItsState) {
    GameMode* mode = Run();
    ASSERT_NE(mode, nullptr);
    auto* hud = engine::FindObjectOfType<Tolvar::UILevel>();
    ASSERT_NE(hud, nullptr);
    hud->ShowBoostProfit();
    Advance(0.8);
    auto* panel = engine::FindObjectOfType<Tolvar::UIBoostPanel>();
    ASSERT_NE(panel, nullptr);
    ExpectText(panel->AdButtonText.Get(), "Watch ad");
    Shot("boost-idle");
    mode->AddBoostAllMining();
    Advance(1.5);
    ExpectText(panel->AdButtonText.Get(), "10m: Extra");
    EXPECT_FALSE(panel->TimerText->text.empty());
    Shot("boost-running");
    hud->ShowNewCardPanel(Item("Card", "Profit_Mine_3_COMMON", 2));
    mode->ItemDelta(Item("Card", "Profit_Mine_3_COMMON", 2));
    Advance(0.8);
    Shot("new-card");
}

}  // namespace
