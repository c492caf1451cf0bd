// The shop and the bottom bar in the game's real "Main" scene, in both languages: the shipped
// rows in their sections with the price's own currency, every label of the shop and the bar
// inside its rectangle, and pictures of both at the phone's sizes.
//
// TOLVAR_SHOP_SHOTS=folder keeps the pictures (shop_en_540x960.png, ...) to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera/screen.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/canvas2d.h"
#include "engine/render/screenshot.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/constants.h"
#include "framework/locale/locale.h"
#include "framework/time/timer_format.h"
#include "game/content/application_road.h"
#include "game/content/hud_prefabs.h"
#include "game/core/game_mode.h"
#include "game/interface/show_hide_element.h"
#include "game/interface/ui_add_unit_button.h"
#include "game/interface/ui_button_state.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_lower_buttons.h"
#include "game/interface/ui_shop_item_view.h"
#include "game/interface/ui_shop_panel.h"
#include "game/interface/ui_upper_ress.h"

namespace {

using engine::GameObject;
using Tolvar::GameMode;
using Tolvar::UIShopItemView;
using ZarnPlugin::Constants::Lang;

class ShopSceneTest : public roadtest::ApplicationRoad {
protected:
    void TearDown() override {
        ApplicationRoad::TearDown();
        ZarnPlugin::TimerFormat::SetTimePostfixes({"d", "h", "m", "s"});  // the locale set them; they outlive it
    }
    GameMode* Start(Lang lang) {
        GameMode* mode = StartApplication(lang);
        if (mode) Advance(2);  // the overlay lifts
        return mode;
    }
    static Tolvar::UILevel* Hud(GameMode* mode) { return dynamic_cast<Tolvar::UILevel*>(mode->UI.Get()); }
    static std::vector<UIShopItemView*> Views(engine::Transform* section) {
        std::vector<UIShopItemView*> views;
        for (int i = 0; section && i < section->childCount(); ++i)
            if (auto* view = section->GetChild(i)->GetComponent<UIShopItemView>()) views.push_back(view);
        return views;
    }
    static void Collect(GameObject& under, std::vector<engine::Text*>& out) {
        for (auto* text : under.GetComponentsInChildren<engine::Text>(false)) out.push_back(text);
    }
    // Lines the label takes when its words wrap at its width; 0 when one word alone is too wide.
    static int WrappedLines(engine::Canvas2D& canvas, const std::string& text, const engine::TextStyle& style, float width) {
        std::istringstream words(text);
        std::string word, line;
        int lines = 0;
        while (words >> word) {
            if (canvas.MeasureText(word, style).x > width) return 0;
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && canvas.MeasureText(longer, style).x > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
        return lines + (line.empty() ? 0 : 1);
    }
    // Every label of the shop and the bar inside its rectangle, in canvas units.
    void ExpectTextsFit(const std::vector<engine::Text*>& texts) {
        auto canvas = engine::Canvas2D::CreateOffscreen(540, 960);
        ASSERT_TRUE(canvas);
        for (engine::Text* text : texts) {
            if (text->text.empty()) continue;
            const engine::Rect r = engine::AsRect(text->gameObject())->rect();
            engine::TextStyle style;
            style.size = static_cast<float>(text->fontSize);
            style.bold = text->bold;
            const engine::Vector2 one = canvas->MeasureText(text->text, style);
            const std::string where = text->gameObject().name + " \"" + text->text + "\"";
            if (text->resizeTextForBestFit) {
                // Drawn smaller when it must: it fits as long as its smallest size does.
                const float least = one.x * static_cast<float>(text->resizeTextMinSize) / static_cast<float>(text->fontSize);
                EXPECT_LE(least, r.width + 1) << where << " even at its smallest";
            } else if (text->horizontalOverflow == engine::HorizontalWrapMode::Wrap) {
                const int lines = WrappedLines(*canvas, text->text, style, r.width);
                EXPECT_GT(lines, 0) << where << " has a word wider than " << r.width;
                EXPECT_LE(static_cast<float>(lines) * one.y, r.height + 1) << where << " in " << lines << " lines";
            } else {
                EXPECT_LE(one.x, r.width + 1) << where;
                EXPECT_LE(one.y, r.height + 6) << where;  // a line's height carries the font's own leading
            }
        }
    }
    void Shoot(const char* what, Lang lang) {
        const char* folder = std::getenv("TOLVAR_SHOP_SHOTS");
        if (!folder) return;
        const char* language = lang == Lang::ru ? "ru" : "en";
        for (const auto& [w, h] : {std::pair{540, 960}, {360, 640}}) {
            const auto file = std::filesystem::path(folder) /
                              (std::string(what) + "_" + language + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
            EXPECT_TRUE(engine::Screenshot::Take(file, w, h));
        }
    }
};

TEST_F(ShopSceneTest, TheShippedRowsFillTheFourSectionsAndPriceInTheirOwnCurrency) {
    GameMode* mode = Start(Lang::en);
    ASSERT_TRUE(mode);
    auto* shop = dynamic_cast<Tolvar::UIShopPanel*>(Hud(mode)->UIShopPanel.Get());
    ASSERT_TRUE(shop);
    EXPECT_EQ(Views(shop->Hards.Get()).size(), 1u);
    EXPECT_EQ(Views(shop->Times.Get()).size(), 3u);
    EXPECT_EQ(Views(shop->Elixir.Get()).size(), 2u);
    EXPECT_EQ(Views(shop->Boxes.Get()).size(), 3u);
    for (engine::Transform* section : {shop->Hards.Get(), shop->Times.Get(), shop->Elixir.Get(), shop->Boxes.Get()}) {
        for (UIShopItemView* view : Views(section)) {
            ASSERT_TRUE(view->SIData.ItemWithPrice.Cost) << view->SIData.UID;
            EXPECT_EQ(view->HardPriceView->ResIcons->sprite, "Resource/" + view->SIData.ItemWithPrice.Cost->UID + ".png")
                << view->SIData.UID;
            EXPECT_NE(view->NameText->text.rfind("SID_", 0), 0u) << view->SIData.UID << " has a text";
        }
    }
}

TEST_F(ShopSceneTest, EveryLabelOfTheShopAndTheBarFitsInBothLanguages) {
    for (const Lang lang : {Lang::en, Lang::ru}) {
        SCOPED_TRACE(lang == Lang::ru ? "ru" : "en");
        SetUp();
        GameMode* mode = Start(lang);
        ASSERT_TRUE(mode);
        Tolvar::UILevel* hud = Hud(mode);
        auto* bar = dynamic_cast<Tolvar::UILowerButtons*>(hud->UILowerButtons.Get());
        ASSERT_TRUE(bar);
        // Every look of the bar at once: open buttons, the free-unit block and its hint.
        for (auto* button : {bar->ShopButton.Get(), bar->CardsButton.Get(), bar->RouletteButton.Get(), bar->EventsButton.Get()})
            button->SetLocked(false);
        bar->FreeEggTimerGO->SetActive(true);
        bar->FreeEggTimerText->text = ZarnPlugin::TimerFormat::ShortTime(1799);
        // The first level has no hint (it shows at the bonus level only): a bar that never began keeps its own.
        GameObject* spare = GameObject::Create("SpareHud");
        Tolvar::UILevel* spareHud = Tolvar::Content::BuildLevelHUD(*spare);
        auto* spareBar = dynamic_cast<Tolvar::UILowerButtons*>(spareHud->UILowerButtons.Get());
        ASSERT_TRUE(spareBar && spareBar->FreeEggTimerHint);
        spareBar->FreeEggTimerHint->SetActive(true);
        spareBar->FreeEggTimerHint->transform().localScale = engine::Vector3::one();
        Frame();
        Shoot("hint", lang);
        hud->ShowShop();
        Advance(1);

        std::vector<engine::Text*> texts;
        Collect(hud->UIShopPanel.As<engine::Component>()->gameObject(), texts);
        Collect(bar->gameObject(), texts);
        Collect(bar->BoostContainer->gameObject(), texts);
        Collect(*bar->FreeEggTimerGO, texts);
        Collect(*spareBar->FreeEggTimerHint, texts);
        EXPECT_GT(texts.size(), 30u);
        ExpectTextsFit(texts);
        engine::Destroy(spare);
        Frame();
        Shoot("shop", lang);
        hud->UIShopPanel->ScrollView()->SetVerticalNormalizedPosition(0);
        Frame();
        Shoot("shop_end", lang);
        hud->UIShopPanel.As<engine::Component>()->gameObject().SetActive(false);
        Shoot("bar", lang);
        TearDown();
    }
    SetUp();
}

// The widest amounts each counter and the add-unit button can show. The layout is authored in
// canvas units and scaled as a whole, so what fits at 540 x 960 fits at 360 x 640.
TEST_F(ShopSceneTest, TheResourceBarAndTheAddUnitButtonHoldTheirWidestAmounts) {
    for (const Lang lang : {Lang::en, Lang::ru}) {
        SCOPED_TRACE(lang == Lang::ru ? "ru" : "en");
        SetUp();
        GameMode* mode = Start(lang);
        ASSERT_TRUE(mode);
        Tolvar::UILevel* hud = Hud(mode);
        Tolvar::UIUpperRess& bar = *hud->UIUpperRess;
        bar.GoldRes->ResAmount->text = "999.99 K";
        bar.HardRes->ResAmount->text = "2147483647";
        bar.ElixirRes->ResAmount->text = "2147483647";
        hud->LevelName->text = ZarnPlugin::Locale::GetText("SID_LEVEL") + "9999";
        hud->UnitBtn->Cost->text = "999.99 K";
        hud->SpawnedUnits->text = "99/99";
        ExpectTextsFit({bar.GoldRes->ResAmount.Get(), bar.HardRes->ResAmount.Get(), bar.ElixirRes->ResAmount.Get(),
                        hud->LevelName.Get(), hud->UnitBtn->Cost.Get(), hud->SpawnedUnits.Get()});
        TearDown();
    }
    SetUp();
}

}  // namespace
