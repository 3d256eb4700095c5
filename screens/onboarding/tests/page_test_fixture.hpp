/*
 * PagesTest builds pages through the page factory and leaves a test three things to work with: the
 * fake view that Open returns, the newest controller in `page`, and the names of raised events in
 * `log`. All pages of one test share the answer store, the profile and the milestones, so an
 * answer given on one page can be read by the next. SetUp fills the services before it binds them
 * and makes the factory.
 */
#pragma once
// A menu-like ground for the page tests: a scene with a page root, the answer store, one child
// profile, milestones kept in memory, texts made from their keys, and a page factory over the fake
// views. Pages are made by asset key and started with their settings.

#include "integrations/analytics/statistic.hpp"
#include "screens/onboarding/tests/page_view_fakes.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace screens::onboarding::testing {

// The profile argument is ignored, so there is one value for each milestone type. That is enough
// while a test has a single child profile.
class MemoryMilestones final : public core::milestones::IMilestonesSystem {
public:
    std::map<core::milestones::MilestoneType, float> values;
    void SetMilestoneValue(std::string_view, core::milestones::MilestoneType type, float value) override {
        // Values below 1 are refused: 0 throws, while 1 is stored.
        if (value < 1) throw std::out_of_range("value");
        values[type] = value;
    }
    float GetMilestoneValue(std::string_view, core::milestones::MilestoneType type) override {
        auto found = values.find(type);
        // A type without a value gives -1. As stored values start at 1, the two cannot be
        // confused.
        return found == values.end() ? -1.0f : found->second;
    }
    void Dispose() override {}
};

class Recorder final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> sent;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        sent.emplace_back(name, data);
    }
    std::string TypeName() const override { return "Recorder"; }
    // Returns copies of the data in the order the events were sent, and an empty list when the
    // name was never sent.
    std::vector<integrations::EventData> Of(const std::string& name) const {
        std::vector<integrations::EventData> found;
        for (const auto& [event, data] : sent)
            if (event == name) found.push_back(data);
        return found;
    }
};

class FixedFormat final : public core::formatting::IFormatParametersProvider {
public:
    core::formatting::FormatParameters GetParameters() override { return {std::string("Mia"), std::string("4")}; }
};

class PagesTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so its state is there for
        // everything below.
        CoreTest::SetUp();
        runtime.emplace(clock);
        scenes.emplace(*runtime);
        root = &scenes->ActiveScene().CreateObject("Pages");
        // The recorder is registered outside this object, so TearDown has to remove the same one,
        // or it would go on receiving events from later tests.
        integrations::Statistic::AddAnalyticService(events);
        profiles->Child("", -1);
        services.onBoardingStorage = std::make_shared<core::onboarding::OnBoardingStorage>();
        services.profilesManager = profiles;
        services.childrenDataProvider = children;
        services.milestonesSystem = milestones;
        services.localization = texts;
        services.formatParameters = std::make_shared<FixedFormat>();
        services.content = content;
        container = engine::New<engine::Container>("Pages");
        // The services are complete before they are bound, so a page cannot be built from a
        // half-filled set. A service added to SetUp belongs above this line.
        container->Bind<PageServices>().FromInstance(services);
        views = std::make_shared<FakeViewFactory>(scenes->ActiveScene());
        factory.emplace(container, views);
    }
    void TearDown() override {
        pages.clear();
        factory.reset();
        integrations::Statistic::RemoveAnalyticService(events);
        scenes.reset();
        runtime.reset();
        CoreTest::TearDown();
    }

    // Makes the page of that type from the asset and starts it with `data` as its settings.
    template <class TView>
    TView& Open(onboarding::PageType type, const std::string& asset, nlohmann::json data = nlohmann::json::object(),
                bool canBeRevoked = true) {
        auto settings = std::make_shared<OnBoardingEngineViewSettings>("view_" + asset, asset, type,
                                                                       std::map<std::string, std::string>{}, data);
        page = factory->Create(settings, root);
        // `page` is overwritten by the next Open. This list keeps the earlier controllers alive,
        // so a test can move on to a second page while the first still exists.
        pages.push_back(page);
        // Create has just added its view to the end of `made`. The cast fails when the asset
        // prefix names another kind of view than TView, and the throw below reports that instead
        // of binding a reference to null.
        auto* view = dynamic_cast<TView*>(views->made.back());
        if (!view) throw std::logic_error("unexpected view for " + asset);
        // The handlers are added before Start, so events raised during the start are logged as
        // well.
        page->Completed().Add([this] { log.push_back("completed"); });
        page->Skipped().Add([this] { log.push_back("skipped"); });
        page->Revoked().Add([this] { log.push_back("revoked"); });
        Start(type, data, canBeRevoked);
        return *view;
    }
    // Starts whatever `page` holds, so a page must have been created first. The view settings made
    // here are new ones with fixed names; only the type and data match those given to the factory,
    // as long as the caller passes the same ones.
    void Start(onboarding::PageType type, nlohmann::json data = nlohmann::json::object(), bool canBeRevoked = true) {
        auto flow = std::make_shared<OnBoardingFlow>(OnBoardingFlow{"flow", "yes", "view"});
        auto view = std::make_shared<OnBoardingEngineViewSettings>("view", "asset", type,
                                                                   std::map<std::string, std::string>{}, data);
        // One progress object, built from 1 and 3, goes both into the page data and under its own
        // argument key, so the two cannot differ.
        auto progress = std::make_shared<PageProgressData>(1, 3);
        auto pageData = std::make_shared<PageData>("group", flow, nullptr, view, nullptr, progress);
        page->Initialize(canBeRevoked, {{PageArgumentKeys::ViewDataKey, data},
                                        {PageArgumentKeys::LocalizationKey, std::map<std::string, std::string>{}},
                                        {PageArgumentKeys::PageProgressDataKey, progress},
                                        {PageArgumentKeys::PageDataKey, PageDataPtr(pageData)}});
    }
    nlohmann::json Interaction() {
        auto data = page->GetInteractionData();
        // A page without interaction data gives a JSON null, so tests can compare the result
        // without checking a pointer.
        return data ? *data : nlohmann::json();
    }
    std::vector<std::string> Stored(const std::string& key) {
        return Store().GetParameter<std::vector<std::string>>(key);
    }
    core::onboarding::OnBoardingStorage& Store() { return *services.onBoardingStorage; }
    engine::Ref<core::profiles::UserData> User() { return profiles->profile->GetData<core::profiles::UserData>(); }
    void Wait(float seconds) {
        // Time passes in steps of a sixtieth of a second, and the last step may run past the
        // requested time. Wait(0.04f) steps at 0, 0.0167 and 0.0333, so about 0.05 seconds go by.
        // Zero makes no step.
        for (float t = 0; t < seconds; t += 1.0f / 60) runtime->Step(1.0f / 60);
    }

    // These are optional so that SetUp and TearDown, and not the order of the members, decide when
    // they are built and destroyed.
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    engine::SceneObject* root = nullptr;
    std::shared_ptr<Recorder> events = std::make_shared<Recorder>();
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
    std::shared_ptr<core::profiles::testing::DefaultNamed> children =
        std::make_shared<core::profiles::testing::DefaultNamed>();
    std::shared_ptr<MemoryMilestones> milestones = std::make_shared<MemoryMilestones>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<TableContent> content = std::make_shared<TableContent>();
    PageServices services;
    engine::Ref<engine::Container> container;
    std::shared_ptr<FakeViewFactory> views;
    std::optional<PageFactory> factory;
    std::shared_ptr<IPageController> page;
    std::vector<std::shared_ptr<IPageController>> pages;
    std::vector<std::string> log;
};

}  // namespace screens::onboarding::testing
