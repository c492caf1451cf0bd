/*
 * Checks that a string-keyed map iterates in the order its keys were first inserted, and that
 * values keep their address while the map grows. Copies and moves must look keys up in their own
 * storage.
 */
#include "framework/core/ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ZarnPlugin::OrderedMap;

// Writes the entries in iteration order, so one comparison checks keys, values and order together.
std::vector<std::string> Keys(const OrderedMap<int>& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key + "=" + std::to_string(value));
    return keys;
}

TEST(OrderedMap, KeepsInsertionOrderAcrossSetRemoveAndReinsert) {
    OrderedMap<int> map;
    map.Set("b", 1);
    map.Set("a", 2);
    map["c"] = 3;
    map.Set("b", 10);  // an existing key keeps its place
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"b=10", "a=2", "c=3"}));
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_FALSE(map.Remove("b"));
    map.Set("b", 4);  // back in, at the end
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a=2", "c=3", "b=4"}));
    EXPECT_EQ(map.Find("zz"), nullptr);
    EXPECT_FALSE(map.ContainsKey("zz"));
}

std::string K(int i) {
    std::string key = "k";
    key += std::to_string(i);
    return key;
}

TEST(OrderedMap, ValuesStayPutAndCopiesIndexTheirOwnKeys) {
    OrderedMap<int> map;
    // Held across a thousand inserts and a removal: callers may keep a pointer to a value while
    // other keys come and go.
    int* first = &map["first"];
    for (int i = 0; i < 1000; ++i) map.Set(K(i), i);
    map.Remove("k3");
    EXPECT_EQ(first, map.Find("first"));

    OrderedMap<int> copy = map;
    map.Clear();  // the copy's index must not point into the original
    ASSERT_NE(copy.Find("k999"), nullptr);
    EXPECT_EQ(*copy.Find("k999"), 999);
    // One first key plus 1000 numbered ones, less the removed k3.
    EXPECT_EQ(copy.Count(), 1000u);

    OrderedMap<int> moved = std::move(copy);
    EXPECT_EQ(*moved.Find("k500"), 500);
    copy = moved;  // a moved-from map is usable again
    copy.Remove("k500");
    EXPECT_TRUE(moved.ContainsKey("k500"));
    EXPECT_FALSE(copy.ContainsKey("k500"));
}

}  // namespace
