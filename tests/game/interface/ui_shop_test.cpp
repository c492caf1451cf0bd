// The shop as the HUD authors it: rows placed by kind into their sections, their texts and
// pictures, buying at once with and without enough, time skips, loot boxes bought only once
// confirmed, and reopening the shop.

#include "framework/numbers/big_num.h"
#include "game/interface/ui_shop_panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/items/item_store.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/board/building_controller.h"
#include "game/content/shop_prefabs.h"
#include "game/core/shop_settings_so.h"
#include "game/interface/hud_fixture.h"
#include "game/interface/ui_info_panel.h"
#include "game/interface/ui_shop_item_view.h"
#include "game/interface/ui_upper_ress.h"

namespace {

using engine::GameObject;
using Tolvar::ShopItemData;
using Tolvar::UIShopItemView;
using ZarnPlugin::Item;
using ZarnPlugin::Locale;

// The price is a resource named by costUid, whatever the goods are. Row("ELIXIR_BIG", "Resource",
// "ELIXIR", 500, "HARD", 25) sells 500 ELIXIR for 25 HARD; uid names the row itself and may differ
// from itemUid.
ShopItemData Row(const std::string& uid, const std::string& type, const std::string& itemUid, std::int32_t amount,
                 const std::string& costUid, std::int32_t cost) {
    ShopItemData row;
    row.UID = uid;
    row.ItemWithPrice.Data = Item(type, itemUid, amount);
    row.ItemWithPrice.Cost = Item("Resource", costUid, cost);
    return row;
}

// The box information pop-up as another panel would take it: the last one opened is kept.
struct BoxInfo final : hudtest::StandInPanel<Tolvar::IUIBoxInfoPanel> {
    // Points into the scene, so the fixture clears it in TearDown; a test that finds it set knows
    // the panel was opened during that same test.
    static inline BoxInfo* Last = nullptr;
    std::string Box;
    std::function<void()> OnOk;
    std::optional<Item> Price;
    // The confirmation is only stored, so the test decides when the player agrees. HardPrice may
    // be null, and Price then stays empty; otherwise the item is copied, because the pointer need
    // not outlive the call.
    void Init(const std::string& MultiBoxUID, std::function<void()> OnOkClick, const Item* HardPrice,
              const std::string& /*Info*/) override {
        Box = MultiBoxUID;
        OnOk = std::move(OnOkClick);
        if (HardPrice) Price = *HardPrice;
        Last = this;
    }
};

// Hands out 5 ELIXIR for every box, so a test can tell the reward from the HARD it paid, and notes
// the UIDs to prove whether a box was opened at all.
struct Boxes final : engine::Component, Tolvar::IGacha {
    std::vector<std::string> Opened;
    void Init(const ZarnPlugin::GachaConfigSO*) override {}
    std::vector<Item> OpenMultiBox(const std::string& UID) override {
        Opened.push_back(UID);
        return {Item("Resource", "ELIXIR", 5)};
    }
};

// The game mode's handle on the interface, noting what the shop asks of it.
struct SpyUI final : engine::Component, Tolvar::IUILevel {
    // One line per call, with the arguments, so a single comparison proves both the order and the
    // number of calls. Only the time-skip panel and the item flight are noted; the other calls
    // leave no trace.
    std::vector<std::string> Calls;
    void BeginPlay() override {}
    void ShowWelcomeScreen(const ZarnPlugin::BigNum&, std::int32_t) override {}
    void ShowTimeSkipPanel(const ZarnPlugin::BigNum& Profit, std::int32_t Seconds) override {
        Calls.push_back("ShowTimeSkipPanel " + Profit.Amount.get_str() + " " + std::to_string(Seconds));
    }
    void ShowNewCardPanel(const Item&) override {}
    void SetResVFXForItem(engine::Vector3, const Item& I, float) override {
        Calls.push_back("SetResVFXForItem " + I.UID + " " + std::to_string(I.Amount));
    }
    void SetResVFXForBigNum(engine::Vector3) override {}
    void ShowAddAmountVFX(const Item&, engine::Vector3) override {}
    void ShowAdGiftPanel(const Item*, const ZarnPlugin::BigNum*, engine::Vector3) override {}
};

class UIShopTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        Tolvar::Content::RegisterShopPrefabs();
        engine::SpriteCatalogue::Load().RegisterWithAssets();
        shop = dynamic_cast<Tolvar::UIShopPanel*>(hud->UIShopPanel.Get());
        ASSERT_TRUE(shop);
        mode->UI = hud;
        settings = std::make_shared<Tolvar::ShopSettingsSO>();
        // The configuration shares this object with the fixture. Tests fill settings->ShopItems
        // afterwards, and must do so before Begin, since the rows are built once a level.
        Tolvar::Configs::I().ShopSettings = settings;
    }
    void TearDown() override {
        BoxInfo::Last = nullptr;
        HudTest::TearDown();
    }
    void Begin() {
        hud->BeginPlay();
        Frame();  // the rows arrive
        Frame();  // and their pictures
    }
    void Hard(std::int32_t amount) { mode->GState->Items->Add(Item("Resource", "HARD", amount), true); }
    // A resource without an entry in the store counts as 0.
    [[nodiscard]] std::int32_t Amount(const char* uid) const {
        const auto item = mode->GState->Items->Get("Resource", uid);
        return item ? item->Amount : 0;
    }
    static std::vector<UIShopItemView*> Views(engine::Transform* section) {
        std::vector<UIShopItemView*> views;
        for (int i = 0; section && i < section->childCount(); ++i)
            if (auto* view = section->GetChild(i)->GetComponent<UIShopItemView>()) views.push_back(view);
        return views;
    }
    // "asset:row" for each row of a section, in order.
    static std::vector<std::string> Rows(engine::Transform* section) {
        std::vector<std::string> out;
        for (UIShopItemView* view : Views(section)) out.push_back(view->gameObject().name + ":" + view->SIData.UID);
        return out;
    }
    // Sections are searched in a fixed order and the first match wins, so row UIDs should be
    // unique within a test. Null means no section holds the row.
    UIShopItemView* ViewOf(const std::string& uid) const {
        for (engine::Transform* section : {shop->Hards.Get(), shop->Times.Get(), shop->Elixir.Get(), shop->Boxes.Get()})
            for (UIShopItemView* view : Views(section))
                if (view->SIData.UID == uid) return view;
        return nullptr;
    }
    // A row of the open shop, as the player taps it.
    void Tap(const std::string& uid) {
        // Opens the shop only when it is closed, then gives it half a second before looking for
        // the row. An ASSERT failure inside Tap ends only Tap, and the test goes on to its next
        // check.
        if (!shop->gameObject().activeSelf()) {
            hud->ShowShop();
            Advance(0.5);
        }
        UIShopItemView* view = ViewOf(uid);
        ASSERT_TRUE(view) << uid;
        view->GetComponent<engine::Button>()->Press();
        Frame();
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (auto* toast : engine::FindObjectsOfType<Tolvar::UIInfoPanel>(true)) texts.push_back(toast->Description->text);
        return texts;
    }

    Tolvar::UIShopPanel* shop = nullptr;
    std::shared_ptr<Tolvar::ShopSettingsSO> settings;
};

