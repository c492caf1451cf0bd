/*
 * Checks a bounded cache through its public calls. A successful lookup counts as a use, so it
 * changes which entry the next insert drops. The tests cover eviction order, replacing a key in
 * place and the release of evicted values, with a requested bound of zero as the extreme.
 */
#include "engine/render/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(LruCache, ForgetsTheEntryUsedLongestAgo) {
    engine::LruCache<std::string, int> cache(3);
    cache.Insert("a", 1);
    cache.Insert("b", 2);
    cache.Insert("c", 3);
    ASSERT_NE(cache.Find("a"), nullptr);  // "a" is now the most recent, "b" the oldest
    cache.Insert("d", 4);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_EQ(*cache.Find("a"), 1);
    EXPECT_EQ(*cache.Find("c"), 3);
    EXPECT_EQ(*cache.Find("d"), 4);
}

TEST(LruCache, ReplacingAKeyKeepsOneEntryAndRefreshesIt) {
    engine::LruCache<int, std::string> cache(2);
    cache.Insert(1, "one");
    cache.Insert(2, "two");
    cache.Insert(1, "uno");
    cache.Insert(3, "three");  // evicts 2, not the refreshed 1
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(*cache.Find(1), "uno");
    EXPECT_EQ(cache.Find(2), nullptr);
}

TEST(LruCache, EvictedValuesAreReleasedAndAZeroBoundStillHoldsOne) {
    auto owned = std::make_shared<int>(7);
    // The weak pointer watches without owning. Once owned is moved into the cache, the entry holds
    // the last reference, so expiry proves that eviction destroyed the value.
    std::weak_ptr<int> watch = owned;
    engine::LruCache<int, std::shared_ptr<int>> cache(0);
    EXPECT_EQ(cache.capacity(), 1u);
    cache.Insert(1, std::move(owned));
    EXPECT_FALSE(watch.expired());
    cache.Insert(2, std::make_shared<int>(8));
    EXPECT_TRUE(watch.expired());  // a texture's deleter runs here
    EXPECT_EQ(**cache.Find(2), 8);
}

}  // namespace
