#pragma once
// The game's window: resizable, portrait by default, its drawable size kept in Screen. Its
// events reach the engine as a phone's would: going away (focus lost or minimised) delivers
// focus loss and then pause, and frames stop; coming back delivers resume and focus gain.
// Closing delivers focus loss, then quits.

#include <array>
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Canvas2D;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tolvar";
};

// What the window tells the game, already in engine terms.
struct WindowEvent {
    enum class Type { FocusGained, FocusLost, Minimized, Restored, Close, PointerDown, PointerUp, PointerMove, Scroll };
    Type type = Type::PointerMove;
    Vector2 position;  // pointer events: screen pixels, bottom-left origin
    Vector2 scroll;    // wheel steps, y up
    int button = 0;    // 0 left, 1 right, 2 middle
};

// Window coordinates (top-left origin, y down, window units) as a screen point on a drawable
// of another size (high-density displays): bottom-left origin, y up, pixels.
[[nodiscard]] Vector2 WindowToScreen(float x, float y, int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

// Turns window events into the application's and the pointer's calls. Going away releases a
// held button where the pointer was, as a phone cancels a touch; pointer events while away are
// dropped.
class WindowPresence {
public:
    void Handle(const WindowEvent& event);
    // Frames are not stepped while the window is away.
    [[nodiscard]] bool Away() const noexcept { return minimized || !focused; }

private:
    void Pointer(const WindowEvent& event);

    bool focused = true;
    bool minimized = false;
    std::array<bool, 3> held{};
    Vector2 last;
};

class Window {
public:
    struct Impl;

    // Null (and logged) when there is no display to open it on.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    explicit Window(std::unique_ptr<Impl> impl);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers every pending event, waiting up to waitMs for the first one.
    void PumpEvents(int waitMs = 0);
    // The scene, presented.
    void Draw();
    [[nodiscard]] bool Away() const;
    [[nodiscard]] Canvas2D& canvas();

private:
    std::unique_ptr<Impl> impl;
};

// The window's frame loop on the system clock, at most 60 frames a second; returns at Quit.
int RunWindowed(const WindowOptions& options = {});

}  // namespace engine
