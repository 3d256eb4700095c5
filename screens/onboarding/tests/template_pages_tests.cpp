// Every shipped page made from its template in the baked pack, as the app makes it: the page
// type's view is found on the template, the page's texts have their places, each answer names a
// member of its enumeration, and a parent's taps answer the page and move on.
#include "cmake/build_tree.hpp"
#include "core/onboarding/onboarding_choice_key.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/skeleton/skeleton_types.hpp"
#include "engine/text/font_library.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/ui/ui_types.hpp"
#include "engine/window/window.hpp"
#include "flows/screens/stateful_effects.hpp"
#include "foundation/patterns/service_container.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "screens/onboarding/account_page_views.hpp"
#include "screens/onboarding/age_page_views.hpp"
#include "screens/onboarding/choice_elements.hpp"
#include "screens/onboarding/choice_page_views.hpp"
#include "screens/onboarding/loading_page_views.hpp"
#include "screens/onboarding/onboarding_choices.hpp"
#include "screens/onboarding/onboarding_view_types.hpp"
#include "screens/onboarding/slider_page_views.hpp"
#include "screens/onboarding/testing/template_pack.hpp"
#include "screens/onboarding/tests/account_fakes.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/tools/faded_scroll_view.hpp"
#include "ui/tools/large_text_view.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/state_button.hpp"
#include "ui/tools/text_cloud.hpp"
#include "ui/tools/ui_drawer.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

namespace screens::onboarding {
namespace {

using namespace testing;

const std::filesystem::path TemplateContent = pello::build_tree::Source() / "screens/onboarding/content";

// A file that cannot be opened reads as empty input, which the parser rejects by throwing.
nlohmann::json ReadTemplateJson(const std::filesystem::path& path) {
    return nlohmann::json::parse(std::ifstream(path));
}

// Empties the registry before filling it, so repeated set-ups neither add to earlier registrations
// nor depend on which tests ran before.
void RegisterTemplateTypes(engine::TypeRegistry& registry) {
    registry.Reset();
    engine::RegisterUiTypes(registry);
    engine::RegisterSceneRenderTypes(registry);
    engine::RegisterSkeletonTypes(registry);
    ui::buttons::RegisterButtonTypes(registry);
    ui::layout::RegisterLayoutTypes(registry);
    ui::tools::RegisterTextTypes(registry);
    ui::tools::RegisterStateButtonTypes(registry);
    ui::tools::RegisterDrawingTypes(registry);
    ui::tools::RegisterSnappedScrollTypes(registry);
    ui::tools::RegisterFadedScrollTypes(registry);
    ui::tools::RegisterTextCloudTypes(registry);
    flows::screens::RegisterStatefulEffectsTypes(registry);
    RegisterOnboardingViewTypes(registry);
}

// One page to make: its view settings, together with the file name used in failure traces.
struct ShippedView {
    std::string flow;  // the file that shows it
    nlohmann::json settings;
};

// Every view the default flow and the tours show, once each.
std::vector<ShippedView> ShippedViews() {
    auto shipped = ReadTemplateJson(TemplateContent / "settings.json");
    std::map<std::string, nlohmann::json> byId;
    // Views are indexed by id, and flows by the id of the view they show, so the flow lists can be
    // resolved below without searching.
    for (const auto& view : shipped["OnBoardingViewsSettings"]["Engine"]) byId[view["Id"]] = view;
    std::map<std::string, std::string> viewOfFlow;
    for (const auto& flow : shipped["OnBoardingFlowSettings"]["Flows"]) viewOfFlow[flow["Id"]] = flow["ViewId"];
    // The default flow comes first, followed by the tours in whatever order the directory gives
    // them.
    std::vector<std::pair<std::string, nlohmann::json>> flows{{"settings.json", shipped["OnBoardingSettings"]}};
    for (const auto& tour : std::filesystem::directory_iterator(TemplateContent / "resources/onboarding/tours"))
        flows.emplace_back(tour.path().filename().string(), ReadTemplateJson(tour.path())["OnBoardingSettings"]);
    std::vector<ShippedView> views;
    // Follows group to flow id to view id to view settings and adds one entry for each listed flow
    // id. Both lookups use at(), so an id that settings.json does not define throws here rather
    // than giving an empty page.
    for (const auto& [file, settings] : flows)
        for (const auto& group : settings["FlowGroups"])
            for (const auto& flow : group["FlowIds"]) views.push_back({file, byId.at(viewOfFlow.at(flow))});
    return views;
}

// Makes single pages directly through the page factory, without a coordinator, and records how
// each one ends in log.
class TemplatePagesTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        // The global registry is filled before the first template is made, and emptied again as
        // the last step of TearDown.
        RegisterTemplateTypes(engine::TypeRegistry::Global());
        // The templates' language followers (mirrored in Arabic) find the texts in the app's container.
        foundation::ServiceContainer::Instance().AddService<services::localization::ILocalizationSystem>(texts);
        // Needs the runtime that the base SetUp has made by now, which is why the member is
        // optional rather than built with the fixture.
        tweens.emplace(*runtime);
        foundation::NextFrameCall::Initialize();
        services.authentication = accounts;
        services.authenticationContext = &accountScreens;
        container = engine::New<engine::Container>("Pages");
        container->Bind<PageServices>().FromInstance(services);
        integrations::NotificationSystem::Initialize(prompt);
        packViews = std::make_shared<TemplateViews>(scenes->ActiveScene());
        factory.emplace(container, packViews);
        // The child, the age and the expectations are what earlier pages of a flow would have
        // stored. Here a page is made without its predecessors, so they are supplied up front.
        profiles->Child("Mia", 4);
        services.onBoardingStorage->SetPlayerAge(4);
        services.onBoardingStorage->SetParameter(OnboardingKeys::LearningExpectations,
                                                 std::vector<std::string>{"ImproveAbcAndReading", "ImproveSpeech"});
    }
    void TearDown() override {
        // Pages are released first, while the factory, the tweens and the static services they may
        // use still exist. The base is torn down only after these have gone.
        pages.clear();
        page.reset();
        integrations::NotificationSystem::Reset();
        foundation::NextFrameCall::Reset();
        foundation::ServiceContainer::Instance().RemoveService<services::localization::ILocalizationSystem>();
        factory.reset();
        tweens.reset();
        PagesTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }

