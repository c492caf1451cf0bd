// The level's pop-ups as the HUD opens them, with the game's own layouts: the welcome-back
// panel over a scripted advertisement, the gift's placements and displays, and settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/services/external_link.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/utils.h"
#include "framework/numbers/big_num_store.h"
#include "game/board/unit.h"
#include "game/content/level_popup_prefabs.h"
#include "game/interface/ui_gift_for_ad_panel.h"
#include "game/interface/ui_info_panel.h"
#include "game/interface/ui_settings_panel.h"
#include "game/interface/ui_time_skip_panel.h"
#include "game/interface/ui_welcome_back_panel.h"
#include "game/progression/ads_manager.h"
#include "hud_fixture.h"
#include "support/scripted_ads.h"

namespace {

using Tolvar::AdsManager;
using Tolvar::GameMode;
using ZarnPlugin::BigNum;
using ZarnPlugin::Item;

// Puts the level's pop-ups on a HUD that has already begun, with an advertisement network the test
// drives by hand. A test calls a Show method on the HUD, lets game time pass until the panel is
// there, presses its buttons and plays the advertisement's ending through ads. The soft balance
// and the panel's own fields then tell what came of it.
class LevelPopupsTest : public hudtest::HudTest {
protected:
    // BeginPlay comes last, once the layouts are registered, the network is up and the mode points
    // at the HUD. The scripted network is installed ahead of InitAdNetwork so that it is the one
    // the manager takes up.
    void SetUp() override {
        HudTest::SetUp();
        Tolvar::Content::RegisterLevelPopupPrefabs();
        ads = &testsupport::ScriptedAds::Install();
        AdsManager::I().InitAdNetwork();
        Frame();
        mode->UI = hud;
        hud->BeginPlay();
    }
    // Lets 0.1 s pass, since a panel may arrive after the Show call has returned, then looks for
    // an active one. The result is null when none came, so callers assert on it before use.
    template <class T>
    T* Arrived() {
        Advance(0.1);
        return engine::FindObjectOfType<T>();
    }
    // The panel is looked up before it is shown, so the search has to include inactive objects.
    Tolvar::UIWelcomeBackPanel& Welcome() { return *engine::FindObjectOfType<Tolvar::UIWelcomeBackPanel>(true); }

