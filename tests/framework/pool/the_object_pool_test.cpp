/*
 * Drives a pool manager through a simulated engine: Take hands an object out, PoolDestroy or
 * PutBack returns it, and Advance moves the time that lifetimes and ticks run on. Each accepted
 * row of templates, size and policy becomes a GOPool with a list of free objects and a list of
 * slots for those in use, indexed by PoolID; the tests read both to see where an object stands.
 * Rows have to be in place before the manager wakes, because it builds their objects then. Callers
 * reach the manager through static functions, which also have to cope with there being none.
 */
#include "framework/pool/the_object_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/time/time.h"
#include "framework/core/with_ticking_coroutine.h"
#include "framework/pool/pool_extension_methods.h"
#include "framework/pool/pool_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Prefab;
using ZarnPlugin::GOPool;
using ZarnPlugin::Pool;
using ZarnPlugin::PoolExtensionMethods;
using ZarnPlugin::PoolObject;
using ZarnPlugin::ResizePolicy;
using ZarnPlugin::TheObjectPool;

// Records the pool's hooks and how often the engine woke the object.
struct Hooked : engine::Component, ZarnPlugin::IPoolObject {
    // Shared by all instances, and so by all tests in the process, which is why SetUp resets it.
    static inline int awakes = 0;
    std::vector<std::string> calls;
    void Awake() override { ++awakes; }
    void PoolBeginPlay() override { calls.emplace_back("begin"); }
    void PoolEndPlay() override { calls.emplace_back("end"); }
};

// Ticks from its first frame on, as the board's timed process does.
struct Process : ZarnPlugin::WithTickingCoroutine {
    int ticks = 0;
    void Start() override { ToggleTickCoroutine(true); }

protected:
    void TickRoutine() override { ++ticks; }
};

// A negative lifetime means none: the object stays out until someone returns it. Hooked sits
// beside PoolObject so that the hooks and the wake-ups can be checked on any pooled object.
Prefab Pooled(const std::string& name, float lifetime = -1) {
    return Prefab(name, [lifetime](GameObject& root) {
        root.AddComponent<PoolObject>()->Lifetime = lifetime;
        root.AddComponent<Hooked>();
    });
}

// Without a PoolObject on its root the prefab cannot serve as a template.
Prefab Plain(const std::string& name) {
    return Prefab(name, [](GameObject&) {});
}

class ObjectPoolTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Hooked::awakes = 0;
        // The manager logs an error when it finds no main camera, and effects are not played
        // without one. The camera therefore has to exist before MakePool runs.
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
    }

    // As the level scene authors it: the table is set before the manager wakes.
    TheObjectPool& MakePool(std::vector<Pool> rows) {
        TheObjectPool* pool = nullptr;
        {
            // Holds back Awake until the block closes. Without it AddComponent would wake the
            // manager while its table is still empty.
            engine::BuildScope scope;
            pool = GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>();
            pool->Pools = std::move(rows);
        }
        return *pool;
    }

    // Throws for a tag without a pool, so call it only for rows that were accepted.
    static GOPool& PoolOf(const std::string& tag) { return TheObjectPool::I().PoolDict.at(tag); }
    // Null when the pool has nothing to give as well as when the tag is unknown.
    static PoolObject* Take(const std::string& tag) {
        GameObject* go = TheObjectPool::Get(tag);
        return go ? go->GetComponent<PoolObject>() : nullptr;
    }
};

// What a fourth request should yield from a pool of three: nothing, the object activated last, or
// a newly built one.
enum class Want { None, MostRecent, Fourth };
struct PolicyCase {
    ResizePolicy policy;
    Want want;
};

std::string PolicyName(ResizePolicy policy) {
    switch (policy) {
        case ResizePolicy::LIMIT: return "LIMIT";
        case ResizePolicy::REUSE: return "REUSE";
        case ResizePolicy::GROW: return "GROW";
    }
    return "?";
}

// GoogleTest finds this by argument type and prints the policy's name in a failure message in
// place of raw bytes.
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << PolicyName(c.policy); }

