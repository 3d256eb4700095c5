/*
 * Drives a transition system from a test, with every outside input under the test's control. SetUp
 * builds the runtime, scenes, content and condition checker; the test then calls MakeSystem with
 * its JSON, which hands that same checker and content to the system. From there a test sets
 * conditions in the checker, advances time with Frame, and lets a view's pending steps finish with
 * Release. What happened is read back from the held views, the released names and the lines Count
 * searches.
 */
#pragma once
// A transition system over settings given as JSON, templates made in the test's scene, and views
// whose steps wait until released.

#include "cmake/build_tree.hpp"
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/data/json_data.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/completion_source.hpp"
#include "flows/transitions/transition_system.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace flows::transitions::testing {

class TestTransition final : public ITransition {
public:
    TestTransition(std::string id, std::string from) : _id(std::move(id)), _from(std::move(from)) {}
    std::string Id() const override { return _id; }
    std::string From() const override { return _from; }

private:
    std::string _id;
    std::string _from;
};

inline std::shared_ptr<ITransition> MakeTransition(std::string id, std::string from = "menu") {
    return std::make_shared<TestTransition>(std::move(id), std::move(from));
}

// The configs provider over one source holding the JSON object's members.
inline std::shared_ptr<::services::remote_configs::IConfigsProvider> JsonSettings(std::string_view json) {
    auto provider = std::make_shared<::services::remote_configs::ConfigsProvider>();
    provider->RegisterSource(
        std::make_shared<::services::remote_configs::DefaultConfigsSource>(
            ::services::remote_configs::DefaultConfigsSource::ParseObject(std::string(json)), "test"),
        0);
    return provider;
}

class TableChecker final : public core::conditions::IConditionChecker {
public:
    std::map<std::string, bool> fits;
    // An id missing from the table is inserted as false by operator[], so a condition fails until
    // the test sets it to true. The bool argument has no effect here.
    bool IsConditionFits(const core::conditions::Condition& condition, bool) override { return fits[condition.Id]; }
};

// A view whose show and hide wait until released.
class HeldView final : public engine::Component, public ITransitionView {
public:
    engine::Task<> ShowAsync() override { return Hold("show"); }
    engine::Task<> WaitAsync() override { return Hold("wait"); }
    engine::Task<> HideAsync() override { return Hold("hide"); }
    void Release() {
        // The list is moved out before any source completes, so a step that begins during the loop
        // lands in the emptied member instead of the vector being iterated. If completing "show"
        // starts "wait", that "wait" stays held until the next Release.
        auto releasing = std::move(pending);
        pending.clear();
        for (auto& source : releasing) source.TrySetResult();
    }
    std::vector<std::string> steps;
    std::vector<engine::CompletionSource<>> pending;

private:
    engine::Task<> Hold(const char* step) {
        steps.emplace_back(step);
        pending.emplace_back();
        // The source stays in the list after its task is handed out, since Release completes the
        // task through it.
        return pending.back().GetTask();
    }
};

// Templates by content key: "fade" has a held view, "empty" shows nothing, "bare" has no host.
class SceneContent final : public ITransitionContent {
public:
    explicit SceneContent(engine::SceneManager& scenes) : _scenes(scenes) {}
    // Tests can erase a key to make its content count as not downloaded. Only IsLoaded reads this
    // set; InstantiateAsync builds an object for whatever key it is given.
    std::set<std::string> loaded{"transitions/fade", "transitions/empty", "transitions/bare", "transitions/game"};
    std::vector<std::string> released;
    std::map<std::string, HeldView*> views;

    bool IsLoaded(const std::string& key) override { return loaded.contains(key); }
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override {
        engine::SceneObject& root = _scenes.ActiveScene().CreateObject(key);
        // The root starts away from the origin, which lets a test see whether its position was
        // changed afterwards.
        root.GetTransform().SetLocalPosition({5, 5, 0});
        if (key != "transitions/bare") {
            root.AddComponent<engine::ObjectContext>();
            auto& host = root.AddComponent<BridgeTransitionHost>();
            if (key == "transitions/empty") {
                host.Installers = {std::make_shared<EmptyTransitionControllerInstaller>()};
            } else {
                // Every key other than "bare" and "empty" takes this branch, so "transitions/game"
                // gets a held view just like "transitions/fade".
                auto& view = root.AddComponent<HeldView>();
                // This pointer doesn't own the view and is usable only while that instance lives.
                // A second instance under the same key replaces the entry.
                views[key] = &view;
                auto installer = std::make_shared<FadeTransitionScreenControllerInstaller>();
                installer->_fadeTransitionView.emplace(view);
                host.Installers = {installer};
            }
        }
        // The task is already complete when returned, so instantiating needs no frame to pass.
        return engine::Task<engine::Handle<engine::SceneObject>>::FromResult(
            engine::Handle<engine::SceneObject>(&root));
    }
    void DontDestroyOnLoad(engine::SceneObject& instance) override { _scenes.DontDestroyOnLoad(instance); }
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override {
        // A dead handle is ignored, so an instance destroyed elsewhere adds no name to the list.
        if (!instance.IsAlive()) return;
        // The name is recorded before Destroy, while the object can still be read.
        released.push_back(instance->Name());
        instance->Destroy();
    }

private:
    engine::SceneManager& _scenes;
};

class TransitionsTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        core::conditions::ConditionsCounterRegister::Reset();
        core::conditions::ConditionsBuffer::Reset();
        // Construction order matters: the scene manager takes the runtime, and the content keeps a
        // reference to the scene manager.
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        content = std::make_shared<SceneContent>(*scenes);
        checker = std::make_shared<TableChecker>();
    }
    void TearDown() override {
        // The system goes first, while the content and scenes it works with still exist; the rest
        // follows in reverse order of SetUp. A test that made no system leaves this null.
        if (system) system->Dispose();
        system.Reset();
        scenes.reset();
        runtime.reset();
        core::conditions::ConditionsCounterRegister::Reset();
        core::conditions::ConditionsBuffer::Reset();
        CoreTest::TearDown();
    }
    // The settings the app ships, from the module's content. The speech practice transition's view
    // settings are a kind of the module above this one: a stand-in reads them here.
    static std::string ShippedSettings() {
        TransitionSettingsReader::RegisterViewSettings(
            {"VideoIdsOrdered", {"VideoAvailableLanguages", "VideoIdsOrdered"}, [](const engine::DataValue&) {
                 return std::make_shared<TransitionViewSettings>();
             }});
        auto path = pello::build_tree::Source() / "flows/transitions/content/settings.json";
        std::ifstream file(path);
        // If the file can't be opened, the iterators meet at once and the result is an empty
        // string.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void MakeSystem(std::string_view json) {
        // The checker and content are shared with the fixture, so a test can still change them
        // after the system is made.
        system = engine::New<TransitionSystem>(JsonSettings(json), checker, content);
    }
    void MakeSystemJson(std::string_view json) { MakeSystem(json); }
    void Frame() { runtime->Step(1.0f / 60.0f); }
    int Count(std::string_view needle) const {
        int count = 0;
        // Lines are counted, not occurrences: a line holding the text twice adds one.
        for (const auto& line : feed)
            if (line.find(needle) != std::string::npos) ++count;
        return count;
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<SceneContent> content;
    std::shared_ptr<TableChecker> checker;
    engine::Ref<TransitionSystem> system;
};

}  // namespace flows::transitions::testing
