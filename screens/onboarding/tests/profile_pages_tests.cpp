/*
 * Checks the pages that fill in the child's profile: name, age and character. A test acts through
 * a fake view and then compares three places that have to agree: the onboarding store, the user's
 * profile and the analytics data. Most tests also complete the page and start it again, to see
 * what is restored from the store. The log holds the page's own requests to move on, while
 * page->Complete() is the test leaving the page and adds nothing to it.
 */
#include "screens/onboarding/child_profile_pages.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"

namespace screens::onboarding {
namespace {

using namespace testing;
using enum PageType;

// Children's avatars by the character names.
class Avatars final : public core::profiles::IChildrenDataProvider {
public:
    const std::vector<std::string>& GetIconIds() const override { return _ids; }
    engine::Ref<engine::Sprite> GetIcon(std::string_view) override { return {}; }
    std::string GetDefaultIconId() const override { return "Sparky"; }
    std::string GetDefaultName() const override { return "Little one"; }
    bool IsDefaultName(std::string_view name) const override { return name == GetDefaultName(); }

private:
    // Sparky, the default, comes first, so a character list that starts with another name shows
    // that the order was changed.
    std::vector<std::string> _ids{"Sparky", "Luna", "Jack", "Tofu"};
};

// Adds the avatars to the services of the base fixture, which the pages here need for default
// names and icons.
class ProfilePagesTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        services.childrenDataProvider = std::make_shared<Avatars>();
        // The provider is set before the services are bound, and the factory is then built anew on
        // this container, so that pages opened by the tests resolve services that include the
        // avatars.
        container = engine::New<engine::Container>("Pages");
        container->Bind<PageServices>().FromInstance(services);
        factory.emplace(container, views);
    }
};

TEST_F(ProfilePagesTest, TheNameIsStoredWhileTypedAndCountsFromTwoCharacters) {
    auto& view = Open<NameView>(Name, "name/", {{"IsAnswerRequired", true}});
    EXPECT_EQ(User()->Name(), "Little one") << "a blank stored name gives the profile the default name";
    EXPECT_EQ(view.focused, 1) << "no name yet: the field takes the focus";
    // Blanks alone count as no name: the store gets an empty string and the profile keeps its
    // default.
    view.Type("   ");
    EXPECT_EQ(Store().PlayerName(), "");
    EXPECT_EQ(User()->Name(), "Little one");
    view.Type("É");
    EXPECT_EQ(Store().PlayerName(), "É");
    EXPECT_EQ(Interaction()["answer_0"], "É");
    page->Complete();
    Start(Name);
    // The count rises from 1 to 2, so the field was focused again. Counting bytes would have taken
    // "É" for a full name.
    EXPECT_EQ(view.focused, 2) << "one character, two bytes, is not yet a name";
    view.Type("Éa ");
    EXPECT_EQ(User()->Name(), "Éa ") << "kept as typed";
    page->Complete();
    Start(Name);
    EXPECT_EQ(view.shown, "Éa ");
    // Still 2: with two characters stored the field is filled in and not focused.
    EXPECT_EQ(view.focused, 2);
}

TEST_F(ProfilePagesTest, NamesInAnyScriptAndOfAnyLengthAreKeptAsTyped) {
    struct Case {
        std::string name;
        bool isName;  // two characters or more
    };
    // Names are given as UTF-8 bytes so that bytes and characters differ: one emoji is four bytes
    // but one character, two are eight bytes and two characters.
    const std::vector<Case> cases{
        {"", false},
        {"\xF0\x9F\x98\x80", false},                 // one emoji, four bytes
        {"\xF0\x9F\x98\x80\xF0\x9F\x90\xBB", true},  // two
        {"\xD9\x84\xD9\x8A\xD9\x84\xD9\x89", true},  // Layla in Arabic
        {std::string(300, 'a'), true},
    };
    auto& view = Open<NameView>(Name, "name/", {{"IsAnswerRequired", true}});
    for (const auto& c : cases) {
        // Cuts the label in bytes, which keeps the 300-letter case short in a failure message.
        SCOPED_TRACE(c.name.substr(0, 12));
        view.Type(c.name);
        EXPECT_EQ(Store().PlayerName(), c.name);
        page->Complete();
        // The view counts over all cases, so the number is read just before the restart and only
        // the difference is checked.
        int focused = view.focused;
        Start(Name);
        EXPECT_EQ(view.shown, c.name);
        EXPECT_EQ(view.focused, focused + (c.isName ? 0 : 1)) << "the field takes the focus while there is no name";
    }
}