TEST_F(UIShopTest, RowsGoToTheirSectionsAndViewsByKind) {
    // Each prefab renames its object, which lets Rows show which of the four was chosen. The
    // lambda keeps the bare pointer, so name has to be a string literal or live as long as the
    // registration.
    const auto stand = [](const char* name) {
        return [name](GameObject& go) {
            go.name = name;
            go.AddComponent<engine::RectTransform>();
            go.AddComponent<UIShopItemView>();
        };
    };
    engine::Assets::RegisterPrefab("Test/HardRow", stand("Hard"));
    engine::Assets::RegisterPrefab("Test/TimeRow", stand("Time"));
    engine::Assets::RegisterPrefab("Test/ElixirRow", stand("Elixir"));
    engine::Assets::RegisterPrefab("Test/BoxRow", stand("Box"));
    shop->ItemHardReference = "Test/HardRow";
    shop->ItemTimeReference = "Test/TimeRow";
    shop->ItemElixirReference = "Test/ElixirRow";
    shop->BoxPrefabReference = "Test/BoxRow";
    // A row with a UID but no goods; like EMPTY, whose item has no UID, it must appear in no
    // section.
    ShopItemData noItem;
    noItem.UID = "NOTHING";
    settings->ShopItems = {
        Row("HARD", "Resource", "HARD", 10, "ELIXIR", 200),    Row("ELIXIR", "Resource", "ELIXIR", 100, "HARD", 6),
        Row("ELIXIR_BIG", "Resource", "ELIXIR", 500, "HARD", 25), Row("TIME_1H", "Resource", "TIME", 3600, "HARD", 15),
        Row("COMMON", "LootBox", "COMMON", 1, "HARD", 10),     Row("ODD", "Card", "Profit_Mine_1", 1, "HARD", 1),
        Row("EMPTY", "Resource", "", 1, "HARD", 1),           noItem,
    };
    Begin();
    EXPECT_EQ(Rows(shop->Hards.Get()), (std::vector<std::string>{"Hard:HARD"}));
    // Section and view are chosen separately: ELIXIR_BIG sits with the elixir rows but is built
    // from the Time prefab.
    EXPECT_EQ(Rows(shop->Elixir.Get()), (std::vector<std::string>{"Elixir:ELIXIR", "Time:ELIXIR_BIG"}));
    EXPECT_EQ(Rows(shop->Times.Get()), (std::vector<std::string>{"Time:TIME_1H"}));
    // An item type the shop does not know still gets a row, among the boxes with the Time prefab,
    // and is logged as an error once.
    EXPECT_EQ(Rows(shop->Boxes.Get()), (std::vector<std::string>{"Box:COMMON", "Time:ODD"}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Wrong Type: Card"), 1);

    // Built once a level: opening the shop again adds nothing.
    hud->ShowShop();
    Advance(0.5);
    EXPECT_EQ(Views(shop->Boxes.Get()).size(), 2u);
}

TEST_F(UIShopTest, RowsShowTheirNameAmountPictureAndPrice) {
    settings->ShopItems = {
        Row("HARD", "Resource", "HARD", 10, "ELIXIR", 200),
        Row("TIME_1H", "Resource", "TIME", 3600, "HARD", 15),
        Row("COMMON", "LootBox", "COMMON", 1, "HARD", 10),
        Row("ELIXIR_ODD", "Resource", "ELIXIR", 7, "HARD", 1),  // no picture of its own
    };
    Begin();
    // Amounts depend on the kind: a plain number for a resource, a duration for time (3600 becomes
    // 1h), nothing for a loot box, whose name text also takes the _BOX ending. ELIXIR_ODD has no
    // picture and falls back to UI/ShopTime.
    const struct Case {
        const char* uid;
        std::string name, amount, picture, price;
    } cases[] = {
        {"HARD", Locale::GetText("SID_HARD"), "10", "ShopResources/HARD.png", "200"},
        {"TIME_1H", Locale::GetText("SID_TIME_1H"), ZarnPlugin::TimerFormat::OneDigitTime(3600), "ShopResources/TIME_1H.png",
         "15"},
        {"COMMON", Locale::GetText("SID_COMMON_BOX"), "", "LootBox/COMMON.png", "10"},
        {"ELIXIR_ODD", Locale::GetText("SID_ELIXIR_ODD"), "7", "UI/ShopTime", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid);
        UIShopItemView* view = ViewOf(c.uid);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->NameText->text, c.name);
        if (view->AmountText) {
            EXPECT_EQ(view->AmountText->text, c.amount);
        }
        EXPECT_EQ(view->MainImage->sprite, c.picture);
        // The same price view also serves the HARD row, whose 200 is in ELIXIR.
        EXPECT_TRUE(view->HardPriceView->gameObject().activeSelf());
        EXPECT_EQ(view->HardPriceView->ResAmount->text, c.price);
    }
    // The table above calls the formatter itself, so the actual wording is pinned here.
    EXPECT_EQ(ZarnPlugin::TimerFormat::OneDigitTime(3600), "1h");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(UIShopTest, BuyingTakesTheWholePriceOrNothingAndSaysWhenItIsShort) {
    settings->ShopItems = {Row("ELIXIR", "Resource", "ELIXIR", 100, "HARD", 6)};
    mode->ToggleSubscriptionToEvents(true);  // the store's news reach the HUD through the game mode
    Begin();
    Hard(10);
    Tap("ELIXIR");
    EXPECT_EQ(Amount("HARD"), 4);
    EXPECT_EQ(Amount("ELIXIR"), 100);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(hud->UIUpperRess->ElixirRes->ResAmount->text, "100");  // the counter follows

    Tap("ELIXIR");  // 4 of 6
    // Tap already runs one frame; the toast gets another to arrive before it is counted.
    Frame();
    EXPECT_EQ(Amount("HARD"), 4);
    EXPECT_EQ(Amount("ELIXIR"), 100);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Locale::GetText("SID_NO_RES")}));
}

