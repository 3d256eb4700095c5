// The questionnaire as shipped: the default flow and the tours that show every other page follow
// the authoring rules, every page type with a builder is shipped, and every text a page names is
// written, in English, Spanish and Arabic.
#include "cmake/build_tree.hpp"
#include "screens/onboarding/onboarding_settings_validation.hpp"
#include "screens/onboarding/page_factory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace screens::onboarding {
namespace {

using Ordered = nlohmann::ordered_json;
const std::filesystem::path Content = pello::build_tree::Source() / "screens/onboarding/content";

// The ordered JSON type keeps keys in the order of the file, where the plain one would sort them.
// A file that cannot be opened first fails with its path and then throws in the parse, so a caller
// never goes on with an empty document.
Ordered ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    EXPECT_TRUE(file) << path;
    return Ordered::parse(file);
}

// The keys of a texts file ("key: text" lines; # starts a comment).
std::set<std::string> TextKeys(const std::string& language) {
    std::ifstream file(Content / ("texts." + language + ".txt"));
    EXPECT_TRUE(file) << language;
    std::set<std::string> keys;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Takes what stands before the first colon. A line without one is kept whole as a key, so
        // a slip in one language shows up as a key the others lack.
        keys.insert(line.substr(0, line.find(':')));
    }
    return keys;
}

// The content all flows share: flows, views and conditions. The group settings are left out,
// because the default flow and each tour bring their own and are passed in. The document must stay
// the first member, since the others are read from it as they are initialized; a missing section
// throws.
struct Shipped {
    Ordered document = ReadJson(Content / "settings.json");
    OnBoardingFlowSettings flows = document.at("OnBoardingFlowSettings").get<OnBoardingFlowSettings>();
    OnBoardingViewsSettings views = document.at("OnBoardingViewsSettings").get<OnBoardingViewsSettings>();
    OnBoardingConditionSettings conditions =
        document.at("OnBoardingConditionSettings").get<OnBoardingConditionSettings>();

    // Returns the problems found, so an empty list means the settings follow the rules.
    std::vector<std::string> Check(const OnBoardingSettings& settings) {
        return ValidateOnboardingConfiguration({&settings, &flows, &views, &conditions, {}});
    }
    // The view of each flow the groups name, in showing order.
    std::vector<std::shared_ptr<IOnBoardingViewSettings>> Pages(const OnBoardingSettings& settings) {
        // Each group's flow ids are looked up among the flows, and the flow's view id among the
        // views. An id named twice yields its page twice, which the tours test relies on to find
        // repeats; an id without a match adds nothing.
        std::vector<std::shared_ptr<IOnBoardingViewSettings>> pages;
        for (const auto& group : settings.FlowGroups)
            for (const auto& id : group.FlowIds)
                for (const auto& flow : flows.Flows)
                    if (flow->Id == id)
                        for (const auto& view : views.Settings())
                            if (view->Id() == flow->ViewId) pages.push_back(view);
        return pages;
    }
};

// Makes no view: the factory's table is all that is asked of it here.
class NoViews final : public ui::core::IViewFactory {
public:
    void Dispose() override {}

protected:
    engine::Component* CreateView(const std::string&, engine::SceneObject*, const ui::core::ViewLookup&) override {
        return nullptr;
    }
};

std::vector<std::filesystem::path> Tours() {
    std::vector<std::filesystem::path> tours;
    for (const auto& entry : std::filesystem::directory_iterator(Content / "resources/onboarding/tours"))
        tours.push_back(entry.path());
    // A directory is listed in no fixed order, so sorting makes the tours run, and fail, in the
    // same order everywhere.
    std::sort(tours.begin(), tours.end());
    return tours;
}

