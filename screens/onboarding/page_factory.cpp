/*
 * Turns view settings into a page controller attached to a newly made view. Construction fills a
 * table from page type to builder; Create looks up the type, and the builder makes the view
 * through MakeView, creates the model if the page has one and joins them in a controller. MakeView
 * also hands the app's text services to the view's labels and pages. Services are resolved when
 * first needed and then cached. The builders capture the factory's own address, so it must stay in
 * place for as long as they can run.
 */
#include "screens/onboarding/page_factory.hpp"

#include "engine/scene/scene_object.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "menu/entry/menu_ui_contexts.hpp"

#include "screens/onboarding/child_profile_pages.hpp"
#include "screens/onboarding/choice_page_controllers.hpp"
#include "screens/onboarding/greeting_pages.hpp"
#include "screens/onboarding/learning_plan_pages.hpp"
#include "screens/onboarding/personal_loading_pages.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::onboarding {

PageFactory::PageFactory(engine::Ref<engine::Container> diContainer,
                         std::shared_ptr<ui::core::IViewFactory> viewFactory)
    : _container(std::move(diContainer)), _viewFactory(std::move(viewFactory)) {
    // The members are tested because the parameters have already been moved from.
    if (!_container) throw std::invalid_argument("diContainer is required");
    if (!_viewFactory) throw std::invalid_argument("viewFactory is required");
    // Only stores builders and resolves nothing, so the factory can be constructed before
    // PageServices is bound.
    AddBuilders();
}

// Resolves once and returns the same cached object afterwards, so the references builders take to
// it stay valid. The account lookups below happen in that first call only: something bound later
// isn't picked up.
const PageServices& PageFactory::Services() {
    if (!_services) {
        if (!_container->HasBinding<PageServices>())
            throw std::logic_error("The onboarding pages need PageServices bound in the container");
        // The two fallbacks below fill only empty fields, so values already set in the bound
        // PageServices take precedence.
        _services = _container->Resolve<PageServices>();
        // The account pages sign in and up through the menu's own service and its accounts'
        // context, where the account screens open; both are bound once the menu's contexts exist.
        if (!_services->authentication)
            _services->authentication = _container->TryResolve<integrations::IAuthenticationService>();
        if (!_services->authenticationContext)
            if (auto context = _container->TryResolve<std::shared_ptr<ui::core::IUIContext>>(
                    menu::entry::AuthenticationUIContext::ContainerId))
                _services->authenticationContext = context->get();
    }
    return *_services;
}

// TView is often an interface, so the scene object is reached by a cast to Component; a view that
// isn't a Component gets no text services. The result is a reference because a missing view has
// already thrown, and builders pass its address on without ownership.
template <class TView>
TView& PageFactory::MakeView(const std::string& assetKey, engine::SceneObject* parent) {
    auto* view = _viewFactory->Create<TView>(assetKey, parent);
    if (!view) throw std::logic_error("View '" + assetKey + "' was not made");
    if (auto* component = dynamic_cast<engine::Component*>(view)) GiveTextServices(component->Owner());
    return *view;
}

// A template's labels and page view know no services of their own: each label is shown through the
// app's texts, and the page formats its texts with the child's name and answers.
void PageFactory::GiveTextServices(engine::SceneObject& page) {
    const auto& s = Services();
    // Without a localization service the labels stay as they are. Labels constructed earlier are
    // skipped, so they keep the service they were given.
    if (s.localization)
        for (auto* text : page.GetComponentsInChildren<ui::tools::LocalizedText>(true))
            if (!text->IsConstructed()) text->Construct(s.localization);
    for (auto* view : page.GetComponentsInChildren<PageView>(true))
        view->Construct(s.formatParameters, s.onBoardingStorage, s.localization);
}

// A null pointer and settings of another kind both fail the cast and throw. Otherwise the page
// type picks the builder and the prefab id names the asset for its view.
std::shared_ptr<IPageController> PageFactory::Create(const std::shared_ptr<IOnBoardingViewSettings>& viewSettings,
                                                     engine::SceneObject* parent) {
    auto engineSettings = std::dynamic_pointer_cast<OnBoardingEngineViewSettings>(viewSettings);
    if (!engineSettings) throw std::invalid_argument("OnBoardingEngineViewSettings required");
    if (auto builder = _pages.find(engineSettings->PageType()); builder != _pages.end())
        return builder->second(engineSettings->PrefabId(), parent);
    // Page types with no entry in the table get the plain controller, so a page that only shows
    // content and moves on needs no builder.
    return std::make_shared<PageController<PageView, PageSettings>>(
        &MakeView<PageView>(engineSettings->PrefabId(), parent));
}

