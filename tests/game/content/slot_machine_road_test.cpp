// The slot machine and the box views in the real game, headless: start-up, the bottom of the
// day's free spin (the reels land on the drawn icons and the outcome is paid), then a spin for an
// advertisement, and the box information pop-up. TOLVAR_SLOTS_SHOT=prefix keeps pictures of
// each panel at 540 x 960 and 360 x 640, to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/screenshot.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/items/item_store.h"
#include "game/content/application_road.h"
#include "game/core/game_mode.h"
#include "game/core/game_state.h"
#include "game/interface/slot_machine_reward_view.h"
#include "game/interface/slot_machine_wheel_view.h"
#include "game/interface/ui_box_info_panel.h"
#include "game/interface/ui_level.h"
#include "game/interface/ui_slot_machine_panel.h"
#include "game/interface/ui_slot_machine_view.h"
#include "game/progression/ads_manager.h"
#include "game/progression/user_slot_machine.h"
#include "support/input_simulator.h"
#include "support/scripted_ads.h"

namespace {

using Tolvar::GameMode;
using Tolvar::SpinResultData;

// Both spins go through SpinAndCheck, which compares three views of one outcome: what the reels
// show, what the finish event reports and what the item store gains. The fixture base supplies the
// running application and the clock that Advance moves.
class SlotMachineRoadTest : public roadtest::ApplicationRoad {
protected:
    // A resource with no entry in the store counts as zero, so a balance can be subtracted even
    // before the player has owned any.
    static std::int32_t Held(GameMode* mode, const char* uid) {
        const auto item = mode->GState->Items->Get("Resource", uid);
        return item ? item->Amount : 0;
    }
    // The icon each reel shows in the middle of its window.
    static std::vector<std::string> Shown(const Tolvar::UISlotMachineView& view) {
        std::vector<std::string> icons;
        for (const auto& wheel : view.Wheels) {
            std::string centred;
            // Starts far above any real distance, so the first cell of a reel always replaces it.
            // A reel with no cells would keep this value and fail the half-unit check below.
            float best = 1e9f;
            for (const auto& cell : wheel->Cells()) {
                // The cell sits inside the moving strip, so the two offsets add up to its distance
                // from the middle of the window. With the strip at -200, a cell at 200 gives 0 and
                // is the centred one.
                const float at = std::fabs(wheel->RT->anchoredPosition.y + cell->RT->anchoredPosition.y);
                if (at < best) {
                    best = at;
                    centred = cell->gameObject().name;
                }
            }
            EXPECT_LT(best, 0.5f) << "a reel stopped between two icons";
            icons.push_back(centred);
        }
        return icons;
    }
    // Takes its argument by value, so sorting leaves the caller's combination in its reel order
    // for the stricter comparison.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Does nothing unless the variable is set, so ordinary runs write no files.
    void Shot(const std::string& name) {
        const char* prefix = std::getenv("TOLVAR_SLOTS_SHOT");
        if (!prefix) return;
        EXPECT_TRUE(engine::Screenshot::Take(std::string(prefix) + "_" + name + ".png", 540, 960));
        EXPECT_TRUE(engine::Screenshot::Take(std::string(prefix) + "_" + name + "_small.png", 360, 640));
    }
    // Spins with a tap on the button and checks the reels land on the outcome and it is paid.
    void SpinAndCheck(GameMode* mode, Tolvar::UISlotMachineView& view, const std::function<void()>& start) {
        std::vector<SpinResultData> finished;
        // The listener keeps a reference to the local vector. It has to be removed before this
        // helper returns, which is why the removal stands ahead of the first ASSERT, the earliest
        // way out.
        const auto token = view.FinishSpinsEvent.Add(
            [&finished](const SpinResultData& r, const engine::Transform*) { finished.push_back(r); });
        // Balances are read before the spin starts, because the checks below look at the gain and
        // not at the total.
        const std::int32_t hard = Held(mode, "HARD"), elixir = Held(mode, "ELIXIR");
        start();
        // This has to cover the whole spin. An outcome reported later would find no listener and
        // leave the vector empty.
        Advance(4.5);
        view.FinishSpinsEvent.Remove(token);
        ASSERT_EQ(finished.size(), 1u) << "one outcome per spin";
        const SpinResultData& result = finished.front();
        // Without a fixed order the same icons may stand on any reel, so both sides are sorted: A,
        // B, A matches A, A, B. Repeats still count, since nothing is merged.
        EXPECT_EQ(Sorted(Shown(view)), Sorted(result.Combination));
        if (result.bOrderMatters) {
            EXPECT_EQ(Shown(view), result.Combination);
        }
        // Rewards with the same UID are added together, so two items of 5 HARD expect a gain of
        // 10. Looking up a UID that was not rewarded yields 0, which makes the check demand an
        // unchanged balance.
        std::map<std::string, std::int32_t> paid;
        for (const auto& item : result.Reward) paid[item.UID] += item.Amount;
        EXPECT_EQ(Held(mode, "HARD") - hard, paid["HARD"]);
        EXPECT_EQ(Held(mode, "ELIXIR") - elixir, paid["ELIXIR"]);
    }