TEST(ShippedFlows, TheDefaultFlowIsShortPassableAndAsksNothingOfAnAccount) {
    Shipped shipped;
    auto settings = shipped.document.at("OnBoardingSettings").get<OnBoardingSettings>();
    // Compared with an empty list instead of testing for emptiness, so that a failure prints the
    // problems themselves.
    EXPECT_EQ(shipped.Check(settings), std::vector<std::string>{});
    auto pages = shipped.Pages(settings);
    // The lower bound matches the nine page types required further down; the upper one leaves room
    // for four more pages.
    EXPECT_GE(pages.size(), 9u);
    EXPECT_LE(pages.size(), 13u);
    std::vector<PageType> types;
    for (const auto& page : pages) {
        types.push_back(page->PageType());
        EXPECT_NE(page->PageType(), PageType::SignUp) << page->Id();
        // A greeting can offer signing in through its own settings, so ruling out the SignUp page
        // type alone would not be enough.
        if (page->PageType() == PageType::Greeting)
            EXPECT_FALSE(ReadPageSettings<GreetingsPageSettings>(page->Data()).IsAuthEnabled) << page->Id();
    }
    for (auto needed :
         {PageType::Greeting, PageType::Name, PageType::Age, PageType::CharacterSelection,
          PageType::LearningExpectation, PageType::MilestonesSkillLevel, PageType::ScreenTimeLimitQuestion,
          PageType::LearningPlanSummary, PageType::PersonalLoadingWithQuestion})
        EXPECT_NE(std::find(types.begin(), types.end(), needed), types.end()) << engine::EnumName(needed);
    EXPECT_EQ(types.front(), PageType::Greeting);
}

TEST(ShippedFlows, TheToursShowEveryOtherPageOnceAndTogetherEveryPageTypeWithABuilder) {
    Shipped shipped;
    // Both sets gather over the default flow and all tours, so a page shown by two different tours
    // is caught as well as one repeated within a single tour.
    std::set<std::string> shown;
    std::set<PageType> types;
    auto record = [&](const OnBoardingSettings& settings) {
        for (const auto& page : shipped.Pages(settings)) {
            // The insert reports false when the id was already there.
            EXPECT_TRUE(shown.insert(page->Id()).second) << page->Id() << " is shown twice";
            types.insert(page->PageType());
        }
    };
    record(shipped.document.at("OnBoardingSettings").get<OnBoardingSettings>());
    auto tours = Tours();
    // Without tours the checks below would fail for every page outside the default flow and hide
    // the real cause, so the test stops here.
    ASSERT_FALSE(tours.empty());
    for (const auto& tour : tours) {
        auto settings = ReadJson(tour).at("OnBoardingSettings").get<OnBoardingSettings>();
        EXPECT_EQ(shipped.Check(settings), std::vector<std::string>{}) << tour;
        record(settings);
    }
    // The recorded ids all come from the shipped views, so equal counts mean that none is left
    // out.
    EXPECT_EQ(shown.size(), shipped.views.Settings().size()) << "a shipped page is in no flow";

    PageFactory factory(engine::New<engine::Container>(), std::make_shared<NoViews>());
    for (const auto& member : engine::TableOfEnum<PageType>().Members()) {
        auto type = static_cast<PageType>(member.value);
        // Compared both ways: a builder without a shipped page fails, and so does a shipped page
        // whose type has no builder. A new page type with a builder therefore needs a page in the
        // default flow or in a tour.
        EXPECT_EQ(factory.HasBuilder(type), types.contains(type)) << member.name;
    }
}

// Every page of the default flow and of the tours reads in each shipped language: the Spanish and
// Arabic texts hold exactly the English keys.
TEST(ShippedFlows, EveryTextAPageNamesIsWrittenInEachShippedLanguage) {
    Shipped shipped;
    auto english = TextKeys("en");
    for (const auto& language : {"es", "ar"}) {
        auto translated = TextKeys(language);
        // The two loops together demand equal key sets: the first finds missing translations, the
        // second leftovers of keys that English no longer has.
        for (const auto& key : english) EXPECT_TRUE(translated.contains(key)) << language << " lacks " << key;
        for (const auto& key : translated) EXPECT_TRUE(english.contains(key)) << language << " has more: " << key;
    }
    for (const auto& view : shipped.views.Settings()) {
        // Checking English is enough here, since the loops above have already held the other
        // languages to the same keys.
        for (const auto& [bind, key] : view->TextLocalizationKeys())
            EXPECT_TRUE(english.contains(key)) << view->Id() << " " << bind;
        // These two page types also name questions inside their page data, outside the
        // localization keys checked above, so they are read separately.
        if (view->PageType() == PageType::PersonalLoadingWithQuestion ||
            view->PageType() == PageType::PersonalLoadingWithQuestionsAndChosenAnswers) {
            auto settings = ReadPageSettings<PersonalLoadingWithQuestionPageSettings>(view->Data());
            // With no lines the loop below would pass without having checked anything.
            EXPECT_FALSE(settings.LoadingLineSettings.empty()) << view->Id();
            for (const auto& line : settings.LoadingLineSettings)
                EXPECT_TRUE(english.contains(line.QuestionKey)) << view->Id() << " " << line.QuestionKey;
        }
    }
}

}  // namespace
}  // namespace screens::onboarding