    // Makes the page of the view's settings and starts it as the coordinator would.
    engine::SceneObject& Make(const nlohmann::json& settings) {
        std::map<std::string, std::string> keys;
        for (const auto& [id, key] : settings["TextLocalizationKeys"].items()) keys[id] = key;
        // The settings hold the page type by name; it is turned into the enumeration value by
        // which the factory chooses the page.
        auto type = engine::ParseEnum<PageType>(settings["PageType"].get<std::string>());
        // Data is optional in the settings, and a view without it gets an empty object rather than
        // null.
        auto viewSettings = std::make_shared<OnBoardingEngineViewSettings>(
            settings["Id"], settings["PrefabId"], type, keys, settings.value("Data", nlohmann::json::object()));
        page = factory->Create(viewSettings, root);
        // Keeps each page object alive until TearDown, because page is overwritten by the next
        // call to Make.
        pages.push_back(page);
        // The handlers are added before Initialize, so an ending raised while the page starts is
        // recorded too.
        page->Completed().Add([this] { log.push_back("completed"); });
        page->Skipped().Add([this] { log.push_back("skipped"); });
        auto flow = std::make_shared<OnBoardingFlow>(OnBoardingFlow{"flow", "onboarding_always", settings["Id"]});
        // An invented place in a flow, page 2 of 5, since no real flow surrounds the page.
        auto progress = std::make_shared<PageProgressData>(2, 5);
        auto pageData = std::make_shared<PageData>("group", flow, nullptr, viewSettings, nullptr, progress);
        page->Initialize(true, {{PageArgumentKeys::ViewDataKey, viewSettings->Data()},
                                {PageArgumentKeys::LocalizationKey, keys},
                                {PageArgumentKeys::PageProgressDataKey, progress},
                                {PageArgumentKeys::PageDataKey, PageDataPtr(pageData)}});
        Wait(0.1f);
        // Looks up the object by the prefab id the factory was asked for; at() throws if no view
        // was made for it.
        return *packViews->made.at(settings["PrefabId"]);
    }

    // The page is left: its view goes, as the coordinator's does.
    void Leave(engine::SceneObject& made) {
        // The short wait runs some frames after the destruction, so the next page is not made in
        // the same frame.
        made.Destroy();
        Wait(0.05f);
    }

    // No input system drives the buttons here, so the press, release and click are sent by hand in
    // the order a real touch gives them. The event has to be marked eligible for a click
    // beforehand.
    static void Tap(engine::Button& button) {
        engine::PointerEventData touch;
        touch.eligibleForClick = true;
        button.OnPointerDown(touch);
        button.OnPointerUp(touch);
        button.OnPointerClick(touch);
    }
    // Gives null when the element's own object has no button, a case that the enumeration test
    // checks for. The other callers dereference the result directly.
    static engine::Button* ButtonOf(engine::Component& element) {
        return element.Owner().GetComponent<engine::Button>();
    }

