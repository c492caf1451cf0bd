/*
 * Checks the helpers for lists, items, geometry, text, random picks and scene objects, most of
 * them with small tables of inputs and expected results. Functions of plain values run as bare
 * tests, while those that need objects, frames, the log or the random generator run on the engine
 * fixture. The generator is shared state, so the test that watches its use seeds it first. Sprite
 * and prefab loads answer on a later frame, so those tests move time on before they look at the
 * result.
 */
#include "framework/core/extension_methods.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "framework/core/utils.h"
#include "framework/pool/go_pool.h"
#include "framework/pool/pool_object.h"
#include "framework/pool/the_object_pool.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using ZarnPlugin::ExtensionMethods;
using ZarnPlugin::Utils;

// Shaped like the item store's record.
struct TestItem {
    std::string Type;
    std::string UID;
    int Amount = 0;
    int MaxAmount = 0;
};

// Has the one member LoadSprite needs to write. The optional starts empty, which lets a test tell
// a sprite not yet set from one that was.
struct FakeImage : engine::Component {
    std::optional<engine::Sprite> sprite;
};

class ExtensionMethodsTest : public testsupport::EngineTest {};

// Each index is tried on every kind of list at once, and all the lists have three entries, so -1
// and 3 lie just outside while 0 and 2 are the two ends.
TEST(GetSafe, GivesTheEmptyValueOutsideTheList) {
    const std::vector<int> ints{7, 8, 9};
    const std::vector<Color> colours{Color::white(), Color::black(), Color::white()};
    const std::array<Vector3, 3> points{Vector3{1, 2, 3}, Vector3{4, 5, 6}, Vector3{7, 8, 9}};
    const std::vector<std::shared_ptr<TestItem>> handles{nullptr, nullptr, std::make_shared<TestItem>()};
    const std::vector<int>* none = nullptr;
    const struct {
        int index;
        int wantInt;
        Color wantColour;  // outside: the all-zero colour, not the default white
        Vector3 wantPoint;
        // False has two causes: the index is outside, or, at index 0, the stored handle is itself
        // null. Only index 2 holds an object.
        bool wantHandle;
    } cases[] = {
        {-1, 0, Color::clear(), Vector3::zero(), false},
        {0, 7, Color::white(), {1, 2, 3}, false},
        {2, 9, Color::white(), {7, 8, 9}, true},
        {3, 0, Color::clear(), Vector3::zero(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ExtensionMethods::GetSafe(ints, c.index), c.wantInt);
        EXPECT_EQ(ExtensionMethods::GetSafe(&ints, c.index), c.wantInt);
        // A null list gives the empty value even for an index that would fit a real one.
        EXPECT_EQ(ExtensionMethods::GetSafe(none, c.index), 0);
        EXPECT_EQ(ExtensionMethods::GetSafe(colours, c.index), c.wantColour);
        EXPECT_EQ(ExtensionMethods::GetSafe(points, c.index), c.wantPoint);
        EXPECT_EQ(static_cast<bool>(ExtensionMethods::GetSafe(handles, c.index)), c.wantHandle);
    }
}

TEST(ItemTests, LootBoxesAndTypeUidMatchesAreExact) {
    // The first two records differ only in the case of Type, so the different answers show that
    // the comparison is case-sensitive.
    const TestItem box{"LootBox", "Chest", 1, 0};
    const TestItem lower{"lootbox", "Chest", 1, 0};
    const TestItem empty{"", "", 0, 0};
    const TestItem* null = nullptr;
    EXPECT_TRUE(ExtensionMethods::IsLootBox(box));
    EXPECT_TRUE(ExtensionMethods::IsLootBox(std::make_shared<TestItem>(box)));
    EXPECT_FALSE(ExtensionMethods::IsLootBox(lower));
    EXPECT_FALSE(ExtensionMethods::IsLootBox(empty));
    EXPECT_FALSE(ExtensionMethods::IsLootBox(null));

    // An empty Type or UID does not match even an equal empty one, so two blank records never pass
    // for the same item.
    const struct {
        TestItem a, b;
        bool equal;
    } cases[] = {
        {{"Card", "Profit_1"}, {"Card", "Profit_1"}, true},
        {{"Card", ""}, {"Card", ""}, false},          // the second's id is empty
        {{"", "Profit_1"}, {"", "Profit_1"}, false},  // the first's type is empty
        {{"Card", "Profit_1"}, {"card", "Profit_1"}, false},
        {{"Card", "Profit_1"}, {"Card", "Profit_2"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionMethods::TypeUIDEqual(c.a, c.b), c.equal) << c.a.Type << c.a.UID;
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(null, box));
    EXPECT_FALSE(ExtensionMethods::TypeUIDEqual(box, null));
}

// Entries 1 and 2 both carry Resource and HARD, so the search has to stop at the first. The
// address is compared, not the contents: the result points into the caller's list and is good only
// as long as that list is.
TEST(ItemTests, GetFirstWithTypeUidFindsTheFirstMatch) {
    const std::vector<TestItem> list{{"Resource", "SOFT", 1}, {"Resource", "HARD", 2}, {"Resource", "HARD", 3}};
    const TestItem hard{"Resource", "HARD"};
    const TestItem* found = ExtensionMethods::GetFirstWithTypeUID(list, hard);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &list[1]);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(list, TestItem{"Resource", "ELIXIR"}), nullptr);
    const std::vector<TestItem>* noList = nullptr;
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(noList, hard), nullptr);

    // The null handle in front must be stepped over, not followed. For a list of handles the
    // result is the stored handle itself, and a null item to look for finds nothing.
    const std::vector<std::shared_ptr<TestItem>> handles{nullptr, std::make_shared<TestItem>(list[1])};
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(handles, hard), handles[1]);
    EXPECT_EQ(ExtensionMethods::GetFirstWithTypeUID(handles, static_cast<const TestItem*>(nullptr)), nullptr);
}

