/*
 * Prepares the HUD tests for card screens: English texts, six configured cards, one requirement
 * entry per rarity, and a card controller listening to the item store. The configuration has to be
 * in Configs and the item event connected before the controller's BeginPlay. Tests then change the
 * inventory through Give and Elixir, which go through the game mode's ItemDelta so that the
 * listeners react, and read the resulting card through CardOf.
 */
#pragma once
// The HUD with the game's card screens, a card controller over a small card configuration, and
// the game's English texts.

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "framework/items/item.h"
#include "framework/items/item_store.h"
#include "framework/locale/locale.h"
#include "framework/persistence/persistence.h"
#include "game/content/card_panel_prefabs.h"
#include "game/core/configs.h"
#include "game/interface/hud_fixture.h"
#include "game/progression/all_cards_config_so.h"
#include "game/progression/card.h"
#include "game/progression/cards_controller.h"

namespace cardtest {

// The mode, the HUD and the root object come from HudTest, so its SetUp must run first.
class CardScreensTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        ZarnPlugin::Persistence::SetLang(ZarnPlugin::Constants::Lang::en);
        ZarnPlugin::RegisterLocaleAssets();
        // The language and the locale assets are set before the Locale starts, and the short
        // Advance after it gives the loading time to finish before a screen reads a text.
        engine::GameObject::Create("Locale")->AddComponent<ZarnPlugin::Locale>()->Init();
        Advance(0.2);

        auto config = std::make_shared<Tolvar::AllCardsConfigSO>();
        // These six ids are the whole collection, which is why the panel tests expect "/6". The
        // 1.5 is the bonus at level 1, and level 2 gives 1.5 * 1.5 = 2.25.
        for (const char* uid : {"Profit_Mine_1_COMMON", "Profit_Mine_2_COMMON", "Profit_Mine_1_UNCOMMON",
                                "Profit_Mine_3_RARE", "Profit_Mine_2_UNCOMMON", "Profit_Mine_3_COMMON"})
            config->Cards.push_back({uid, Tolvar::FCard::ERarity::COMMON, 1.5f});
        // Each of the four rarities gets the same elixir price of 50, so the tests can use one
        // number whatever card they pick.
        for (int rarity = 0; rarity < 4; ++rarity)
            config->RequirementsList.push_back({static_cast<Tolvar::FCard::ERarity>(rarity),
                                                {ZarnPlugin::Item("Resource", "ELIXIR", 50), ZarnPlugin::Item("Card", "", 2)},
                                                5});
        config->OnLoaded();
        Tolvar::Configs::I().AllCards = config;
        mode->UI = hud;
        // The game mode's item event, as its start would connect it.
        mode->GState->Items->EventOnItemChanged.Add(
            [this](const std::shared_ptr<ZarnPlugin::Item>& I, std::int32_t D, bool b) { mode->Items_EventOnItemChanged(I, D, b); });
        cards = engine::GameObject::Create("CardsController", root)->AddComponent<Tolvar::CardsController>();
        mode->CController = cards;
        cards->BeginPlay();
        Tolvar::Content::RegisterCardPanelPrefabs();
    }
    // Adds to what is held rather than setting it: Give of 1 and then 3 leaves 4 copies.
    void Give(const std::string& uid, int copies) { mode->ItemDelta(ZarnPlugin::Item("Card", uid, copies)); }
    void Elixir(int amount) { mode->ItemDelta(ZarnPlugin::Item("Resource", "ELIXIR", amount)); }
    std::shared_ptr<Tolvar::Card> CardOf(const std::string& uid) const { return cards->GetCardByUID(uid); }

    Tolvar::CardsController* cards = nullptr;
};

}  // namespace cardtest