class FullPool : public ObjectPoolTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(FullPool, FollowsItsPolicy) {
    const PolicyCase c = GetParam();
    MakePool({{"Unit", {Pooled("Unit")}, 3, c.policy}});
    PoolObject* first = Take("Unit");
    // The pauses give the three objects different activation times, without which "most recent"
    // would be undecided.
    Advance(0.5);
    PoolObject* second = Take("Unit");
    Advance(0.5);
    Take("Unit");
    Advance(0.5);
    // Give the lowest id back and take it again: now it is the most recently activated.
    PoolExtensionMethods::PoolDestroy(&first->gameObject());
    // The other two are still out, so the returned object is the only one the pool can give.
    ASSERT_EQ(Take("Unit"), first);
    ASSERT_NE(second, first);
    // Drops what the setup caused, so that the checks below see the effects of the next request
    // alone.
    first->GetComponent<Hooked>()->calls.clear();
    log->Clear();

    PoolObject* got = Take("Unit");
    switch (c.want) {
        case Want::None:
            EXPECT_EQ(got, nullptr);
            EXPECT_TRUE(log->Entries().empty());
            break;
        case Want::MostRecent:
            EXPECT_EQ(got, first);  // not the oldest (second), not the highest id
            EXPECT_TRUE(first->gameObject().activeSelf());
            // Taking an object from its user runs the whole cycle, end before begin, although
            // nobody returned it.
            EXPECT_EQ(first->GetComponent<Hooked>()->calls, (std::vector<std::string>{"end", "begin"}));
            EXPECT_TRUE(PoolOf("Unit").AvailableObjects.empty());
            break;
        case Want::Fourth:
            ASSERT_NE(got, nullptr);
            // An id is a position in ObjectsInUse. The first three objects hold 0 to 2, so the new
            // one gets 3 and the list has to grow with it.
            EXPECT_EQ(got->PoolID, 3);
            EXPECT_EQ(PoolOf("Unit").ObjectsInUse.size(), 4u);
            EXPECT_EQ(PoolOf("Unit").ObjectsInUse[3].Get(), got);
            EXPECT_TRUE(log->Entries().empty());
            break;
    }
}

// The last argument names each run after its policy, where the default would be a bare index.
INSTANTIATE_TEST_SUITE_P(Policies, FullPool,
                         ::testing::Values(PolicyCase{ResizePolicy::LIMIT, Want::None},
                                           PolicyCase{ResizePolicy::REUSE, Want::MostRecent},
                                           PolicyCase{ResizePolicy::GROW, Want::Fourth}),
                         [](const auto& info) { return PolicyName(info.param.policy); });

TEST_F(ObjectPoolTest, GivingBackTwiceQueuesTheObjectOnce) {
    MakePool({{"Bomb", {Pooled("Bomb")}, 3, ResizePolicy::LIMIT}});
    GOPool& pool = PoolOf("Bomb");
    // Free objects are kept under this holder, so a return has to bring the bomb back here from
    // the board.
    GameObject* holder = &pool.PoolTransformn->gameObject();
    auto* elsewhere = GameObject::Create("Board");
    // The offset tells two ways of re-parenting apart. Keeping the world position would turn local
    // x into 12 under a holder at the origin; keeping the local one leaves it at 2.
    elsewhere->transform().SetPosition({10, 0, 0});

    PoolObject* bomb = Take("Bomb");
    bomb->transform().SetParent(&elsewhere->transform());
    bomb->transform().localPosition = {2, 3, 0};
    log->Clear();
    // The first call returns the bomb, and the next two find it free already. Queuing it again
    // would let two later requests receive the same object.
    PoolExtensionMethods::PoolDestroy(&bomb->gameObject());
    PoolExtensionMethods::PoolDestroy(&bomb->gameObject());
    TheObjectPool::PutBack(bomb);

    EXPECT_TRUE(log->Entries().empty());
    EXPECT_EQ(pool.AvailableObjects.size(), 3u);
    EXPECT_EQ(std::count(pool.AvailableObjects.begin(), pool.AvailableObjects.end(), engine::Ref<PoolObject>(bomb)), 1);
    EXPECT_FALSE(bomb->gameObject().activeSelf());
    EXPECT_EQ(bomb->gameObject().parent(), holder);
    EXPECT_EQ(bomb->transform().localPosition, (engine::Vector3{2, 3, 0}));  // local placement kept
    // The slot is emptied but stays in the list, so PoolID remains a valid index.
    EXPECT_FALSE(pool.ObjectsInUse[static_cast<std::size_t>(bomb->PoolID)]);
}

