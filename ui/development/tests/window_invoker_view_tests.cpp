// The window invoker: every configured survey shown in a private context of its own, stepped
// round by its keys, and nothing left of a context once the next one shows or the panel goes.
#include "engine/container/container.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_text.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/development/tests/development_fixture.hpp"
#include "ui/development/window_invoker_view.hpp"
#include "ui/survey/survey_settings.hpp"

namespace ui::development {
namespace {

namespace rc = services::remote_configs;

// A private context that records what it is asked to show.
class RecordedContext final : public core::UIContext {
public:
    std::vector<std::string> shown;  // the survey ids
    // Passes on the base's state, so a test can tell whether the panel disposed of the context.
    bool Disposed() const { return IsDisposed(); }
    // Records the survey's id and does not call the base, so no survey view is opened. A failed
    // ASSERT leaves only this method: the id is then not recorded, and the test goes on to fail on
    // the list of shown ids.
    void ShowScreen(const engine::EnumKey& key, const core::ScreenDataPtr& data) override {
        ASSERT_EQ(key, engine::EnumKey(core::ScreenType::Survey));
        auto survey = std::dynamic_pointer_cast<const survey::SurveyScreenData>(data);
        ASSERT_NE(survey, nullptr);
        EXPECT_EQ(survey->From(), "dev_panel");
        shown.push_back(survey->Survey()->Id);
    }
};

// Builds settings with a single flow, "first", that holds the surveys in the order given. The
// comma goes in only before the second id and later ones, so one id or none still gives valid
// JSON. The ids are put in unescaped and must not contain quotes.
std::string Surveys(std::initializer_list<const char*> ids) {
    std::string list;
    for (const char* id : ids) {
        if (!list.empty()) list += ",";
        list +=
            std::string(R"({"Id": ")") + id +
            R"(", "ConditionId": "any", "LaunchSection": "None", "ScreenOrientation": "Portrait", "UseParentalGate": false, "QuestionsFlowId": "q"})";
    }
    return R"({"SurveySettings": {"Flows": ["first"]}, "SurveyFlowSettings": [{"Id": "first", "Survey": [)" + list +
           "]}]}";
}

class WindowInvokerTest : public testing::DevelopmentUiTest {
protected:
    // Opens the panel on the given settings. With menuOpen false the preview callback is left
    // empty, which is how the panel learns that there is no menu to show a survey in.
    WindowInvokerView& Open(const std::string& settings, bool menuOpen = true) {
        auto provider = std::make_shared<rc::ConfigsProvider>();
        provider->RegisterSource(
            std::make_shared<rc::DefaultConfigsSource>(rc::DefaultConfigsSource::ParseObject(settings), "Test"), 0);
        auto contexts = std::make_shared<DevelopmentUiContext>();
        if (menuOpen)
            contexts->preview = [this](engine::SceneObject& windows, engine::SceneObject& popups) {
                // Handles and not pointers, because the panel destroys these holders while the
                // test still asks about them.
                holders.push_back(
                    {engine::Handle<engine::SceneObject>(&windows), engine::Handle<engine::SceneObject>(&popups)});
                // The test keeps a share of every context, so Disposed() can still be read after
                // the panel has let go of its own.
                made.push_back(std::make_shared<RecordedContext>());
                return made.back();
            };
        container = engine::New<engine::Container>();
        container->Bind<std::shared_ptr<rc::IConfigsProvider>>().FromInstance(
            std::shared_ptr<rc::IConfigsProvider>(provider));
        container->Bind<std::shared_ptr<DevelopmentUiContext>>().FromInstance(contexts);
        WindowInvokerView::Register(SharedFonts(), [this] { return screen; });
        invoker.ConstructService(*container);
        invoker.Invoke();
        StepFor(0.2f);
        return *dynamic_cast<WindowInvokerView*>(invoker.Panel());
    }
    // Joins the ids context by context in the order they were made. As each entry gets its own
    // context, the result reads as the sequence of surveys shown.
    std::vector<std::string> Shown() const {
        std::vector<std::string> all;
        for (const auto& context : made) all.insert(all.end(), context->shown.begin(), context->shown.end());
        return all;
    }
    static bool Interactable(const engine::Handle<engine::Button>& button) { return button->Interactable(); }
    // Taps the middle of the key's box on the screen and does not call its handler, so the tap
    // takes the way of a real touch. The step before it lets the layout settle before the box is
    // measured.
    void TapKey(const engine::Handle<engine::Button>& button) {
        Step();
        auto [low, high] = ScreenBox(button->Owner());
        events->Tap((low + high) / 2.0f);
        StepFor(0.2f);
    }

    engine::Ref<engine::Container> container;
    PanelInvoker invoker{"WindowInvoker"};
    std::vector<std::shared_ptr<RecordedContext>> made;
    std::vector<std::pair<engine::Handle<engine::SceneObject>, engine::Handle<engine::SceneObject>>> holders;
};