    testsupport::ScriptedAds* ads = nullptr;
};

TEST_F(LevelPopupsTest, DoublingTheOfflineIncomeCreditsItOnceMoreOnlyAfterAWatchedAdvertisement) {
    struct Case {
        const char* name;
        bool bReady;
        void (*play)(testsupport::ScriptedAds&);
        long credited;       // soft added by the panel
        bool bAdButtonShown;  // after the ending
        bool bDoubled;
    };
    // Closing early uses up the offer: the button goes although nothing was credited. When no
    // advertisement was ready the button stays, and there is no ending to play, hence the null
    // function.
    const Case cases[] = {
        {"watched", true, [](testsupport::ScriptedAds& a) { a.WatchToTheEnd(); }, 1500, false, true},
        {"closed early", true, [](testsupport::ScriptedAds& a) { a.CloseEarly(); }, 0, false, false},
        {"not ready", false, nullptr, 0, true, false},
    };
    for (const Case& c : cases) {
        Tolvar::UIWelcomeBackPanel& panel = Welcome();
        // An open panel ignores a further ShowWelcomeScreen, as the call with 9 soft below shows,
        // so each case has to start from a hidden one.
        if (panel.gameObject().activeSelf()) panel.gameObject().SetActive(false);
        ads->bReady = c.bReady;
        if (c.bReady) ads->Loaded();
        // The balance carries over from case to case: the watched one leaves 1500 behind.
        // Comparing against this reading keeps the later cases at a credit of 0.
        const mpz_class before = GameMode::GetSoft();
        // 7260 s is 2 * 3600 + 60, hence "2h 1m" after the caption's text key.
        hud->ShowWelcomeScreen(BigNum{"SOFT", 1500}, 7260);
        Advance(0.6);
        ASSERT_TRUE(panel.gameObject().activeSelf()) << c.name;
        EXPECT_EQ(panel.GoneForText->text, "SID_GONE_FOR2h 1m") << c.name;
        EXPECT_EQ(panel.IncomeAmountText->text, "1.50 K") << c.name;
        hud->ShowWelcomeScreen(BigNum{"SOFT", 9}, 40);  // a second absence while open changes nothing
        EXPECT_EQ(panel.IncomeAmountText->text, "1.50 K") << c.name;

        panel.AdButton->onClick.Raise();
        EXPECT_FALSE(panel.AdButton->interactable) << c.name;
        // The ad button locks on the press in all three cases, but collecting locks only while an
        // advertisement is really running. With none ready the player can still collect at once.
        EXPECT_EQ(panel.GetButton->interactable, !c.bReady) << c.name << ": collecting waits for the advertisement";
        if (c.play) c.play(*ads);
        Frame();
        EXPECT_EQ(GameMode::GetSoft() - before, c.credited) << c.name;
        EXPECT_EQ(panel.AdButton->gameObject().activeSelf(), c.bAdButtonShown) << c.name;
        EXPECT_EQ(panel.DoubledGO->activeSelf(), c.bDoubled) << c.name;
        EXPECT_TRUE(panel.GetButton->interactable) << c.name;
        if (c.play) c.play(*ads);  // a stray second ending reaches nobody
        Frame();
        EXPECT_EQ(GameMode::GetSoft() - before, c.credited) << c.name;

        panel.GetButton->onClick.Raise();
        Advance(1);
        EXPECT_FALSE(panel.gameObject().activeSelf()) << c.name << ": collected and put away";
    }
}

// The placement name is built from the gift's kind, and the amount is worded to suit it: a
// shortened number for soft, a duration for TIME, a level for BOMB and UNIT.
TEST_F(LevelPopupsTest, AGiftAsksForItsOwnPlacementAndShowsItsKind) {
    struct Case {
        std::optional<Item> gift;
        long soft;
        const char* placement;
        const char* amount;
        float scale;
    };
    // An empty gift stands for the soft reward, which travels as a BigNum and not as an Item. For
    // TIME the amount is in seconds: 5400 s reads as "1h 30m".
    const Case cases[] = {
        {std::nullopt, 2500, "ad_gift_SOFT", "2.50 K", 1},
        {Item("Resource", "HARD", 15), 0, "ad_gift_HARD", "15", 1},
        {Item("Resource", "TIME", 5400), 0, "ad_gift_TIME", "1h 30m", 1},
        {Item("Resource", "BOMB", 5), 0, "ad_gift_BOMB", "SID_LVL5", 0.75f},
        {Item("Resource", "UNIT", 5), 0, "ad_gift_UNIT", "SID_LVL5", 1},
    };
    std::vector<std::string> looks;
    engine::Assets::RegisterPrefab(Tolvar::Unit::GetVisualAddress(5), [&](engine::GameObject&) { looks.push_back("5"); });
    for (const Case& c : cases) {
        const BigNum soft{"SOFT", c.soft};
        // Exactly one of the two pointers is set: the item, or the soft amount when there is no
        // item.
        hud->ShowAdGiftPanel(c.gift ? &*c.gift : nullptr, c.gift ? nullptr : &soft, {});
        auto* panel = Arrived<Tolvar::UIGiftForAdPanel>();
        ASSERT_NE(panel, nullptr) << c.placement;
        EXPECT_EQ(panel->Placement(), c.placement);
        EXPECT_EQ(panel->AmountText->text, c.amount) << c.placement;
        EXPECT_FLOAT_EQ(panel->MainImage->transform().localScale.x, c.scale) << c.placement;
        const bool bUnit = c.gift && c.gift->UID == "UNIT";
        EXPECT_EQ(panel->ObjectsPart->activeSelf(), bUnit) << c.placement;
        EXPECT_EQ(panel->ImagesPart->activeSelf(), !bUnit) << c.placement;
        // Destroyed at once, not at the end of the frame, so that the next Arrived cannot find
        // this case's panel.
        engine::DestroyImmediate(&panel->gameObject());
    }
    EXPECT_EQ(looks, std::vector<std::string>{"5"}) << "the unit gift loads the look of its level";
}

// The advertisement outlives the panel that asked for it, so closing must cut the link between
// them. The second half repeats the offer with the panel left open, and the balance of 700, not
// 1400, confirms that the first ending paid nothing.
TEST_F(LevelPopupsTest, AGiftClosedWhileItsAdvertisementRunsHearsNothingOfIt) {
    ads->bReady = true;
    ads->Loaded();
    const BigNum soft{"SOFT", 700};
    hud->ShowAdGiftPanel(nullptr, &soft, {});
    auto* panel = Arrived<Tolvar::UIGiftForAdPanel>();
    ASSERT_NE(panel, nullptr);
    panel->AdsButton->onClick.Raise();
    EXPECT_EQ(ads->Shows, 1);
    panel->CloseButton->onClick.Raise();
    // A second is enough for the closing to finish and the panel to be gone before the
    // advertisement ends.
    Advance(1);
    EXPECT_EQ(engine::FindObjectOfType<Tolvar::UIGiftForAdPanel>(), nullptr);
    ads->WatchToTheEnd();
    Frame();
    EXPECT_EQ(GameMode::GetSoft(), 0) << "a closed gift gives nothing";

    // Watched to the end while open: the gift, then the panel closes.
    ads->Loaded();
    hud->ShowAdGiftPanel(nullptr, &soft, {});
    panel = Arrived<Tolvar::UIGiftForAdPanel>();
    ASSERT_NE(panel, nullptr);
    panel->AdsButton->onClick.Raise();
    ads->WatchToTheEnd();
    Advance(1);
    EXPECT_EQ(GameMode::GetSoft(), 700);
    EXPECT_EQ(engine::FindObjectOfType<Tolvar::UIGiftForAdPanel>(), nullptr);
}

// A refused press leaves the gift's button usable, unlike the welcome-back panel's, so the player
// can try again. The reason comes as a separate toast over the gift.
TEST_F(LevelPopupsTest, AGiftWithoutAnAdvertisementSaysSoAndStaysOpen) {
    ads->bReady = false;
    const Item hard("Resource", "HARD", 3);
    hud->ShowAdGiftPanel(&hard, nullptr, {});
    auto* panel = Arrived<Tolvar::UIGiftForAdPanel>();
    ASSERT_NE(panel, nullptr);
    panel->AdsButton->onClick.Raise();
    EXPECT_TRUE(panel->AdsButton->interactable);
    auto* toast = Arrived<Tolvar::UIInfoPanel>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Description->text, "SID_NO_ADS");
    EXPECT_NE(engine::FindObjectOfType<Tolvar::UIGiftForAdPanel>(), nullptr);
}