TEST_F(ObjectPoolTest, TemplatesAreUsedInTurnAndLookingAtThemWakesNothing) {
    MakePool({{"Obstacle", {Pooled("Rock"), Pooled("Tree")}, 5, ResizePolicy::GROW}});
    GOPool& pool = PoolOf("Obstacle");
    std::vector<std::string> names;
    std::vector<int> ids;
    for (const auto& o : pool.AvailableObjects) {
        names.push_back(o->gameObject().name);
        ids.push_back(o->PoolID);
    }
    // Templates alternate by position, and five objects end on Rock. The sixth, built by growth
    // below, is therefore due to be a Tree.
    EXPECT_EQ(names, (std::vector<std::string>{"Rock", "Tree", "Rock", "Tree", "Rock"}));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Hooked::awakes, 5);  // the template checks built nothing that woke up

    for (int i = 0; i < 5; ++i) Take("Obstacle");
    PoolObject* grown = Take("Obstacle");
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->gameObject().name, "Tree");  // the cursor goes on where it stood
}

TEST_F(ObjectPoolTest, AnObjectWithALifetimeComesBackAfterItsScaledTime) {
    MakePool({{"VFX_UnitMerge", {Pooled("VFX_UnitMerge", 2)}, 1, ResizePolicy::LIMIT}});
    GOPool& pool = PoolOf("VFX_UnitMerge");
    // At half speed a lifetime of 2 lasts 4 seconds of Advance: still out at 3.9, back at 4.1.
    engine::Time::SetTimeScale(0.5f);
    PoolObject* fx = Take("VFX_UnitMerge");
    Advance(3.9);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    EXPECT_TRUE(pool.AvailableObjects.empty());
    Advance(0.2);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    EXPECT_EQ(pool.AvailableObjects.size(), 1u);
    EXPECT_FLOAT_EQ(fx->Timer, 0);
}

