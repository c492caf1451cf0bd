/*
 * Checks the arithmetic, text form and copying of Item and ItemWithPrice. Addition and subtraction
 * combine the amounts but take type, id and cost from the left operand, so swapping the operands
 * changes the result.
 */
#include "framework/items/item.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/items/item_with_price.h"

namespace {

using ZarnPlugin::Item;
using ZarnPlugin::ItemWithPrice;

TEST(Item, OperatorsKeepTheFirstOperandsAddressAndCombineBothNumbers) {
    const Item a("Resource", "HARD", 5, 7);
    const Item b("LootBox", "Chest", 2, 3);
    const Item sum = a + b;
    const Item difference = a - b;
    EXPECT_EQ(sum.ToString(), "Item: Resource/HARD [7/10]");
    EXPECT_EQ(difference.ToString(), "Item: Resource/HARD [3/4]");
    EXPECT_EQ((Item() + b).ToString(), "Item: / [2/3]");
    // Both fields clamp separately: INT_MAX + 1 stays at the top and INT_MIN - 1 at the bottom
    // instead of wrapping round.
    EXPECT_EQ((Item("R", "X", INT_MAX, INT_MIN) + Item("R", "X", 1, -1)).ToString(),
              "Item: R/X [2147483647/-2147483648]");
}

TEST(ItemWithPrice, CopiesAreDeepAndOperatorsChangeOnlyData) {
    ItemWithPrice offer("Resource", "HARD", 10);
    EXPECT_FALSE(offer.Cost.has_value());
    offer.Cost = Item("Resource", "SOFT", 500);
    const ItemWithPrice more = offer + ItemWithPrice("Other", "Ignored", 5);
    EXPECT_EQ(more.ToString(), "Item: Resource/HARD [15/0]");
    EXPECT_EQ(more.Cost->Amount, 500);  // the first operand's cost, not a sum
    ItemWithPrice copy = offer;
    copy.Data->Amount = 1;
    copy.Cost->Amount = 1;
    EXPECT_EQ(offer.Data->Amount, 10);
    EXPECT_EQ(offer.Cost->Amount, 500);
    EXPECT_EQ((offer - ItemWithPrice("Resource", "HARD", 4)).Data->Amount, 6);

    const ItemWithPrice nothing;
    EXPECT_EQ(nothing.ToString(), "Item: / [/]");
    // With no Data on the left there is nothing to carry the sum, so the result has none. A
    // missing right side counts as zero and leaves 10 unchanged.
    EXPECT_FALSE((nothing + offer).Data.has_value());
    EXPECT_EQ((offer + nothing).Data->Amount, 10);
}

}  // namespace
