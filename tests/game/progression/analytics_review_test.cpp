// Reports and the review prompt as start-up wires them: the level's end with its integer level
// and one flush, the analytics file written line by line and kept small, the review asked once.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/services/analytics.h"
#include "engine/services/store_review.h"
#include "engine/services/user_data.h"
#include "game/content/game_services.h"
#include "game/core/game_instance.h"
#include "game/progression/tolvar_utils.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using engine::services::EventRecorder;

// Builds the game instance and lets AddGameServices fill its hooks, so the tests call Services as
// the game does and also cover that wiring. The recorder, the user data folder and the store
// review are shared by the whole process, which is why both set-up and tear-down deal with them.
class ServicesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        EventRecorder::Instance().Reset();
        // The process id keeps test processes that run side by side out of each other's files. The
        // folder is only named and cleared here; a test that wants the file passes it to
        // SetUserDataFolder itself.
        folder = fs::temp_directory_path() / ("tolvar-services-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        root = engine::GameObject::Create("GameInstance");
        instance = root->AddComponent<Tolvar::GameInstance>();
        Tolvar::Content::AddGameServices(*root, *instance);
    }
    // The folder is unset before it is deleted, so no later event can write into it. The review
    // object is dropped because it holds pointers to counters that are local to the test body and
    // are gone by now.
    void TearDown() override {
        engine::services::SetUserDataFolder({});
        engine::services::SetStoreReview(nullptr);
        fs::remove_all(folder);
        EventRecorder::Instance().Reset();
        EngineTest::TearDown();
    }
    // A file that does not exist gives an empty list, since the first read fails, so callers check
    // the count before they index.
    [[nodiscard]] std::vector<std::string> Lines() const {
        std::ifstream in(folder / EventRecorder::FileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder;
    engine::GameObject* root = nullptr;
    Tolvar::GameInstance* instance = nullptr;
};

TEST_F(ServicesTest, ALevelsEndIsReportedWithItsIntegerLevelThenFlushed) {
    instance->Services.InitAnalytics();
    instance->Services.LevelEnd(4);
    const auto& events = EventRecorder::Instance().Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "level_finish");
    // The value is compared together with its type: a level stored as a float or as text would
    // fail here even though it reads as 4.
    EXPECT_EQ(events[0].Params, (engine::services::EventParams{{"level", std::int32_t{4}}}));
    EXPECT_EQ(EventRecorder::Instance().Flushes(), 1);
}

TEST_F(ServicesTest, TheAnalyticsFileGetsOneJsonLinePerEventAndStaysSmall) {
    // Set before the analytics start.
    engine::services::SetUserDataFolder(folder);
    instance->Services.InitAnalytics();
    instance->Services.LevelEnd(2);
    instance->Services.LevelEnd(3);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    const auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "level_finish");
    EXPECT_EQ(first["params"]["level"], 2);
    // Needed beside the comparison above it, because the JSON library counts 2 and 2.0 as equal;
    // only this line catches a level written as a float.
    EXPECT_TRUE(first["params"]["level"].is_number_integer());
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"]["level"], 3);

    // A file grown to the cap loses its older half at the next event; the newest line is kept.
    {
        // The inner block closes the stream before the next event, so the padding is on disk when
        // the recorder looks at the file's size.
        std::ofstream out(folder / EventRecorder::FileName, std::ios::trunc);
        const std::string old(99, 'o');
        // Each line is 99 letters and a line break, 100 bytes. The loop counts the bytes already
        // written and runs while they do not exceed the cap, so the finished file is just over it.
        for (std::size_t written = 0; written <= EventRecorder::MaxFileBytes; written += old.size() + 1) out << old << '\n';
    }
    instance->Services.LevelEnd(9);
    const auto size = fs::file_size(folder / EventRecorder::FileName);
    // The upper bound is half the cap plus room for the new line and for cutting at a line's end.
    // The lower bound, a quarter, shows that the newer half was kept and the file was not simply
    // started again.
    EXPECT_LE(size, EventRecorder::MaxFileBytes / 2 + 1024);
    EXPECT_GT(size, EventRecorder::MaxFileBytes / 4);
    lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(nlohmann::json::parse(lines.back())["params"]["level"], 9);
}

// Answers at once, inside the call, with the error it was given; 0 stands for success. The
// counters belong to the test and are reached by pointer, because SetStoreReview takes the object
// over and the test has no other hold on it.
struct ScriptedReview final : engine::services::IStoreReview {
    int* requests;
    int* launches;
    int requestError;
    int launchError;
    ScriptedReview(int* r, int* l, int re, int le) : requests(r), launches(l), requestError(re), launchError(le) {}
    void RequestReviewFlow(std::function<void(int)> done) override {
        ++*requests;
        done(requestError);
    }
    void LaunchReviewFlow(std::function<void(int)> done) override {
        ++*launches;
        done(launchError);
    }
};

TEST_F(ServicesTest, TheReviewIsAskedOncePerRunAndAFailureIsNotRetried) {
    struct Case {
        const char* name;
        int requestError, launchError;
        int launches;
        const char* logged;
    };
    // A failed request must stop before the launch, hence 0 launches. A failed launch was still
    // made, hence 1.
    const Case cases[] = {
        {"accepted", 0, 0, 1, nullptr},
        {"request failed", 3, 0, 0, "Review request failed with error 3"},
        {"launch failed", 0, 7, 1, "Review launch failed with error 7"},
    };
    for (const Case& c : cases) {
        int requests = 0, launches = 0;
        engine::services::SetStoreReview(std::make_unique<ScriptedReview>(&requests, &launches, c.requestError, c.launchError));
        log->Clear();
        // A new component for each case starts with its flag unset. The limit is kept in that
        // component, so one shared by all the cases would ask only in the first.
        auto* utils = engine::GameObject::Create("Utils")->AddComponent<Tolvar::TolvarUtils>();
        utils->RateUs();
        Advance(0.2);
        // The first attempt has had time to finish, failed or not, and the second must still not
        // reach the store: the request count below stays at 1.
        utils->RateUs();
        Advance(0.2);
        EXPECT_EQ(requests, 1) << c.name;
        EXPECT_EQ(launches, c.launches) << c.name;
        // Set on failure too, and that is what rules out a retry.
        EXPECT_TRUE(utils->bRateUsShownThisSession) << c.name;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), c.logged ? 1 : 0) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged)) << c.name;
        }
    }
    // Through the start-up hook, as the level's end asks.
    int requests = 0, launches = 0;
    engine::services::SetStoreReview(std::make_unique<ScriptedReview>(&requests, &launches, 0, 0));
    instance->Services.AskUserForReview();
    // Asked again with no time in between, unlike the cases above, so the limit must hold while
    // the first request may still be under way.
    instance->Services.AskUserForReview();
    Advance(0.2);
    EXPECT_EQ(requests, 1);
}

}  // namespace