// Controllers made here hold pointers to these views, so they have to be finished with first. The
// builders and cached services are kept.
void PageFactory::Dispose() { _viewFactory->Dispose(); }

// Each entry is a function run anew for every page, so pages of the same type don't share a view
// or model. The helper lambdas are captured by copy, because these locals are gone by the time a
// builder runs. Assigning a type twice would leave just the later builder.
void PageFactory::AddBuilders() {
    using enum onboarding::PageType;
    // Asks for the storage when called, not here: Services throws if PageServices isn't bound yet,
    // and this code runs in the constructor.
    auto store = [this] { return Services().onBoardingStorage; };
    // Makes a new model at each call. The key is kept as a bare pointer inside the builders, so it
    // must have static lifetime, as string literals do.
    auto choicesModel = [store](const char* key) { return std::make_shared<MultipleChoicesModel>(store(), key); };
    auto goalsModel = [this] {
        return std::make_shared<LearningExpectationGoalsModel>(Services().onBoardingStorage, Services().content);
    };
    auto characterModel = [this] {
        const auto& s = Services();
        return std::make_shared<CharacterSelectionModel>(s.profilesManager, s.childrenDataProvider,
                                                         s.onBoardingStorage);
    };
    auto ageModel = [this] {
        return std::make_shared<AgePageModel>(Services().onBoardingStorage, Services().profilesManager);
    };

    // Multiple-choices controller, multiple-choices view and a choices model under `key`.
    auto multipleChoices = [this, choicesModel](const char* key) -> Builder {
        // For example, multipleChoices("Topics") returns a builder that remembers "Topics"; when
        // Create meets that page type, it makes the view from the prefab id and a model over the
        // storage with that key.
        return [this, choicesModel, key](const std::string& asset, engine::SceneObject* parent) {
            auto& view = MakeView<IMultipleChoicesPageView>(asset, parent);
            return std::make_shared<MultipleChoicesController<>>(&view, choicesModel(key));
        };
    };
    // Uses the same model class as multipleChoices; only the view interface and the controller
    // differ.
    auto singleChoice = [this, choicesModel](const char* key) -> Builder {
        return [this, choicesModel, key](const std::string& asset, engine::SceneObject* parent) {
            auto& view = MakeView<ISingleChoicePageView>(asset, parent);
            return std::make_shared<SingleChoiceController>(&view, choicesModel(key));
        };
    };
    auto pinnedBottom = [this, choicesModel](const char* key) -> Builder {
        return [this, choicesModel, key](const std::string& asset, engine::SceneObject* parent) {
            auto& view = MakeView<IPinnedBottomChoicePageView>(asset, parent);
            return std::make_shared<PinnedBottomChoiceController>(&view, choicesModel(key));
        };
    };
    // The view has to be made before the model, because the save key is worked out from the
    // milestone type the view reports. That lets one builder serve both Milestones and Milestone.
    auto milestones = [this, store](const std::string& asset,
                                    engine::SceneObject* parent) -> std::shared_ptr<IPageController> {
        auto& view = MakeView<IMilestonesChoicesPageView>(asset, parent);
        auto model = std::make_shared<MultipleChoicesModel>(
            store(), MilestonesChoicesController::SaveKeyOf(view.MilestoneType()));
        return std::make_shared<MilestonesChoicesController>(&view, model, Services().profilesManager,
                                                             Services().milestonesSystem);
    };
    // The authentication service may be null here, since Services only tries to resolve it.
    auto greeting = [this](const std::string& asset, engine::SceneObject* parent) -> std::shared_ptr<IPageController> {
        auto& view = MakeView<IGreetingPageView>(asset, parent);
        return std::make_shared<GreetingController>(&view, Services().authentication, Services().authenticationContext);
    };
    // Gets neither a key nor the page type, so whatever tells the seven slider pages apart has to
    // come from the view or from the arguments given to Initialize.
    auto slider = [this](const std::string& asset, engine::SceneObject* parent) -> std::shared_ptr<IPageController> {
        auto& view = MakeView<ISliderChoicePageView>(asset, parent);
        return std::make_shared<SliderController>(&view, Services().localization, Services().onBoardingStorage);
    };

    for (auto type : {Greeting, GreetingSkillTime, GreetingForYourKid}) _pages[type] = greeting;
    _pages[Age] = [this, ageModel](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<AgeAdapter>(&MakeView<IAgePageView>(asset, parent), ageModel());
    };
    _pages[Name] = [this](const std::string& asset, engine::SceneObject* parent) {
        const auto& s = Services();
        auto model = std::make_shared<NamePageModel>(s.onBoardingStorage, s.profilesManager, s.childrenDataProvider);
        return std::make_shared<NameAdapter>(&MakeView<INamePageView>(asset, parent), model);
    };
    _pages[Topics] = multipleChoices("Topics");
    _pages[Goals] = multipleChoices("Goals");
    // Takes the account service and context that Services fills in from the menu when PageServices
    // leaves them empty.
    _pages[SignUp] = [this](const std::string& asset, engine::SceneObject* parent) {
        const auto& s = Services();
        return std::make_shared<SignUpController>(&MakeView<ISignUpPageView>(asset, parent), s.authentication,
                                                  s.authenticationContext, s.onBoardingStorage);
    };
    _pages[Expectation] = multipleChoices("Expectation");
    _pages[ChildUsers] = multipleChoices("ChildUsers");
    _pages[Activities] = multipleChoices("Activities");
    _pages[PersonalLoadingWithQuestion] = [this](const std::string& asset, engine::SceneObject* parent) {
        const auto& s = Services();
        return std::make_shared<PersonalLoadingWithQuestionsController>(
            &MakeView<IPersonalLoadingWithQuestionsPageView>(asset, parent), s.conversionDataRefresher,
            s.authentication, s.onBoardingStorage);
    };
    _pages[Statement] = multipleChoices("Statement");
    _pages[Drawing] = [this](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<DrawerController>(&MakeView<PageView>(asset, parent));
    };
    _pages[GoalImportance] = multipleChoices("GoalImportance");
    for (auto type : {LetterRecognition, ReadingSkills, NumbersKnowledge, ObjectsCounting, LogicSkills,
                      EmotionsExpression, MemorySkills})
        _pages[type] = slider;
    // The key is not derived from the enumerator: this one is plural while the page type is
    // singular. Check the string itself before relying on a name.
    _pages[LearningAdventure] = multipleChoices("LearningAdventures");
    _pages[LearningExpectation] = multipleChoices(OnboardingKeys::LearningExpectations);
    // Builds the same controller and view pair as the fallback in Create.
    _pages[BrainStructure] = [this](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<PageController<PageView, PageSettings>>(&MakeView<PageView>(asset, parent));
    };
    _pages[Milestones] = milestones;
    // Needs the format parameters, localization and content on top of what the plain
    // question-loading page takes.
    _pages[PersonalLoadingWithQuestionsAndChosenAnswers] = [this](const std::string& asset,
                                                                  engine::SceneObject* parent) {
        const auto& s = Services();
        return std::make_shared<PersonalLoadingWithQuestionsAndChosenAnswersController>(
            &MakeView<IPersonalLoadingWithChosenAnswersPageView>(asset, parent), s.conversionDataRefresher,
            s.authentication, s.onBoardingStorage, s.formatParameters, s.localization, s.content);
    };
    // Gets an age model of its own, separate from the Age page's; the two have only the storage
    // and the profiles manager in common.
    _pages[AgeSpecific] = [this, ageModel](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<AgeSpecificController>(&MakeView<IAgeSpecificPageView>(asset, parent), ageModel());
    };
    // Both permission pages share one view interface, and the controller class makes the
    // difference. Neither controller takes a service, yet MakeView still resolves PageServices for
    // the texts.
    _pages[PushNotificationsPermission] = [this](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<PushNotificationPageController>(&MakeView<IPermissionPageView>(asset, parent));
    };
    _pages[SpeechRecognitionPermission] = [this](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<SpeechRecognitionPageController>(&MakeView<IPermissionPageView>(asset, parent));
    };
    _pages[ChallengeQuestion] = pinnedBottom(OnboardingKeys::ParentStruggles);
    _pages[ChooseOfflineActivities] = multipleChoices("SelectWorksheets");
    // Reads the same key as ChooseOfflineActivities through a separate model, so the two strings
    // must stay equal for this page to work on that page's choices.
    _pages[WorksheetsSaved] = [this, choicesModel](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<PlaceImagesController>(&MakeView<IPlaceImagesPageView>(asset, parent),
                                                       choicesModel("SelectWorksheets"));
    };
    _pages[MilestonesSkillLevel] = [this, goalsModel](const std::string& asset, engine::SceneObject* parent) {
        auto& view = MakeView<IMilestoneChooseSkillLevelPageView>(asset, parent);
        const auto& s = Services();
        // Wraps a goals model built for this page alone; LearningPlanSummaryWithBlocks makes its
        // own through the same helper.
        auto model = std::make_shared<MilestoneSkillLevelModel>(goalsModel(), s.milestonesSystem, s.profilesManager,
                                                                s.onBoardingStorage, s.formatParameters, s.content);
        return std::make_shared<MilestonesSkillLevelAdapter>(&view, model);
    };
    _pages[ScreenTimeLimitQuestion] = singleChoice("LearningTimeChoices");
    // Shares its key with ScreenTimeLimitQuestion, so changing one string means changing the
    // other.
    _pages[ScreenTimeLimitSpecific] = [this, choicesModel](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<LearningTimeSetPageController>(&MakeView<ILearningTimeSetPageView>(asset, parent),
                                                               choicesModel("LearningTimeChoices"));
    };
    _pages[LearningPlanSummary] = [this, characterModel](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<LearningPlanSummaryController>(&MakeView<ILearningPlanPageView>(asset, parent),
                                                               characterModel());
    };
    _pages[Homeschool] = singleChoice("AnswerType");
    // The click-counting pages use multiple-choice views but get no choices model, so no storage
    // key is involved.
    _pages[ScienceBackedActivitiesAndCountClicks] = [this](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<ClickCountPageController<>>(&MakeView<IMultipleChoicesPageView>(asset, parent));
    };
    _pages[ScienceBackedActivitiesAndCountClicksAndScroll] = [this](const std::string& asset,
                                                                    engine::SceneObject* parent) {
        return std::make_shared<ClickCountWithAutoFadedScrollPageController>(
            &MakeView<IMultipleChoicesWithFadedScrollPageView>(asset, parent));
    };
    _pages[LearningPlanSummaryWithBlocks] = [this, goalsModel](const std::string& asset, engine::SceneObject* parent) {
        auto& view = MakeView<ILearningPlanSummaryWithBlocksPageView>(asset, parent);
        auto model = std::make_shared<LearningPlaySummaryModel>(goalsModel(), Services().onBoardingStorage,
                                                                Services().profilesManager);
        return std::make_shared<LearningPlanSummaryWithBlocksController>(&view, model);
    };
    _pages[HomeschoolRoutine] = pinnedBottom("HomeschoolRoutineType");
    _pages[ParentQuestion] = singleChoice("RelationToChild");
    _pages[ParentAge] = singleChoice("ParentAge");
    _pages[IndependentPlay] = singleChoice("PlayingTime");
    _pages[ParentOverwhelm] = multipleChoices("ParentOverwhelm");
    _pages[SuccessVision] = multipleChoices("SuccessVision");
    _pages[Milestone] = milestones;
    _pages[WordsCount] = singleChoice("WordsCount");
    // Uses the same kind of character model as LearningPlanSummary, made afresh, so anything
    // passed between the two pages must go through the services behind it.
    _pages[CharacterSelection] = [this, characterModel](const std::string& asset, engine::SceneObject* parent) {
        return std::make_shared<ChooseCharacterController>(&MakeView<IChooseCharacterPageView>(asset, parent),
                                                           characterModel());
    };
    // The suffix keeps these answers apart from those of Homeschool, whose key is plain
    // "AnswerType".
    _pages[SpeechDevelopment] = singleChoice("AnswerType_SpeechDevelopment");
    _pages[SpeechScreener] = singleChoice("AnswerType_SpeechScreener");
    _pages[FeatureSelection] = multipleChoices("FeatureSelection");
    _pages[TypeActivities] = singleChoice("ActivitiesType");
    _pages[SpeechStarterKit] = singleChoice("SpeechStarterKit");
    _pages[SpeechTherapyGuide] = singleChoice("SpeechTherapyGuide");
    _pages[NoTantrumsPack] = singleChoice("NoTantrumsPack");
    _pages[BabyDinoBook] = singleChoice("BabyDinoBook");
    _pages[DevelopmentGuide] = singleChoice("DevelopmentGuide");
}

}  // namespace screens::onboarding
