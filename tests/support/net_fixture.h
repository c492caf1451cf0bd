#pragma once
// Tests that talk to a local server: the engine fixture, settings given through the environment
// (put back afterwards), and frames stepped in real time until a request has come back.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/engine_fixture.h"

namespace testsupport {

class NetTest : public EngineTest {
protected:
    void TearDown() override;

    // TOLVAR_<NAME> for the rest of the test.
    void SetSetting(const std::string& envName, const std::string& value);
    // Frames a few milliseconds apart until done() holds or realSeconds have passed.
    bool FramesUntil(const std::function<bool()>& done, double realSeconds = 10);
    // The longest frame of the last FramesUntil, in real seconds.
    double longestFrame = 0;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

}  // namespace testsupport
