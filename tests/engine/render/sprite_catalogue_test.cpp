/*
 * Feeds JSON text to the sprite catalogue parser and checks which entries survive. One bad entry
 * costs only itself and one logged error, while text that is no JSON object gives an empty
 * catalogue and one error. The fixture's log is the second output under test, next to the
 * catalogue. The last tests load the shipped catalogue and try the colour parser on its own.
 */
#include "engine/render/sprite_catalogue.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/assets/assets.h"
#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {

class SpriteCatalogueTest : public testsupport::EngineTest {};

TEST_F(SpriteCatalogueTest, BrokenEntriesAreLoggedAndSkippedTheRestLoad) {
    const auto catalogue = engine::SpriteCatalogue::Parse(R"({
        "Good/Glyph": {"glyph": "🪨", "tint": "#FF8000"},
        "Good/File": {"file": "test_square.png"},
        "Bad/Both": {"glyph": "🪨", "file": "test_square.png"},
        "Bad/Neither": {"tint": "#FFFFFF"},
        "Bad/EmptyGlyph": {"glyph": ""},
        "Bad/NumberGlyph": {"glyph": 5},
        "Bad/Escape": {"file": "../sprites.json"},
        "Bad/Absolute": {"file": "/etc/passwd"},
        "Bad/Tint": {"glyph": "🌳", "tint": "green"},
        "Bad/NotObject": "🌳"
    })");
    EXPECT_EQ(catalogue.size(), 2u);
    ASSERT_NE(catalogue.Find("Good/Glyph"), nullptr);
    EXPECT_EQ(catalogue.Find("Good/Glyph")->glyph, "🪨");
    // The tint is read as red, green, blue: FF is 1, 80 is 128 of 255, and alpha becomes 1 when it
    // is not given.
    EXPECT_EQ(catalogue.Find("Good/Glyph")->tint, engine::Color(1, 128 / 255.f, 0, 1));
    ASSERT_NE(catalogue.Find("Good/File"), nullptr);
    // Only the last path component is compared, so the test does not depend on the folder the name
    // is resolved against.
    EXPECT_EQ(catalogue.Find("Good/File")->file.filename(), "test_square.png");
    for (const char* bad : {"Bad/Both", "Bad/Neither", "Bad/EmptyGlyph", "Bad/NumberGlyph", "Bad/Escape", "Bad/Absolute",
                            "Bad/Tint", "Bad/NotObject"}) {
        EXPECT_EQ(catalogue.Find(bad), nullptr) << bad;
        // The count is filtered by the entry's address, so the message has to name the entry, and
        // must do so only once.
        EXPECT_EQ(log->Count(engine::LogLevel::Error, bad), 1) << bad;
    }
}

TEST_F(SpriteCatalogueTest, BordersAreFourPixelCountsFromLeftBottomRightTop) {
    const auto catalogue = engine::SpriteCatalogue::Parse(R"({
        "Frame": {"file": "test_square.png", "border": [1, 2, 3.5, 4]},
        "Plain": {"file": "test_square.png"},
        "Bad/Three": {"file": "test_square.png", "border": [1, 2, 3]},
        "Bad/Negative": {"file": "test_square.png", "border": [1, -2, 3, 4]},
        "Bad/Text": {"file": "test_square.png", "border": "8"},
        "Bad/Huge": {"file": "test_square.png", "border": [1e30, 0, 0, 0]}
    })");
    ASSERT_NE(catalogue.Find("Frame"), nullptr);
    const engine::SpriteBorder b = catalogue.Find("Frame")->border;
    // Four different values, so that any swap of sides shows up. The 3.5 also proves that
    // fractions are kept.
    EXPECT_EQ((std::array{b.left, b.bottom, b.right, b.top}), (std::array{1.f, 2.f, 3.5f, 4.f}));
    ASSERT_NE(catalogue.Find("Plain"), nullptr);
    EXPECT_TRUE(catalogue.Find("Plain")->border.IsZero());
    // A bad border drops the whole entry; the sprite is not kept with a zero border.
    for (const char* bad : {"Bad/Three", "Bad/Negative", "Bad/Text", "Bad/Huge"}) {
        EXPECT_EQ(catalogue.Find(bad), nullptr) << bad;
        EXPECT_EQ(log->Count(engine::LogLevel::Error, bad), 1) << bad;
    }
}

TEST_F(SpriteCatalogueTest, AFileThatIsNotACatalogueIsAnErrorNotACrash) {
    // The first and third are not valid JSON. The other two are valid, but their top level is not
    // an object.
    for (const char* text : {"{ \"a\": ", "[1, 2]", "", "null"}) {
        log->Clear();
        EXPECT_EQ(engine::SpriteCatalogue::Parse(text).size(), 0u) << text;
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1) << text;
    }
}

TEST_F(SpriteCatalogueTest, TheShippedCatalogueLoadsCleanAndRegistersItsAddresses) {
    const auto catalogue = engine::SpriteCatalogue::Load();
    EXPECT_GT(catalogue.size(), 0u);
    // Read before registration, so it covers loading alone.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    catalogue.RegisterWithAssets();
    EXPECT_TRUE(engine::Assets::FindSprite("Test/Rock").has_value());
}

TEST(ParseHexColor, AcceptsOnlyHashAndSixOrEightDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"#000000", true}, {"#FFffFF", true}, {"#12345678", true}, {"123456", false},
        {"#12345", false}, {"#1234567", false}, {"#GG0000", false}, {"", false},
    };
    for (auto [text, ok] : cases) {
        engine::Color c;
        EXPECT_EQ(engine::ParseHexColor(text, c), ok) << text;
    }
    engine::Color c;
    ASSERT_TRUE(engine::ParseHexColor("#FF000080", c));
    // With eight digits the last pair is alpha: 80 gives 128 of 255, and the red stays first.
    EXPECT_EQ(c, engine::Color(1, 0, 0, 128 / 255.f));
}

}  // namespace
