/*
 * Checks the layer that turns records into JSON and back, field by field, including the exact
 * bytes written and the exact error texts. The sample records near the top list their fields with
 * ZARN_FIELDS, and that list decides what is written and read and in which order. Reading starts
 * from a fresh record with its defaults and replaces the target only on success, so a failed read
 * leaves the old value alone. The later parts apply the same layer to stores, big numbers, dates
 * and whole files.
 */
#include "framework/json/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "framework/items/item_store.h"
#include "framework/items/items_so.h"
#include "framework/numbers/big_num.h"
#include "framework/numbers/big_num_store.h"

namespace JsonSample {

// The fixed underlying type makes any int a valid value of the enum, so an unlisted number such as
// 17 can be held without undefined behaviour.
enum class ERarity : int { COMMON = 0, UNCOMMON = 1, RARE = 2, LEGENDARY = 3 };

// The non-zero defaults let a test tell a field that was missing from one that was reset to zero
// or empty.
struct Inner {
    int Level = 7;
    std::string Name = "inner";
};
ZARN_FIELDS(Inner, Level, Name)

struct Everything {
    bool Flag = true;
    int Count = -3;
    // This is 2^53 + 1; a detour through a double would round it to 9007199254740992.
    std::int64_t Big64 = 9007199254740993;  // not a double
    float Coef = 1.0f;
    double Ratio = 0.1;
    std::string Text = "a\"b";
    ERarity Rarity = ERarity::RARE;
    mpz_class Amount{"1267650600228229401496703205376"};  // 2^100
    engine::DateTime When = engine::DateTime::FromParts(2024, 3, 1, 10, 0, 0, engine::DateTimeKind::Utc);
    std::vector<int> List{1, 2};
    ZarnPlugin::OrderedMap<int> Map;
    std::optional<Inner> Maybe;
    std::shared_ptr<Inner> Shared;
    Inner Nested;
    engine::Vector2 Pos{1.5f, -2};
    engine::Vector3 Pos3;
    engine::Vector2Int Cell{-1, -1};
    // Left out of the field list below, so it must neither be written nor read.
    int NotSaved = 42;

    Everything() {
        // Set in the order b, a so that a map sorting its keys would change the expected text.
        Map.Set("b", 1);
        Map.Set("a", 2);
    }
};
ZARN_FIELDS(Everything, Flag, Count, Big64, Coef, Ratio, Text, Rarity, Amount, When, List, Map, Maybe, Shared, Nested,
            Pos, Pos3, Cell)

// Two fields that differ only in case.
struct Twins {
    // An exact name match must win here, because ignoring case alone cannot tell the two fields
    // apart.
    int Value = 0;
    int value = 0;
};
ZARN_FIELDS(Twins, Value, value)

}  // namespace JsonSample

namespace {

using JsonSample::ERarity;
using JsonSample::Everything;
using ZarnPlugin::BigNum;
using ZarnPlugin::BigNumStore;
using ZarnPlugin::FromJson;
using ZarnPlugin::Item;
using ZarnPlugin::ItemStore;
using ZarnPlugin::ToJson;

// The expected text for a default record, compared byte for byte: no spaces, fields in listed
// order, enums as numbers, whole floats with a decimal point, and unset optional or shared values
// as null.
constexpr const char* EverythingJson =
    R"({"Flag":true,"Count":-3,"Big64":9007199254740993,"Coef":1.0,"Ratio":0.1,"Text":"a\"b","Rarity":2,)"
    R"("Amount":1267650600228229401496703205376,"When":"2024-03-01T10:00:00Z","List":[1,2],"Map":{"b":1,"a":2},)"
    R"("Maybe":null,"Shared":null,"Nested":{"Level":7,"Name":"inner"},"Pos":{"x":1.5,"y":-2.0},)"
    R"("Pos3":{"x":0.0,"y":0.0,"z":0.0},"Cell":{"x":-1,"y":-1}})";