TEST_F(WindowInvokerTest, TheFirstSurveyOpensAtOnceAndTheKeysStepRoundInContextsOfTheirOwn) {
    auto& panel = Open(Surveys({"one", "two", "three"}));
    // No key has been tapped yet: opening the panel shows the first survey by itself.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"one"}));
    EXPECT_EQ(panel._flowIdText->Text(), "one");
    EXPECT_TRUE(Interactable(panel._nextKey));
    EXPECT_TRUE(Interactable(panel._previousKey));

    TapKey(panel._previousKey);  // from the first: the last
    TapKey(panel._nextKey);      // from the last: the first
    TapKey(panel._nextKey);
    TapKey(panel._previousKey);  // from the second: the first
    EXPECT_EQ(Shown(), (std::vector<std::string>{"one", "three", "one", "two", "one"}));
    // One context from opening and four from the taps; holders has as many entries, so the loop
    // below may index both.
    ASSERT_EQ(made.size(), 5u);
    // Leaves out the last context, which is still open. Adding 1 to i, instead of taking 1 from
    // the size, keeps an empty list from wrapping round to a huge number.
    for (size_t i = 0; i + 1 < made.size(); ++i) {
        EXPECT_TRUE(made[i]->Disposed()) << "context " << i << " outlived the next entry";
        // A holder counts as gone when it is destroyed or queued for destruction, since the engine
        // may remove it only later.
        EXPECT_FALSE(holders[i].first.IsAlive() && !holders[i].first->IsDestroyQueued());
        EXPECT_FALSE(holders[i].second.IsAlive() && !holders[i].second->IsDestroyQueued());
    }
    EXPECT_TRUE(holders.back().second->ActiveInHierarchy());

    invoker.OnCloseClicked();
    Step();
    EXPECT_TRUE(made.back()->Disposed()) << "the panel's last context outlived it";
}

TEST_F(WindowInvokerTest, WithOneSurveyTheStepKeysStayOffAndWithoutSurveysOrMenuNothingOpens) {
    auto& single = Open(Surveys({"only"}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"only"}));
    // With a single entry, stepping either way would only come back to it.
    EXPECT_FALSE(Interactable(single._nextKey));
    EXPECT_FALSE(Interactable(single._previousKey));
    invoker.OnCloseClicked();
    Step();

    // The one context of the first part is dropped, or the checks for an empty list below would
    // still find it.
    made.clear();
    auto& none = Open(R"({"SurveySettings": {"Flows": []}})");
    // With nothing to open, the key that opens a survey is off too, not only the step keys.
    EXPECT_FALSE(Interactable(none._surveyButton));
    EXPECT_TRUE(made.empty());
    invoker.OnCloseClicked();
    Step();

    // Two surveys but no preview callback: the entries exist, yet the panel only logs and has no
    // current context.
    auto& inGame = Open(Surveys({"one", "two"}), false);
    EXPECT_TRUE(Logged("which are not open"));
    EXPECT_EQ(inGame.CurrentContext(), nullptr);
    EXPECT_TRUE(made.empty());
}

// The bar's keys are large, apart and on the screen at every shape, the flow's name between them.
TEST_F(WindowInvokerTest, TheBarsKeysStayLargeAndApartAtEveryShape) {
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        // The screen is turned before the panel is opened, so the bar is built at this shape and
        // not resized into it.
        Turn(size);
        auto& panel = Open(Surveys({"parents_checkin", "speech_practice"}));
        std::vector<std::pair<glm::vec2, glm::vec2>> boxes;
        for (const auto* key : {&panel._surveyButton, &panel._previousKey, &panel._nextKey, &panel.closeButtons[0]}) {
            auto box = ScreenBox((*key)->Owner());
            EXPECT_GE(box.first.x, 0.0f);
            EXPECT_LE(box.second.x, static_cast<float>(size.x));
            // The shorter side counts, so a wide but low key fails. 90 at a height of 720 becomes
            // 135 at 1080 and 96 at 768, less one pixel for rounding.
            EXPECT_GE(std::min(box.second.x - box.first.x, box.second.y - box.first.y), 90.0f * size.y / 720.0f - 1);
            // Each key is held against the ones before it, so the four keys make six pairs, each
            // tested once. Only the horizontal extent counts: keys stacked one above the other
            // would fail.
            for (const auto& other : boxes) EXPECT_TRUE(box.first.x >= other.second.x || box.second.x <= other.first.x);
            boxes.push_back(box);
        }
        auto text = ScreenBox(panel._flowIdText->Owner());
        EXPECT_GT(text.second.x - text.first.x, 100.0f) << "room for the flow's name";
        // The name may lie left or right of each key, with one pixel of overlap allowed for
        // rounding.
        for (const auto& key : boxes) EXPECT_TRUE(text.first.x >= key.second.x - 1 || text.second.x <= key.first.x + 1);
        Shot(fmt::format("window_invoker_{}x{}", size.x, size.y));
        invoker.OnCloseClicked();
        Step();
        // Emptied after closing, so the next shape starts without contexts or holders of this one.
        made.clear();
        holders.clear();
    }
}

}  // namespace
}  // namespace ui::development
