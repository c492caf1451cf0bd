/*
 * Sets environment variables for one test and steps frames in real time until a condition holds.
 * SetSetting pushes each old value onto saved, and TearDown walks that list back before it reloads
 * the settings and hands over to the base fixture.
 */
#include "support/net_fixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/settings.h"

namespace testsupport {

void NetTest::TearDown() {
    // Newest first: a variable changed from A to B to C was saved as A, then B, so the walk ends
    // on A.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else ::unsetenv(it->first.c_str());
    }
    saved.clear();
    engine::Settings::Reload();
    EngineTest::TearDown();
}

void NetTest::SetSetting(const std::string& envName, const std::string& value) {
    const char* before = std::getenv(envName.c_str());
    saved.emplace_back(envName, before ? std::optional<std::string>(before) : std::nullopt);
    ::setenv(envName.c_str(), value.c_str(), 1);
}

bool NetTest::FramesUntil(const std::function<bool()>& done, double realSeconds) {
    using clock = std::chrono::steady_clock;
    const auto until = clock::now() + std::chrono::duration<double>(realSeconds);
    longestFrame = 0;
    while (!done()) {
        // done() is asked before the clock, so a condition that already holds succeeds without a
        // frame, even with zero seconds.
        if (clock::now() >= until) return false;
        const auto start = clock::now();
        Frame();
        longestFrame = std::max(longestFrame, std::chrono::duration<double>(clock::now() - start).count());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