TEST(RecordJson, WritesDeclaredOrderCompactWithNullsAndDefaults) {
    EXPECT_EQ(ToJson(Everything{}), EverythingJson);
}

TEST(RecordJson, RoundTripsEveryKindOfField) {
    Everything e;
    e.Flag = false;
    e.Coef = 1.15f;
    e.Ratio = 1e300;
    e.Rarity = ERarity{3};
    e.Amount = -e.Amount * e.Amount * e.Amount * e.Amount;  // 2^400: past any double
    // The odd last tick is a single 100-nanosecond step, which is lost if the fraction is written
    // with fewer than seven digits.
    e.When = engine::DateTime(638'450'000'000'000'001, engine::DateTimeKind::Unspecified);
    e.List = {};
    e.Map.Remove("b");
    e.Map.Set("b", -9);
    e.Maybe = JsonSample::Inner{1, "maybe"};
    e.Shared = std::make_shared<JsonSample::Inner>(JsonSample::Inner{2, "shared"});
    // Mixes multi-byte characters with control characters, which JSON text must escape.
    e.Nested.Name = "é \n\t\x01 😀";
    e.Pos3 = {0.1f, -0.0f, 3e38f};
    e.Cell = {5, 6};
    const std::string text = ToJson(e);

    Everything back;
    std::string error;
    ASSERT_TRUE(FromJson(text, back, &error)) << error;
    // Comparing the second text with the first covers all listed fields at once, including the
    // order of the map; the checks below look at values directly, in case writing hides a loss.
    EXPECT_EQ(ToJson(back), text);
    EXPECT_EQ(back.Amount, e.Amount);
    EXPECT_EQ(back.When.Ticks(), e.When.Ticks());
    EXPECT_EQ(back.Shared->Name, "shared");
    EXPECT_EQ(back.Nested.Name, e.Nested.Name);
    // Negative zero compares equal to zero, so only the sign bit shows that it survived.
    EXPECT_TRUE(std::signbit(back.Pos3.y));
}

// The text has the fewest digits that read back to the same float. Writing 1.15f by way of a
// double would give 1.149999976158142, so the value must be formatted in single precision.
TEST(RecordJson, FloatsAreShortestSinglePrecisionWithAPointOrExponent) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "1.0"},          {1.15f, "1.15"},     {0.1f, "0.1"},         {100.0f, "100.0"},
        {-0.0f, "-0.0"},        {0.5f, "0.5"},       {16777216.0f, "16777216.0"}, {1e20f, "1e+20"},
        {3.4028235e38f, "3.4028235e+38"}, {1e-45f, "1e-45"}, {123456.79f, "123456.79"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(ToJson(value), text) << text;
        float back = 0;
        ASSERT_TRUE(FromJson(text, back)) << text;
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;  // bit for bit, sign of zero too
    }
    EXPECT_EQ(ToJson(0.1), "0.1");
    EXPECT_EQ(ToJson(1.0), "1.0");
    // JSON has no number for NaN or infinity, so they are written as quoted words and must be
    // accepted as such on reading.
    EXPECT_EQ(ToJson(std::numeric_limits<float>::quiet_NaN()), "\"NaN\"");
    EXPECT_EQ(ToJson(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
    float nan = 0;
    ASSERT_TRUE(FromJson("\"NaN\"", nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(RecordJson, DatesKeepTheirKind) {
    using engine::DateTime;
    using engine::DateTimeKind;
    const DateTime utc = DateTime::FromParts(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime plain = DateTime::FromParts(2024, 3, 1, 10, 0, 0);
    EXPECT_EQ(ToJson(utc), R"("2024-03-01T10:00:00Z")");
    // A date of unspecified kind has no suffix, while UTC ends in Z; that suffix is what lets the
    // reader restore the kind.
    EXPECT_EQ(ToJson(plain), R"("2024-03-01T10:00:00")");
    // A second has 10,000,000 ticks, so 5,000,000 make half of one; trailing zeros of the fraction
    // are dropped.
    EXPECT_EQ(ToJson(plain.AddTicks(5'000'000)), R"("2024-03-01T10:00:00.5")");
    EXPECT_EQ(ToJson(DateTime::MinValue()), R"("0001-01-01T00:00:00")");

    DateTime back;
    ASSERT_TRUE(FromJson(R"("2024-03-01T10:00:00Z")", back));
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    ASSERT_TRUE(FromJson(R"("2024-03-01T10:00:00")", back));
    EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(back.Ticks(), plain.Ticks());
}

TEST(RecordJson, LocalDatesCarryTheirOffset) {
    std::optional<std::string> previous;
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* tz = std::getenv("TZ")) previous = tz;
    // The sign in a POSIX zone counts westward, so "EET-2" means UTC+02:00.
    setenv("TZ", "EET-2", 1);  // two hours ahead, no summer time
    const auto local = engine::DateTime::FromParts(2024, 3, 1, 10, 0, 0, engine::DateTimeKind::Local);
    const std::string text = ToJson(local);
    engine::DateTime back;
    const bool read = FromJson(text, back);
    // The zone is put back before the first check. A failing ASSERT returns from the test at once
    // and would otherwise leave the changed zone to later tests.
    if (previous) setenv("TZ", previous->c_str(), 1);
    else unsetenv("TZ");

    EXPECT_EQ(text, R"("2024-03-01T10:00:00+02:00")");
    ASSERT_TRUE(read);
    EXPECT_EQ(back.Kind(), engine::DateTimeKind::Local);
    EXPECT_EQ(back.Ticks(), local.Ticks());
}

// Sets the process time zone for the length of a scope and restores it in the destructor, which
// also runs when an ASSERT returns early. TZ is shared by the whole process, so nested scopes must
// end in reverse order.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) previous = tz;
        setenv("TZ", zone, 1);
    }
    ~ScopedZone() {
        // An unset variable and an empty one can mean different zones, so a variable that was
        // absent is removed again instead of being set to an empty text.
        if (previous) setenv("TZ", previous->c_str(), 1);
        else unsetenv("TZ");
    }
    // A copy would restore the zone a second time, at the wrong moment.
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<std::string> previous;
};

// Zones keep their local mean time before standard time came (Berlin +00:53:28 until 1893,
// Manila -15:56 until 1844): such a local date once lost its seconds on every save.
TEST(RecordJson, LocalDatesAtOffsetsTheTextCannotShowStayTheSameMoment) {
    struct Case {
        const char* zone;  // POSIX signs run west
        const char* written;
    };
    // The text has room only for hours and minutes, so the clock time shifts to keep the moment.
    // At +00:53:28, 10:00:00 is 09:06:32 UTC, written as 09:59:32+00:53. At -15:56 it is 01:56 UTC
    // the next day; the written offset stops at -14:00, which makes 11:56:00.
    const Case cases[] = {
        {"LMT-0:53:28", R"("1850-03-01T09:59:32+00:53")"},
        {"LMT+0:53:28", R"("1850-03-01T10:00:28-00:53")"},
        {"LMT+15:56", R"("1850-03-01T11:56:00-14:00")"},
        {"LMT-2", R"("1850-03-01T10:00:00+02:00")"},
    };
    for (const auto& c : cases) {
        const ScopedZone zone(c.zone);
        const auto local = engine::DateTime::FromParts(1850, 3, 1, 10, 0, 0, engine::DateTimeKind::Local);
        EXPECT_EQ(ToJson(local), c.written) << c.zone;
        engine::DateTime back = local;
        // Three rounds are used because a loss of seconds would add up with every save.
        for (int save = 0; save < 3; ++save) ASSERT_TRUE(FromJson(ToJson(back), back)) << c.zone;
        EXPECT_EQ(back.Kind(), engine::DateTimeKind::Local) << c.zone;
        EXPECT_EQ(back.Ticks(), local.Ticks()) << c.zone;
    }
}

TEST(RecordJson, EnumsAreIntegersAndAnyStoredValueReadsBack) {
    EXPECT_EQ(ToJson(ERarity::LEGENDARY), "3");
    ERarity rarity{};
    ASSERT_TRUE(FromJson("1", rarity));
    EXPECT_EQ(rarity, ERarity::UNCOMMON);
    ASSERT_TRUE(FromJson("17", rarity));  // a later build's member: kept, not undefined
    EXPECT_EQ(static_cast<int>(rarity), 17);
}

TEST(RecordJson, SingleIntegerRecordIsItsDecimalText) {
    EXPECT_EQ(ToJson(5), "5");
    int level = 0;
    ASSERT_TRUE(FromJson("12", level));
    EXPECT_EQ(level, 12);
}

TEST(RecordJson, ReadingMatchesNamesExactlyThenIgnoringCase) {
    // Each name differs from its field only in case, and no field has an exact match, so all four
    // go through the lenient lookup.
    Item item;
    ASSERT_TRUE(FromJson(R"({"type":"Resource","uId":"HARD","AMOUNT":5,"maxamount":2})", item));
    EXPECT_EQ(item.ToString(), "Item: Resource/HARD [5/2]");

    const std::pair<const char*, std::pair<int, int>> cases[] = {
        {R"({"value":1})", {0, 1}},
        {R"({"Value":1})", {1, 0}},
        {R"({"VALUE":3})", {3, 0}},  // no exact match: the first field that matches ignoring case
        {R"({"value":1,"Value":2})", {2, 1}},
    };
    // With both spellings present each goes to its own field, whatever their order in the text. A
    // lone "value" must not reach Value, though that field comes first and matches when case is
    // ignored.
    for (const auto& [text, expected] : cases) {
        JsonSample::Twins twins;
        ASSERT_TRUE(FromJson(text, twins)) << text;
        EXPECT_EQ(twins.Value, expected.first) << text;
        EXPECT_EQ(twins.value, expected.second) << text;
    }
}

TEST(RecordJson, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
    Item item;
    ASSERT_TRUE(
        FromJson(R"({"Extra":{"deep":[1,{"x":null}]},"UID":"X","Other":123456789012345678901234567890})", item));
    EXPECT_EQ(item.UID, "X");
    EXPECT_EQ(item.Type, "");
    EXPECT_EQ(item.Amount, 0);

    BigNum num;
    ASSERT_TRUE(FromJson(R"({"Amount":5})", num));
    // The default id of a big number is the text "None" and not an empty one, and it stays when
    // the id is missing.
    EXPECT_EQ(num.UID, "None");
    EXPECT_EQ(num.Amount, 5);

    Everything e;
    e.Count = 100;
    // "X" reaches x by ignoring case. The missing y becomes 0, the default of a vector, and not
    // the -2 that Everything gives to Pos.
    ASSERT_TRUE(FromJson(R"({"NotSaved":1,"Nested":{"Name":"n"},"Pos":{"X":3}})", e));
    EXPECT_EQ(e.Count, -3);        // read into a fresh record, not into the old one
    EXPECT_EQ(e.NotSaved, 42);     // a field left out of the list is not read either
    EXPECT_EQ(e.Nested.Level, 7);
    EXPECT_EQ(e.Nested.Name, "n");
    EXPECT_EQ(e.Pos, (engine::Vector2{3, 0}));  // a nested record starts from its own defaults
    EXPECT_EQ(ToJson(e).find("NotSaved"), std::string::npos);
}

TEST(RecordJson, NullGivesANullRecord) {
    // Starts from a live object so that the test shows null clearing the pointer, not merely
    // leaving it empty.
    auto item = std::make_shared<Item>();
    ASSERT_TRUE(FromJson("null", item));
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(ToJson(item), "null");

    std::optional<Item> maybe = Item("R", "X", 1);
    ASSERT_TRUE(FromJson("null", maybe));
    EXPECT_FALSE(maybe.has_value());

    Everything e;
    // What null does depends on the field: a nested record keeps its defaults, while a list and a
    // text become empty even though their defaults are not. An empty object is different from null
    // and creates a shared record with default values.
    ASSERT_TRUE(FromJson(R"({"Maybe":{"Level":1},"Shared":{},"Nested":null,"List":null,"Text":null})", e));
    EXPECT_EQ(e.Maybe->Level, 1);
    EXPECT_EQ(e.Maybe->Name, "inner");
    ASSERT_TRUE(e.Shared);
    EXPECT_EQ(e.Shared->Level, 7);
    EXPECT_EQ(e.Nested.Level, 7);
    EXPECT_TRUE(e.List.empty());
    EXPECT_EQ(e.Text, "");
}

TEST(RecordJson, BigNumbersAreBareIntegersOfAnyLength) {
    // Four hundred nines exceed the largest double, about 1.8e308, so a parser that goes through
    // floating point cannot return these digits.
    const std::string digits400(400, '9');  // past the double range
    const std::pair<std::string, std::string> cases[] = {
        {"1267650600228229401496703205376", "1267650600228229401496703205376"},
        {"-1267650600228229401496703205376", "-1267650600228229401496703205376"},
        {digits400, digits400},
        {"0", "0"},
        {"-0", "0"},
    };
    for (const auto& [in, out] : cases) {
        BigNum num;
        ASSERT_TRUE(FromJson(R"({"UID":"SOFT","Amount":)" + in + "}", num)) << in;
        EXPECT_EQ(num.Amount.get_str(), out);
        // The amount is written without quotes whatever its length, and "-0" comes out as plain 0.
        EXPECT_EQ(ToJson(num), R"({"UID":"SOFT","Amount":)" + out + "}");
    }
}

TEST(RecordJson, ABigNumberThatIsNotPlainDigitsReadsAsZero) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("abc")", "0"}, {"1.5", "0"},          {"1e3", "0"},     {R"(" 12")", "0"},  {R"("+5")", "0"},
        {R"("0x1F")", "0"}, {R"("12a")", "0"},    {R"("-")", "0"},  {R"("")", "0"},     {"true", "0"},
        {"null", "0"},     {"[1]", "0"},          {R"({"a":1})", "0"},
        {R"("-42")", "-42"},  // digits in quotes are still digits
    };
    // A bad amount is not an error here, unlike in an int field: the read succeeds, the other
    // fields survive and the amount becomes zero. Even 1e3, a whole number in value, counts as bad
    // because it is not plain digits.
    for (const auto& [amount, expected] : cases) {
        BigNum num;
        std::string error;
        ASSERT_TRUE(FromJson(std::string(R"({"UID":"SOFT","Amount":)") + amount + "}", num, &error)) << amount << error;
        EXPECT_EQ(num.UID, "SOFT") << amount;
        EXPECT_EQ(num.Amount.get_str(), expected) << amount;
    }
}

