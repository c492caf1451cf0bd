/*
 * Drives the engine's component life cycle with small test components and checks which callbacks
 * come, and in what order. Recorder writes each callback into the shared `calls` list, which the
 * fixture empties before a test; a test then creates, switches or destroys objects, steps the
 * world with Frame() and compares the list. Clearing it midway narrows a check to what follows.
 * Other tests use the same fixture for object handles, event connections, hierarchy queries,
 * reparenting, scene loads and application focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/event.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

// One list for all components of a test, so the order of callbacks can be compared across objects
// and not just within one. It outlives a single test, which is why the fixture has to empty it.
std::vector<std::string> calls;

// The tag is read at the moment of each callback. On an active object Awake and OnEnable have
// already run when AddComponent returns, so a tag set after that shows only in later entries.
struct Recorder : engine::Component {
    std::string tag = "r";
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

struct Passive : engine::Component {};

class Lifecycle : public testsupport::EngineTest {
protected:
    // The base set-up runs first, so anything logged up to its end is dropped with the entries of
    // the previous test.
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

using V = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
// and comes once, so two frames log one Start and two Updates.
TEST_F(Lifecycle, CreationRunsAwakeAndEnableAtOnceAndStartBeforeTheFirstUpdate) {
    auto* go = engine::GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (V{"r.Awake", "r.OnEnable"}));
    Frame();
    Frame();
    EXPECT_EQ(calls, (V{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndDisabledComponentsGetNoUpdate) {
    auto* go = engine::GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    Frame();
    // An inactive object holds back even Awake, not just Start and Update.
    EXPECT_TRUE(calls.empty());
    go->SetActive(true);
    EXPECT_EQ(calls, (V{"r.Awake", "r.OnEnable"}));
    // Disabled before its first frame, the component still has its Start ahead of it: the next
    // frame logs neither Start nor Update.
    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(calls, (V{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(calls.back(), "r.Update");
    // Enabled twice, started once: the held-back Start comes after the second enabling and is not
    // repeated.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Start"), 1);
}

TEST_F(Lifecycle, DestroyReadsAsGoneAtOnceAndTearsDownAtTheEndOfTheFrame) {
    auto* parent = engine::GameObject::Create("parent");
    auto* child = engine::GameObject::Create("child", parent);
    auto* r = child->AddComponent<Recorder>();
    engine::Ref<Recorder> handle(r);
    // This frame gets Start and the first Update out of the way, so the cleared list can show only
    // what the destroy causes.
    Frame();
    calls.clear();

    // Only the parent is named, yet the Recorder on its child reads as gone too: a destroy covers
    // the whole hierarchy below the object.
    engine::Destroy(parent);
    EXPECT_FALSE(handle);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(parent->transform().childCount(), 1);  // the memory still lives within the frame
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls, (V{"r.OnDisable", "r.OnDestroy"}));  // no Update after the destroy
    // Both the parent and the child are freed by the end of that one frame.
    EXPECT_EQ(engine::World::ObjectCount(), 0u);
}

struct IProbe {
    virtual ~IProbe() = default;
    [[nodiscard]] virtual int Value() const = 0;
};
// IProbe is a second base here, so a pointer to the interface need not equal the component's own
// address. A handle made from the interface has to find its way back to the engine object to know
// whether it lives.
struct Probe final : engine::Component, IProbe {
    [[nodiscard]] int Value() const override { return 7; }
};
struct LooseProbe final : IProbe {  // an interface without an engine object behind it
    [[nodiscard]] int Value() const override { return 1; }
};

TEST_F(Lifecycle, AHandleToAnInterfaceFollowsTheObjectBehindIt) {
    auto* go = engine::GameObject::Create("probe");
    auto* probe = go->AddComponent<Probe>();
    const engine::Ref<IProbe> part(static_cast<IProbe*>(probe));
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Value(), 7);
    // Goes from the interface to the component base, which neither type declares of the other; the
    // result must be the very same object.
    EXPECT_EQ(part.As<engine::Component>(), probe);

    LooseProbe loose;
    EXPECT_FALSE(engine::Ref<IProbe>(&loose));  // nothing to tell its liveness: reads as null

    engine::Destroy(go);
    EXPECT_FALSE(part);
    EXPECT_EQ(part.As<engine::Component>(), nullptr);
    // A handle passes through three states: alive, where it tests true; destroyed but not yet
    // freed, where it tests false and GetUnfreed still returns the pointer; and freed, where
    // GetUnfreed returns null as well.
    EXPECT_EQ(part.GetUnfreed(), probe);  // its memory lasts to the end of the frame
    Frame();
    EXPECT_EQ(part.GetUnfreed(), nullptr);
}

TEST_F(Lifecycle, AFreedSubscriberIsCutFromTheEventsItHeard) {
    struct Hearer final : engine::Component {
        engine::ScopedConnection Heard;
        // Points at a local of the test, because the component is already freed when the count is
        // read for the last time.
        int* count = nullptr;
        void OnPing() { ++*count; }
    };
    // Declared before the object is made and still alive after it is freed, so the event can be
    // asked whether it kept a stale subscriber.
    engine::Event<> ping;
    int count = 0;
    auto* go = engine::GameObject::Create("hearer");
    auto* hearer = go->AddComponent<Hearer>();
    hearer->count = &count;
    hearer->Heard = ping.Add<&Hearer::OnPing>(hearer);  // no undo of its own in OnDestroy
    ping.Raise();
    engine::Destroy(go);
    Frame();
    EXPECT_TRUE(ping.Empty());
    ping.Raise();
    // The one call comes from the first Raise; the Raise after the free must not reach OnPing.
    EXPECT_EQ(count, 1);
}

// A locked building removes its covering obstacle's component and stays on the board.
TEST_F(Lifecycle, ADestroyedComponentIsTornDownAndFreedWhileItsObjectLivesOn) {
    auto* go = engine::GameObject::Create("mine");
    auto* first = go->AddComponent<Recorder>();
    auto* second = go->AddComponent<Recorder>();
    // Both components woke as "r"; renaming the second before the first frame lets later entries
    // tell the two apart.
    second->tag = "s";
    Frame();
    calls.clear();

    engine::Destroy(first);
    // The destroyed component was added first and is still in memory, but lookups skip it at once.
    EXPECT_EQ(go->GetComponent<Recorder>(), second);
    Frame();
    EXPECT_EQ(calls, (V{"s.Update", "r.OnDisable", "r.OnDestroy"}));  // torn down at the end of the frame
    EXPECT_EQ(go->GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(go->components().size(), 2u);  // the transform and the one left
    // Components are not counted here: the object holds two of them and the count is 1.
    EXPECT_EQ(engine::World::ObjectCount(), 1u);
}

TEST_F(Lifecycle, BuilderFieldsAreSetBeforeAwake) {
    // AddComponent outside a builder would log "r.Awake" before the tag could be set. While
    // Instantiate runs the builder the callbacks are held back, so Awake already sees "authored".
    // The inactive child logs nothing at all.
    engine::Assets::RegisterPrefab("P", [](engine::GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        r->tag = "authored";
        auto* hidden = engine::GameObject::Create("hidden", &root);
        hidden->SetActive(false);
        hidden->AddComponent<Recorder>()->tag = "hidden";
    });
    engine::Assets::Instantiate(engine::Assets::FindPrefab("P"));
    EXPECT_EQ(calls, (V{"authored.Awake", "authored.OnEnable"}));
}

TEST_F(Lifecycle, ExceptionsEscapingLifeCycleCallsAreLogged) {
    struct Thrower : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine::GameObject::Create("t")->AddComponent<Thrower>();
    Frame();
    Frame();
    // One error for each of the two frames: a throwing Update is logged and the component still
    // gets its next Update.
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "boom"), 2);
}

TEST_F(Lifecycle, QueriesFindByTypeTagAndHierarchy) {
    auto* root = engine::GameObject::Create("root");
    auto* a = engine::GameObject::Create("a", root);
    auto* b = engine::GameObject::Create("b", a);
    b->tag = "Player";
    b->AddComponent<Passive>();
    // `b` itself stays active but sits under an inactive parent, and that alone hides it from the
    // queries below unless they are passed true.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Passive>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Passive>(true), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Passive>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Passive>(true), nullptr);
    a->SetActive(true);
    EXPECT_EQ(engine::GameObject::FindWithTag("Player"), b);
    // The path starts at the children of `root`, so the root's own name is not part of it.
    EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacement) {
    auto* p = engine::GameObject::Create("p");
    p->transform().localPosition = {10, 5, 0};
    p->transform().localScale = {2, 2, 2};
    auto* c = engine::GameObject::Create("c");
    c->transform().localPosition = {12, 9, 0};
    // By default the world position is kept and the local one recomputed: (12 - 10) / 2 = 1 and (9
    // - 5) / 2 = 2.
    c->transform().SetParent(&p->transform());
    EXPECT_EQ(c->transform().localPosition, (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(c->transform().position(), (engine::Vector3{12, 9, 0}));
    // With false the local position (1, 2, 0) is kept instead, and without a parent it is also the
    // world position.
    c->transform().SetParent(nullptr, false);
    EXPECT_EQ(c->transform().position(), (engine::Vector3{1, 2, 0}));
}

struct Persistent : engine::Component {
    // Static, so it outlasts objects and tests. OnDestroy does not lower it, which is why the test
    // sets it to 0 before use.
    static inline int instances = 0;
    void Awake() override {
        // A second instance raises the count to 2, takes its own share back to 1 and destroys its
        // object, never reaching DontDestroyOnLoad.
        if (++instances > 1) {
            --instances;
            engine::Destroy(&gameObject());
            return;
        }
        engine::DontDestroyOnLoad(&gameObject());
    }
    void OnDestroy() override { calls.push_back("persistent.OnDestroy"); }
};

TEST_F(Lifecycle, APersistentObjectSurvivesASceneLoadAndItsDuplicateDestroysItself) {
    Persistent::instances = 0;
    int loads = 0;
    engine::SceneManager::RegisterScene("A", [] {
        engine::GameObject::Create("keeper")->AddComponent<Persistent>();
        engine::GameObject::Create("local")->AddComponent<Recorder>();
    });
    engine::SceneManager::sceneLoaded.Add([&](const std::string&) { ++loads; });
    engine::SceneManager::LoadSceneNow("A");
    engine::Ref<Persistent> first(engine::FindObjectOfType<Persistent>());
    calls.clear();

    engine::SceneManager::LoadScene("A");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(calls.empty());  // waits for the end of the frame
    Frame();
    Frame();  // the duplicate destroyed itself while the scene was built
    EXPECT_TRUE(first);
    EXPECT_EQ(engine::FindObjectsOfType<Persistent>().size(), 1u);
    // Only the "local" object of the first load is gone; the one built by the second load is still
    // alive.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "persistent.OnDestroy"), 1);  // the duplicate
    EXPECT_EQ(loads, 2);
}

// A repeated call changes nothing, and the way back mirrors the way out: blur then pause, resume
// then focus.
TEST_F(Lifecycle, FocusAndPauseArriveInPairs) {
    struct Focus : engine::Component {
        // Has to be set before the first focus or pause change, since both callbacks write through
        // it unconditionally.
        std::vector<std::string>* seen;
        void OnApplicationFocus(bool f) override { seen->push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen->push_back(p ? "pause" : "resume"); }
    };
    std::vector<std::string> seen;
    engine::GameObject::Create("f")->AddComponent<Focus>()->seen = &seen;
    engine::Application::SetFocus(true);  // already focused: nothing
    engine::Application::EnterBackground();
    engine::Application::EnterBackground();
    engine::Application::ReturnFromBackground();
    EXPECT_EQ(seen, (V{"blur", "pause", "resume", "focus"}));
}

// Switches others on and off from its own Update.
struct Switcher : Recorder {
    std::vector<std::pair<engine::Component*, bool>> toSwitch;
    // Logs its own Update before switching, so the OnEnable or OnDisable it causes follows
    // "switch.Update". Emptying the list makes each request last for one frame.
    void Update() override {
        Recorder::Update();
        for (auto [c, on] : toSwitch) c->SetEnabled(on);
        toSwitch.clear();
    }
};

TEST_F(Lifecycle, UpdatesFollowTheOrderComponentsWereAddedWhateverWasSwitchedMeanwhile) {
    auto* go = engine::GameObject::Create("a");
    auto* first = go->AddComponent<Recorder>();
    auto* switcher = go->AddComponent<Switcher>();
    auto* last = go->AddComponent<Recorder>();
    first->tag = "first";
    switcher->tag = "switch";
    last->tag = "last";
    // Uses up the three Start calls, so the lists below hold none.
    Frame();
    const auto frame = [&] {
        calls.clear();
        Frame();
        return calls;
    };
    // Off and on again keeps its place.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(frame(), (V{"first.Update", "switch.Update", "last.Update"}));
    // Switched off by an earlier one: no Update that frame.
    switcher->toSwitch = {{last, false}};
    EXPECT_EQ(frame(), (V{"first.Update", "switch.Update", "last.OnDisable"}));
    // Switched on by an earlier one: its Update still comes that frame, after the one that woke it.
    switcher->toSwitch = {{last, true}};
    EXPECT_EQ(frame(), (V{"first.Update", "switch.Update", "last.OnEnable", "last.Update"}));
    // One already passed this frame waits for the next.
    first->SetEnabled(false);
    calls.clear();
    switcher->toSwitch = {{first, true}};
    // The place of `first` had gone by when it was switched on, so it gets OnEnable but no Update.
    // In the next frame it is back in front, not at the end.
    EXPECT_EQ(frame(), (V{"switch.Update", "first.OnEnable", "last.Update"}));
    EXPECT_EQ(frame(), (V{"first.Update", "switch.Update", "last.Update"}));
}

TEST_F(Lifecycle, AComponentOutOfTheUpdatesStaysOutUntilItAsksAgain) {
    auto* go = engine::GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Frame();
    // Wanting updates is separate from being enabled: the component stays enabled and merely drops
    // out of the Update calls.
    r->SetWantsUpdate(false);
    calls.clear();
    Frame();
    // Switching it or its object off and on does not bring it back by itself.
    r->SetEnabled(false);
    r->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 0);
    r->SetWantsUpdate(true);
    calls.clear();
    Frame();
    EXPECT_EQ(calls, (V{"r.Update"}));
    // Asking while disabled takes effect once it is enabled again.
    r->SetEnabled(false);
    // Out and in again while disabled: the wish is remembered, but being disabled still holds the
    // Update back.
    r->SetWantsUpdate(false);
    r->SetWantsUpdate(true);
    calls.clear();
    Frame();
    EXPECT_TRUE(calls.empty());
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(calls.back(), "r.Update");
}

}  // namespace