    // Gives the page the answers a parent would: the first answer, a name, an age, a drawn line, a
    // rating; yes to a question; then continue until the page is left.
    void Answer(engine::SceneObject& made) {
        auto* view = made.GetComponent<PageView>();
        // A failed assertion returns from this helper only, not from the test. The caller notices
        // through the log, which then stays empty.
        ASSERT_NE(view, nullptr);
        auto elements = made.GetComponentsInChildren<ChoiceElement>(true);
        // The last answer is tapped before the first, so that choosing the first is a real change
        // even if the page opened with it already chosen. With a single element both taps go to
        // the same button.
        if (!elements.empty() && dynamic_cast<ISingleChoicePageView*>(view)) {
            Tap(*ButtonOf(*elements.back()));
            Tap(*ButtonOf(*elements.front()));
        } else if (!elements.empty()) {
            Tap(*ButtonOf(*elements.front()));
        }
        // The text is set on the field directly, without the on-screen keyboard.
        if (auto* field = made.GetComponentInChildren<engine::InputField>()) field->SetText("Mia");
        // The stored age may already have its button selected, so the first unselected one is
        // tapped to make a change. The break leaves it at one tap.
        if (auto* ages = dynamic_cast<AgeGridButtonsPageView*>(view))
            for (auto& age : ages->ageButtons)
                if (!age.IsSelected()) {
                    Tap(*age.uiButton);
                    break;
                }
        if (auto* rating = dynamic_cast<MultipleChoiceWithSliderPageView*>(view)) rating->slider->SetValue(4);
        if (auto* drawer = made.GetComponentInChildren<ui::tools::UIDrawer>()) drawer->PaintAt({300, 500});
        // Ends as soon as the page reports completed or skipped. The limit of 60 steps of 0.5
        // seconds gives slow pages 30 seconds of running time before the caller's assertion fails.
        for (int step = 0; log.empty() && step < 60; ++step) {
            // Asked again in each step, because the question popup appears part of the way through
            // loading and may come up more than once.
            if (auto* loading = dynamic_cast<PersonalLoadingWithQuestionsPageView*>(view);
                loading && loading->questionPopup->ActiveInHierarchy())
                Tap(loading->yesButton->Button());
            // Looked up again in each step and allowed to be absent. The permission and sign-up
            // pages are left by a button of their own, which replaces continue even when that
            // button is missing.
            engine::Button* next = view->continueButton.TryGet();
            if (auto* permission = dynamic_cast<PermissionPageView*>(view)) next = permission->enableButton.TryGet();
            if (auto* signUp = dynamic_cast<SignUpPageView*>(view)) next = signUp->maybeLaterButton.TryGet();
            // A button that is not yet interactable is left alone and tried again in the next
            // step, so pages that enable it late are waited for.
            if (next && next->IsInteractable()) Tap(*next);
            // Answers the system's permission prompt if the page has opened one; the page could
            // otherwise wait on it until the steps run out.
            if (prompt->answer) prompt->answer->TrySetResult();
            Wait(0.5f);
        }
    }

    // Dropped in TearDown before the base, and so before the runtime it was built on is taken
    // down.
    std::optional<engine::TweenSystem> tweens;
    engine::Ref<Accounts> accounts = engine::New<Accounts>();
    AccountScreens accountScreens;
    std::shared_ptr<Prompt> prompt = std::make_shared<Prompt>();
    std::shared_ptr<TemplateViews> packViews;
};

// Compares each template with the settings of its view. The check of ids goes one way: a bind with
// no text fails, while a text with no bind passes, except for the header, which must have a place.
TEST_F(TemplatePagesTest, EveryShippedPageIsMadeFromItsTemplateWithAPlaceForItsTexts) {
    std::set<std::string> seen;
    for (const auto& [flow, settings] : ShippedViews()) {
        SCOPED_TRACE(flow + ": " + settings["Id"].get<std::string>());
        seen.insert(settings["PageType"]);
        auto& made = Make(settings);
        auto* view = made.GetComponent<PageView>();
        ASSERT_NE(view, nullptr);
        std::set<std::string> binds;
        for (const auto& bind : view->textBinds) {
            // Stops the test at a missing text, since the next line would dereference it.
            ASSERT_TRUE(bind.text) << bind.id;
            EXPECT_TRUE(bind.text->IsConstructed()) << bind.id;
            EXPECT_TRUE(settings["TextLocalizationKeys"].contains(bind.id)) << "a place for no text: " << bind.id;
            binds.insert(bind.id);
        }
        EXPECT_TRUE(binds.contains("header"));
        // Inactive objects are included, so labels that appear only later, such as those in a
        // popup, are checked as well.
        for (auto* label : made.GetComponentsInChildren<ui::tools::LocalizedText>(true))
            EXPECT_TRUE(label->IsConstructed()) << label->Owner().Name();
        // Compares the words actually shown with the localized text, which also catches a header
        // that is bound but has not been filled.
        for (const auto& bind : view->textBinds)
            if (bind.id == "header")
                EXPECT_EQ(bind.text->Text().Text(), texts->GetText(settings["TextLocalizationKeys"]["header"]));
        Leave(made);
    }
    // Counts distinct page types, not views, so shipping a new type or dropping one means changing
    // this number.
    EXPECT_EQ(seen.size(), 59u) << "the default flow and the tours show every page type once";
}