TEST(RecordJson, StoresKeepTheirOrderAndNullUntilFirstAdd) {
    BigNumStore numbers;
    // A store that never received anything writes null, not an empty object.
    EXPECT_EQ(ToJson(numbers), R"({"BigData":null})");
    numbers.Add(BigNum{"SOFT", mpz_class("1267650600228229401496703205376")});
    numbers.Add(BigNum{"HARD", -5});
    const std::string numbersJson =
        R"({"BigData":{"SOFT":{"UID":"SOFT","Amount":1267650600228229401496703205376},)"
        R"("HARD":{"UID":"HARD","Amount":-5}}})";
    EXPECT_EQ(ToJson(numbers), numbersJson);
    BigNumStore numbersBack;
    ASSERT_TRUE(FromJson(numbersJson, numbersBack));
    EXPECT_EQ(numbersBack.Get("SOFT")->Amount, numbers.Get("SOFT")->Amount);
    EXPECT_EQ(ToJson(numbersBack), numbersJson);

    ItemStore items;
    EXPECT_EQ(ToJson(items), R"({"Data":null})");
    items.Add(Item("Resource", "HARD", 5, 7), true);
    items.Add(Item("LootBox", "Chest", 1), true);
    // Added last, yet written before LootBox: the order runs by type first and then by id within
    // the type, each in order of first use.
    items.Add(Item("Resource", "ELIXIR", 2), true);
    const std::string itemsJson =
        R"({"Data":{"Resource":{"HARD":{"Type":"Resource","UID":"HARD","Amount":5,"MaxAmount":7},)"
        R"("ELIXIR":{"Type":"Resource","UID":"ELIXIR","Amount":2,"MaxAmount":0}},)"
        R"("LootBox":{"Chest":{"Type":"LootBox","UID":"Chest","Amount":1,"MaxAmount":0}}}})";
    EXPECT_EQ(ToJson(items), itemsJson);
    ItemStore itemsBack;
    ASSERT_TRUE(FromJson(itemsJson, itemsBack));
    EXPECT_EQ(itemsBack.Get("Resource", "HARD")->MaxAmount, 7);
    // Writing the restored store again shows that the order of both levels survived, which the
    // lookups alone would not.
    EXPECT_EQ(ToJson(itemsBack), itemsJson);
}

