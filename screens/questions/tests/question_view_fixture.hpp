/*
 * Assembles a question view by hand in a scene made for each test, then drives it by raising
 * events and stepping the runtime a sixtieth of a second at a time. SetUp builds the runtime
 * before the scenes and tweens that are constructed on it, and puts types and an analytics
 * recorder into process-wide state that TearDown takes out again. MakeView fills a view's handles
 * while it is still detached, and attaches it to its root only when they are complete. Follow
 * turns a controller's request events into strings in one list, so a test can compare what was
 * asked for and in which order.
 */
#pragma once
// A question view built in code on a stepped frame loop: answer buttons, back, skip and continue,
// and a progress bar of three points; the test taps by raising the buttons' clicks.

#include "core/common/testing/core_test.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/questions/answer_selectors.hpp"
#include "screens/questions/question_controller.hpp"
#include "screens/questions/question_types.hpp"
#include "screens/questions/testing/question_fakes.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/ui_context.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace screens::questions::testing {

// Hands back one fixed parameter, so a text formatted with it reads the same in each run.
class NoFormat final : public core::formatting::IFormatParametersProvider {
public:
    core::formatting::FormatParameters GetParameters() override { return {std::string("Mia")}; }
};

// Records the screens asked of it; its current window is game selection.
class RecordingContext final : public ui::core::IUIContext {
public:
    std::vector<std::pair<std::string, std::string>> shown;  // key and origin
    ui::core::OptionalScreenKey CurrentWindowKey() const override {
        return engine::EnumKey(ui::core::ScreenType::GameSelection);
    }
    ui::core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void ShowScreen(const engine::EnumKey& key, const ui::core::ScreenDataPtr& data) override {
        // Null data is kept as an empty origin, so a test can compare whole pairs without a null
        // check. Nothing is raised on ScreenChanged here: code that waits for that event hears
        // nothing after a ShowScreen.
        shown.emplace_back(key.Name(), data ? data->From() : "");
    }
    void ShowPreviousWindow(const ui::core::ScreenDataPtr&) override {}
    void HideContext() override {}
    void AddInterrupter(std::shared_ptr<ui::core::ITransitionScreenInterrupter>) override {}
    ui::core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hidden; }

private:
    ui::core::ScreenChangedEvent _changed;
    engine::Event<> _hidden;
};

class QuestionViewTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Scenes and tweens are constructed from *runtime, so it has to exist first; the optionals
        // put off construction until the base SetUp has run.
        runtime.emplace(clock);
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        // Points are copied from their prefab by their registered types.
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        RegisterQuestionTypes(engine::TypeRegistry::Global());
        integrations::Statistic::AddAnalyticService(events);
    }
    void TearDown() override {
        // Takes the same shared recorder that SetUp added; left in, it would go on collecting the
        // events of later tests.
        integrations::Statistic::RemoveAnalyticService(events);
        engine::TypeRegistry::Global().Reset();
        // The reverse of SetUp: what was built on the runtime goes before the runtime itself.
        tweens.reset();
        scenes.reset();
        runtime.reset();
        CoreTest::TearDown();
    }

    engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
        return scenes->ActiveScene().CreateObject(name, &parent);
    }
    ui::buttons::UIButton& Button(engine::SceneObject& parent, const std::string& name) {
        auto& object = Child(parent, name);
        object.AddComponent<engine::UiImage>();
        return object.AddComponent<ui::buttons::UIButton>();
    }
    // A view of type TView with an answer button for each answer (ids "button-answer_<answer>"),
    // back, skip and continue, and a bar of three points.
    // `extra` adds what a view type needs before the view starts.
    template <class TView = QuestionView>
    TView& MakeView(std::vector<std::string> answerTexts,
                    std::function<void(TView& view, engine::SceneObject& root)> extra = {}) {
        auto& root = scenes->ActiveScene().CreateObject("Question");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<TView>();
        auto& view = *made;
        for (auto& answer : answerTexts) {
            auto& button = Button(root, "Answer_" + answer);
            // The list is not cleared between calls, so the answers of a second view in one test
            // follow those of the first.
            answers.push_back(&button);
            // For the answer "4" the object is named "Answer_4", the selector's id is
            // "button-answer_4" and its answer is "4".
            view.answers.push_back(std::make_shared<ButtonAnswerSelector>("button-answer_" + answer, button, answer));
        }
        view.backButton = engine::Handle<engine::Button>(&Button(root, "Back"));
        view.skipButton = engine::Handle<engine::Button>(&Button(root, "Skip"));
        view.continueButton = engine::Handle<engine::Button>(&Button(root, "Continue"));
        auto& points = Child(root, "Points");
        auto& prefab = Child(points, "Point");
        auto& image = prefab.AddComponent<engine::UiImage>();
        prefab.AddComponent<PointView>()._image = engine::Handle<engine::UiImage>(&image);
        // The template is switched off so that it does not appear as a fourth point beside the
        // three in the row.
        prefab.SetActive(false);
        auto& row = Child(points, "Row");
        for (int i = 0; i < 3; ++i) {
            auto& point = Child(row, "P" + std::to_string(i));
            auto& dot = point.AddComponent<engine::UiImage>();
            point.AddComponent<PointView>()._image = engine::Handle<engine::UiImage>(&dot);
        }
        auto bar = engine::New<ProgressBarView>();
        bar->_pointPrefab = engine::Handle<PointView>(prefab.GetComponent<PointView>());
        bar->_container = engine::Handle<engine::SceneObject>(&row);
        // The handle is taken before the next line moves the bar away; afterwards `bar` no longer
        // holds it.
        view.progress = engine::Handle<ProgressBarView>(bar.Raw());
        points.AttachComponent(std::move(bar), true);
        if (extra) extra(view, root);
        // Comes last, so the view starts with its buttons, bar and extras in place. Only the
        // owning reference moves, not the view, so `view` can still be returned.
        root.AttachComponent(std::move(made), true);
        return view;
    }
    // A text laid out with the app's font.
    engine::UiText& Text(engine::SceneObject& object) {
        // Loaded at the first text and shared by the later ones of the test, so tests without text
        // skip the font file.
        if (!fonts) {
            fonts = engine::New<engine::FontLibrary>();
            fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        }
        return object.AddComponent<engine::UiText>(fonts);
    }
    // Raises the event directly, whether or not the button is active or interactable, so tests
    // assert those states separately.
    void Tap(engine::Button& button) { button.Clicked.Raise(); }
    void Wait(float seconds) {
        // Runs whole frames, rounding up: 0.1 s gives 6 steps and 0.02 s gives 2. The small
        // tolerance keeps accumulated float error from adding a frame, and zero seconds runs none.
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60) runtime->Step(1.0f / 60);
    }
    static bool Shown(const engine::Component* component) { return component && component->Owner().ActiveSelf(); }
    // Counts the controller's requests as "complete", "again" and "back".
    void Follow(IQuestionController& controller) {
        // The lambdas hold the fixture's address, and several followed controllers append to the
        // same list. Following one controller twice would record each request twice.
        controller.CompleteRequested().Add([this] { requests.push_back("complete"); });
        controller.RestartRequested().Add([this] { requests.push_back("again"); });
        controller.RevokeRequested().Add([this] { requests.push_back("back"); });
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    std::shared_ptr<SentEvents> events = std::make_shared<SentEvents>();
    std::shared_ptr<NoFormat> format = std::make_shared<NoFormat>();
    // Not owning: the buttons belong to their scene objects, so a pointer is good only while its
    // view's root lives.
    std::vector<ui::buttons::UIButton*> answers;
    std::vector<std::string> requests;
    engine::Ref<engine::FontLibrary> fonts;
};

}  // namespace screens::questions::testing
