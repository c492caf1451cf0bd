/*
 * Checks the link opener, the text cipher, the null-or-empty test and the loading of the config
 * prefab. Link tests swap the program starter for a recorder, so they see the exact arguments and
 * no browser opens. Config tests start the loader as a coroutine on a host object and advance time
 * before they look for the result or the logged error.
 */
#include "framework/core/utils.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/settings.h"
#include "support/engine_fixture.h"

namespace {

using ZarnPlugin::Utils;

class OpenUrlTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The recorder captures this fixture, so TearDown must put the previous starter back
        // before the fixture is gone.
        previous = Utils::SetSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return spawnSucceeds;
        });
    }
    void TearDown() override {
        Utils::SetSpawner(previous);
        EngineTest::TearDown();
    }
    Utils::Spawner previous;
    std::vector<std::vector<std::string>> spawned;
    bool spawnSucceeds = true;
};

TEST_F(OpenUrlTest, RefusesAnythingButWebLinksWithoutStartingAProgram) {
    // Besides other schemes, the list has links with no host, with spaces or a line break inside,
    // and with text in front of the scheme. The whole string has to be a web link, not just a part
    // of it.
    const char* refused[] = {
        "",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "market://details?id=com.hollowmere.tolvar",
        "ftp://example.com/file",
        "https://",
        "http:///path",
        "https:example.com",
        "https://exa mple.com",
        "https://example.com/\n--new-window",
        " https://example.com",
        "--help https://example.com",
    };
    for (const char* url : refused) {
        EXPECT_FALSE(Utils::OpenURL(url, "Terms")) << url;
    }
    EXPECT_TRUE(spawned.empty());
}

TEST_F(OpenUrlTest, StartsTheOpenerWithTheLinkAsItsOwnArgument) {
    // The characters & and $(id) must arrive unchanged, as the link is one element of the argument
    // list and not part of a command line. The capital HTTP shows that the scheme is matched
    // without regard to case and passed on as written.
    const std::string links[] = {"https://example.com/terms?lang=en&x=$(id)", "HTTP://Example.com"};
    for (const auto& url : links) EXPECT_TRUE(Utils::OpenURL(url, "")) << url;
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", links[0]}));
    EXPECT_EQ(spawned[1], (std::vector<std::string>{"xdg-open", links[1]}));
    spawnSucceeds = false;
    EXPECT_FALSE(Utils::OpenURL("https://example.com", ""));
}

TEST_F(OpenUrlTest, TheThreeFixedLinksComeFromSettingsAndStayWebLinks) {
    EXPECT_TRUE(Utils::OpenGameStoreUrl());
    EXPECT_TRUE(Utils::OpenTermsAndPrivacyUrl());
    EXPECT_TRUE(Utils::OpenInstagramUrl());
    ASSERT_EQ(spawned.size(), 3u);
    for (const auto& argv : spawned) EXPECT_EQ(argv[1].rfind("https://", 0), 0u) << argv[1];

    // Settings takes up the changed environment on Reload, so a second Reload must follow
    // unsetenv, or later tests would still get the file link.
    setenv("TOLVAR_TERMS_URL", "file:///etc/passwd", 1);
    engine::Settings::Reload();
    EXPECT_FALSE(Utils::OpenTermsAndPrivacyUrl());
    unsetenv("TOLVAR_TERMS_URL");
    engine::Settings::Reload();
    EXPECT_EQ(spawned.size(), 3u);
}

TEST(XorEncryption, EachUnitFlipsByTheKeysLowBitsAndASecondPassRestores) {
    EXPECT_FALSE(Utils::XorEncryption("", 7));
    EXPECT_EQ(Utils::XorEncryption("AB", 1), "@C");
    EXPECT_EQ(Utils::XorEncryption("A", 0x10001), "@");  // only the low 16 bits count
    const std::string texts[] = {"Tolvar", "Уровень 12", "🪙 x3", "\xff broken"};
    // The third key turns the T of Tolvar into 0xD800, half of a surrogate pair, which has to
    // survive the way through the returned string. For -1 the low 16 bits are all set.
    const int keys[] = {1, 0x55, 0xD800 ^ 'T', -1};
    for (const auto& text : texts) {
        for (int key : keys) {
            const auto once = Utils::XorEncryption(text, key);
            ASSERT_TRUE(once);
            const auto twice = Utils::XorEncryption(*once, key);
            if (text[0] == '\xff') EXPECT_EQ(twice, "\xEF\xBF\xBD broken") << key;  // the stray byte was U+FFFD
            else EXPECT_EQ(twice, text) << text << " " << key;
        }
    }
}

TEST(ExtensionMethods, NullOrEmptyLists) {
    const std::vector<int> none;
    const std::vector<int> one{1};
    EXPECT_TRUE(ZarnPlugin::ExtensionMethods::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ZarnPlugin::ExtensionMethods::IsNullOrEmpty(none));
    EXPECT_FALSE(ZarnPlugin::ExtensionMethods::IsNullOrEmpty(&one));
}

class LoadConfigPrefabTest : public testsupport::EngineTest {
protected:
    engine::GameObject* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("Environment");
    }
};

// The prefab renames its root to Configs, so the name found under the parent shows that the
// registered builder ran.
TEST_F(LoadConfigPrefabTest, PutsTheBundleUnderTheParentOnceLoaded) {
    engine::Assets::RegisterPrefab(Utils::ConfigPrefabAddress, [](engine::GameObject& root) { root.name = "Configs"; });
    auto* parent = engine::GameObject::Create("Level");
    auto* runner = host->AddComponent<engine::Component>();
    runner->StartCoroutine(Utils::LoadConfigPrefab(&parent->transform()));
    EXPECT_EQ(parent->transform().childCount(), 0);  // the loader answers on a later frame
    Advance(0.1);
    ASSERT_EQ(parent->transform().childCount(), 1);
    EXPECT_EQ(parent->transform().GetChild(0)->gameObject().name, "Configs");
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(LoadConfigPrefabTest, ReportsAMissingBundle) {
    auto* runner = host->AddComponent<engine::Component>();
    // No prefab is registered in this test, so the load fails, and the failure has to be logged
    // exactly once.
    runner->StartCoroutine(Utils::LoadConfigPrefab());
    Advance(0.1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "Unable to load Confgis!"), 1);
}

}  // namespace