TEST(RecordJson, HandEditedNullEntriesCountAsMissing) {
    ItemStore items;
    // Null stands at both levels here: once for an item inside a type and once for a whole type.
    // Neither lookup may treat it as an existing entry.
    ASSERT_TRUE(FromJson(R"({"Data":{"Resource":{"HARD":null},"LootBox":null}})", items));
    EXPECT_FALSE(items.Get("Resource", "HARD"));
    EXPECT_FALSE(items.Get("LootBox"));
    EXPECT_FALSE(items.Has("Resource", "HARD", 0));
    // Adding must replace the null with a real entry, although the key is already there.
    items.Add(Item("LootBox", "Chest", 1), true);
    items.Add(Item("Resource", "HARD", 2), true);
    EXPECT_EQ(items.Get("Resource", "HARD")->Amount, 2);
    EXPECT_EQ(items.Get("LootBox", "Chest")->Amount, 1);

    BigNumStore numbers;
    ASSERT_TRUE(FromJson(R"({"BigData":{"SOFT":null}})", numbers));
    // The two stores differ for a null entry: this one still answers Get with an amount of 0,
    // where the item store gives nothing. Has still says no, even when asked for zero.
    EXPECT_EQ(numbers.Get("SOFT")->Amount, 0);
    EXPECT_FALSE(numbers.Has(BigNum{"SOFT", 0}));
    EXPECT_TRUE(numbers.Add(BigNum{"SOFT", 3}));
    EXPECT_EQ(numbers.Get("SOFT")->Amount, 3);
}