TEST_F(TemplatePagesTest, EachAnswerIsAMemberOfItsEnumerationOrAFreeText) {
    for (const auto& [flow, settings] : ShippedViews()) {
        SCOPED_TRACE(settings["Id"].get<std::string>());
        auto& made = Make(settings);
        // Starts empty for each page: the same answer may appear on different pages, but not twice
        // on one.
        std::set<std::string> keys;
        for (auto* element : made.GetComponentsInChildren<ChoiceElement>(true)) {
            const auto& key = element->ChoiceKey;
            EXPECT_TRUE(keys.insert(key.Choice()).second) << "twice: " << key.Choice();
            EXPECT_NE(ButtonOf(*element), nullptr) << key.Choice();
            // An answer typed by the parent has no enumeration member to match. It has already
            // passed the checks for uniqueness and for a button.
            if (key.UsesManualInput()) continue;
            // The template stores the enumeration's name as text, so a misspelt type or member
            // would otherwise show up only when a parent picks that answer.
            const auto& table = choice::OnboardingChoicesUtils::GetChoiceTypeByTypeName(key.ChoiceType());
            EXPECT_TRUE(table.ValueOf(key.Choice()).has_value()) << key.ChoiceType() << " has no " << key.Choice();
        }
        Leave(made);
    }
}

TEST_F(TemplatePagesTest, AParentsTapsAnswerEveryShippedPageAndMoveOn) {
    for (const auto& [flow, settings] : ShippedViews()) {
        SCOPED_TRACE(settings["Id"].get<std::string>());
        // Answer loops only while the log is empty, so an entry left by the previous page would
        // make it stop before tapping continue.
        log.clear();
        auto& made = Make(settings);
        Answer(made);
        // Exactly one entry means the page ended, and that it did not report its end twice.
        ASSERT_EQ(log.size(), 1u);
        bool passedBy = settings["PageType"] == "SignUp";  // "maybe later" passes the page by
        EXPECT_EQ(log.front(), passedBy ? "skipped" : "completed");
        Leave(made);
    }
}

TEST_F(TemplatePagesTest, TappingAnAnswerShowsItChosenAndTheNextOneMovesASingleChoice) {
    const auto views = ShippedViews();
    // Returns a copy of the settings. The id must belong to a shipped view, as the search result
    // is used without a check.
    auto find = [&](const std::string& id) {
        return std::ranges::find_if(views, [&](const ShippedView& v) { return v.settings["Id"] == id; })->settings;
    };
    auto& single = Make(find("onboarding_learning_time_v1.0"));
    auto answers = single.GetComponentsInChildren<ChoiceElement>(true);
    ASSERT_EQ(answers.size(), 3u);
    Tap(*ButtonOf(*answers[0]));
    Tap(*ButtonOf(*answers[1]));
    // The second tap has to clear the first answer, both in the selection and in the Chosen
    // picture.
    EXPECT_FALSE(answers[0]->IsSelected());
    EXPECT_TRUE(answers[1]->IsSelected());
    EXPECT_TRUE(answers[1]->Owner().Find("Chosen")->ActiveSelf()) << "the chosen answer turns violet";
    EXPECT_FALSE(answers[0]->Owner().Find("Chosen")->ActiveSelf());
    // The stored list holds just the second of the three answers, so the first one was replaced
    // and not added to.
    EXPECT_EQ(Stored("LearningTimeChoices"), std::vector<std::string>{"Min_30"});

    auto& multiple = Make(find("onboarding_goals_v1.0"));
    auto goals = multiple.GetComponentsInChildren<ChoiceElement>(true);
    // The expectations saved in SetUp may have come up selected. Clearing them all first means the
    // taps below select answers instead of switching them off.
    for (auto* goal : goals) goal->SetIsSelected(false);
    Tap(*ButtonOf(*goals[0]));
    Tap(*ButtonOf(*goals[2]));
    // Both taps are kept, unlike on the single choice page, and ImproveSpeech from SetUp is gone
    // because its element was cleared.
    EXPECT_EQ(Stored(OnboardingKeys::LearningExpectations),
              (std::vector<std::string>{"ImproveAbcAndReading", "BoostMemoryAndFocus"}));
}

}  // namespace
}  // namespace screens::onboarding
