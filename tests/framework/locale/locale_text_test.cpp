/*
 * Puts labels through the engine's frames to check when a LocaleText swaps the id in its label for
 * the locale's text. SetUp writes an English and a Russian file; then Start brings up the locale,
 * MakeLabel adds a label and Frame lets the label start. The order of those calls decides the
 * outcome, because the id is looked up at the label's start.
 */
#include "framework/locale/locale_text.h"

#include <gtest/gtest.h>

#include "framework/locale/locale_fixture.h"

namespace locale_test {
namespace {

using ZarnPlugin::Locale;
using ZarnPlugin::LocaleText;

class LocaleTextTest : public LocaleTest {
protected:
    void SetUp() override {
        LocaleTest::SetUp();
        // The C++ literal puts two backslashes before each N in the file; loading leaves one,
        // which is the \N that a label may turn into a line break.
        Write("en", LocaleFile("en", {{"SID_HELLO", "Hello"}, {"SID_TWO_LINES", "One\\\\NTwo\\\\N"}}));
        Write("ru", LocaleFile("ru", {{"SID_HELLO", "Привет"}, {"SID_TWO_LINES", "Раз\\\\NДва"}}));
    }
};

TEST_F(LocaleTextTest, AStartingLabelSwapsItsIdForTheText) {
    Start();
    engine::Text& label = MakeLabel("SID_HELLO");
    EXPECT_EQ(label.text, "SID_HELLO");  // nothing before its first frame
    Frame();
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(label.GetComponent<LocaleText>()->Sid, "SID_HELLO");
    engine::Text& plain = MakeLabel("Not an id");
    Frame();
    EXPECT_EQ(plain.text, "Not an id");
}

TEST_F(LocaleTextTest, ALabelStartingBeforeTheLocaleKeepsItsId) {
    // This label's start falls in the frame before the locale exists, and it does not try again
    // later.
    engine::Text& early = MakeLabel("SID_HELLO");
    Frame();
    Start();
    Frame();
    EXPECT_EQ(early.text, "SID_HELLO");
}

TEST_F(LocaleTextTest, BackslashNBreaksTheLineOnlyWhereAsked) {
    Locale& started = Start();
    engine::Text& checked = MakeLabel("SID_TWO_LINES", true);
    engine::Text& unchecked = MakeLabel("SID_TWO_LINES", false);
    Frame();
    EXPECT_EQ(checked.text, "One\nTwo\n");
    EXPECT_EQ(unchecked.text, "One\\NTwo\\N");

    // Both labels now show English rather than the id, so the change has to work from the id kept
    // in Sid.
    started.ChangeLanguage(ZarnPlugin::Constants::Lang::ru);
    Frame();
    EXPECT_EQ(checked.text, "Раз\nДва");
    EXPECT_EQ(unchecked.text, "Раз\\NДва");
}

TEST_F(LocaleTextTest, SetTextMarksTheLabelSoItsStartLeavesItAlone) {
    Start();
    engine::Text& label = MakeLabel("SID_HELLO");
    auto* text = label.GetComponent<LocaleText>();
    text->SetText("Given", "SID_GIVEN");
    EXPECT_TRUE(text->IsInitialised);
    EXPECT_EQ(text->Sid, "SID_GIVEN");
    Frame();
    EXPECT_EQ(label.text, "Given");
    text->SetTextInternal("raw \\N kept");
    EXPECT_EQ(label.text, "raw \\N kept");
}

TEST_F(LocaleTextTest, UpdateTextsRefreshesTheGivenLabelsIncludingOnesThatNeverStarted) {
    Locale& started = Start();
    engine::Text& neverStarted = MakeLabel("SID_HELLO", false, false);
    engine::Text& other = MakeLabel("SID_HELLO");
    Frame();
    started.UpdateTexts({neverStarted.GetComponent<LocaleText>(), nullptr});
    EXPECT_EQ(neverStarted.text, "Hello");
    EXPECT_EQ(other.text, "Hello");
}

TEST_F(LocaleTextTest, ALabelWithoutATextIsLeftAlone) {
    Locale& started = Start();
    // With no engine::Text on the object, Label stays null and the calls below must get by without
    // it.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<LocaleText>();
    Frame();
    EXPECT_TRUE(bare->Sid.empty());
    EXPECT_FALSE(bare->Label);
    started.UpdateTexts({bare});
    bare->SetText("Given", "SID_GIVEN");
    EXPECT_EQ(bare->Sid, "SID_GIVEN");
    EXPECT_FALSE(bare->Label);
}

}  // namespace
}  // namespace locale_test