// Angle counts clockwise from straight up and stays positive, so left is 270 and not -90. Rotate
// turns the other way, counterclockwise: a quarter turn takes right (1, 0) to up (0, 1). Mixing
// the two needs a change of sign.
TEST(Geometry, AnglesAndRotations) {
    const struct {
        Vector2 v;
        float angle;
    } angles[] = {{{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{1, 1}, 45}};
    for (const auto& c : angles) EXPECT_NEAR(ExtensionMethods::Angle(c.v), c.angle, 1e-4f) << c.v.x << "," << c.v.y;
    const Vector2 up = ExtensionMethods::Rotate({1, 0}, 90);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
    // A length other than 1 shows that turning keeps the length: (0, 2) becomes (-2, 0).
    const Vector2 back = ExtensionMethods::Rotate({0, 2}, 90);
    EXPECT_NEAR(back.x, -2, 1e-6f);
    EXPECT_NEAR(back.y, 0, 1e-6f);
}

// The mapping is linear and runs on past both ends unless clamping is asked for: 5 is halfway
// through 0 to 10 and gives 150, while -5 is half a range below and gives 100 - 50 = 50.
TEST(Remap, MapsRangesAndClampsOnRequest) {
    EXPECT_FLOAT_EQ(Utils::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(Utils::Remap(-5, 0, 10, 100, 200), 50);
    EXPECT_FLOAT_EQ(Utils::Remap(3, 2, 2, 7, 9), 7);  // no old range: the new start
    // The clamp applies to the new range: -5 would give 50 and is held at 100, and 15 would give
    // 250 and is held at 200. Left out, the last argument means no clamping, as the 250 below
    // shows.
    EXPECT_FLOAT_EQ(Utils::Remap(-5, Vector2{0, 10}, Vector2{100, 200}, true), 100);
    EXPECT_FLOAT_EQ(Utils::Remap(15, Vector2{0, 10}, Vector2{100, 200}, true), 200);
    EXPECT_FLOAT_EQ(Utils::Remap(15, Vector2{0, 10}, Vector2{100, 200}), 250);
}

TEST(TextHelpers, NotNulAndEmptyAndListToString) {
    // The null pointer has to be caught before any std::string is built from it, since that
    // construction is undefined for null.
    const char* null = nullptr;
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(null));
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(""));
    EXPECT_FALSE(ExtensionMethods::NotNulAndEmpty(std::string()));
    EXPECT_TRUE(ExtensionMethods::NotNulAndEmpty("a"));
    EXPECT_TRUE(ExtensionMethods::NotNulAndEmpty(std::string("a")));

    // Each item is followed by its own tab, the last one included, so a space and the bracket come
    // after a tab. An empty list gives an empty string, not an empty pair of brackets.
    EXPECT_EQ(Utils::ListToString(std::vector<int>{1, 2}), "( 1\t2\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<int>{}), "");
    // A null entry is left out together with its tab, so the text shows no gap where it stood.
    const std::vector<std::shared_ptr<std::string>> withNull{nullptr, std::make_shared<std::string>("Unit")};
    EXPECT_EQ(Utils::ListToString(withNull), "( Unit\t )");
    const std::vector<const char*> texts{"a", nullptr, "b"};
    EXPECT_EQ(Utils::ListToString(texts), "( a\tb\t )");
}

// Each kind of number keeps its own shortest form: a float is not widened to a double's digits,
// a char stays a character, a small or unsigned integer is not sign-mangled.
TEST(TextHelpers, ListToStringWritesEachScalarKindInItsOwnForm) {
    // The short base and the negative value check that an enum is written as its signed number.
    enum class Kind : short { A = -3 };
    EXPECT_EQ(Utils::ListToString(std::vector<float>{1.1f, 0.5f, 1e20f}), "( 1.1\t0.5\t1e+20\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<double>{0.1, -2.0}), "( 0.1\t-2\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<char>{'x', '7'}), "( x\t7\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<signed char>{-5}), "( -5\t )");
    // The largest unsigned 64-bit value would come out as -1 if it passed through a signed type on
    // the way.
    EXPECT_EQ(Utils::ListToString(std::vector<unsigned long long>{18446744073709551615ull}),
              "( 18446744073709551615\t )");
    // The lowest long long is written as a subtraction because 9223372036854775808 does not fit
    // the type as a literal.
    EXPECT_EQ(Utils::ListToString(std::vector<long long>{-9223372036854775807ll - 1}), "( -9223372036854775808\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<Kind>{Kind::A}), "( -3\t )");
    EXPECT_EQ(Utils::ListToString(std::vector<std::optional<int>>{std::nullopt, 4}), "( 4\t )");
}

class RandomPicks : public ExtensionMethodsTest {};

// The first value after seeding with 7 is noted, the seed is set again and the calls are made. If
// one of them had drawn a number, the value read at the end would be the second of the sequence,
// not the first.
TEST_F(RandomPicks, EmptyRangesNeverReachTheGenerator) {
    engine::Random::InitState(7);
    const float untouched = engine::Random::value();
    engine::Random::InitState(7);
    EXPECT_EQ(ExtensionMethods::Random(std::vector<int>{}), 0);
    EXPECT_EQ(ExtensionMethods::Random(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(Utils::GetRandomFromList(std::vector<std::string>{}), "");
    EXPECT_EQ(ExtensionMethods::RandomNear(5, -3), 8);  // max(1, 8) .. max(2, 2): nothing to draw
    // The upper bound is exclusive, so 4 to 4 holds no numbers, and the reversed 5 to 4 is
    // accepted as empty too.
    EXPECT_TRUE(ExtensionMethods::RndNums(4, 4, 1).empty());
    EXPECT_TRUE(ExtensionMethods::RndNums(5, 4, 0).empty());
    EXPECT_FLOAT_EQ(engine::Random::value(), untouched);
}

TEST_F(RandomPicks, DrawsStayInsideTheirRanges) {
    const std::vector<int> list{3, 5, 7};
    std::set<int> seen;
    // With 200 even draws from three entries, missing one is practically impossible, so the set
    // also shows that the first and last entries can be reached.
    for (int i = 0; i < 200; ++i) seen.insert(ExtensionMethods::Random(list));
    EXPECT_EQ(seen, (std::set<int>{3, 5, 7}));

    for (int i = 0; i < 200; ++i) {
        // The lower bound 3 - 5 = -2 is raised to 1, and the upper bound 3 + 5 = 8 is exclusive.
        const int near = ExtensionMethods::RandomNear(3, 5);  // 1 .. 7
        EXPECT_GE(near, 1);
        EXPECT_LE(near, 7);
        // With no spread the bounds are 1 and 2, the upper one exclusive, which leaves only 1.
        EXPECT_EQ(ExtensionMethods::RandomNear(1, 0), 1);
        const Vector3 p = ExtensionMethods::NearInCircleRaidus({10, 20, 3}, 2);
        // The small excess over the radius of 2 allows for float rounding at the rim. The circle
        // lies in x and y, and z is passed through unchanged.
        EXPECT_LE(Vector2::Distance(p.xy(), {10, 20}), 2.0001f);
        EXPECT_EQ(p.z, 3);
    }
    // Bounds past the int range are clamped, not overflowed.
    EXPECT_GE(ExtensionMethods::RandomNear(INT_MAX, INT_MAX), 1);
    // The lower bound, INT_MAX + INT_MAX, is clamped to INT_MAX and already lies above the upper
    // one, so it is returned without a draw.
    EXPECT_EQ(ExtensionMethods::RandomNear(INT_MAX, -INT_MAX), INT_MAX);
}

TEST_F(RandomPicks, RndNumsGivesDistinctNumbers) {
    // From 3 up to but not including 7 there are exactly four numbers, so asking for four gives
    // them all, in rising order. Five distinct ones cannot be had, and the answer is then an empty
    // list, not a shorter one.
    EXPECT_EQ(ExtensionMethods::RndNums(3, 7, 4), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(ExtensionMethods::RndNums(3, 7, 5).empty());
    const std::vector<int> some = ExtensionMethods::RndNums(-10, 10, 6);
    // The size must be asserted before the set's first and last elements are read, as an empty set
    // has neither.
    ASSERT_EQ(some.size(), 6u);
    const std::set<int> distinct(some.begin(), some.end());
    EXPECT_EQ(distinct.size(), 6u);
    EXPECT_GE(*distinct.begin(), -10);
    EXPECT_LT(*distinct.rbegin(), 10);
}

// The starting transform is tested before its children, and a whole branch is searched before the
// next sibling. An empty name or a null start finds nothing.
TEST_F(ExtensionMethodsTest, FindTransformSearchesDepthFirstFromItself) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root);
    auto* deep = GameObject::Create("Target", a);
    GameObject::Create("Target", root);  // a later sibling: the deeper first match wins
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), "Root"), &root->transform());
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), "Target"), &deep->transform());
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), ""), nullptr);
    EXPECT_EQ(ExtensionMethods::FindTransform(&root->transform(), "None"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindTransform(nullptr, "Root"), nullptr);
}

