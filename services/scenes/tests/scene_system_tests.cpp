/*
 * Runs scene loads, the release steps and the scene settings, and checks what they leave behind:
 * transition calls, log lines, the active scene, controllers and freed memory. The fixture builds
 * a scene manager on the test runtime, and its loader puts recording controllers into the scenes.
 * A load test changes the storage first if it needs to, then calls Start, then runs frames until
 * the load's task is done. Some release steps are awaited from a coroutine that has entered a
 * frame, because objects let go within a frame are freed only at its end. The settings tests need
 * no runtime and work on plain lists and JSON.
 */
#include "engine/core/free_memory.hpp"
#include "engine/core/testing/freed_pages.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "services/scenes/scene_system.hpp"
#include "services/testing/service_test.hpp"

#include <cstring>
#include <memory>

namespace services::scenes {
namespace {

// Records the order in which the scene system drives its transition. Each call takes one frame, so
// a load really suspends at every transition step instead of running straight through.
class RecordingTransitions final : public ITransitionSystem {
public:
    engine::Task<> InitializeAsync(std::shared_ptr<ITransition>) override { return Record("initialize"); }
    engine::Task<> ShowAsync() override { return Record("show"); }
    engine::Task<> WaitAsync() override { return Record("wait"); }
    engine::Task<> CompleteAsync() override { return Record("complete"); }
    std::vector<std::string> calls;

private:
    // The name is noted before the wait, so the list shows the order in which the calls began, not
    // the order in which they finished.
    engine::Task<> Record(std::string call) {
        calls.push_back(std::move(call));
        co_await engine::NextFrame();
    }
};

// Keeps what a load handed to the scene's controller, so a test can compare it with what it passed
// in.
class TestController final : public engine::Component, public ISceneController {
public:
    engine::Task<> InitializeSceneAsync(SceneArguments args) override {
        received = args.size();
        // The cast throws std::bad_any_cast unless the first argument holds exactly an int, so a
        // test that passes arguments must put an int first, as in std::any(7).
        if (!args.empty()) first = std::any_cast<int>(args[0]);
        if (onInitialize) onInitialize(received);
        co_await engine::NextFrame();
    }
    // Starts at a value other than zero, so a controller that was not initialised cannot be taken
    // for one that got an empty argument list.
    size_t received = 99;
    int first = 0;
    std::function<void(size_t)> onInitialize;
};

// Tests change the storage, the failing scene or the loader to shape a load. The controller
// pointers in the maps are not owned here: they belong to objects in the scenes.
class SceneSystemTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The scene manager is built on the runtime, so the base SetUp has to come first.
        scenes = std::make_unique<engine::SceneManager>(*runtime);
        scenes->SetLoader([this](engine::Scene& scene, const std::string& key) {
            // Thrown before anything is created in the scene. The name is read at each load, so a
            // test may set it after Start.
            if (key == failingScene) throw std::runtime_error("the scene " + key + " is broken");
            auto& root = scene.CreateObject("Root");
            controllers[key] = &root.AddComponent<TestController>();
            // Notes the argument count under the scene's key as the controller is initialised. A
            // key missing from the map therefore means that the Root controller of that scene was
            // not initialised.
            controllers[key]->onInitialize = [this, key](size_t count) { arguments[key] = count; };
            if (key == "MemoryCards") {
                auto& mediator = scene.CreateObject("GameMediator");
                // This scene gets a second controller, created after the one on Root and without a
                // callback, so a test can tell which of the two the load picked.
                mediators[key] = &mediator.AddComponent<TestController>();
            }
        });
        transitions = engine::New<RecordingTransitions>();
        storage = std::make_shared<SceneStorageProvider>();
    }
    // Takes things down against the order they were built in: the system goes before the
    // transitions it was given, and the scene manager before the base class destroys the runtime
    // under it.
    void TearDown() override {
        system.Reset();
        transitions.Reset();
        scenes.reset();
        ServiceTest::TearDown();
    }
    // Kept out of SetUp so that a test can fill the storage before the system is built and
    // initialised with it.
    void Start() {
        system = engine::New<SceneSystem>(storage, transitions);
        system->Initialize();
    }
    std::unique_ptr<engine::SceneManager> scenes;
    engine::Ref<RecordingTransitions> transitions;
    std::shared_ptr<SceneStorageProvider> storage;
    engine::Ref<SceneSystem> system;
    std::map<std::string, TestController*> controllers, mediators;
    std::map<std::string, size_t> arguments;
    std::string failingScene;
};

