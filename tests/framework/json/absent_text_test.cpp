// Texts that are absent in a saved record are written as null, as the record format writes a
// missing text; null and "" both read back as absent, and the record writes the same again.

#include <gtest/gtest.h>

#include <string>

#include "framework/items/item.h"
#include "framework/json/json.h"
#include "framework/lootbox/f_loot_box.h"

namespace {

using ZarnPlugin::FLootBox;
using ZarnPlugin::Item;

// Reads the text into a fresh record and writes that record out, so a field absent from the text
// shows up with its default.
template <class T>
std::string Rewritten(const std::string& text) {
    T record;
    EXPECT_TRUE(ZarnPlugin::FromJson(text, record)) << text;
    return ZarnPlugin::ToJson(record);
}

TEST(AbsentTexts, AreWrittenAsNullAndReadAsAbsentFromNullOrEmpty) {
    EXPECT_EQ(ZarnPlugin::ToJson(Item()), R"({"Type":null,"UID":null,"Amount":0,"MaxAmount":0})");
    EXPECT_EQ(ZarnPlugin::ToJson(Item("Resource", "", 3)), R"({"Type":"Resource","UID":null,"Amount":3,"MaxAmount":0})");
    // A default record still writes all its fields: absent texts and conditions as null, the date
    // as the lowest moment rather than null.
    EXPECT_EQ(ZarnPlugin::ToJson(FLootBox()),
              R"({"UID":null,"OpenConditions":null,"GACHAuid":null,"State":0,"TimeLabel":"0001-01-01T00:00:00","RewardAmount":0})");

    // Each row pairs a stored text with what it becomes after one read and write. Empty, null and
    // left-out texts end in the same output, and a filled text passes through unchanged.
    const struct {
        const char* stored;
        const char* written;
    } items[] = {
        {R"({"Type":"","UID":"","Amount":1})", R"({"Type":null,"UID":null,"Amount":1,"MaxAmount":0})"},
        {R"({"Type":null,"UID":null,"Amount":1})", R"({"Type":null,"UID":null,"Amount":1,"MaxAmount":0})"},
        {R"({"Amount":1})", R"({"Type":null,"UID":null,"Amount":1,"MaxAmount":0})"},
        {R"({"Type":"Resource","UID":"HARD","Amount":1})", R"({"Type":"Resource","UID":"HARD","Amount":1,"MaxAmount":0})"},
    };
    for (const auto& c : items) {
        EXPECT_EQ(Rewritten<Item>(c.stored), c.written) << c.stored;
        Item read;
        ASSERT_TRUE(ZarnPlugin::FromJson(c.stored, read));
        // The rows have both texts filled or both absent, so the two answers must agree; a null
        // read differently from an empty text in one field would split them.
        EXPECT_EQ(read.Type.empty(), read.UID.empty()) << c.stored;  // absent either way
    }
    for (const char* box : {R"({"UID":"","GACHAuid":"","OpenConditions":{"Type":"","UID":""}})",
                            R"({"UID":null,"GACHAuid":null,"OpenConditions":{"Type":null,"UID":null}})"}) {
        const std::string written = Rewritten<FLootBox>(box);
        // rfind from position 0 finds the text only at the very start, so this is a prefix check.
        // The conditions stay an object with null texts and do not collapse to null.
        EXPECT_EQ(written.rfind(R"({"UID":null,"OpenConditions":{"Type":null,"UID":null,"Amount":0,"MaxAmount":0},"GACHAuid":null,)", 0), 0u)
            << written;
        FLootBox read;
        ASSERT_TRUE(ZarnPlugin::FromJson(box, read));
        // A conditions object without type and id does not count as content.
        EXPECT_TRUE(ZarnPlugin::IsEmpty(&read)) << box;
    }
}

}  // namespace