TEST_F(ExtensionMethodsTest, IsOnScreenIsStrictAndWidenedByTheOffsets) {
    auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The camera shows 5 world units above its centre, so half the width is 5 times the aspect
    // ratio.
    const float halfWidth = 5.f * cam->aspect();
    // The offsets count screen pixels while positions are in world units. This converts between
    // them, so that a point two pixels outside the left edge is still refused by an offset of one.
    const float pixel = cam->WorldPerPixel();
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, {0, 0, 0}));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(cam, {-halfWidth, 0, 0}));  // screen x = 0
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, {-halfWidth, 0, 0}, 1));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(cam, {-halfWidth - 2 * pixel, 0, 0}, 1));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(cam, {0, 5, 0}));  // top edge
    // The fourth argument widens the screen vertically, apart from the third, which widens it
    // sideways.
    EXPECT_TRUE(ExtensionMethods::IsOnScreen(cam, {0, 5, 0}, 0, 1));
    EXPECT_FALSE(ExtensionMethods::IsOnScreen(nullptr, {0, 0, 0}));
}

// Two coroutines run side by side, one for a registered path and one for a path the catalogue does
// not have. The unknown one leaves its sprite empty and writes nothing to the log, so a caller
// learns of the failure only from the empty sprite.
TEST_F(ExtensionMethodsTest, LoadSpriteSetsTheCataloguedSpriteOnALaterFrame) {
    engine::Assets::RegisterSprite("Assets/_Tolvar/Sprites/Cards/Profit_1.png", {2, 3});
    auto* host = GameObject::Create("Panel");
    auto* known = host->AddComponent<FakeImage>();
    auto* unknown = host->AddComponent<FakeImage>();
    host->AddComponent<engine::Component>();
    known->StartCoroutine(ExtensionMethods::LoadSprite(known, "Assets/_Tolvar/Sprites/Cards/Profit_1.png"));
    unknown->StartCoroutine(ExtensionMethods::LoadSprite(unknown, "../../etc/passwd"));
    EXPECT_FALSE(known->sprite);
    Advance(0.1);
    ASSERT_TRUE(known->sprite);
    EXPECT_EQ(known->sprite->id, "Assets/_Tolvar/Sprites/Cards/Profit_1.png");
    EXPECT_EQ(known->sprite->size, (Vector2{2, 3}));
    EXPECT_FALSE(unknown->sprite);
    EXPECT_TRUE(log->Entries().empty());
}

