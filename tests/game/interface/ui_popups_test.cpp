/*
 * Runs the HUD through simulated minutes and checks at which second the boost offer, the slot
 * machine and the shop come up. SetUp puts recording fakes in place of the three panels and
 * switchable ones in place of the boost controller and the box timer. Begin then fixes the level
 * and the zero point, Play lets time pass, and the tests compare the recorded times, turned into
 * whole seconds by Since. The fakes must be in place before Begin, because that is where the HUD's
 * BeginPlay runs.
 */
#include "game/interface/ui_popups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/time/time.h"
#include "game/interface/hud_fixture.h"

namespace {

using engine::GameObject;

struct BoostPanel final : hudtest::StandInPanel<Tolvar::IUIBoostPanel> {
    void Init() override { Note(); }
};

struct Boosts final : engine::Component, Tolvar::IBoostController {
    bool bActive = false;
    void BeginPlay() override {}
    void EndPlay() override {}
    void Save() override {}
    void AddBoost(const ZarnPlugin::Item&) override {}
    [[nodiscard]] bool HasActiveBoosts() const override { return bActive; }
};

struct BoxTimer final : engine::Component, Tolvar::IUserBoxTimer {
    bool bReady = false;
    void Init() override {}
    [[nodiscard]] bool CanPlayAds() const override { return bReady; }
};

// The scene panels, noting when they are opened. The shop's object stays switched off, as if
// the player closed it at once.
struct SlotMachine final : engine::Component, Tolvar::IUISlotMachinePanel {
    std::vector<float> opened;
    void Preload() override {}
    void ShowPanel() override { opened.push_back(engine::Time::time()); }
};
struct Shop final : engine::Component, Tolvar::IUIShopPanel {
    std::vector<float> opened;
    void Preload() override {}
    void Show() override { opened.push_back(engine::Time::time()); }
    engine::ScrollRect* ScrollView() override { return nullptr; }
};

class UIPopupsTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // Inits is static, so it is pointed at this test's vector here and set back to null in
        // TearDown. Otherwise it would still point into a fixture that is gone when the next test
        // starts.
        hudtest::StandInPanel<Tolvar::IUIBoostPanel>::Inits = &boostOffers;
        RegisterPanel<BoostPanel>("Test/Boost");
        hud->UIBoostPanelRef = "Test/Boost";
        boosts = GameObject::Create("Boosts", root)->AddComponent<Boosts>();
        mode->BSTController = boosts;
        timer = GameObject::Create("BoxTimer", root)->AddComponent<BoxTimer>();
        mode->UserBoxTimer = timer;
        slots = GameObject::Create("SlotMachine")->AddComponent<SlotMachine>();
        hud->UISlotMachinePanel = slots;
        shop = GameObject::Create("Shop")->AddComponent<Shop>();
        shop->gameObject().SetActive(false);
        hud->UIShopPanel = shop;
        Advance(3);  // the level does not start at time zero
    }
    void TearDown() override {
        hudtest::StandInPanel<Tolvar::IUIBoostPanel>::Inits = nullptr;
        HudTest::TearDown();
    }
    void Begin(std::int32_t levelIndex) {
        // LevelIndex has to be set before BeginPlay, and start is read before it too, so due times
        // worked out during BeginPlay are measured from the same zero.
        mode->LevelIndex = levelIndex;
        start = engine::Time::time();
        hud->BeginPlay();
    }
    // Seconds after the start, to the tick (the boost panel arrives a frame after its tick).
    std::vector<int> Since(const std::vector<float>& times) const {
        std::vector<int> out;
        for (float t : times) out.push_back(static_cast<int>(std::floor(t - start)));
        return out;
    }
    void Play(double seconds) { Advance(seconds, 10); }

    std::vector<float> boostOffers;
    Boosts* boosts = nullptr;
    BoxTimer* timer = nullptr;
    SlotMachine* slots = nullptr;
    Shop* shop = nullptr;
    float start = 0;
};

TEST_F(UIPopupsTest, BelowTheMinimumLevelNothingIsEverOffered) {
    Begin(1);
    Play(700);
    EXPECT_FALSE(hud->UIPopups->enabled());
    EXPECT_TRUE(boostOffers.empty());
    EXPECT_TRUE(slots->opened.empty());
    EXPECT_TRUE(shop->opened.empty());
}

TEST_F(UIPopupsTest, TheOffersFollowTheirTimeline) {
    const struct Case {
        const char* name;
        float boostActiveUntil;  // seconds after the start
        float adBoxReadyFrom;    // seconds after the start; negative: never
        std::vector<int> boost, slots, shops;
    } cases[] = {
        // Due times are passed at the first 5-second tick after them.
        {"plain", 0, -1, {185}, {245, 305, 365, 425}, {}},
        {"boosted", 400, -1, {545}, {245, 305, 365, 425}, {}},
        // The shop takes the turn and moves the slot machine's due time on with its own.
        {"ad box ready", 0, 240, {185}, {}, {245, 545}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // boostOffers belongs to the fixture and survives TearDown, unlike the slots and shop
        // fakes, which SetUp creates anew with empty lists.
        boostOffers.clear();
        timer->bReady = false;
        boosts->bActive = c.boostActiveUntil > 0;
        Begin(2);
        for (int second = 0; second < 440; second += 10) {
            Play(10);
            // In the boosted case the flag drops at 400 (390 + 10 is no longer below 400), so the
            // boost is still active at the 185 tick and the offer comes only at 545. The ad box
            // turns ready at 240, in time for the 245 tick.
            boosts->bActive = second + 10 < c.boostActiveUntil;
            timer->bReady = c.adBoxReadyFrom >= 0 && second + 10 >= c.adBoxReadyFrom;
        }
        Play(200);  // the boost offer opens once a level
        EXPECT_EQ(Since(boostOffers), c.boost);
        // The run lasts 440 + 200 = 640 seconds, long enough for openings after the fourth, so
        // these lists are cut to four. The boost list is compared whole, so a second boost offer
        // would fail the case.
        const auto firstFour = [](std::vector<int> v) {
            if (v.size() > 4) v.resize(4);
            return v;
        };
        EXPECT_EQ(firstFour(Since(slots->opened)), c.slots);
        EXPECT_EQ(firstFour(Since(shop->opened)), c.shops);
        TearDown();
    }
    // The test framework calls TearDown once more after the body, so it needs a fixture that is
    // set up.
    SetUp();
}

TEST_F(UIPopupsTest, AShopOfferMovesBothDueTimesOn) {
    timer->bReady = true;
    Begin(2);
    Play(246);
    ASSERT_EQ(shop->opened.size(), 1u);
    const float shopDue = hud->UIPopups->TimeToShowShop - start;
    const float slotsDue = hud->UIPopups->TimeToShowSlotMachine - start;
    // 540 and 300 rather than 545 and 305: the next due times do not count from the 245 tick that
    // opened the shop.
    EXPECT_NEAR(shopDue, 540, 0.01f);
    EXPECT_NEAR(slotsDue, 300, 0.01f);
    EXPECT_TRUE(slots->opened.empty());
}

}  // namespace