TEST_F(ProfilePagesTest, AnAgeCompletesAfterTheDelayOnceAndLeavingDropsIt) {
    auto& view = Open<AgeView>(Age, "age/", {{"AutoCompleteOnAnswered", true}, {"AutoCompleteDelay", 0.5}});
    EXPECT_TRUE(view.interactable);
    view.Pick(3);
    EXPECT_EQ(Store().PlayerAge(), 3);
    EXPECT_EQ(User()->Age(), 3);
    EXPECT_FALSE(view.interactable);
    // The second pick comes 0.2 s after the first and the check 0.4 s later. At 0.6 s the first
    // tap's 0.5 s delay is over, while a delay restarted by the second tap would still have 0.1 s
    // to run.
    Wait(0.2f);
    view.Pick(4);
    // The later pick still replaces the stored age, although it does not start a second
    // completion.
    EXPECT_EQ(Store().PlayerAge(), 4);
    Wait(0.4f);
    EXPECT_EQ(log, std::vector<std::string>{"completed"}) << "one completion, the first tap's";
    EXPECT_TRUE(view.interactable);
    EXPECT_EQ(Interaction()["answer_0"], "4");

    page->Complete();
    Start(Age, {{"AutoCompleteOnAnswered", true}, {"AutoCompleteDelay", 0.5}});
    EXPECT_EQ(view.shown, 4);
    view.Pick(5);
    // Leaves before the 0.5 s are over; the full second that follows would let a surviving timer
    // add a second "completed".
    page->Complete();
    Wait(1);
    EXPECT_EQ(log.size(), 1u) << "a page left before its delay does not complete later";
}

TEST_F(ProfilePagesTest, TheAgeSpecificPageShowsTheNeutralMessageWithoutAnAge) {
    auto& view = Open<AgeView>(AgeSpecific, "age/");
    EXPECT_EQ(view.shown, -1);
    // Analytics uses the same -1 as the view for an unknown age.
    EXPECT_EQ((*page->GetBaseAnalyticsData())["age"], -1);
    Store().SetPlayerAge(2);
    Start(AgeSpecific);
    EXPECT_EQ(view.shown, 2);
}

TEST_F(ProfilePagesTest, ACharacterIsAlwaysLeftAndShownAgainInTheSameOrder) {
    auto& view = Open<CharacterView>(CharacterSelection, "character/", {{"IsAnswerRequired", true}});
    ASSERT_EQ(view.list.front().CharacterType, choice::CharacterType::Jack) << "shuffled";
    // Nobody has scrolled yet, so finishing has to store the character in front, or the profile
    // would be left without a choice.
    view.CompletionReceived.Raise();
    EXPECT_EQ(Stored("character_save_key"), std::vector<std::string>{"Jack"}) << "the first listed one";
    EXPECT_EQ(User()->IconName(), "Jack");

    page->Complete();
    Start(CharacterSelection);
    view.Scroll(1);
    EXPECT_EQ(Stored("character_save_key"), std::vector<std::string>{"Luna"});
    ASSERT_EQ(events->Of("swipe").size(), 1u);
    // Slides are reported from 1 while the view's index counts from 0, so index 1 is slide 2, here
    // and in answer_1 below.
    EXPECT_EQ(events->Of("swipe")[0]["slide"], 2);
    EXPECT_EQ(events->Of("swipe")[0]["page_topic"], "CharacterSelection");
    page->Complete();
    Start(CharacterSelection);
    // One shuffle over three starts: the order is kept, which is why index 1 is still Luna.
    EXPECT_EQ(view.shuffles, 1);
    EXPECT_EQ(view.selectedIndex, 1);
    EXPECT_EQ(view.texts.back(), "Luna_name");
    EXPECT_EQ(Interaction()["answer_0"], "Luna");
    EXPECT_EQ(Interaction()["answer_1"], 2);
}

TEST_F(ProfilePagesTest, AnUnknownIconIdFallsBackToTheDefault) {
    CharacterSelectionModel model(profiles, services.childrenDataProvider, services.onBoardingStorage);
    // Dragon is not among the provider's ids, so the default is saved in its place and a message
    // goes to the feed.
    model.SetCharacterIcon("Dragon");
    EXPECT_EQ(model.GetSavedIconName(), "Sparky");
    EXPECT_TRUE(FeedHas("Unsupported icon id Dragon. Using default"));
}

}  // namespace
}  // namespace screens::onboarding