TEST_F(UIShopTest, ATimeSkipSkipsItsSecondsAndFliesNoIconsWhileResourcesFlyToTheirCounter) {
    auto* spy = GameObject::Create("SpyUI", root)->AddComponent<SpyUI>();
    auto* buildings = GameObject::Create("BuildingController", root)->AddComponent<Tolvar::BuildingController>();
    // No building is added here, and the skipped hour is expected to earn 0, which gives the "0
    // 3600" below.
    mode->BController = buildings;
    settings->ShopItems = {Row("TIME_1H", "Resource", "TIME", 3600, "HARD", 15),
                           Row("ELIXIR", "Resource", "ELIXIR", 100, "HARD", 6)};
    Begin();
    // Swapped only after Begin: BeginPlay still runs with the real HUD as the mode's interface,
    // and the purchases that follow report to the spy.
    mode->UI = spy;
    Hard(30);
    Tap("TIME_1H");
    EXPECT_EQ(Amount("HARD"), 15);
    EXPECT_EQ(mode->GState->Items->Get("Resource", "TIME"), nullptr);  // spent at once, never kept
    // An exact comparison: a resource flight for the skipped time would show up as a second entry.
    // The skip leaves 30 - 15 = 15 HARD, and the next purchase 15 - 6 = 9.
    EXPECT_EQ(spy->Calls, (std::vector<std::string>{"ShowTimeSkipPanel 0 3600"}));
    spy->Calls.clear();
    Tap("ELIXIR");
    EXPECT_EQ(Amount("HARD"), 9);
    EXPECT_EQ(spy->Calls, (std::vector<std::string>{"SetResVFXForItem ELIXIR 100"}));
}