TEST_F(SceneSystemTest, ALoadCoversPassesTheEmptySceneReleasesLoadsAndUncovers) {
    auto& settings = storage->GetScenesStorage();
    // The expected steps at the end of the test follow the order of this list, so reordering it
    // means reordering them too.
    settings.ReleaseOperations = {std::make_shared<TweenReleaseOperation>(),
                                  std::make_shared<ReleaseResourcesOperation>(), std::make_shared<GCReleaseOperation>(),
                                  std::make_shared<TimeScaleReleaseOperation>()};
    settings.DefaultSceneSettings = {std::make_shared<EmptySceneSettings>(SceneKey::EmptyScene)};
    Start();
    // Set away from 1 so that the later check shows the release step put it back. With the scale
    // left at 1 the check would pass without any reset.
    runtime->SetTimeScale(0.5f);
    auto controller = Await(system->LoadSceneAsync(SceneKey::Cooking, nullptr, {std::any(7)}));
    EXPECT_EQ(controller.controller, static_cast<ISceneController*>(controllers.at("Cooking")));
    EXPECT_EQ(controllers.at("Cooking")->first, 7);
    EXPECT_EQ(arguments.at("EmptyScene"), 0u);  // the empty scene gets no arguments
    EXPECT_EQ(scenes->ActiveScene().Name(), "Cooking");
    EXPECT_EQ(runtime->TimeScale(), 1.0f);
    // Compares the whole list, so a transition call that is repeated, left out or out of order
    // fails the test.
    EXPECT_EQ(transitions->calls, (std::vector<std::string>{"initialize", "show", "wait", "complete"}));
    std::vector<std::string> steps;
    // Walks the log in order and collects the marker of each matching line. A step that logged its
    // marker in two lines would appear twice and fail the comparison.
    for (const auto& line : feed)
        for (const char* step : {"All tweens were killed", "Unused resources", "Garbage Collector", "Time scale reset"})
            if (line.find(step) != std::string::npos) steps.emplace_back(step);
    EXPECT_EQ(steps, (std::vector<std::string>{"All tweens were killed", "Unused resources", "Garbage Collector",
                                               "Time scale reset"}));
}

