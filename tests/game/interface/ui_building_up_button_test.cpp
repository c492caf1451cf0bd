/*
 * Checks a mine's level-up button against the soft currency at hand: how many levels it offers, at
 * what total price, and what its two sliders show. The fixture starts a mine in a chosen state and
 * the tests then change the soft amount, activate the mine or press the button. The offer runs at
 * most to the next multiple of ten and is at least one level, even when that level cannot be paid.
 * The soft amount is set before a mine starts where its first display is under test.
 */
#include "game/interface/ui_building_up_button.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/extension_methods.h"
#include "game/interface/building_widget_fixture.h"
#include "game/interface/ui_button_state.h"

namespace {

using Tolvar::Mine;
using Tolvar::UIBuildingUPButton;
using EState = Tolvar::Building::EState;

class UIBuildingUPButtonTest : public widgettest::BuildingWidgetTest {
protected:
    // What `levels` single level-ups from `level` cost, one after the other.
    mpz_class CostOf(int level, int levels) {
        mpz_class total = 0;
        // Each step is priced at the level it starts from, so CostOf(8, 2) is the price at level 8
        // plus the price at level 9.
        for (int i = 0; i < levels; ++i) total += BuildingData("MINE_1").GetUpCost(level + i, 0).UpTotalCost.Amount;
        return total;
    }
    static UIBuildingUPButton& Up(const Mine* M) { return *MineUI(M).UpButton.Get(); }
    static bool Active(const UIBuildingUPButton& B) { return B.UIButtonState->IsInteractable(); }
};

TEST_F(UIBuildingUPButtonTest, ShowsTheOfferAgainstTheSoftAtHand) {
    struct Case {
        int Level;
        int AffordLevels;  // soft for this many levels; 0: one short of a single level
        const char* Plus;
        float Slider, Helper;
        bool bActive;
    };
    // The slider is the level modulo ten and the helper slider adds the offer: level 17 with three
    // levels gives 7 and 7 + 3 = 10. Level 20 starts a new ten at 0, so nine levels reach 9.
    const Case cases[] = {
        {17, 3, "+3", 7, 10, true},  // up to the next multiple of ten
        {17, 2, "+2", 7, 9, true},
        {17, 0, "+1", 7, 8, false},
        {1, 1, "+1", 1, 2, true},
        {20, 9, "+9", 0, 9, true},
    };
    for (const Case& c : cases) {
        // Subtracting one yields a GMP expression and not a number; the cast gives both branches
        // the same type.
        const mpz_class soft = c.AffordLevels ? CostOf(c.Level, c.AffordLevels) : mpz_class(CostOf(c.Level, 1) - 1);
        // The call adds an amount, so the difference to the present soft is passed to land exactly
        // on the wanted sum.
        state->OnAddBigNum(ZarnPlugin::BigNum{"SOFT", soft - Soft()});
        Mine* mine = StartMine(EState::PRODUCTION, c.Level);
        const UIBuildingUPButton& up = Up(mine);
        const std::string what = "level " + std::to_string(c.Level) + " affording " + std::to_string(c.AffordLevels);
        EXPECT_EQ(up.CanAddLevelsText->text, c.Plus) << what;
        EXPECT_EQ(up.LevelText->text, std::to_string(c.Level)) << what;
        EXPECT_FLOAT_EQ(up.Slider->value(), c.Slider) << what;
        EXPECT_FLOAT_EQ(up.HelperSlider->value(), c.Helper) << what;
        EXPECT_FLOAT_EQ(up.Slider->maxValue(), 10) << what;
        EXPECT_EQ(Active(up), c.bActive) << what;
        EXPECT_EQ(Shown(up.HelperSlider.Get()), c.bActive) << what;
        const mpz_class offer = CostOf(c.Level, c.AffordLevels ? c.AffordLevels : 1);
        EXPECT_EQ(up.UpCost, offer) << what;
        EXPECT_EQ(up.Cost->text, Tolvar::ExtensionMethods::GetBigNumWithPrefix(offer.get_str())) << what;
        // The mine and the controller's building list are both cleared, so the next case starts a
        // mine on its own.
        engine::DestroyImmediate(&mine->gameObject());
        controller->AllBuildings.reset();
    }
}

TEST_F(UIBuildingUPButtonTest, FollowsTheSoftOnlyWhileTheMineProduces) {
    Mine* mine = StartMine(EState::UNLOCKED, 3);
    const UIBuildingUPButton& up = Up(mine);
    ASSERT_FALSE(Active(up));
    GiveSoft(1000000);
    EXPECT_FALSE(Active(up));  // an idle mine's button is not refreshed
    EXPECT_EQ(up.CanAddLevelsText->text, "+1");

    mine->OnActivateClick();
    EXPECT_TRUE(Active(up));
    // A million would pay for more, but from level 3 the offer stops at 10, hence seven levels.
    EXPECT_EQ(up.CanAddLevelsText->text, "+7");
    state->OnAddBigNum(ZarnPlugin::BigNum{"SOFT", -Soft()});
    EXPECT_FALSE(Active(up));
    EXPECT_FALSE(Shown(up.HelperSlider.Get()));
    EXPECT_EQ(up.CanAddLevelsText->text, "+1");
}

TEST_F(UIBuildingUPButtonTest, AClickBuysTheOfferAndTheButtonShowsTheNewLevel) {
    Mine* mine = StartMine(EState::PRODUCTION, 8);
    const UIBuildingUPButton& up = Up(mine);
    // Exactly the price of two levels, so the purchase must leave no soft and the button turns
    // inactive at level 10.
    GiveSoft(CostOf(8, 2).get_si());
    ASSERT_EQ(up.CanAddLevelsText->text, "+2");
    up.MyButton->Press();
    EXPECT_EQ(mine->Data->LVL, 10);
    EXPECT_EQ(Soft(), 0);
    EXPECT_EQ(up.LevelText->text, "10");
    EXPECT_FLOAT_EQ(up.Slider->value(), 0);
    EXPECT_FALSE(Active(up));
    // A second begin-play binds the click once: one more press buys one offer.
    MineUI(mine).BeginPlay();
    GiveSoft(CostOf(10, 1).get_si());
    up.MyButton->Press();
    EXPECT_EQ(mine->Data->LVL, 11);
}

TEST_F(UIBuildingUPButtonTest, ADestroyedButtonLeavesTheStoreAndItsClick) {
    Mine* mine = StartMine(EState::PRODUCTION, 2);
    UIBuildingUPButton& up = Up(mine);
    // Just the button component of the mine's widget is destroyed below, so the clickable button
    // stays alive and its listeners can be counted.
    engine::Button* button = up.MyButton.Get();
    engine::DestroyImmediate(&up);
    EXPECT_EQ(button->onClick.Count(), 0u);
    GiveSoft(1000);  // would reach a freed widget
    EXPECT_EQ(Soft(), 1000);
}

}  // namespace
