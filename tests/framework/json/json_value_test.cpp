#include "framework/json/json_value.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/json/json.h"
#include "framework/json/json_writer.h"

namespace {

using ZarnPlugin::Json::JsonKind;
using ZarnPlugin::Json::JsonValue;
using ZarnPlugin::Json::ParseJson;

TEST(ParseJson, KeepsNumberTextAndMemberOrder) {
    JsonValue v;
    ASSERT_TRUE(ParseJson(" \t\r\n{\"b\" : [ -0.5e+10 , 123456789012345678901234567890 ] , \"a\":{} }\n", v));
    ASSERT_EQ(v.kind, JsonKind::Object);
    ASSERT_EQ(v.members.size(), 2u);
    EXPECT_EQ(v.members[0].name, "b");
    EXPECT_EQ(v.members[1].name, "a");
    ASSERT_EQ(v.members[0].value.items.size(), 2u);
    EXPECT_EQ(v.members[0].value.items[0].text, "-0.5e+10");
    EXPECT_EQ(v.members[0].value.items[1].text, "123456789012345678901234567890");
}

TEST(ParseJson, RejectsWhatIsNotJson) {
    const char* cases[] = {
        "01",    "1.",      ".5",      "-",       "+1",     "1e",       "1e+",     "[1,]",     "{,}",
        "{\"a\"}", "{\"a\":1,}", "{a:1}", "['a']",   "NaN",    "tru",      "nul",     "\"abc",    "\"a\\x\"",
        "\"\\u12\"", "\"\\uZZZZ\"", "\"tab\there\"", "[1 2]", "{\"a\":1 \"b\":2}", "1 2", "[",       "}",
    };
    for (const char* text : cases) {
        JsonValue v;
        v.text = "untouched";
        std::string error;
        EXPECT_FALSE(ParseJson(text, v, &error)) << text;
        EXPECT_EQ(error.rfind("offset ", 0), 0u) << text << " -> " << error;
        EXPECT_EQ(v.text, "untouched") << text;
    }
}

TEST(ParseJson, DecodesEscapesToUtf8) {
    const std::pair<const char*, std::string> cases[] = {
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("\u00e9\u00C9")", "\xC3\xA9\xC3\x89"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},         // a surrogate pair
        {R"("\ud83dx")", "\xEF\xBF\xBDx"},                  // a lone half has no UTF-8 form
        {R"("\ude00\ud83d\u0041")", "\xEF\xBF\xBD\xEF\xBF\xBD" "A"},
        {"\"\xC3\xA9 \xF0\x9F\x98\x80\"", "\xC3\xA9 \xF0\x9F\x98\x80"},  // raw UTF-8 passes through
    };
    for (const auto& [text, expected] : cases) {
        JsonValue v;
        ASSERT_TRUE(ParseJson(text, v)) << text;
        EXPECT_EQ(v.text, expected) << text;
    }
}

TEST(ParseJson, DeepNestingFailsInsteadOfOverflowingTheStack) {
    JsonValue v;
    std::string error;
    EXPECT_FALSE(ParseJson(std::string(100000, '['), v, &error));
    EXPECT_NE(error.find("nesting too deep"), std::string::npos);
    EXPECT_TRUE(ParseJson(std::string(200, '[') + std::string(200, ']'), v));
}

TEST(JsonWriter, EscapesOnlyWhatJsonNeeds) {
    ZarnPlugin::Json::JsonWriter w;
    w.String("q\" b\\ n\n r\r t\t \x01\x1f / \xC3\xA9");
    EXPECT_EQ(w.Text(), R"("q\" b\\ n\n r\r t\t \u0001\u001f / )" "\xC3\xA9\"");

    std::string back;
    ASSERT_TRUE(ZarnPlugin::FromJson(w.Text(), back));
    EXPECT_EQ(back, "q\" b\\ n\n r\r t\t \x01\x1f / \xC3\xA9");
}

TEST(JsonWriter, SeparatesNestedValues) {
    ZarnPlugin::Json::JsonWriter w;
    w.BeginArray();
    w.BeginObject();
    w.Key("a");
    w.BeginArray();
    w.EndArray();
    w.Key("b");
    w.Null();
    w.EndObject();
    w.String(":");
    w.Integer(-1);
    w.BeginObject();
    w.EndObject();
    w.EndArray();
    EXPECT_EQ(w.Text(), R"([{"a":[],"b":null},":",-1,{}])");
}

}  // namespace
