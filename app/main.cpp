// tolvar-game: the game in a window, or headless for a number of simulated seconds.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/application.h"
#include "engine/log.h"
#include "engine/time/clock.h"

namespace {

struct Options {
    bool headless = false;
    double seconds = 0;
};

bool ParseSeconds(std::string_view text, double& out) {
    char* end = nullptr;
    const std::string s(text);
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !(v >= 0) || v > 1e7) return false;
    out = v;
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: tolvar-game [--headless --seconds N]\n");
    return 2;
}

int RunHeadless(double seconds) {
    auto clock = std::make_shared<engine::SimulatedClock>();
    engine::Clock::SetCurrent(clock);
    constexpr float dt = 1.f / 30.f;
    const long long frames = static_cast<long long>(seconds * 30.0 + 0.5);
    for (long long i = 0; i < frames && !engine::Application::QuitRequested(); ++i) {
        clock->Advance(dt);
        engine::Application::Step(dt);
    }
    engine::Application::SetFocus(false);  // closing saves, as losing focus does
    engine::Application::ResetForTests();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") options.headless = true;
        else if (arg == "--seconds" && i + 1 < argc) {
            if (!ParseSeconds(argv[++i], options.seconds)) return Usage();
        } else return Usage();
    }
    if (options.headless) return RunHeadless(options.seconds);
    engine::Debug::Log("No window yet: run with --headless --seconds N");
    return 0;
}