TEST_F(ObjectPoolTest, ALifetimeGivenAfterTheHandOutStillBringsItBack) {
    MakePool({{"VFX_AddItem", {Pooled("VFX_AddItem")}, 1, ResizePolicy::LIMIT}});
    PoolObject* fx = Take("VFX_AddItem");
    Advance(1.0);
    // The time counts from this call, not from the hand-out a second ago, which would already have
    // used it up. The object is out at 0.4 and back at 0.6.
    fx->SetLifetime(0.5f);
    Advance(0.4);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    Advance(0.2);
    EXPECT_FALSE(fx->gameObject().activeSelf());
    // Without one it stays out however long.
    fx->Lifetime = -1;
    ASSERT_EQ(Take("VFX_AddItem"), fx);
    Advance(5.0);
    EXPECT_TRUE(fx->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, EveryHandOutGetsTheWholeLifetime) {
    MakePool({{"VFX_Explosion", {Pooled("VFX_Explosion", 2)}, 1, ResizePolicy::LIMIT}});
    PoolObject* fx = Take("VFX_Explosion");
    Advance(1.5);
    PoolExtensionMethods::PoolDestroy(&fx->gameObject());  // its user gave it back early
    ASSERT_EQ(Take("VFX_Explosion"), fx);
    // 1.5 of the 2 seconds were used before the early return. With the remaining 0.5 carried over,
    // the object would be gone by now; with a new lifetime it leaves between 1.0 and 2.1.
    Advance(1.0);
    EXPECT_TRUE(fx->gameObject().activeSelf());
    Advance(1.1);
    EXPECT_FALSE(fx->gameObject().activeSelf());
}

TEST_F(ObjectPoolTest, AReusedObjectKeepsItsTimedProcessTicking) {
    MakePool({{"Mine", {Prefab("Mine", [](GameObject& root) {
                            root.AddComponent<PoolObject>();
                            root.AddComponent<Process>();
                        })},
               1, ResizePolicy::LIMIT}});
    auto* process = TheObjectPool::Get("Mine")->GetComponent<Process>();
    Advance(2.0);
    EXPECT_EQ(process->ticks, 2);
    PoolExtensionMethods::PoolDestroy(&process->gameObject());
    // Time spent in the pool must add no ticks.
    Advance(3.0);
    EXPECT_EQ(process->ticks, 2);
    ASSERT_EQ(TheObjectPool::Get("Mine"), &process->gameObject());
    Advance(2.0);
    // Two seconds bring three ticks here but brought two after the first start, so a resumed
    // process does not repeat the first schedule. Code that counts ticks has to allow for that.
    EXPECT_EQ(process->ticks, 5);
    EXPECT_EQ(log->Count(LogLevel::Error, "Coroutine is already running!"), 0);
}

TEST_F(ObjectPoolTest, RowsThatCannotMakePooledObjectsAreRejected) {
    // Taken after SetUp, so the camera is part of this baseline and not of the four objects added
    // below.
    const std::size_t objectsBefore = engine::World::ObjectCount();
    MakePool({
        {"NoTemplates", {}, 3, ResizePolicy::GROW},
        {"FirstPlain", {Plain("A"), Pooled("B")}, 3, ResizePolicy::LIMIT},
        {"LaterPlain", {Pooled("A"), Plain("B")}, 3, ResizePolicy::LIMIT},
        {"Unit", {Pooled("Unit")}, 2, ResizePolicy::LIMIT},
        {"Unit", {Pooled("Other")}, 4, ResizePolicy::LIMIT},  // the first row of a tag wins
    });
    // One plain template spoils the whole row wherever it stands, and an empty list is refused
    // with the same message.
    for (const char* tag : {"NoTemplates", "FirstPlain", "LaterPlain"}) {
        EXPECT_FALSE(TheObjectPool::Has(tag)) << tag;
        EXPECT_EQ(log->Count(LogLevel::Error, std::string("[ERROR] Missing PoolObject component! ") + tag), 1) << tag;
    }
    // Two and not four or six: a later row of the same tag neither replaces the first nor adds to
    // it.
    EXPECT_EQ(PoolOf("Unit").AvailableObjects.size(), 2u);
    EXPECT_EQ(PoolOf("Unit").AvailableObjects.front()->gameObject().name, "Unit");
    // The manager, the one holder and its two objects: nothing left over from rejected rows.
    EXPECT_EQ(engine::World::ObjectCount(), objectsBefore + 4);
}

TEST_F(ObjectPoolTest, EmptyPoolsNeverYieldEvenWhenTheyMayGrow) {
    MakePool({
        {"Empty", {Pooled("Empty")}, 0, ResizePolicy::GROW},
        {"", {Pooled("NoTag")}, 2, ResizePolicy::GROW},
    });
    log->Clear();
    // A size of 0 still makes a pool, though one that never yields, whereas a row without a tag
    // makes none. Has can therefore be true for a tag from which Get gives null.
    EXPECT_TRUE(TheObjectPool::Has("Empty"));
    EXPECT_EQ(TheObjectPool::Get("Empty"), nullptr);
    // Asked again, in case the first request had quietly built an object that only the next one
    // would receive.
    EXPECT_EQ(TheObjectPool::Get("Empty"), nullptr);
    EXPECT_FALSE(TheObjectPool::Has(""));
    EXPECT_EQ(TheObjectPool::Get(""), nullptr);
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(ObjectPoolTest, MissingPoolsAndMissingManagerAreLoggedOrIgnored) {
    // Belongs to no game object, which suffices here because PutBack reports the missing manager.
    PoolObject stray;
    EXPECT_EQ(TheObjectPool::Get("Unit"), nullptr);
    EXPECT_FALSE(TheObjectPool::Has("Unit"));
    TheObjectPool::PutBack(&stray);
    EXPECT_EQ(log->Count(LogLevel::Error,
                         "[ERROR] Trying to Put Back object to Pool -> But there is no TheObjectPool exists."),
              1);
    EXPECT_FALSE(TheObjectPool::Exist());  // asking never made one

    MakePool({{"Unit", {Pooled("Unit")}, 1, ResizePolicy::LIMIT}});
    log->Clear();
    EXPECT_EQ(TheObjectPool::Get("Nope"), nullptr);
    EXPECT_TRUE(log->Contains("TheObjectPool [ERROR] Unable to Find Pool with TAG: Nope"));
    TheObjectPool::PutBack(nullptr);
    EXPECT_TRUE(log->Contains("[ERROR] Trying to return NULL Object to the pool!"));
    PoolObject* unit = Take("Unit");
    // A pool of one has slot 0 alone, so 7 lies outside the list and has to be reported, not used
    // as an index.
    unit->PoolID = 7;
    TheObjectPool::PutBack(unit);
    EXPECT_TRUE(log->Contains("[ERROR] ObjectsInUse Capacity is nit proper! PoolID: 7 Capacity: 1"));
}

TEST_F(ObjectPoolTest, EffectsPlayOnlyStrictlyOnScreen) {
    MakePool({{"VFX_MineCollect", {Pooled("VFX_MineCollect")}, 2, ResizePolicy::LIMIT}});
    // The view reaches 5 units up and down, and 5 times the aspect ratio to either side. A point
    // exactly on the border counts as off screen.
    const float leftEdge = -5.f * engine::Camera::main()->aspect();  // screen x = 0
    EXPECT_EQ(TheObjectPool::PlayVFX("VFX_MineCollect", {leftEdge, 0, 0}, {}), nullptr);
    EXPECT_EQ(TheObjectPool::PlayVFX("VFX_MineCollect", {0, 5.f, 0}, {}), nullptr);  // top edge
    GameObject* fx = TheObjectPool::PlayVFX("VFX_MineCollect", {1, 2, 0}, {});
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().position(), (engine::Vector3{1, 2, 0}));
}

TEST_F(ObjectPoolTest, SetActiveSwitchesAnObjectInUseWithoutGivingItBack) {
    MakePool({{"GridCellIndication", {Pooled("Cell")}, 1, ResizePolicy::LIMIT}});
    PoolObject* cell = Take("GridCellIndication");
    // Switching off is not returning: the slot stays taken and nothing becomes free, so the pool
    // cannot give this cell to someone else meanwhile.
    PoolExtensionMethods::PoolSetActive(&cell->gameObject(), false);
    EXPECT_FALSE(cell->gameObject().activeSelf());
    EXPECT_EQ(PoolOf("GridCellIndication").ObjectsInUse[0].Get(), cell);
    EXPECT_TRUE(PoolOf("GridCellIndication").AvailableObjects.empty());
    PoolExtensionMethods::PoolSetActive(&cell->gameObject(), true);
    EXPECT_TRUE(cell->gameObject().activeSelf());

    // An object without PoolObject takes the ordinary route: it is switched directly, and
    // PoolDestroy really destroys it. A second PoolDestroy then ends in a logged error.
    auto* plain = GameObject::Create("plain");
    PoolExtensionMethods::PoolSetActive(plain, false);
    EXPECT_FALSE(plain->activeSelf());
    PoolExtensionMethods::PoolDestroy(plain);
    EXPECT_TRUE(plain->IsDestroyed());
    PoolExtensionMethods::PoolDestroy(plain);
    EXPECT_TRUE(log->Contains("[ERROR] Custom Destroy on Destroed Game Object null"));
}

TEST_F(ObjectPoolTest, SceneObjectsAreFoundByNameFirstOneWinning) {
    auto* first = GameObject::Create("Spawn");
    auto* second = GameObject::Create("Spawn");
    TheObjectPool* pool = nullptr;
    {
        engine::BuildScope scope;
        pool = GameObject::Create("TheObjectPool")->AddComponent<TheObjectPool>();
        // The null entry has to be skipped: the search for "Missing" finds no match before it and
        // must get past it.
        pool->SceneObjects = {first, nullptr, second};
    }
    EXPECT_EQ(TheObjectPool::GetSceneObject("Spawn"), first);
    EXPECT_EQ(TheObjectPool::GetSceneObject(""), nullptr);
    EXPECT_EQ(TheObjectPool::GetSceneObject("Missing"), nullptr);
}

TEST_F(ObjectPoolTest, WithoutACameraTheManagerSaysSoAndPlaysNoEffects) {
    engine::Destroy(engine::Camera::main()->gameObject());
    // Lets the destruction take effect before MakePool, whose manager looks for the camera when it
    // wakes.
    Frame();
    MakePool({{"VFX_AddItem", {Pooled("VFX_AddItem")}, 1, ResizePolicy::LIMIT}});
    EXPECT_EQ(log->Count(LogLevel::Error, "Unable to find main Camera on the scene!"), 1);
    EXPECT_EQ(log->Entries().back().context, "TheObjectPool");
    // The centre of the view would be on screen with the fixture's camera, so the refusal comes
    // from the missing camera.
    EXPECT_EQ(TheObjectPool::PlayVFX("VFX_AddItem", {0, 0, 0}, {}), nullptr);
}

}  // namespace