TEST_F(UIShopTest, ALootBoxIsBoughtOnlyOnceConfirmedAndOnlyWithEnough) {
    RegisterPanel<BoxInfo>("Test/BoxInfo");
    hud->UIBoxInfoPanelRef = "Test/BoxInfo";
    auto* boxes = GameObject::Create("Gacha", root)->AddComponent<Boxes>();
    mode->GACHA = boxes;
    settings->ShopItems = {Row("COMMON", "LootBox", "COMMON", 1, "HARD", 10)};
    Begin();
    // Less than the price of 10 on purpose: the box information must open anyway, and only the
    // confirmation is refused.
    Hard(3);
    Tap("COMMON");
    Frame();
    ASSERT_TRUE(BoxInfo::Last);
    EXPECT_EQ(BoxInfo::Last->Box, "COMMON");
    ASSERT_TRUE(BoxInfo::Last->Price);
    EXPECT_EQ(BoxInfo::Last->Price->UID, "HARD");
    EXPECT_EQ(BoxInfo::Last->Price->Amount, 10);
    EXPECT_EQ(Amount("HARD"), 3);  // looking is free
    ASSERT_TRUE(BoxInfo::Last->OnOk);

    // The stored confirmation is called twice, here with 3 HARD and later with 23, so a refusal
    // must not use it up. The balance that counts is the one at the confirmation, not the one when
    // the panel opened.
    BoxInfo::Last->OnOk();
    Frame();
    EXPECT_EQ(Amount("HARD"), 3);
    EXPECT_TRUE(boxes->Opened.empty());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{Locale::GetText("SID_NO_RES")}));

    Hard(20);
    BoxInfo::Last->OnOk();
    // 3 + 20 - 10 = 13, read right after OnOk without a frame, so the purchase has to be complete
    // when the callback returns.
    EXPECT_EQ(Amount("HARD"), 13);
    EXPECT_EQ(boxes->Opened, (std::vector<std::string>{"COMMON"}));
    EXPECT_EQ(Amount("ELIXIR"), 5);  // the box's rewards are credited
}

TEST_F(UIShopTest, OpeningTheOpenShopNeitherShowsItAgainNorScrolls) {
    // Seven rows of one kind make a list long enough to scroll.
    for (const char* uid : {"A", "B", "C", "D", "E", "F", "G"})
        settings->ShopItems.push_back(Row(uid, "Resource", "TIME", 60, "HARD", 1));
    Begin();
    hud->ShowShop();
    Advance(0.5);
    ASSERT_TRUE(shop->gameObject().activeSelf());
    engine::ScrollRect* list = shop->ScrollView();
    ASSERT_TRUE(list);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.01);
    // 1 is the top and 0 the bottom. Moving to the bottom makes an unwanted reset to the top
    // visible.
    list->SetVerticalNormalizedPosition(0);
    hud->ShowShop();
    shop->ShowPanel();
    Advance(0.5);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 0.01);

    shop->ClosePanel();
    Advance(0.5);
    EXPECT_FALSE(shop->gameObject().activeSelf());
    // After a real close the shop opens at the top again, still with the seven rows built at the
    // start.
    shop->ShowPanel();
    Advance(0.5);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.01);
    EXPECT_EQ(Views(shop->Times.Get()).size(), 7u);  // the same rows
}

}  // namespace