// One call has to pick the right end for each kind of object: a pooled one is switched off and
// kept for reuse, while a plain one, one with an untagged PoolObject and one loaded from a prefab
// are destroyed.
TEST_F(ExtensionMethodsTest, CustomDestroyReturnsPooledObjectsAndDestroysTheRest) {
    engine::Assets::RegisterPrefab("Assets/_Tolvar/Prefabs/Panels/Shop.prefab", [](GameObject&) {});
    GameObject* loaded = nullptr;
    engine::Assets::InstantiateAsync("Assets/_Tolvar/Prefabs/Panels/Shop.prefab", nullptr,
                                     [&](GameObject* go) { loaded = go; });
    // The loader hands over its object on a later frame, so loaded is still null until this one
    // has run.
    Frame();
    ASSERT_NE(loaded, nullptr);
    {
        // The scope holds back the component's start until it closes, so Pools is filled in before
        // the pool manager reads it.
        engine::BuildScope scope;
        auto* manager = GameObject::Create("TheObjectPool")->AddComponent<ZarnPlugin::TheObjectPool>();
        manager->Pools = {{"Unit",
                           {engine::Prefab("Unit", [](GameObject& root) { root.AddComponent<ZarnPlugin::PoolObject>(); })},
                           1,
                           ZarnPlugin::ResizePolicy::LIMIT}};
    }
    GameObject* unit = ZarnPlugin::TheObjectPool::Get("Unit");
    ASSERT_NE(unit, nullptr);
    auto* plain = GameObject::Create("plain");
    auto* unpooled = GameObject::Create("unpooled");
    unpooled->AddComponent<ZarnPlugin::PoolObject>();  // no tag: never came from a pool

    ExtensionMethods::CustomDestroy(unit);
    ExtensionMethods::CustomDestroy(plain);
    ExtensionMethods::CustomDestroy(unpooled);
    ExtensionMethods::CustomDestroy(loaded);
    ExtensionMethods::CustomDestroy(nullptr);

    EXPECT_FALSE(unit->IsDestroyed());
    EXPECT_FALSE(unit->activeSelf());
    // The pool was made with one object, so one available entry means the unit went back in and
    // was not replaced by a new one.
    EXPECT_EQ(ZarnPlugin::TheObjectPool::I().PoolDict.at("Unit").AvailableObjects.size(), 1u);
    EXPECT_TRUE(plain->IsDestroyed());
    EXPECT_TRUE(unpooled->IsDestroyed());
    EXPECT_TRUE(loaded->IsDestroyed());
    ExtensionMethods::CustomDestroy(plain);  // already gone: nothing, not even a message
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);  // the scene has no camera for the pool
}

}  // namespace
