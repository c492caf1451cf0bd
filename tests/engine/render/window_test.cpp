/*
 * Checks how window events become application callbacks and input. Most tests feed hand-made
 * events to a WindowPresence, with no window, and a recorder component in the world writes down
 * the callbacks that arrive. The final test opens a real window to see that the screen size
 * follows its drawable. Application state is global, so tests that leave it in the background or
 * quitting restore it between cases.
 */
#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/camera/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/canvas2d.h"
#include "support/engine_fixture.h"

namespace {

// Shared by the recorder and the tests, and emptied before each case, so that the whole sequence
// can be compared.
std::vector<std::string> calls;

struct PresenceRecorder : engine::Component {
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

class WindowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        engine::GameObject::Create("recorder")->AddComponent<PresenceRecorder>();
    }
};

using T = engine::WindowEvent::Type;
using V = std::vector<std::string>;

engine::WindowEvent Event(T type) {
    engine::WindowEvent e;
    e.type = type;
    return e;
}

// Lost focus and being minimised are two separate reasons to be away. The first to come sends
// unfocus and pause, and only the end of the last sends resume and focus. In the third case the
// window is minimised and then loses focus, yet one pair goes out and one comes back.
TEST_F(WindowTest, GoingAwayAndComingBackArriveInPairs) {
    struct Case {
        std::vector<T> events;
        V calls;
        bool away;
    };
    const Case cases[] = {
        {{T::FocusLost}, {"unfocus", "pause"}, true},
        {{T::FocusLost, T::FocusGained}, {"unfocus", "pause", "resume", "focus"}, false},
        {{T::Minimized, T::FocusLost, T::Restored, T::FocusGained}, {"unfocus", "pause", "resume", "focus"}, false},
        {{T::FocusLost, T::Minimized, T::FocusGained}, {"unfocus", "pause"}, true},  // still minimised
        {{T::FocusLost, T::FocusLost, T::FocusGained, T::FocusGained}, {"unfocus", "pause", "resume", "focus"}, false},
        {{T::FocusGained, T::Restored}, {}, false},  // no gain without a loss before it
        {{T::PointerDown, T::PointerMove, T::PointerUp, T::Scroll}, {}, false},
    };
    for (const Case& c : cases) {
        engine::WindowPresence presence;
        calls.clear();
        for (T e : c.events) presence.Handle(Event(e));
        EXPECT_EQ(calls, c.calls) << "case " << (&c - cases);
        EXPECT_EQ(presence.Away(), c.away) << "case " << (&c - cases);
        // Some cases end while away. The presence is new for each case but the application is not,
        // so it is brought back here before the next case begins.
        engine::Application::ReturnFromBackground();
    }
}

TEST_F(WindowTest, ClosingDeliversFocusLossAndThenQuits) {
    for (const std::vector<T>& before : {std::vector<T>{}, {T::FocusLost}}) {
        // The quit request from the first round would fail the check below in the second. The
        // recorder has to be made again after the reset, and exactly one may exist, or each
        // unfocus would be counted twice.
        engine::Application::ResetForTests();
        engine::GameObject::Create("recorder")->AddComponent<PresenceRecorder>();
        calls.clear();
        engine::WindowPresence presence;
        for (T e : before) presence.Handle(Event(e));
        EXPECT_FALSE(engine::Application::QuitRequested());
        presence.Handle(Event(T::Close));
        EXPECT_TRUE(engine::Application::QuitRequested());
        EXPECT_EQ(calls.front(), "unfocus");
        // In the second round the window is already away when it closes, so closing must not send
        // another unfocus.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "unfocus"), 1);
    }
}

TEST_F(WindowTest, PointerEventsReachInputOnlyWhileTheWindowIsHere) {
    engine::WindowPresence presence;
    engine::WindowEvent down = Event(T::PointerDown);
    down.position = {10, 20};
    presence.Handle(down);
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButton(0));
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vector3{10, 20, 0}));

    // Going away lets go of the held button where it was; what happens while away is not seen.
    presence.Handle(Event(T::FocusLost));
    // This press falls between loss and gain. Had it been passed on, the position below would be
    // 300, 400 and the button would be down.
    engine::WindowEvent elsewhere = Event(T::PointerDown);
    elsewhere.position = {300, 400};
    presence.Handle(elsewhere);
    presence.Handle(Event(T::FocusGained));
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    // The release made by going away is seen as a button-up in the next frame, so a drag in
    // progress ends properly.
    EXPECT_TRUE(engine::Input::GetMouseButtonUp(0));
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vector3{10, 20, 0}));

    // Movement gets through again after the return, which shows that the gate reopens.
    engine::WindowEvent move = Event(T::PointerMove);
    move.position = {30, 40};
    presence.Handle(move);
    Frame();
    EXPECT_EQ(engine::Input::mousePosition(), (engine::Vector3{30, 40, 0}));
}

TEST(WindowToScreen, FlipsYAndScalesToTheDrawable) {
    struct Case {
        float x, y;
        int ww, wh, pw, ph;
        engine::Vector2 out;
    };
    // Results are pixel centres counted from the bottom. In the third case the scale is 2: x is
    // 100.5 * 2 = 201 and y is 1920 - 200.5 * 2 = 1519. With a window size of zero the scale is 1,
    // so y is 100 - 10.5 = 89.5.
    const Case cases[] = {
        {0, 0, 540, 960, 540, 960, {0.5f, 959.5f}},
        {539, 959, 540, 960, 540, 960, {539.5f, 0.5f}},
        {100, 200, 540, 960, 1080, 1920, {201, 1519}},  // a high-density display
        {10, 10, 0, 0, 100, 100, {10.5f, 89.5f}},      // sizes not known yet
    };
    for (const Case& c : cases) {
        const engine::Vector2 p = engine::WindowToScreen(c.x, c.y, c.ww, c.wh, c.pw, c.ph);
        EXPECT_FLOAT_EQ(p.x, c.out.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.out.y) << c.x << "," << c.y;
    }
}

TEST_F(WindowTest, AWindowKeepsTheScreenAtItsDrawableSize) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);  // no display needed
    // A size no window would have, so the equalities below can only hold if opening the window set
    // the screen.
    engine::Screen::SetSize(1, 1);
    auto window = engine::Window::Open({.width = 270, .height = 480});
    ASSERT_TRUE(window);
    // Compared with the canvas and not with 270 x 480, because the drawable may differ from the
    // size asked for.
    EXPECT_EQ(engine::Screen::width(), window->canvas().Width());
    EXPECT_EQ(engine::Screen::height(), window->canvas().Height());
    EXPECT_GT(engine::Screen::height(), engine::Screen::width());  // portrait
    window->PumpEvents();
    window->Draw();
    EXPECT_FALSE(window->Away());
}

}  // namespace
