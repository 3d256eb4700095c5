/*
 * Builds screens in a real runtime and scene, so that tests can click their views, hold back their
 * effects and read what was logged. SetUp creates the runtime and scenes, MakeScreen adds screens
 * to them, and the click helpers find each screen's views by its name. TearDown releases it all in
 * reverse order.
 */
#pragma once
// Screens over real scene objects, with views clicked by hand and effects released by hand.

#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/completion_source.hpp"
#include "flows/screens/screen_controller.hpp"
#include "foundation/log/dev_log.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace flows::screens::testing {

// The enabled flag is only stored: Click raises Clicked even when it is false, so a test can also
// send a click to a disabled view.
class TestView final : public IClickableView {
public:
    bool IsEnabled() const override { return enabled; }
    void SetIsEnabled(bool value) override { enabled = value; }
    void Click() { Clicked.Raise(*this); }
    bool enabled = true;
};

// Effects whose endings wait until released; Shown effects end at once.
class HeldEffects final : public IScreenStatefulEffects {
public:
    engine::Task<> PlayAsync(ScreenEvent screenEvent) override {
        played.push_back(screenEvent);
        if (screenEvent == ScreenEvent::Shown) return engine::Task<>::Completed();
        // Each held play gets a source of its own, so two endings played before a release leave
        // two pending tasks.
        pending.emplace_back();
        return pending.back().GetTask();
    }
    void Stop() override {}
    void ReleaseAll() {
        // The list is moved out before any task completes. Code resumed by a completion may call
        // PlayAsync again, and its new source then goes into the emptied list, not the one being
        // looped over, and waits for the next release.
        auto releasing = std::move(pending);
        pending.clear();
        for (auto& source : releasing) source.TrySetResult();
    }
    std::vector<ScreenEvent> played;
    std::vector<engine::CompletionSource<>> pending;
};

// A screen that passes itself by while it is shown, as a screen whose conditions fail does.
class SkippingScreen final : public ScreenController {
public:
    void Show() override {
        ScreenController::Show();
        // Called before Show returns, so an ending raised here reaches a manager in the middle of
        // its switch.
        if (skip) Complete();
    }
    bool skip = true;
};

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetCounts();
        foundation::DevLog::SetEnabled(true);
        // The earlier sink is kept and put back in TearDown, because the sink set here captures
        // this fixture and must not outlive it.
        _previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
    }
    void TearDown() override {
        // Screens and views go first because the screens refer to scene objects, and the scenes go
        // before the runtime they were built on. The sink is restored after them, so lines logged
        // during teardown still land in log.
        screens.clear();
        views.clear();
        scenes.reset();
        runtime.reset();
        engine::Log::SetSink(std::move(_previous));
        foundation::DevLog::SetEnabled(false);
    }

    template <class TController = ScreenController>
    engine::Ref<TController> MakeScreen(const std::string& name, bool overlay = false,
                                        engine::Ref<IScreenStatefulEffects> effects = {}) {
        engine::SceneObject& root = scenes->ActiveScene().CreateObject(name);
        auto cont = engine::New<TestView>();
        auto back = engine::New<TestView>();
        auto close = engine::New<TestView>();
        // The positions matter: Continue, Back and CloseClick read indexes 0, 1 and 2. A second
        // screen with the same name would replace these views, so names should be unique within a
        // test.
        views[name] = {cont, back, close};
        ScreenSetup setup;
        setup.rootCanvas = engine::Handle<engine::SceneObject>(&root);
        setup.continueViews = {cont};
        setup.backViews = {back};
        setup.closeViews = {close};
        setup.isOverlay = overlay;
        auto screen = engine::New<TController>();
        // A null effects Ref is passed as nullopt, which tells the controller that there are none.
        screen->Construct(setup, effects ? std::optional(effects) : std::nullopt);
        screen->Initialize();
        names[screen.Raw()] = name;
        screens.push_back(screen);
        return screen;
    }
    void Continue(const std::string& name) { views[name][0]->Click(); }
    void Back(const std::string& name) { views[name][1]->Click(); }
    void CloseClick(const std::string& name) { views[name][2]->Click(); }
    std::string NameOf(const IScreenController* screen) const {
        auto found = names.find(screen);
        return found == names.end() ? "(none)" : found->second;
    }
    // The names of the screens whose roots are active, in creation order.
    std::vector<std::string> Visible() const {
        std::vector<std::string> shown;
        for (const auto& screen : screens)
            if (screen->IsShown()) shown.push_back(NameOf(screen.Raw()));
        return shown;
    }
    // Counts lines, not occurrences: a line that contains the needle twice adds one.
    int Count(std::string_view needle) const {
        int count = 0;
        for (const auto& line : log)
            if (line.find(needle) != std::string::npos) ++count;
        return count;
    }

    std::vector<std::string> log;
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::vector<engine::Ref<ScreenController>> screens;
    std::map<std::string, std::vector<engine::Ref<TestView>>> views;
    std::map<const IScreenController*, std::string> names;

private:
    engine::Log::Sink _previous;
};

}  // namespace flows::screens::testing
