/*
 * Checks which links are handed to the desktop's opener program and what is reported when they are
 * not. The fixture swaps the process spawner for one that records each argument list and claims
 * success, so no browser starts. A refused link must leave that record empty and log an error.
 */
#include "engine/services/external_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace {

using namespace engine::services;

class ExternalLinkTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previous = SetProgramSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The recording spawner captures this fixture, so it must be uninstalled before the
        // fixture is destroyed.
        SetProgramSpawner(previous);
        EngineTest::TearDown();
    }
    ProgramSpawner previous;
    std::vector<std::vector<std::string>> spawned;
};

TEST_F(ExternalLinkTest, OnlyHttpsLinksReachTheOpenerAsOneArgument) {
    const char* refused[] = {
        "", "http://tolvar.game/", "file:///etc/passwd", "https://", "https:///path", "https://a b.com",
        "https://tolvar.game/\n--new-window", " https://tolvar.game", "javascript:alert(1)",
    };
    for (const char* url : refused) EXPECT_FALSE(OpenHttpsLink(url)) << url;
    EXPECT_TRUE(spawned.empty());
    // One error per refused link: nine entries, nine errors.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Only https links are opened"), static_cast<int>(std::size(refused)));

    // The shell characters must arrive unchanged inside a single argument, which shows the link is
    // not split or expanded on the way.
    const std::string link = "https://tolvar.game/privacy?x=$(id);rm";
    EXPECT_TRUE(OpenHttpsLink(link));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", link}));
}

TEST_F(ExternalLinkTest, AnOpenerThatCannotStartIsReported) {
    // The returned spawner is ignored on purpose: previous still holds the one from before SetUp,
    // and TearDown restores that.
    SetProgramSpawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(OpenHttpsLink("https://tolvar.game/"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to start xdg-open for a link"), 1);
}

}  // namespace