    // Gives the simulator the fixture's own frame step, so the game runs on while a tap is being
    // played.
    testsupport::InputSimulator input{[this] { Frame(); }};
};

TEST_F(SlotMachineRoadTest, TheFreeSpinLandsAndPaysThenAnAdvertisementSpinDoesToo) {
    // Installed ahead of the application, so the scripted advertisements are in place before any
    // start-up code runs.
    auto& ads = testsupport::ScriptedAds::Install();
    GameMode* mode = StartApplication();
    ASSERT_NE(mode, nullptr) << "the level never began";
    Tolvar::AdsManager::I().InitAdNetwork();  // start-up's own call comes with the advertising work
    Frame();
    // The advertisement is reported as loaded only after the network was initialised and one frame
    // has passed.
    ads.Loaded();
    Advance(1.5);
    Shot("hud");
    auto* hud = dynamic_cast<Tolvar::UILevel*>(mode->UI.Get());
    ASSERT_TRUE(hud);
    auto* panel = dynamic_cast<Tolvar::UISlotMachinePanel*>(hud->UISlotMachinePanel.Get());
    ASSERT_TRUE(panel);
    Tolvar::UISlotMachineView& view = *panel->SlotMachineView;

    hud->ShowSlotsMachine();
    Advance(1);
    ASSERT_TRUE(view.FreeButton->activeSelf()) << "a new player has the day's free spin";
    EXPECT_FALSE(view.AdButton->gameObject().activeSelf());
    Shot("slots");

    // The button's rectangle is looked up inside the lambda, at the moment of the tap, after
    // SpinAndCheck has noted the balances.
    SpinAndCheck(mode, view, [&] { input.Tap(*engine::AsRect(*view.FreeButton)); });
    EXPECT_FALSE(mode->UserSM && dynamic_cast<Tolvar::UserSlotMachine*>(mode->UserSM.Get())->CanPlayFreeWheel());
    EXPECT_FALSE(view.FreeButton->activeSelf());
    ASSERT_TRUE(view.AdButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->TimerLabel->enabled());
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test
    // that leaves the remaining time open.
    EXPECT_EQ(panel->TimerLabel->text.rfind("Free in ", 0), 0u) << panel->TimerLabel->text;
    EXPECT_TRUE(panel->CloseButton->interactable) << "the buttons are free again";
    Shot("slots_spun");

    // The tap alone does not finish this spin: the advertisement must be shown once and then
    // watched to the end. All of that happens inside start, so the 4.5 seconds begin after the
    // viewing.
    SpinAndCheck(mode, view, [&] {
        input.Tap(*engine::AsRect(view.AdButton->gameObject()));
        ASSERT_EQ(ads.Shows, 1);
        ads.WatchToTheEnd();
    });
    EXPECT_TRUE(panel->CloseButton->interactable);

    panel->Close();
    Advance(1);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    // The price is handed over by address, so it is a local of the test that outlives the pop-up's
    // second on screen.
    const ZarnPlugin::Item price("Resource", "HARD", 40);
    hud->ShowBoxInfoPanel("RARE", [] {}, &price, "SID_OPEN_MINE_INFO");
    Advance(1);
    auto* info = engine::FindObjectOfType<Tolvar::UIBoxInfoPanel>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Title->text, "Rare Chest");
    Shot("box_info");
}

}  // namespace