// The income is cut to two decimals and a unit: 1234567 becomes "1.23 M".
TEST_F(LevelPopupsTest, TheTimeSkipShowsItsDurationAndIncome) {
    hud->ShowTimeSkipPanel(BigNum{"SOFT", 1234567}, 5400);
    auto* panel = Arrived<Tolvar::UITimeSkipPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SecondsText->text, "1h 30m");
    EXPECT_EQ(panel->ProfitText->text, "1.23 M");
}

TEST_F(LevelPopupsTest, SettingsFlipTheirPicturesShowTheVersionAndOpenOnlyOurHttpsSite) {
    std::vector<std::vector<std::string>> spawned;
    // Links would start a real program, so the spawner is swapped for one that records the
    // arguments and reports success. The one it replaces is kept and put back at the end.
    const auto previous = engine::services::SetProgramSpawner([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    hud->ShowSettingPanel();
    auto* panel = Arrived<Tolvar::UISettingsPanel>();
    ASSERT_NE(panel, nullptr);
    Advance(0.6);  // shown
    // rfind with position 0 matches at the very start, so this is a prefix test. The size check
    // then asks for something after "v.".
    EXPECT_EQ(panel->Version->text.rfind("v.", 0), 0u);
    EXPECT_GT(panel->Version->text.size(), 2u);
    EXPECT_TRUE(panel->SFXOnImage->enabled());
    EXPECT_FALSE(panel->SFXOffImage->enabled());
    panel->OnSoundsClick();
    EXPECT_FALSE(panel->bSFXOn);
    EXPECT_FALSE(panel->SFXOnImage->enabled());
    EXPECT_TRUE(panel->SFXOffImage->enabled());
    EXPECT_TRUE(panel->MusicOnImage->enabled()) << "music keeps its own switch";
    panel->OnMusicClick();
    EXPECT_TRUE(panel->MusicOffImage->enabled());

    panel->OnTermsClick();
    ASSERT_EQ(spawned.size(), 1u);
    // The program and the address are separate arguments, compared as a whole, so nothing else may
    // be passed along.
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", ZarnPlugin::Utils::TermsAndPrivacyUrl()}));
    Advance(1);
    EXPECT_EQ(engine::FindObjectOfType<Tolvar::UISettingsPanel>(), nullptr) << "a link closes the panel";

    // A configured page that is not https opens nothing.
    setenv("TOLVAR_TERMS_URL", "http://hollowmere.games/tolvar/terms", 1);
    // The new address takes effect through Reload, and the same pair of steps at the end takes it
    // out again for the tests that follow.
    engine::Settings::Reload();
    hud->ShowSettingPanel();
    panel = Arrived<Tolvar::UISettingsPanel>();
    ASSERT_NE(panel, nullptr);
    Advance(0.6);
    panel->OnPrivacyClick();
    // Still the one entry from the terms click above: the privacy click added none.
    EXPECT_EQ(spawned.size(), 1u);
    unsetenv("TOLVAR_TERMS_URL");
    engine::Settings::Reload();
    engine::services::SetProgramSpawner(previous);
}

}  // namespace