// The step says what it released: nothing while no cache registered, else each cache's unload ran.
TEST_F(SceneSystemTest, ReleasingResourcesRunsTheRegisteredUnloadersAndSaysWhenThereAreNone) {
    ReleaseResourcesOperation release;
    // The unloaders are shared by all instances of the operation, so the list is emptied first to
    // keep other registrations out of the count.
    ReleaseResourcesOperation::ResetUnloaders();
    EXPECT_TRUE(Await(release.Release()));
    EXPECT_TRUE(Logged("Unused resources: no cache registered to unload its unused assets, nothing released"));
    EXPECT_FALSE(Logged("unloaded by"));

    std::vector<int> unloads;
    ReleaseResourcesOperation::AddUnloader([&unloads] { unloads.push_back(1); });
    ReleaseResourcesOperation::AddUnloader([&unloads] { unloads.push_back(2); });
    EXPECT_TRUE(Await(release.Release()));
    // The unloaders capture a local vector by reference, so they must be gone before the test
    // returns.
    ReleaseResourcesOperation::ResetUnloaders();
    // One release goes through the unloaders twice, in the order they were added: 1, 2, then 1, 2
    // again. The log line below still counts caches, not calls, and so says 2.
    EXPECT_EQ(unloads, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(Logged("Unused resources assets unloaded by 2 cache(s)"));
}

// As between two scenes: in a frame.
engine::Task<bool> ReleaseInAFrame() {
    // What follows runs inside a frame, where an object that loses its last reference lives on
    // until the frame ends.
    co_await engine::NextFrame();
    ReleaseResourcesOperation release;
    co_return co_await release.Release();
}

// A cache of a rig and the picture it draws, each let go once the cache alone holds it. The rig
// let go is freed at the frame's end, and only then stops holding the picture: the picture goes
// too before the step is done, not at the next change of scene.
TEST_F(SceneSystemTest, ReleasingResourcesAlsoLetsGoOfWhatTheAssetsLetGoStillHeld) {
    struct Picture final : engine::Object {};
    struct Rig final : engine::Object {
        engine::Ref<Picture> picture;
    };
    std::map<std::string, engine::Ref<engine::Object>> cache;
    auto picture = engine::New<Picture>();
    auto rig = engine::New<Rig>();
    // The rig takes its reference before the local one is moved into the cache below. The picture
    // then has two holders, the cache and the rig, while the rig has one, the cache.
    rig->picture = picture;
    cache["picture"] = std::move(picture);
    cache["rig"] = std::move(rig);
    ReleaseResourcesOperation::ResetUnloaders();
    // On the first pass the picture is visited first, has a count of 2 and stays, while the rig
    // has 1 and is erased. Once the frame's end has freed the rig, the picture's count is 1 and
    // the second pass erases it.
    ReleaseResourcesOperation::AddUnloader(
        [&cache] { std::erase_if(cache, [](const auto& entry) { return entry.second->RefCount() <= 1; }); });
    EXPECT_TRUE(Await(ReleaseInAFrame()));
    ReleaseResourcesOperation::ResetUnloaders();
    EXPECT_TRUE(cache.empty()) << (cache.contains("picture") ? "the picture the rig held stays" : "");
}

#if PELLO_HEAP_GIVES_PAGES_BACK
// In a frame, as a scene is left: the last hold on its objects goes, then the collecting step runs.
engine::Task<bool> DropThenCollect(engine::Ref<engine::Object> held) {
    // Waits until a frame is running before the reference is dropped, as the freeing is put off
    // only inside a frame.
    co_await engine::NextFrame();
    held.Reset();  // freed when the frame ends
    GCReleaseOperation collect;
    co_return co_await collect.Release();
}

// What the scene left behind holds is freed at the frame's end, and its pages go back then, before
// the next scene is built among them.
TEST_F(SceneSystemTest, CollectingGivesBackThePagesOfWhatTheFrameFreed) {
    // Small blocks, as a scene's objects hold, beneath one that stays in use: the heap cannot
    // shrink from its top.
    struct Held final : engine::Object {
        std::vector<std::unique_ptr<char[]>> blocks;
    };
    constexpr int64_t MiB = 1 << 20;
    auto held = engine::New<Held>();
    // 40000 blocks of 512 bytes make 20,480,000 bytes, about 19.5 MiB. Writing to each block makes
    // its pages resident; memory merely allocated might not show up in the measurement.
    for (int i = 0; i < 40000; ++i) std::memset(held->blocks.emplace_back(new char[512]).get(), 1, 512);
    // Allocated after the blocks and kept to the end of the test, so that something in use lies
    // above them.
    auto above = std::make_unique<char[]>(512);
    const int64_t kept = engine::testing::ResidentBytes();
    // The only reference is moved into the coroutine. A copy left here would keep the blocks alive
    // and nothing would be given back.
    EXPECT_TRUE(Await(DropThenCollect(std::move(held))));
    // Asks for about half of what was freed, which leaves room for pages the allocator keeps or
    // shares with other live blocks.
    EXPECT_GT(kept - engine::testing::ResidentBytes(), 10 * MiB) << "of about 20 MiB freed";
    EXPECT_TRUE(Logged("Garbage Collector collected"));
}
#endif

// Runs the collecting step alone inside a frame, with nothing dropped beforehand.
engine::Task<bool> CollectInAFrame() {
    co_await engine::NextFrame();
    GCReleaseOperation collect;
    co_return co_await collect.Release();
}

// The software GL driver keeps the storage of the pictures a scene's last frames read until it
// takes those frames' slots again: once the scene and what the caches held of it are freed, the
// collecting step has the next clears of the window's surface come round to them.
TEST_F(SceneSystemTest, CollectingHasTheDriverGiveBackTheStorageOfThePicturesFreed) {
    engine::testing::DrawingContextWindow();
    auto renderer = engine::New<engine::Renderer>();
    // The flag has to be clear at the start, otherwise finding it set after the collection would
    // prove nothing.
    ASSERT_FALSE(engine::StorageLetGoOwed());
    EXPECT_TRUE(Await(CollectInAFrame()));
    EXPECT_TRUE(engine::StorageLetGoOwed());
}

TEST_F(SceneSystemTest, TheKeyNoneIsRefusedBeforeAnyTransition) {
    Start();
    auto task = system->LoadSceneAsync(SceneKey::None, nullptr, {});
    // No frame is run between the call and this check, so the refusal has to be there as soon as
    // the call returns.
    ASSERT_TRUE(task.IsDone());
    EXPECT_THROW(task.Result(), std::invalid_argument);
    EXPECT_TRUE(transitions->calls.empty());
}

TEST_F(SceneSystemTest, AFailureAfterCoveringUncoversAndFailsTheLoad) {
    Start();
    failingScene = "Cooking";
    auto task = system->LoadSceneAsync(SceneKey::Cooking, nullptr, {});
    // Runs the frames without asking for the result, since Await would rethrow the failure here.
    // EXPECT_THROW then catches it at Result.
    RunUntil([&] { return task.IsDone(); });
    EXPECT_THROW(task.Result(), std::runtime_error);
    // Being the last call shows that the screen was uncovered after the failure and not covered
    // again.
    EXPECT_EQ(transitions->calls.back(), "complete");
}

TEST_F(SceneSystemTest, AFailedDownloadableSceneLoadFailsAndUncovers) {
    // The test puts nothing into the pack folder, which lies in the scratch folder emptied by
    // SetUp, so the content system has no such scene to give.
    auto content = engine::New<assets::ContentSystem>(folder / "pack", folder / "cache", "");
    Await(content->InitializeAsync(""));
    storage->GetScenesStorage().ScenesOptions = {
        std::make_shared<BaseSceneData>("HungryFrogs", true,
                                        SceneSettingList{std::make_shared<SceneLoadWrapperSetting>(
                                            std::make_shared<AddressableSceneLoadWrapper>("HungryFrogs", content))})};
    Start();
    auto task = system->LoadSceneAsync(SceneKey::HungryFrogs, nullptr, {});
    RunUntil([&] { return task.IsDone(); });
    // The content system's own error type has to reach the caller unchanged.
    EXPECT_THROW(task.Result(), assets::ContentError);
    EXPECT_EQ(transitions->calls.back(), "complete");
    EXPECT_FALSE(controllers.contains("HungryFrogs"));  // never fell back to a built-in scene
}

TEST_F(SceneSystemTest, TheGameMediatorRootWinsAndControllerlessScenesGetANullOne) {
    Start();
    auto controller = Await(system->LoadSceneAsync(SceneKey::MemoryCards, nullptr, {}));
    EXPECT_EQ(controller.controller, static_cast<ISceneController*>(mediators.at("MemoryCards")));
    // From here on scenes are built empty, so the next load finds no controller in them.
    scenes->SetLoader([](engine::Scene&, const std::string&) {});
    auto none = Await(system->LoadSceneAsync(SceneKey::Harvest, nullptr, {}));
    // The caller gets a real object that can be initialised, not a null pointer, so a load without
    // a controller still runs to its end.
    EXPECT_NE(dynamic_cast<NullSceneController*>(none.controller), nullptr);
    EXPECT_TRUE(Logged("Scene controller: Not found"));
}

// Counts its runs and returns a finished task, so a pass made only of these steps needs no waiting
// of its own.
class CountingStep final : public IReleaseOperation {
public:
    engine::Task<bool> Release() override {
        ++runs;
        return engine::Task<bool>::FromResult(true);
    }
    int runs = 0;
};

TEST_F(SceneSystemTest, ReleaseStepsRegisterOnceAndMayLeaveAfterTheirPass) {
    ReleaseProcess process;
    auto once = std::make_shared<CountingStep>();
    auto always = std::make_shared<CountingStep>();
    process.AddOperation(once, true);
    // A second registration of the same step is ignored together with its flag. Had false replaced
    // true, the step would stay after the first pass and run twice.
    process.AddOperation(once, false);
    process.AddOperation(always, false);
    EXPECT_EQ(process.Count(), 2u);
    Await(process.Release());
    Await(process.Release());
    EXPECT_EQ(once->runs, 1);
    EXPECT_EQ(always->runs, 2);
    process.RemoveOperation(always.get());
    // Only one step was removed by hand, so a count of zero shows that the other had left by
    // itself after its pass.
    EXPECT_EQ(process.Count(), 0u);
    EXPECT_TRUE(ReleaseProcess().Release().IsDone());  // an empty list completes at once
}

TEST(SceneSettingsTest, OverridesReplaceSettingsOfTheSameKind) {
    auto wrapper = std::make_shared<SceneLoadWrapperSetting>(std::make_shared<SceneLoadWrapper>("A"));
    SceneSettingList predefined{wrapper, std::make_shared<EmptySceneSettings>(SceneKey::EmptyScene)};
    SceneSettingList overriding{std::make_shared<EmptySceneSettings>(SceneKey::MenuScene)};
    // Both lists hold an EmptySceneSettings, so the overriding one takes the place of the
    // predefined one at index 1. The wrapper has no counterpart and keeps index 0.
    auto result = SceneSettingsUtils::OverrideSceneSettings(&predefined, &overriding);
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0], wrapper);
    EXPECT_EQ(std::dynamic_pointer_cast<EmptySceneSettings>(result[1])->GetSceneKey(), SceneKey::MenuScene);
    // Either list may be null, and two null lists give an empty result.
    EXPECT_TRUE(SceneSettingsUtils::OverrideSceneSettings(nullptr, nullptr).empty());
}

