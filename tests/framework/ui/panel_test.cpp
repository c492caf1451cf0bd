/*
 * Panels are shown and closed here on three levels: the bare show and close states, the timed
 * pop-up animation, and the manager's stack. HookedPanel leaves the end of its animations to the
 * test, while the pop-ups and the big panel end theirs as the clock advances. Requests made during
 * a running animation are dropped, so a test has to let a show finish before it can expect a close
 * to work. The manager drops a panel from its stack when the close ends, or at once on a scene
 * load.
 */
#include "framework/ui/panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/big_panel.h"
#include "framework/ui/popup_panel.h"
#include "framework/ui/ui_manager.h"
#include "support/engine_fixture.h"
#include "support/ui_helpers.h"

namespace {

using engine::GameObject;
using ZarnPlugin::Panel;
using ZarnPlugin::PopupPanel;

// A panel that finishes its animations only when told, and notes every hook.
struct HookedPanel final : Panel {
    std::vector<std::string> hooks;
    // Unlike the other hooks this one passes nothing on to Panel. The show stays in progress until
    // the test calls OnShowFinish itself.
    void OnShowStart() override { hooks.push_back("ShowStart"); }
    void OnShowFinish() override {
        hooks.push_back("ShowFinish");
        Panel::OnShowFinish();
    }
    void OnCloseStart() override {
        hooks.push_back("CloseStart");
        Panel::OnCloseStart();
    }
    void OnCloseFinish() override {
        hooks.push_back("CloseFinish");
        Panel::OnCloseFinish();
    }
};

class PanelTest : public testsupport::EngineTest {};

TEST_F(PanelTest, ShowAndCloseAreDroppedWhileAnAnimationRuns) {
    GameObject* go = GameObject::Create("Panel");
    auto* panel = go->AddComponent<HookedPanel>();
    std::vector<std::string> callbacks;
    // The first callback comes when a close begins, the second when it ends, carrying the delete
    // flag. DeleteOnClose is not set on this panel, so \"keep\" is expected.
    panel->InitCloseCallbacksInUIManager([&](Panel*) { callbacks.push_back("start"); },
                                         [&](Panel*, bool bDelete) { callbacks.push_back(bDelete ? "delete" : "keep"); });

    panel->Show();
    panel->Show();
    panel->Close();
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"ShowStart"}));
    // The Close above was dropped, not queued: finishing the show doesn't start it, and a new
    // Close call is needed.
    panel->OnShowFinish();
    panel->Close();
    panel->Close();
    panel->Show();
    EXPECT_TRUE(panel->IsClosing());
    // A closing panel still counts as shown; the flag falls only in OnCloseFinish.
    EXPECT_TRUE(panel->IsPanelShown);
    panel->OnCloseFinish();
    EXPECT_FALSE(panel->IsPanelShown);
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"ShowStart", "ShowFinish", "CloseStart", "CloseFinish"}));
    EXPECT_EQ(callbacks, (std::vector<std::string>{"start", "keep"}));
}

// A pop-up with the parts a test asks for, on a canvas.
class PopupPanelTest : public testsupport::EngineTest {
protected:
    // Builds the pop-up with its optional parts left unset when not asked for. The build scope
    // lasts until the return, so the close button and the other fields are already assigned when
    // the component wakes.
    PopupPanel* Make(bool withRect, bool withBackground, bool deleteOnClose = true) {
        engine::Canvas* canvas = testsupport::MakeCanvas();
        engine::RectTransform* root = testsupport::MakeRect(&canvas->gameObject(), "Popup", {0.5f, 0.5f}, {300, 300});
        GameObject& go = root->gameObject();
        engine::BuildScope scope;  // fields set before Awake, as an asset has them
        auto* popup = go.AddComponent<PopupPanel>();
        popup->DeleteOnClose = deleteOnClose;
        popup->InnerCGroup = go.AddComponent<engine::CanvasGroup>();
        if (withBackground) {
            auto* bg = testsupport::MakeRect(&go, "Background", {0.5f, 0.5f}, {540, 960});
            popup->Background = bg->gameObject().AddComponent<engine::Image>();
        }
        if (withRect) popup->ScalableRect = testsupport::MakeRect(&go, "Window", {0.5f, 0.5f}, {200, 200});
        auto* close = testsupport::MakeRect(&go, "Close", {0.5f, 0.5f}, {40, 40});
        close->gameObject().AddComponent<engine::Image>();
        popup->CloseButton = close->gameObject().AddComponent<engine::Button>();
        return popup;
    }
};

TEST_F(PopupPanelTest, ACloseDuringThePunchInIsIgnored) {
    PopupPanel* popup = Make(true, true);
    popup->Show();
    Advance(0.25);
    popup->Close();
    EXPECT_FALSE(popup->IsClosing());
    // 0.55 s after the show, the panel stands fully open. A close that had been put off until the
    // end of the punch-in would show here as a closing panel with raycasts blocked off.
    Advance(0.3);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_TRUE(popup->InnerCGroup->blocksRaycasts);
    EXPECT_NEAR(popup->Background->color.a, popup->BackgroundAlpha, 1e-4f);
    EXPECT_TRUE(popup->IsPanelShown);
}

