/*
 * Runs the game in an SDL window. PumpEvents takes events from SDL, Impl::Deliver translates them,
 * and WindowPresence tracks whether the window is away and passes pointer input on to Input.
 * RunWindowed repeats this: pump events, then run one Application::Step, whose Render stage draws
 * the scene, or skip the step while the window is away. Screen is kept at the renderer's pixel
 * size, and pointer positions are converted to the same pixels.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app/application.h"
#include "engine/app/runner.h"
#include "engine/audio/audio_system.h"
#include "engine/camera/screen.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/canvas2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/time/clock.h"

namespace engine {

namespace {

constexpr double TargetFrame = 1.0 / 60.0;
// A longer frame (a stall, a debugger stop) counts as this much; time away never counts at all.
constexpr double LongestFrame = 0.25;
// Longest wait for an event while away: a quiet loop then turns about ten times a second instead
// of spinning.
constexpr int AwayWaitMs = 100;

// SDL counts starts of a subsystem, so one success must be matched by exactly one quit; a copy
// would quit twice.
struct VideoSession {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    VideoSession() = default;
    ~VideoSession() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;
};

struct WindowDelete {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};

// SDL numbers the middle button before the right one, the game the other way round. Deliver drops
// a press or release that gets -1.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Scales window units to pixels and turns y over, since SDL counts it down from the top. A 540 ×
// 960 window with 1080 × 1920 pixels maps pointer (0, 0) to (1, 1919). A side of no length is
// scaled by 1 to avoid dividing by zero.
Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    const float kx = windowWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(windowWidth) : 1.f;
    const float ky = windowHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(windowHeight) : 1.f;
    // The centre of the pixel under the pointer.
    return {(x + 0.5f) * kx, static_cast<float>(pixelHeight) - (y + 0.5f) * ky};
}

// Compares Away() before and after the event, so only a real change reaches Application: losing
// focus and then being minimized enters the background once at most.
void WindowPresence::Handle(const WindowEvent& event) {
    const bool wasAway = Away();
    switch (event.type) {
        case WindowEvent::Type::FocusGained: focused = true; break;
        case WindowEvent::Type::FocusLost: focused = false; break;
        case WindowEvent::Type::Minimized: minimized = true; break;
        case WindowEvent::Type::Restored: minimized = false; break;
        case WindowEvent::Type::Close:
            Application::SetFocus(false);  // the game saves before it goes
            Application::Quit();
            return;
        default: Pointer(event); return;
    }
    if (Away() && !wasAway) {
        // The real release may go to another window, so held buttons are let go here, at the last
        // known position and before the game enters the background. Clearing each flag keeps the
        // release from being sent twice.
        for (std::size_t b = 0; b < held.size(); ++b)
            if (std::exchange(held[b], false)) Input::PointerUp(last, static_cast<int>(b));
        Application::EnterBackground();
    }
    if (!Away() && wasAway) Application::ReturnFromBackground();
}

void WindowPresence::Pointer(const WindowEvent& event) {
    // The click that brings the window back is not a tap on the game.
    if (Away()) return;
    const bool known = event.button >= 0 && event.button < static_cast<int>(held.size());
    switch (event.type) {
        case WindowEvent::Type::PointerDown:
            if (!known) return;
            held[static_cast<std::size_t>(event.button)] = true;
            last = event.position;
            Input::PointerDown(event.position, event.button);
            break;
        case WindowEvent::Type::PointerUp:
            if (!known) return;
            held[static_cast<std::size_t>(event.button)] = false;
            last = event.position;
            Input::PointerUp(event.position, event.button);
            break;
        case WindowEvent::Type::PointerMove:
            last = event.position;
            Input::PointerMove(event.position);
            break;
        case WindowEvent::Type::Scroll: Input::Scroll(event.scroll); break;
        default: break;
    }
}

// Members are destroyed from the bottom up: the canvas before the window it draws to, the window
// before the video subsystem.
struct Window::Impl {
    VideoSession video;  // first in, last out
    std::unique_ptr<SDL_Window, WindowDelete> window;
    std::unique_ptr<Canvas2D> canvas;
    WindowPresence presence;

    // Asks for renderer pixels, because window units can be coarser on a high-DPI display. An
    // empty size, or a failed call that leaves the zeros, keeps the last good size.
    void SyncScreen() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(window.get()), &w, &h);
        if (w > 0 && h > 0) Screen::SetSize(w, h);
    }

    Vector2 ToScreen(int x, int y) const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(SDL_GetRenderer(window.get()), &pw, &ph);
        return WindowToScreen(static_cast<float>(x), static_cast<float>(y), ww, wh, pw, ph);
    }

    // In the switches below, break leads on to presence.Handle at the end, while return means the
    // event is dropped or already dealt with.
    void Deliver(const SDL_Event& e) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT: out.type = WindowEvent::Type::Close; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = WindowEvent::Type::FocusGained; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.type = WindowEvent::Type::FocusLost; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: out.type = WindowEvent::Type::Minimized; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: out.type = WindowEvent::Type::Restored; break;
                    case SDL_WINDOWEVENT_CLOSE: out.type = WindowEvent::Type::Close; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: SyncScreen(); return;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // Away, no frame runs: show the last picture again.
                        if (presence.Away() && !(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED)) Redraw();
                        return;
                    default: return;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
                out.button = ButtonIndex(e.button.button);
                if (out.button < 0) return;
                out.position = ToScreen(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                out.type = WindowEvent::Type::PointerMove;
                out.position = ToScreen(e.motion.x, e.motion.y);
                break;
            case SDL_MOUSEWHEEL: {
                out.type = WindowEvent::Type::Scroll;
                // A flipped wheel reports reversed signs; the factor turns them back, so -1
                // becomes 1.
                const float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                out.scroll = {e.wheel.preciseX * k, e.wheel.preciseY * k};
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                out.position = ToScreen(x, y);
                break;
            }
            default: return;
        }
        presence.Handle(out);
    }

    // Draws without stepping the game, which is why an exposed window can use it while away.
    void Redraw() {
        SceneRenderer::Draw(*canvas);
        canvas->Present();
    }
};

// A failure at any step returns null, and the members of impl undo the steps already taken.
std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    auto impl = std::make_unique<Impl>();
    if (!impl->video.ok) {
        Debug::LogError(std::string("No display for the window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL falls back to an invisible window when there is no display; nobody would see it.
    const char* driver = SDL_GetCurrentVideoDriver();
    // An invisible driver is refused only when SDL picked it by itself; naming it in
    // SDL_VIDEODRIVER lets it through.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        Debug::LogError("No display for the window: run with --headless or --screenshot");
        return nullptr;
    }
    // A game window should not switch the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    int w = std::clamp(options.width, 90, 8192), h = std::clamp(options.height, 160, 8192);
    SDL_Rect usable;
    // The bounds are read only after the call succeeds, as usable is unset otherwise. For 540 ×
    // 960 with 900 usable, the limit is 810, k is 0.84375 and the window becomes 455 × 810.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
        // Too tall for this display: the same shape, smaller.
        const double k = usable.h * 0.9 / h;
        w = static_cast<int>(w * k);
        h = static_cast<int>(h * k);
    }
    impl->window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!impl->window) {
        Debug::LogError(std::string("Could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window.get(), 180, 320);
    impl->canvas = Canvas2D::CreateForWindow(impl->window.get());
    if (!impl->canvas) return nullptr;
    // Must follow the canvas, because it asks the window for its renderer. Screen is thus set
    // before RunWindowed starts the game.
    impl->SyncScreen();
    return std::make_unique<Window>(std::move(impl));
}

Window::Window(std::unique_ptr<Impl> implementation) : impl(std::move(implementation)) {}
Window::~Window() = default;

// Waits for the first event at most, then empties the queue; with waitMs at 0 it returns as soon
// as the queue is empty.
void Window::PumpEvents(int waitMs) {
    SDL_Event e;
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) impl->Deliver(e);
    while (SDL_PollEvent(&e)) impl->Deliver(e);
}

void Window::Draw() { impl->Redraw(); }
bool Window::Away() const { return impl->presence.Away(); }
Canvas2D& Window::canvas() { return *impl->canvas; }

int RunWindowed(const WindowOptions& options) {
    Clock::SetCurrent(nullptr);
    std::unique_ptr<Window> window = Window::Open(options);
    if (!window) return 1;
    AudioSystem::UseDevice();
    Runner::Start();
    Window* drawn = window.get();
    Application::SetStage(FrameStage::Render, [drawn] { drawn->Draw(); });
    Clock& clock = Clock::Current();
    // One frame back, so the first step gets about 1/60 s rather than nearly nothing.
    double last = clock.RealTimeSeconds() - TargetFrame;
    while (!Application::QuitRequested()) {
        window->PumpEvents(window->Away() ? AwayWaitMs : 0);
        if (Application::QuitRequested()) break;
        const double start = clock.RealTimeSeconds();
        if (window->Away()) {
            last = start - TargetFrame;  // the time away is not a frame
            continue;
        }
        // Time over the cap is dropped, not caught up later: after a stall of 3 s the game moves
        // on by 0.25 s.
        const double dt = std::clamp(start - last, 0.0, LongestFrame);
        last = start;
        Application::Step(static_cast<float>(dt));
        // Vsync usually holds us to the display; a faster display or none still gets 60.
        const double spent = clock.RealTimeSeconds() - start;
        // Cut to whole milliseconds: after 4 ms of work it asks for 12, not 12.67.
        if (spent < TargetFrame) SDL_Delay(static_cast<Uint32>((TargetFrame - spent) * 1000.0));
    }
    // The stage holds a bare pointer to the window, so it is cleared while the window still
    // exists.
    Application::SetStage(FrameStage::Render, nullptr);
    Runner::Finish();
    return 0;
}

}  // namespace engine
