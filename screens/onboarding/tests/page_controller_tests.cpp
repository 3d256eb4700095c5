/*
 * Drives a page controller over a view built in a scene: tests raise the Clicked events of its
 * buttons and read what the controller raised from `log`. SetUp builds the runtime, the scenes,
 * the view and the page in that order, and TearDown takes them down in reverse. Initialize starts
 * a page with its arguments and Complete ends it, after which the same page can be started again.
 * HeldEffects and AnsweredPage leave the end of an effect and the answer to the test.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "screens/onboarding/page_controller.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace screens::onboarding {
namespace {

// Plays nothing until the test lets the effect end.
class HeldEffects final : public IOnBoardingStatefulEffects {
public:
    // Each entry pairs the event with the callback that reports its end. The test calls that
    // callback itself, so it can look at the state while an effect is still pending.
    std::vector<std::pair<OnBoardingScreenEvent, std::function<void()>>> played;
    void Play(OnBoardingScreenEvent screenEvent, std::function<void()> done) override {
        played.emplace_back(screenEvent, std::move(done));
    }
};

// A page whose answer the test sets.
class AnsweredPage final : public PageController<PageView> {
public:
    using PageController::PageController;
    bool answered = false;
    bool IsAnswered() override { return answered; }
    // The flag is set first, because UpdateAnswerState is there to make the controller look at the
    // answer again.
    void Answer() {
        answered = true;
        UpdateAnswerState();
    }
};

class PageControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        auto& scene = scenes->ActiveScene();
        auto& object = scene.CreateObject("Page");
        object.AddComponent<engine::Canvas>();
        auto made = engine::New<PageView>();
        // Each button gets a child object of its own, so hiding one leaves the others and the page
        // object active.
        auto button = [&](const char* name) {
            return &scene.CreateObject(name, &object).AddComponent<engine::Button>();
        };
        made->continueButton = button("Continue");
        made->backButton = button("Back");
        made->skipButton = button("Skip");
        made->progressSlider = &scene.CreateObject("Progress", &object).AddComponent<engine::Slider>();
        // The plain pointer is taken before `made` is moved into the object; after the move `made`
        // can no longer supply it.
        view = made.Raw();
        object.AttachComponent(std::move(made), false);
        // The view is awakened by hand once its buttons and slider are set and it is attached, and
        // only then is the page built over it.
        view->Awaken();
        page.emplace(view);
        page->Completed().Add([this] { log.push_back("completed"); });
        page->Revoked().Add([this] { log.push_back("revoked"); });
        page->Skipped().Add([this] { log.push_back("skipped"); });
    }
    void TearDown() override {
        // The page works on a view that lives in a scene, and the scenes were built on the
        // runtime, so each goes before what it depends on. The release queue is drained last, when
        // all three are gone.
        page.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    PageArguments Arguments(nlohmann::json data, std::shared_ptr<PageProgressData> progress) {
        return {{PageArgumentKeys::ViewDataKey, std::move(data)},
                {PageArgumentKeys::LocalizationKey, std::map<std::string, std::string>{{"title", "t"}}},
                {PageArgumentKeys::PageProgressDataKey, std::move(progress)}};
    }
    // The handle must still lead to a living button, since the result of TryGet is used directly.
    bool Active(engine::Handle<engine::Button>& button) { return button.TryGet()->Owner().ActiveSelf(); }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    PageView* view = nullptr;
    std::optional<AnsweredPage> page;
    std::vector<std::string> log;
};

TEST_F(PageControllerTest, SettingsDecideTheButtonsAndAnswersUnlockContinue) {
    auto progress = std::make_shared<PageProgressData>(2, 5);
    // The first page of the sequence never offers Back, whatever its settings say.
    page->Initialize(false, Arguments({{"IsBackAvailable", true}, {"IsProgressBarAvailable", true}}, progress));
    EXPECT_FALSE(Active(view->backButton));
    EXPECT_FALSE(Active(view->skipButton));
    EXPECT_TRUE(view->continueButton.TryGet()->Interactable());
    auto* slider = view->progressSlider.TryGet();
    EXPECT_TRUE(slider->Owner().ActiveSelf());
    // PageProgressData(2, 5) reaches the slider as value 2 out of a maximum of 5.
    EXPECT_FLOAT_EQ(slider->MaxValue(), 5);
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    // The first run is ended before the same page is started again with other settings.
    page->Complete();

    // The argument `true` lets Back follow its setting this time. The pair -1, -1 stands for no
    // progress, and `answered` is still false, so the required answer keeps Continue locked until
    // Answer is called.
    page->Initialize(true, Arguments({{"IsBackAvailable", true}, {"IsSkipAvailable", true}, {"IsAnswerRequired", true}},
                                     std::make_shared<PageProgressData>(-1, -1)));
    EXPECT_TRUE(Active(view->backButton));
    EXPECT_TRUE(Active(view->skipButton));
    EXPECT_FALSE(slider->Owner().ActiveSelf()) << "no progress, and the bar is not available";
    EXPECT_FALSE(view->continueButton.TryGet()->Interactable());
    page->Answer();
    EXPECT_TRUE(view->continueButton.TryGet()->Interactable());
}

TEST_F(PageControllerTest, TapsReachTheCoordinatorOnceAndOnlyWhileThePageIsStarted) {
    auto progress = std::make_shared<PageProgressData>(1, 2);
    page->Initialize(true, Arguments(nlohmann::json::object(), progress));
    // The page is started, ended and started again before the first tap. If each start added its
    // own button handlers, every tap below would be logged twice.
    page->Complete();
    page->Initialize(true, Arguments(nlohmann::json::object(), progress));
    view->continueButton.TryGet()->Clicked.Raise();
    view->backButton.TryGet()->Clicked.Raise();
    view->skipButton.TryGet()->Clicked.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"completed", "revoked", "skipped"})) << "wired once, shown twice";
    page->Complete();
    view->continueButton.TryGet()->Clicked.Raise();
    // The tap after Complete adds nothing, so the log keeps its three entries.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PageControllerTest, EffectsPlayBeforeContinueAndBackButNotSkip) {
    auto effects = std::make_shared<HeldEffects>();
    // The effects are set before Initialize because the Show effect is played during the start.
    view->statefulEffects = effects;
    page->Initialize(true, Arguments(nlohmann::json::object(), std::make_shared<PageProgressData>(1, 2)));
    view->skipButton.TryGet()->Clicked.Raise();
    // Skip is logged at once, although the callback of the Show effect has not been called.
    EXPECT_EQ(log, std::vector<std::string>{"skipped"});
    view->continueButton.TryGet()->Clicked.Raise();
    EXPECT_EQ(log.size(), 1u) << "waits for the effect";
    // The two entries are Show from the start and Complete from the Continue tap; Skip played
    // none.
    ASSERT_EQ(effects->played.size(), 2u);
    EXPECT_EQ(effects->played[0].first, OnBoardingScreenEvent::Show);
    EXPECT_EQ(effects->played[1].first, OnBoardingScreenEvent::Complete);
    // Calling the held callback is what lets "completed" through.
    effects->played[1].second();
    EXPECT_EQ(log.back(), "completed");
}

TEST_F(PageControllerTest, MissingArgumentsFailTheStart) {
    // This call leaves out the progress and the next one leaves out the view data; each must throw
    // before the page runs.
    EXPECT_THROW(page->Initialize(true, {{PageArgumentKeys::ViewDataKey, nlohmann::json::object()}}),
                 std::invalid_argument);
    EXPECT_THROW(
        page->Initialize(true, {{PageArgumentKeys::PageProgressDataKey, std::make_shared<PageProgressData>(1, 1)}}),
        std::invalid_argument);
    // All arguments are present here, but a string stands where a bool is expected, so the JSON
    // library's own exception comes through instead of invalid_argument.
    EXPECT_THROW(
        page->Initialize(true, Arguments({{"IsSkipAvailable", "yes"}}, std::make_shared<PageProgressData>(1, 1))),
        nlohmann::json::exception);
    EXPECT_THROW(AnsweredPage(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace screens::onboarding
