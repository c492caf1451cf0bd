#include "framework/locale/locale_text.h"

#include <gtest/gtest.h>

#include "framework/locale/locale_fixture.h"

namespace locale_test {
namespace {

using ZarnPlugin::Locale;
using ZarnPlugin::LocaleText;

struct OtherLabel : engine::Component {
    std::string text;
};

class LocaleTextTest : public LocaleTest {
protected:
    void SetUp() override {
        LocaleTest::SetUp();
        Write("en", LocaleFile("en", {{"SID_HELLO", "Hello"}, {"SID_TWO_LINES", "One\\\\NTwo\\\\N"}}));
        Write("ru", LocaleFile("ru", {{"SID_HELLO", "Привет"}, {"SID_TWO_LINES", "Раз\\\\NДва"}}));
    }
};

TEST_F(LocaleTextTest, AStartingLabelSwapsItsIdForTheText) {
    Start();
    FakeLabel& label = MakeLabel("SID_HELLO");
    EXPECT_EQ(label.text, "SID_HELLO");  // nothing before its first frame
    Frame();
    EXPECT_EQ(label.text, "Hello");
    EXPECT_EQ(label.GetComponent<LocaleText>()->Sid, "SID_HELLO");
    FakeLabel& plain = MakeLabel("Not an id");
    Frame();
    EXPECT_EQ(plain.text, "Not an id");
}

TEST_F(LocaleTextTest, ALabelStartingBeforeTheLocaleKeepsItsId) {
    FakeLabel& early = MakeLabel("SID_HELLO");
    Frame();
    Start();
    Frame();
    EXPECT_EQ(early.text, "SID_HELLO");
}

TEST_F(LocaleTextTest, BackslashNBreaksTheLineOnlyWhereAsked) {
    Locale& started = Start();
    FakeLabel& checked = MakeLabel("SID_TWO_LINES", true);
    FakeLabel& unchecked = MakeLabel("SID_TWO_LINES", false);
    Frame();
    EXPECT_EQ(checked.text, "One\nTwo\n");
    EXPECT_EQ(unchecked.text, "One\\NTwo\\N");

    started.ChangeLanguage(ZarnPlugin::Constants::Lang::ru);
    Frame();
    EXPECT_EQ(checked.text, "Раз\nДва");
    EXPECT_EQ(unchecked.text, "Раз\\NДва");
}

TEST_F(LocaleTextTest, SetTextMarksTheLabelSoItsStartLeavesItAlone) {
    Start();
    FakeLabel& label = MakeLabel("SID_HELLO");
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
    FakeLabel& neverStarted = MakeLabel("SID_HELLO", false, false);
    FakeLabel& other = MakeLabel("SID_HELLO");
    Frame();
    started.UpdateTexts({neverStarted.GetComponent<LocaleText>(), nullptr});
    EXPECT_EQ(neverStarted.text, "Hello");
    EXPECT_EQ(other.text, "Hello");
}

TEST_F(LocaleTextTest, LabelKindsAreTriedInOrderAndNoLabelIsHarmless) {
    LocaleText::AddLabelKind<OtherLabel>();
    Start();
    auto* both = engine::GameObject::Create("Both");
    auto* second = both->AddComponent<OtherLabel>();
    second->text = "SID_HELLO";
    auto* first = both->AddComponent<FakeLabel>();
    first->text = "SID_HELLO";
    both->AddComponent<LocaleText>();
    auto* onlyOther = engine::GameObject::Create("Other");
    auto* otherLabel = onlyOther->AddComponent<OtherLabel>();
    otherLabel->text = "SID_HELLO";
    onlyOther->AddComponent<LocaleText>();
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<LocaleText>();
    Frame();
    EXPECT_EQ(first->text, "Hello");
    EXPECT_EQ(second->text, "SID_HELLO");
    EXPECT_EQ(otherLabel->text, "Hello");
    EXPECT_TRUE(bare->Sid.empty());
    EXPECT_FALSE(bare->Label);
}

}  // namespace
}  // namespace locale_test