TEST(RecordJson, MapsReadInTextOrderAndARepeatedKeyKeepsItsPlace) {
    Everything e;
    ASSERT_TRUE(FromJson(R"({"Map":{"z":1,"a":2,"z":3}})", e));
    // The second z overwrites the value but keeps the first position; moving it to the end would
    // give a before z.
    EXPECT_EQ(ToJson(e.Map), R"({"z":3,"a":2})");
}

TEST(RecordJson, AFailedReadNamesTheFieldAndLeavesTheTargetAlone) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Data":{"Resource":{"HARD":{"Amount":"x"}}}})",
         "Data.Resource.HARD.Amount: expected an integer, found a string"},
        {R"({"Data":{"Resource":{"HARD":{"Amount":1.5}}}})",
         "Data.Resource.HARD.Amount: expected an integer, found 1.5"},
        {R"({"Data":{"Resource":{"HARD":{"MaxAmount":2147483648}}}})",
         "Data.Resource.HARD.MaxAmount: integer out of range: 2147483648"},
        {R"({"Data":{"Resource":{"HARD":{"UID":5}}}})", "Data.Resource.HARD.UID: expected a string, found a number"},
        {R"({"Data":{"Resource":[]}})", "Data.Resource: expected an object, found an array"},
        {R"({"Data":5})", "Data: expected an object, found a number"},
        {R"([])", "expected an object, found an array"},
        {R"({"Data":})", "offset 8: unexpected character"},
        {R"({"Data":null} x)", "offset 14: unexpected text after the value"},
        {"", "offset 0: unexpected end of text"},
    };
    // A wrong value is reported with its path through fields and map keys. Broken syntax has no
    // field to name and gives a zero-based offset instead: in {"Data":} the closing brace is
    // character 8, and the stray x after the second text is at 14.
    for (const auto& c : cases) {
        ItemStore store;
        // A known amount is stored first. It must still be 5 after the failure, even when the
        // error lies deep inside the text and earlier parts were already read.
        store.Add(Item("Resource", "HARD", 5), true);
        std::string error;
        EXPECT_FALSE(FromJson(c.text, store, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(store.Get("Resource", "HARD")->Amount, 5) << c.text;
    }

    const Case everything[] = {
        {R"({"List":[1,"2"]})", "List[1]: expected an integer, found a string"},
        {R"({"Flag":1})", "Flag: expected a boolean, found a number"},
        {R"({"When":"yesterday"})", "When: expected an ISO 8601 date-time, found \"yesterday\""},
        {R"({"Coef":1e39})", "Coef: number out of range for float: 1e39"},
        {R"({"Rarity":"RARE"})", "Rarity: expected an integer, found a string"},
        {R"({"Count":null})", "Count: expected an integer, found null"},
        {R"({"Maybe":{"Level":true}})", "Maybe.Level: expected an integer, found a boolean"},
        {R"({"Cell":{"x":0.5}})", "Cell.x: expected an integer, found 0.5"},
        {R"({"Big64":9223372036854775808})", "Big64: integer out of range: 9223372036854775808"},
    };
    // List elements are named by a zero-based index, so the second one is List[1]. The range cases
    // sit past the limits: 1e39 is above the largest float, about 3.4e38, and 9223372036854775808
    // is one more than a signed 64-bit integer holds.
    for (const auto& c : everything) {
        Everything e;
        std::string error;
        EXPECT_FALSE(FromJson(c.text, e, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Gives each test a directory of its own under the system's temporary one and deletes it with its
// content afterwards. The test name is part of the path, so two tests of this fixture do not write
// to the same place.
class JsonFile : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("zarn_json_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path Write(const char* name, const std::string& text) {
        const auto path = dir / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path is handed out. Binary mode keeps line breaks and the
        // byte-order mark exactly as given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(JsonFile, ConfigurationFilesReadThroughTheSameLayer) {
    // As an editor saves it: a byte-order mark, indentation, line breaks.
    const auto path = Write("ItemsSO.json",
                            "\xEF\xBB\xBF{\n  \"WithCost\": [ {\"Data\": {\"Type\": \"Resource\", \"UID\": \"HARD\", "
                            "\"Amount\": 10}} ],\n  \"OverrideItemsType\": \"\"\n}\n");
    ZarnPlugin::ItemsSO asset;
    std::string error;
    ASSERT_TRUE(ZarnPlugin::LoadJsonFile(path, asset, &error)) << error;
    // Loading fills only the list; Get finds nothing until the table is built from it.
    asset.OnEnable();
    EXPECT_EQ(asset.Get("HARD")->Data->Amount, 10);

    const auto broken = Write("Broken.json", R"({"WithCost":[{"Data":{"Amount":"ten"}}]})");
    EXPECT_FALSE(ZarnPlugin::LoadJsonFile(broken, asset, &error));
    // A file error puts the path in front of the same field message that reading from a text
    // gives.
    EXPECT_EQ(error, broken.string() + ": WithCost[0].Data.Amount: expected an integer, found a string");

    EXPECT_FALSE(ZarnPlugin::LoadJsonFile(dir / "Missing.json", asset, &error));
    // Only the file name is looked for, so the rest of the message may change without breaking the
    // test.
    EXPECT_NE(error.find("Missing.json"), std::string::npos);
}

}  // namespace