TEST(SceneSettingsTest, SynchronisingOptionsAddsReplacesAndRemoves) {
    ScenesStorage storage;
    auto a = std::make_shared<BaseSceneData>("A", true);
    auto b = std::make_shared<BaseSceneData>("B", true);
    EXPECT_TRUE(storage.UpdateScenes({a, b}));
    // The same options a second time report no change.
    EXPECT_FALSE(storage.UpdateScenes({a, b}));
    // The new list is taken as the complete set: A differs in its enabled flag and is replaced, B
    // is absent and is removed, which leaves one option.
    EXPECT_TRUE(storage.UpdateScenes({std::make_shared<BaseSceneData>("A", false)}));
    ASSERT_EQ(storage.ScenesOptions.size(), 1u);
    EXPECT_FALSE(storage.ScenesOptions[0]->Enabled());
    // A key without an option gives null, not an error.
    EXPECT_EQ(storage.GetSceneOption(SceneKey::EmptyScene), nullptr);
    // The test adds no release operations, so these two are the ones a new storage starts with.
    EXPECT_EQ(storage.ReleaseOperations.size(), 2u);
}

}  // namespace
}  // namespace services::scenes

namespace services::scenes {
namespace {

TEST(SceneSettingsTest, TheShippedAssetNamesStepsSettingsAndWrappers) {
    auto storage = ScenesStorage::FromJson(
        R"({"ReleaseOperations":["TweenReleaseOperation","TimeScaleReleaseOperation"],
            "DefaultSceneSettings":[{"EmptyScene":"EmptyScene"}],
            "ScenesOptions":[{"Key":"Cooking","Enabled":false,"Setting":[{"LoadWrapper":"BuiltIn"},{"EmptyScene":"MenuScene"}]}]})",
        {});
    EXPECT_EQ(storage->ReleaseOperations.size(), 2u);
    // The operations keep the order of their names in the JSON, so the second name gives the
    // element at index 1.
    EXPECT_NE(std::dynamic_pointer_cast<TimeScaleReleaseOperation>(storage->ReleaseOperations[1]), nullptr);
    auto option = storage->GetSceneOption(SceneKey::Cooking);
    ASSERT_TRUE(option);
    EXPECT_FALSE(option->Enabled());
    std::shared_ptr<EmptySceneSettings> empty;
    // The type of the output pointer chooses the setting. The list holds a load wrapper first,
    // which the search has to pass over.
    ASSERT_TRUE(SceneSettingsUtils::TryGetSceneSettingFromList(&option->Setting(), empty));
    // The scene's own entry says MenuScene while the default in the same JSON says EmptyScene, so
    // this shows that the two are kept apart.
    EXPECT_EQ(empty->GetSceneKey(), SceneKey::MenuScene);
    EXPECT_THROW(ScenesStorage::FromJson(R"({"ReleaseOperations":["Nope"]})", {}), std::invalid_argument);
    // With the second argument left empty, an Addressable wrapper is refused while the JSON is
    // read, not later when the scene is loaded.
    EXPECT_THROW(
        ScenesStorage::FromJson(R"({"ScenesOptions":[{"Key":"A","Setting":[{"LoadWrapper":"Addressable"}]}]})", {}),
        std::invalid_argument);
}

}  // namespace
}  // namespace services::scenes
