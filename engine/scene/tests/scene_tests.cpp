/*
 * Drives the scene graph through a real runtime whose clock moves only when a test steps it,
 * covering lifecycle hooks, routines, tasks, poses, lookups, child order and scene loading. The
 * fixture builds a fresh runtime and scene manager for each test, which then works on the active
 * scene and moves time on with Run. Recorder components append their hooks to the fixture's log,
 * so call order can be compared as a list of strings. TearDown checks that the live object count
 * is back where it began and that no error is counted, so a test that provokes an error must reset
 * the count itself.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/waits.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

constexpr float Frame60 = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
protected:
    // The live count is read before the runtime and the manager exist, so whatever they create
    // counts as a leak if it is still there in TearDown. The error count is static and would
    // otherwise carry over from the previous test.
    void SetUp() override {
        _live = Object::LiveCount();
        Log::ResetCounts();
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
    }
    // The manager was built on the runtime, so it goes first. The queue is drained before
    // counting, or objects still waiting for release would be taken for leaks.
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live);
        EXPECT_EQ(Log::ErrorCount(), 0);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) runtime->Step(Frame60);
    }
    // Asks the manager on each call because loading can replace the active scene; a Scene
    // reference kept across a single load may no longer be the active one.
    Scene& Active() { return scenes->ActiveScene(); }

    std::vector<std::string> log;  // outlives the scenes, whose teardown still records
    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;

private:
    int64_t _live = 0;
};

// Writes each lifecycle hook into a log it does not own. Its last entries come during teardown, so
// the log must live longer than the component.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>* log) : _log(log) {}
    void Initialize() { _log->push_back("initialize"); }
    // Has no exit of its own and ends only by being stopped. Since it counts after each wait,
    // blinks equals the number of frames on which the routine was resumed.
    Task<> BlinkForever() {
        while (true) {
            co_await NextFrame();
            ++blinks;
        }
    }
    // The source is taken by value, so the suspended coroutine holds its own copy. The "never"
    // entry appears only if the wait completes normally; a cancelled wait must not reach it.
    Task<> WaitForever(CompletionSource<> never) {
        co_await never.GetTask();
        _log->push_back("never");
    }
    int blinks = 0;

protected:
    void OnCreated() override { _log->push_back("created"); }
    void OnEnabled() override { _log->push_back("enabled"); }
    void OnStarted() override { _log->push_back("started"); }
    void Update(const FrameTime&) override {
        // A run of updates leaves a single entry, so the expected lists do not depend on how many
        // frames were stepped.
        if (_log->empty() || _log->back() != "update") _log->push_back("update");
    }
    void OnDisabled() override { _log->push_back("disabled"); }
    void OnDestroyed() override { _log->push_back("destroyed"); }

private:
    std::vector<std::string>* _log;
};

class Marker : public Component {};
// Does not derive from Component, so finding a component through it proves that lookups work on
// plain interfaces.
struct IPingable {
    virtual ~IPingable() = default;
    virtual int Ping() = 0;
};
class Pingable final : public Component, public IPingable {
public:
    int Ping() override { return 7; }
};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The first frame adds "started" and "update", and the second frame's update is folded into the
// same entry. Switching off and on records "disabled" and "enabled" at once, without a second
// "started". The last frame still updates the object before disabling and destroying it.
TEST_F(SceneTest, HooksComeInOrderAndStartFollowsASameFrameInitialize) {
    auto& object = Active().CreateObject("Hero");
    auto& recorder = object.AddComponent<Recorder>(&log);
    recorder.Initialize();
    Run(2);
    object.SetActive(false);
    object.SetActive(true);
    object.Destroy();
    EXPECT_EQ(log.back(), "enabled") << "destruction waits for the end of the frame";
    Run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled", "initialize", "started", "update", "disabled",
                                             "enabled", "update", "disabled", "destroyed"}));
}

TEST_F(SceneTest, ALoaderSetsFieldsBeforeCreated) {
    auto& object = Active().CreateObject("Loaded");
    auto component = New<Recorder>(&log);
    // Passing false attaches the component without waking it: no hook runs until Awaken. Scene
    // loading and cloning rely on this gap to fill in values first.
    object.AttachComponent(component, false);
    EXPECT_TRUE(log.empty());
    log.push_back("fields");
    component->Awaken();
    EXPECT_EQ(log, (std::vector<std::string>{"fields", "created", "enabled"}));
}

TEST_F(SceneTest, DeactivatingAnAncestorStopsRoutinesAndUpdates) {
    auto& parent = Active().CreateObject("Parent");
    auto& child = Active().CreateObject("Child", &parent);
    auto& recorder = child.AddComponent<Recorder>(&log);
    auto routine = recorder.StartRoutine(recorder.BlinkForever());
    Run(3);
    EXPECT_EQ(recorder.blinks, 3);
    // Only the parent's own flag changes. The child keeps ActiveSelf true while ActiveInHierarchy
    // turns false, and that is enough to disable its component and stop the routine.
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    Run(3);
    EXPECT_EQ(recorder.blinks, 3);
    EXPECT_EQ(log.back(), "disabled");
    parent.SetActive(true);
    recorder.StopRoutine(routine);  // already stopped: harmless
    Run(1);
    EXPECT_EQ(recorder.blinks, 3) << "a stopped routine does not come back with the object";
}

TEST_F(SceneTest, DestroyingAComponentEndsItsWaitingTasksAndFreesEverything) {
    CompletionSource<> never;
    Task<> waiting;
    Handle<SceneObject> watched;
    {
        auto& object = Active().CreateObject("Owner");
        // The handle does not keep the object alive; it reads as false once the object is gone,
        // which is how the test sees the destruction.
        watched = Handle<SceneObject>(&object);
        waiting = object.AddComponent<Recorder>(&log).WaitForever(never);
        object.Destroy();
    }
    // Destroy only took effect as a request, so this frame's end carries it out. The task's status
    // is read one frame later.
    Run(1);
    EXPECT_FALSE(watched);
    Run(1);
    EXPECT_EQ(waiting.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(std::count(log.begin(), log.end(), "never"), 0);
}

// The cases are a parent flat in z, one collapsed in both x and y, and one mirrored in x. The
// first two cannot keep the whole world position, so only the axes that survive are compared,
// while every result must stay finite.
TEST_F(SceneTest, ReparentingKeepsTheWorldPoseUnderFlatAndCollapsedScales) {
    struct Case {
        glm::vec3 parentScale;
    };
    for (Case c : {Case{{1, 1, 0}}, Case{{0, 0, 1}}, Case{{-2, 1, 1}}}) {
        auto& parent = Active().CreateObject("Parent");
        parent.GetTransform().SetLocalPosition({3, 4, 5});
        parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
        parent.GetTransform().SetLocalScale(c.parentScale);
        auto& card = Active().CreateObject("Card");
        card.GetTransform().SetLocalPosition({1, 2, 3});
        card.GetTransform().SetLocalScale({2, 2, 2});

        card.SetParent(&parent, true);
        auto& t = card.GetTransform();
        EXPECT_TRUE(Finite(t.LocalPosition()) && Finite(t.LocalScale()) && Finite(t.Position()));
        glm::vec3 world = t.Position();
        glm::vec3 expected{1, 2, 3};
        for (int axis = 0; axis < 3; ++axis) {
            // Along an axis that the parent collapses, the world position is the parent's.
            glm::vec3 worldAxisScale = glm::abs(parent.GetTransform().Rotation() * c.parentScale);
            // The quarter turn about Y swaps x and z: a scale of (1, 1, 0) becomes (0, 1, 1) in
            // world axes. World x is then stuck at the parent's 3 and is skipped, while y and z
            // must still be 2 and 3. The threshold absorbs the rounding of the turn, which leaves
            // a tiny value instead of an exact 0.
            if (worldAxisScale[axis] > 1e-6f) EXPECT_NEAR(world[axis], expected[axis], 1e-4f) << axis;
        }
        t.SetPosition({-1, -1, -1});
        EXPECT_TRUE(Finite(t.LocalPosition()));
        EXPECT_TRUE(Finite(t.InverseTransformPoint({9, 9, 9})));

        card.SetParent(nullptr, true);
        EXPECT_TRUE(Finite(t.LocalScale()));
        // The card was moved out to the root above, so destroying the parent does not take it
        // along and the reference is still good on the next line.
        parent.DestroyImmediate();
        card.DestroyImmediate();
    }
}

TEST_F(SceneTest, ARotatedScaledParentRoundTripsPositions) {
    auto& parent = Active().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    auto& child = Active().CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // Scaling (1, 0, 0) by 2 gives (2, 0, 0), the quarter turn about Z makes it (0, 2, 0), and the
    // parent's offset brings it to (1, 2, 0).
    glm::vec3 world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 1, 1e-5f);
    EXPECT_NEAR(world.y, 2, 1e-5f);
    child.GetTransform().SetPosition({5, 5, 0});
    EXPECT_NEAR(glm::distance(child.GetTransform().Position(), glm::vec3(5, 5, 0)), 0, 1e-5f);
    // Setting a world position must leave the child's own rotation alone.
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().z, 0, 1e-3f);
    // World angles add the parent's turn; setting them turns the child under its parent.
    child.GetTransform().SetLocalEulerAngles({0, 0, 30});
    EXPECT_NEAR(child.GetTransform().EulerAngles().z, 120, 1e-3f);
    // The parent already contributes 90 degrees, so a world angle of 45 leaves 45 - 90 = -45 for
    // the child.
    child.GetTransform().SetEulerAngles({0, 0, 45});
    EXPECT_NEAR(child.GetTransform().LocalEulerAngles().z, -45, 1e-3f);
}

TEST_F(SceneTest, LookupsByPathTypeAndInterfaceWithAndWithoutInactive) {
    auto& root = Active().CreateObject("Root");
    auto& hidden = Active().CreateObject("Hidden", &root);
    auto& deep = Active().CreateObject("Deep", &hidden);
    deep.AddComponent<Pingable>();
    hidden.SetActive(false);
    // A path lookup also finds objects under an inactive parent, whereas FindObjectOfType skips
    // them unless it is given true.
    EXPECT_EQ(Active().Find("Root/Hidden/Deep"), &deep);
    EXPECT_EQ(Active().Find("Root/Missing"), nullptr);
    EXPECT_EQ(Active().FindObjectOfType<IPingable>(), nullptr);
    // An assertion that stops the test, because the next line dereferences the result.
    ASSERT_NE(Active().FindObjectOfType<IPingable>(true), nullptr);
    EXPECT_EQ(Active().FindObjectOfType<IPingable>(true)->Ping(), 7);
    EXPECT_EQ(deep.GetComponentInParent<Marker>(), nullptr);
    EXPECT_THROW(deep.RequireComponent<Marker>(), std::runtime_error);
    // Moving an object under its own descendant would close a loop in the tree, so it is refused.
    EXPECT_THROW(hidden.SetParent(&deep), std::invalid_argument);
    EXPECT_THROW(root.Child(3), std::out_of_range);
}

TEST_F(SceneTest, SiblingOrderLayersAndTags) {
    auto& root = Active().CreateObject("Root");
    auto& a = Active().CreateObject("A", &root);
    auto& b = Active().CreateObject("B", &root);
    auto& c = Active().CreateObject("C", &root);
    // The children start as A, B, C; this makes them C, A, B, and moving A to the end gives C, B,
    // A.
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(0).Name(), "C");
    EXPECT_EQ(root.Child(1).Name(), "B");
    EXPECT_EQ(a.SiblingIndex(), 2u);
    b.SetLayer(5);
    b.SetTag("Card");
    EXPECT_EQ(b.Layer(), 5);
    EXPECT_THROW(b.SetLayer(32), std::out_of_range);
}

class ChildWatcher final : public Component {
public:
    int changes = 0;

protected:
    void OnChildrenChanged() override { ++changes; }
};

// The count runs 2 for the two children created, 3 for the reorder, 4 when A leaves, 5 when it
// returns and 6 when B is destroyed. One move makes one notification, and a disabled watcher hears
// nothing.
TEST_F(SceneTest, AnObjectsComponentsHearOfChildrenComingGoingAndReordering) {
    auto& root = Active().CreateObject("Root");
    auto& watcher = root.AddComponent<ChildWatcher>();
    auto& a = Active().CreateObject("A", &root);
    auto& b = Active().CreateObject("B", &root);
    EXPECT_EQ(watcher.changes, 2);
    b.SetAsFirstSibling();
    EXPECT_EQ(watcher.changes, 3);
    a.SetParent(nullptr);
    EXPECT_EQ(watcher.changes, 4);
    a.SetParent(&root);
    b.DestroyImmediate();
    EXPECT_EQ(watcher.changes, 6);
    watcher.SetEnabled(false);
    Active().CreateObject("C", &root);
    EXPECT_EQ(watcher.changes, 6);  // only while running
}

TEST_F(SceneTest, SingleLoadsKeepPersistentObjectsAndAFailedLoadLeavesAnEmptyActiveScene) {
    scenes->SetLoader([&](Scene& scene, const std::string& key) {
        // Creates an object with a live component before throwing, so the failed load has
        // something half built to tear down.
        if (key == "Broken") {
            scene.CreateObject("Half").AddComponent<Recorder>(&log);
            throw std::runtime_error("broken scene");
        }
        scene.CreateObject(key + "Root");
    });
    auto& keeper = Active().CreateObject("Keeper");
    // Moves the object into the persistent scene, which Scenes() does not list; hence the count of
    // 1 after the next load.
    scenes->DontDestroyOnLoad(keeper);
    Active().CreateObject("Transient");

    scenes->LoadScene("Menu");
    EXPECT_EQ(scenes->Scenes().size(), 1u);
    EXPECT_NE(Active().Find("MenuRoot"), nullptr);
    EXPECT_NE(scenes->PersistentScene().Find("Keeper"), nullptr);

    EXPECT_THROW(scenes->LoadScene("Broken", LoadMode::Additive), std::runtime_error);
    EXPECT_EQ(scenes->Scenes().size(), 1u);
    // The recorder's last entry shows that the half-built scene was torn down through the normal
    // hooks. An additive load that fails leaves the earlier scene active.
    EXPECT_EQ(log.back(), "destroyed");
    EXPECT_EQ(&Active(), scenes->Scenes().front().Raw());
    Run(1);

    // A single load that fails has already taken the menu away: an empty scene is active, and the
    // menu loads again.
    EXPECT_THROW(scenes->LoadScene("Broken"), std::runtime_error);
    ASSERT_EQ(scenes->Scenes().size(), 1u);
    EXPECT_TRUE(Active().IsLoaded());
    EXPECT_EQ(Active().ObjectCount(), 0u);
    Run(1);
    scenes->LoadScene("Menu");
    EXPECT_NE(Active().Find("MenuRoot"), nullptr);
    EXPECT_NE(scenes->PersistentScene().Find("Keeper"), nullptr);
}

// The update changes the scene's objects while the frame is still going through them: it removes
// its own object and adds another. The replacement has no such component, so the second frame
// changes nothing.
TEST_F(SceneTest, AComponentMayDestroyItsOwnObjectFromUpdate) {
    class SelfDestruct final : public Component {
    protected:
        void Update(const FrameTime&) override {
            // Destruction waits for the end of the frame, so Owner() is still valid on the next
            // line.
            Owner().Destroy();
            Owner().GetScene().CreateObject("Replacement");
        }
    };
    auto& object = Active().CreateObject("Doomed");
    object.AddComponent<SelfDestruct>();
    Run(2);
    EXPECT_EQ(Active().Find("Doomed"), nullptr);
    EXPECT_NE(Active().Find("Replacement"), nullptr);
}

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    class Faulty final : public Component {
    protected:
        void Update(const FrameTime&) override { throw std::runtime_error("boom"); }
    };
    Active().CreateObject("Faulty").AddComponent<Faulty>();
    Active().CreateObject("Fine").AddComponent<Recorder>(&log);
    // One frame only, as the faulty component would log another error on each further one. The
    // recorder's update shows that the other component still got its turn.
    Run(1);
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(log.back(), "update");
    // The error was expected, and TearDown requires a count of zero.
    Log::ResetCounts();
    Active().Find("Faulty")->DestroyImmediate();
}

}  // namespace
}  // namespace engine
