/*
 * Draws the scene into an offscreen canvas and saves it as a PNG. Take pictures the running game
 * as it stands. Run starts a game on a simulated clock, steps it undrawn, draws just the final
 * frame and ends the game, returning 1 when the canvas or the file fails.
 */
#include "engine/render/screenshot.h"

#include <algorithm>
#include <memory>

#include "engine/app/application.h"
#include "engine/app/runner.h"
#include "engine/camera/screen.h"
#include "engine/log.h"
#include "engine/render/canvas2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/time/clock.h"

namespace engine {

bool Screenshot::Take(const std::filesystem::path& file, int width, int height) {
    auto canvas = Canvas2D::CreateOffscreen(width, height);
    if (!canvas) return false;
    // The layout and the camera read the screen while drawing: make it the picture's.
    const int oldWidth = Screen::width(), oldHeight = Screen::height();
    Screen::SetSize(width, height);
    SceneRenderer::Draw(*canvas);
    canvas->Present();
    Screen::SetSize(oldWidth, oldHeight);
    return canvas->SavePng(file);
}

int Screenshot::Run(const ScreenshotOptions& options) {
    auto canvas = Canvas2D::CreateOffscreen(options.width, options.height);
    if (!canvas) return 1;
    auto clock = std::make_shared<SimulatedClock>();
    Clock::SetCurrent(clock);
    Screen::SetSize(options.width, options.height);
    Runner::Start();
    // At least one frame, so the drawn one always exists: a count of 90 gives 89 undrawn steps, a
    // count of 0 gives none.
    const long long frames = std::max(1LL, Runner::SimulatedFrames(options.after));
    Runner::StepSimulated(*clock, frames - 1);
    Canvas2D* target = canvas.get();
    Application::SetStage(FrameStage::Render, [target] {
        SceneRenderer::Draw(*target);
        target->Present();
    });
    // The picture's frame runs even when the game asked to quit on the way.
    clock->Advance(1.0 / Runner::SimulatedFps);
    Application::Step(1.f / Runner::SimulatedFps);
    // The stage holds a bare pointer to the local canvas, so it must go before Run returns.
    Application::SetStage(FrameStage::Render, nullptr);
    const bool saved = canvas->SavePng(options.file);
    if (saved) Debug::Log("Screenshot written to " + options.file.string());
    Runner::Finish();
    Clock::SetCurrent(nullptr);
    return saved ? 0 : 1;
}

}  // namespace engine