TEST_F(PopupPanelTest, WithoutItsWindowTheShowEndsAfterHalfASecond) {
    PopupPanel* popup = Make(false, true);
    popup->Show();
    // The two steps bracket the half second: still showing at 0.4 s, finished at 0.55 s.
    Advance(0.4);
    EXPECT_TRUE(popup->IsShowing());
    Advance(0.15);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(PopupPanelTest, TheCloseButtonClosesAndTheDeleteFlagDecidesWhatIsLeft) {
    for (const bool deleteOnClose : {false, true}) {
        SCOPED_TRACE(deleteOnClose);
        PopupPanel* popup = Make(true, true, deleteOnClose);
        popup->Show();
        Advance(0.6);
        // Goes through the button instead of calling Close, so it also proves that the pop-up
        // listens to its CloseButton.
        popup->CloseButton->Press();
        EXPECT_TRUE(popup->IsClosing());
        // Raycasts are switched off as soon as the close begins, so the panel takes no clicks
        // while it animates out.
        EXPECT_FALSE(popup->InnerCGroup->blocksRaycasts);
        Advance(0.7);
        EXPECT_FALSE(popup->IsClosing());
        EXPECT_FALSE(popup->IsPanelShown);
        // Kept: switched off, ready to show again. Deleted without a manager: left transparent and shrunk.
        EXPECT_EQ(popup->gameObject().activeSelf(), deleteOnClose);
        EXPECT_EQ(popup->ScalableRect->localScale.x, 0.f);
        EXPECT_EQ(popup->Background->color.a, 0.f);
        if (!deleteOnClose) {
            // The kept panel was left inactive at scale 0, so showing it again has to switch it on
            // and bring the scale back to exactly 1.
            popup->Show();
            EXPECT_TRUE(popup->gameObject().activeSelf());
            Advance(0.6);
            EXPECT_EQ(popup->ScalableRect->localScale.x, 1.f);
        }
    }
}

TEST_F(PopupPanelTest, WithoutABackgroundTheCloseStillEnds) {
    PopupPanel* popup = Make(true, false, false);
    popup->Show();
    Advance(0.6);
    popup->Close();
    // With no background to fade, the end of the close must come from elsewhere: it is still
    // running at 0.45 s and over at 0.55 s.
    Advance(0.45);
    EXPECT_TRUE(popup->IsClosing());
    Advance(0.1);
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(PopupPanelTest, ItPlaysWhileTheGameIsPaused) {
    PopupPanel* popup = Make(true, true, false);
    // At time scale 0 an animation on scaled time would never move, so both the show and the close
    // must run on unscaled time.
    engine::Time::SetTimeScale(0);
    popup->Show();
    Advance(0.6);
    EXPECT_FALSE(popup->IsShowing());
    popup->Close();
    Advance(0.7);
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

class UIManagerTest : public testsupport::EngineTest {};

TEST_F(UIManagerTest, APanelLeavesTheStackWhenItsCloseEndsAndIsDestroyedWhenItAsks) {
    auto& manager = ZarnPlugin::UIManager::I();
    auto* kept = GameObject::Create("Kept")->AddComponent<HookedPanel>();
    auto* spawned = GameObject::Create("Spawned")->AddComponent<ZarnPlugin::BigPanel>();
    spawned->DeleteOnClose = true;
    // The handle turns false once the panel is destroyed. After that the raw pointer serves only
    // as an address to compare with the one recorded in `finished`.
    const engine::Ref<ZarnPlugin::BigPanel> spawnedHandle(spawned);
    std::vector<Panel*> finished;
    manager.PanelFinishCloseEvent.Add([&](Panel* p) { finished.push_back(p); });

    manager.ShowPanel(*kept);
    manager.ShowPanel(*spawned);
    ASSERT_EQ(manager.Panels.size(), 2u);
    // Leaves the lower panel free to accept a close. If CloseTopPanel reached past the dropped
    // request on the big panel, this one would start closing.
    kept->OnShowFinish();
    manager.CloseTopPanel();  // the big panel: still fading in, so the close is dropped
    // Lets the fade-in end, so that the second CloseTopPanel is accepted; the next step covers the
    // fade-out.
    Advance(0.45);
    manager.CloseTopPanel();
    Advance(0.45);
    EXPECT_EQ(finished, (std::vector<Panel*>{spawned}));
    EXPECT_FALSE(spawnedHandle);
    ASSERT_EQ(manager.Panels.size(), 1u);
    EXPECT_EQ(manager.Panels[0].Get(), kept);
}

TEST_F(UIManagerTest, ASceneLoadSkipsPanelsThatWentWithTheOldScene) {
    engine::SceneManager::RegisterScene("Other", [] {});
    auto& manager = ZarnPlugin::UIManager::I();
    auto* gone = GameObject::Create("Gone")->AddComponent<HookedPanel>();
    auto* persistent = GameObject::Create("Persistent")->AddComponent<HookedPanel>();
    engine::DontDestroyOnLoad(&persistent->gameObject());
    manager.ShowPanel(*gone);
    manager.ShowPanel(*persistent);
    // Without this the panel would still be showing when the scene loads, its close would be
    // dropped and the IsClosing check would fail.
    persistent->OnShowFinish();
    // Destroyed without a close, so the manager has had no close end by which to take it off the
    // stack before the load.
    engine::DestroyImmediate(&gone->gameObject());

    engine::SceneManager::LoadSceneNow("Other");
    // The stack is emptied at once, although the surviving panel is still closing and will go on
    // doing so until its OnCloseFinish is called.
    EXPECT_TRUE(manager.Panels.empty());
    EXPECT_TRUE(persistent->IsClosing());
}

}  // namespace
