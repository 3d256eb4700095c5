/*
 * Checks which controller the page factory makes for a page type, which inputs it refuses, and
 * that pages made by one factory share stored answers. Makes only creates a page and looks at its
 * class, while Open and Start from the base fixture also run it. The part of the asset key before
 * the slash picks the fake view, so a call has to pair a page type with a view that offers what
 * its controller needs.
 */
#include "screens/onboarding/child_profile_pages.hpp"
#include "screens/onboarding/choice_page_controllers.hpp"
#include "screens/onboarding/greeting_pages.hpp"
#include "screens/onboarding/learning_plan_pages.hpp"
#include "screens/onboarding/personal_loading_pages.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"

namespace screens::onboarding {
namespace {

using namespace testing;
using enum PageType;

class PageFactoryTest : public PagesTest {
protected:
    template <class TController>
    bool Makes(PageType type, const std::string& asset) {
        // The settings carry only what the factory needs to choose: the type and the asset. The
        // page is never started, so the empty data object is enough.
        auto settings = std::make_shared<OnBoardingEngineViewSettings>(
            "v", asset, type, std::map<std::string, std::string>{}, nlohmann::json::object());
        auto made = factory->Create(settings, root);
        // The cast also succeeds for a class derived from TController, so a true result means
        // "this controller or a subclass". Exceptions from Create pass through to the caller,
        // which the tests for refused input rely on.
        return dynamic_cast<TController*>(made.get()) != nullptr;
    }
};

TEST_F(PageFactoryTest, EachPageTypeGetsItsControllerOverItsViewContract) {
    // The three greeting types share one controller. The text after the slash only tells the keys
    // apart, since the fake factory ignores it when it picks the kind.
    EXPECT_TRUE(Makes<GreetingController>(Greeting, "account/a"));
    EXPECT_TRUE(Makes<GreetingController>(GreetingSkillTime, "account/b"));
    EXPECT_TRUE(Makes<GreetingController>(GreetingForYourKid, "account/c"));
    EXPECT_TRUE(Makes<AgeAdapter>(Age, "age/"));
    EXPECT_TRUE(Makes<NameAdapter>(Name, "name/"));
    EXPECT_TRUE(Makes<MultipleChoicesController<>>(Goals, "choices/"));
    EXPECT_TRUE(Makes<PinnedBottomChoiceController>(ChallengeQuestion, "choices/"));
    EXPECT_TRUE(Makes<SingleChoiceController>(Homeschool, "single/"));
    EXPECT_TRUE(Makes<SliderController>(MemorySkills, "choices/"));
    EXPECT_TRUE(Makes<MilestonesChoicesController>(Milestone, "choices/"));
    EXPECT_TRUE(Makes<MilestonesSkillLevelAdapter>(MilestonesSkillLevel, "skill/"));
    EXPECT_TRUE(Makes<LearningTimeSetPageController>(ScreenTimeLimitSpecific, "plan/"));
    EXPECT_TRUE(Makes<LearningPlanSummaryController>(LearningPlanSummary, "plan/"));
    EXPECT_TRUE(Makes<ChooseCharacterController>(CharacterSelection, "character/"));
    EXPECT_TRUE(Makes<PersonalLoadingWithQuestionsAndChosenAnswersController>(
        PersonalLoadingWithQuestionsAndChosenAnswers, "loading/"));
    EXPECT_TRUE(
        Makes<ClickCountWithAutoFadedScrollPageController>(ScienceBackedActivitiesAndCountClicksAndScroll, "choices/"));
    EXPECT_TRUE(Makes<PlaceImagesController>(WorksheetsSaved, "place/"));
    EXPECT_TRUE(Makes<DrawerController>(Drawing, "plain/"));
}

TEST_F(PageFactoryTest, TypesWithoutABuilderRunAsPlainPagesWhateverTheirView) {
    using Plain = PageController<PageView, PageSettings>;
    // The choices view offers many contracts, yet these types still get the plain controller, so
    // it is the page type that decides and not the view.
    for (auto type : {None, MultiFeaturesPermission, Loading, GreetingTransition, IndependentPlayTrack})
        EXPECT_TRUE(Makes<Plain>(type, "choices/")) << engine::EnumName(type);
}

TEST_F(PageFactoryTest, AViewWithoutTheTypesContractOrOtherSettingsFail) {
    // ChoicesView implements neither age contract, and the fake view factory answers a failed
    // lookup with logic_error.
    EXPECT_THROW(Makes<AgeAdapter>(Age, "choices/"), std::logic_error);
    // The class fills the whole settings interface and reports Age, a type the factory can build,
    // so it is refused for its class and not for its page type. The return type of PageType is
    // qualified because the method hides the enum's name inside the class.
    struct OtherSettings final : IOnBoardingViewSettings {
        std::string id;
        std::map<std::string, std::string> texts;
        nlohmann::json data;
        const std::string& Id() const override { return id; }
        const std::string& PrefabId() const override { return id; }
        onboarding::PageType PageType() const override { return Age; }
        const std::map<std::string, std::string>& TextLocalizationKeys() const override { return texts; }
        bool ProgressBarDisabled() const override { return false; }
        void SetProgressBarDisabled(bool) override {}
        const nlohmann::json& Data() const override { return data; }
    };
    EXPECT_THROW(factory->Create(std::make_shared<OtherSettings>(), root), std::invalid_argument);
    EXPECT_THROW(factory->Create(nullptr, root), std::invalid_argument);
    EXPECT_THROW(PageFactory(engine::Ref<engine::Container>(), views), std::invalid_argument);
}

TEST_F(PageFactoryTest, SharedSaveKeysAndMilestoneKeysFromTheView) {
    // Picking "Min_30" stores the answer, and the next page reads it back and shows the minutes as
    // "30".
    Open<SingleView>(ScreenTimeLimitQuestion, "single/").Pick("Min_30");
    auto& time = Open<PlanView>(ScreenTimeLimitSpecific, "plan/");
    EXPECT_EQ(time.time, "30") << "both pages use LearningTimeChoices";

    // The same path for a list: the tapped key B is stored and then placed by the page opened
    // next.
    Open<ChoicesView>(ChooseOfflineActivities, "choices/").Tap("B");
    EXPECT_EQ(Open<PlaceView>(WorksheetsSaved, "place/").placed, std::vector<std::string>{"B"});

    // Open is not used because it would start the page before the test could change the view.
    auto settings = std::make_shared<OnBoardingEngineViewSettings>(
        "m", "choices/m", Milestones, std::map<std::string, std::string>{}, nlohmann::json::object());
    page = factory->Create(settings, root);
    auto* view = dynamic_cast<ChoicesView*>(views->made.back());
    // The milestone changes after Create and before Start. A key read any later than Create would
    // come from None, and the parameter checked below would be missing.
    view->milestone = core::milestones::MilestoneType::None;
    // The key is read from the view when the page is built: a fresh view reads ABC.
    Start(Milestones);
    view->Tap("A");
    EXPECT_TRUE(Store().HasParameter("MilestoneType_ABC"));
}

TEST_F(PageFactoryTest, DisposingReleasesTheViews) {
    factory->Dispose();
    // The count is read before TearDown resets the factory, so it shows the effect of the explicit
    // call alone.
    EXPECT_EQ(views->disposed, 1);
}

}  // namespace
}  // namespace screens::onboarding