namespace {

TEST_F(ObjectPoolTest, CountFollowsTheHolderAndClearTakesFreeAndHandedOutObjects) {
    MakePool({{"Gift", {Pooled("Gift")}, 3, ResizePolicy::LIMIT}});
    GOPool& pool = PoolOf("Gift");
    PoolObject* out = Take("Gift");
    auto* board = GameObject::Create("Board");
    out->transform().SetParent(&board->transform());  // callers re-parent what they take
    // Counts what sits under the holder, so the gift moved to the board is left out: 3 - 1 = 2. It
    // is no measure of how many objects the pool owns.
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_TRUE(pool.HasAvailableObjects());
    EXPECT_EQ(out->ToString(), "Gift " + std::to_string(out->PoolID) + " Time: 0");

    // Taken before Clear, because the Ref turns false once its object is destroyed, while the raw
    // pointer would give no sign of it.
    const engine::Ref<PoolObject> handedOut(out);
    pool.Clear();
    EXPECT_FALSE(handedOut);
    EXPECT_FALSE(pool.HasAvailableObjects());
    EXPECT_EQ(TheObjectPool::Get("Gift"), nullptr);
}

TEST_F(ObjectPoolTest, RowsAddedLaterKeepTheFirstOfATagAndRuntimeRowsLiveAtOnce) {
    TheObjectPool& manager = MakePool({{"Bomb", {Pooled("Bomb")}, 1, ResizePolicy::LIMIT}});
    // Add edits the table and nothing else, taking the tag from the prefab's name. Bomb is there
    // already, so its second row is dropped, and Egg becomes the second entry.
    manager.Add(Pooled("Bomb"), 9, ResizePolicy::GROW);
    manager.Add(Pooled("Egg"), 2, ResizePolicy::REUSE);
    ASSERT_EQ(manager.Pools.size(), 2u);
    EXPECT_EQ(manager.Pools[1].Tag, "Egg");
    EXPECT_FALSE(TheObjectPool::Has("Egg"));  // a row makes no objects

    // The reverse of Add: the objects are built at once and the table keeps its two rows.
    manager.RuntimeAdd(Pooled("Coin"), 2, ResizePolicy::LIMIT);
    EXPECT_EQ(manager.Pools.size(), 2u);
    EXPECT_NE(Take("Coin"), nullptr);
    EXPECT_EQ(TheObjectPool::GetTransform(), &manager.transform());
    // No materials were set in this test, so even index 0 has nothing to refer to and gives null.
    EXPECT_EQ(TheObjectPool::GetMaterial(0), nullptr);
}

}  // namespace
