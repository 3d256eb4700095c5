/*
 * Drives a PagesCoordinator through whole questionnaires and compares the events it raises with an
 * expected text log. A test describes its pages with Add, picks failing conditions on the fake
 * checker, and calls Start, which subscribes the log before it initializes the coordinator. It
 * then acts as the user through the fake pages kept by the factory, calling Continue, Skip or
 * Back, and reads the log with Take. Since the log is in order, the tests fix the sequence of
 * events as well as their content.
 */
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "screens/onboarding/pages_coordinator.hpp"
#include "screens/onboarding/tests/onboarding_fakes.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

using testing::Checker;
using testing::Factory;
using testing::Page;

// Fixture whose fakes are shared with the coordinator: a change to checker->failing in mid test
// affects the next choice of a page, and factory->made gives access to the controllers the
// coordinator is using.
class PagesCoordinatorTest : public core::testing::CoreTest {
protected:
    // Pages "name" of group "group", condition "c_name"; skipped along with `groupsToSkip`.
    void Add(const std::string& name, const std::string& group, std::vector<std::string> groupsToSkip = {}) {
        auto condition = std::make_shared<core::conditions::Condition>();
        condition->Id = "c_" + name;
        auto flow = std::make_shared<OnBoardingFlow>(OnBoardingFlow{name, condition->Id, name});
        auto view = std::make_shared<OnBoardingEngineViewSettings>(name, name, PageType::None,
                                                                   std::map<std::string, std::string>{}, nullptr);
        // A reference into the map, so the assignment below also stores the list for the group.
        // The first Add of a group fixes the list and later ones share it: after Add("a1", "A",
        // {"B"}), Add("a2", "A") still carries {"B"}.
        auto& skip = skipLists[group];
        if (!skip) skip = std::make_shared<const std::vector<std::string>>(std::move(groupsToSkip));
        // Position within the group, counted from 1 and separately for each group.
        int current = ++counts[group];
        pages.push_back(std::make_shared<PageData>(group, flow, condition, view, skip,
                                                   std::make_shared<PageProgressData>(current, 3)));
    }
    // Call after the Adds. The handlers must be in place before Initialize, because it already
    // shows the first page, or ends the questionnaire if none fits, and those events would be
    // missing from the log.
    void Start() {
        coordinator.PageShown.Add([this](const PageResult& r) {
            log.push_back("shown " + r.PageData->Key() + " " + std::to_string(r.PageOrder));
        });
        coordinator.PageCompleted.Add([this](const PageResult& r) { log.push_back("completed " + r.PageData->Key()); });
        coordinator.PageSkipped.Add([this](const PageResult& r) { log.push_back("skipped " + r.PageData->Key()); });
        coordinator.PageRevoked.Add([this](const PageResult& r) { log.push_back("revoked " + r.PageData->Key()); });
        coordinator.PagesGroupCompleted.Add([this](const PagesGroupResult& r) {
            log.push_back("group " + r.GroupId + (r.IsSkipped ? " skipped" : ""));
        });
        coordinator.AllPagesCompleted.Add([this](const OnBoardingResult& r) {
            std::string groups;
            for (const auto& g : r.SkippedGroups) groups += " " + g;
            // Skipped groups follow in order, each after a space: "all first A B" when everything
            // was skipped, plain "all" when nothing was.
            log.push_back(std::string("all") + (r.AreAllPagesSkipped ? " first" : "") + groups);
        });
        coordinator.Initialize(pages, nullptr);
    }
    // Throws for a page that has not been shown yet, since controllers are made on first showing
    // and not in advance.
    Page& At(const std::string& name) { return *factory->made.at(name); }
    // Empties the log as it returns it, so an expectation covers just the events since the
    // previous Take.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::shared_ptr<Checker> checker = std::make_shared<Checker>();
    std::shared_ptr<Factory> factory = std::make_shared<Factory>();
    PagesCoordinator coordinator{checker, factory};
    std::vector<PageDataPtr> pages;
    std::map<std::string, std::shared_ptr<const std::vector<std::string>>> skipLists;
    std::map<std::string, int> counts;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PagesCoordinatorTest, ContinueWalksForwardAndEndsGroupsAndTheQuestionnaire) {
    Add("a1", "A");
    Add("a2", "A");
    Add("b1", "B");
    // With a2 unfit, a1 is the last fitting page of A, so its Continue also ends the group. b1
    // then has order 2, not 3: unfit pages are not counted.
    checker->failing = {"c_a2"};
    Start();
    EXPECT_FALSE(At("a1").revocable) << "the first page never offers Back";
    At("a1").Continue();
    EXPECT_EQ(Take(), (Log{"shown a1 1", "completed a1", "group A", "shown b1 2"}));
    EXPECT_TRUE(At("b1").revocable);
    EXPECT_EQ(At("b1").progress->PreviousProgress, 1);
    EXPECT_EQ(At("a1").completes, 1);
    At("b1").Continue();
    EXPECT_EQ(Take(), (Log{"completed b1", "group B", "all"}));
}

TEST_F(PagesCoordinatorTest, NoFittingPageEndsAtOnce) {
    Add("a1", "A");
    Add("a2", "A");
    checker->failing = {"c_a1", "c_a2"};
    Start();
    // The end is raised from within Initialize, and without the "first" mark: having no page to
    // show is not the same as skipping them all.
    EXPECT_EQ(Take(), (Log{"all"}));
    EXPECT_EQ(factory->creations, 0);
}

TEST_F(PagesCoordinatorTest, SkipPassesOverTheGroupsAndBackUnskipsThem) {
    Add("a1", "A", {"B"});
    Add("a2", "A");
    Add("b1", "B");
    Add("c1", "C");
    Start();
    At("a1").Skip();
    // a2 and b1 are passed over without events of their own, and B gets no group event although it
    // is skipped along with A.
    EXPECT_EQ(Take(), (Log{"shown a1 1", "skipped a1", "group A skipped", "shown c1 2"}));
    EXPECT_EQ(coordinator.SkippedGroups(), (std::vector<std::string>{"A", "B"}));
    At("c1").Back();
    // The nearest earlier fitting page, skipped group or not; its group and the groups it skipped
    // along are shown again when moving on.
    EXPECT_EQ(Take(), (Log{"revoked c1", "shown b1 1"}));
    EXPECT_EQ(coordinator.SkippedGroups(), (std::vector<std::string>{"A"}));
    At("b1").Continue();
    EXPECT_EQ(Take(), (Log{"completed b1", "group B", "shown c1 2"}));
    // The three are a1, c1 and b1; the second showing of c1 starts the same controller again.
    EXPECT_EQ(factory->creations, 3) << "a revisited page keeps its controller";
    EXPECT_EQ(At("c1").starts, 2);
    // Counted per showing and not per page, so coming back to c1 makes it 2.
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("c_c1"), 2);
}

TEST_F(PagesCoordinatorTest, SkippingTheFirstPageWithEveryGroupEndsAsAllSkipped) {
    Add("a1", "A", {"B"});
    Add("b1", "B");
    Start();
    At("a1").Skip();
    EXPECT_EQ(Take(), (Log{"shown a1 1", "skipped a1", "group A skipped", "all first A B"}));
}

TEST_F(PagesCoordinatorTest, BackWithoutAnEarlierFittingPageStaysOnThePage) {
    Add("a1", "A");
    Add("a2", "A");
    Start();
    At("a1").Continue();
    Take();
    // a1 fitted when it was shown and stops fitting now: Back has to ask the checker again instead
    // of trusting the path already walked.
    checker->failing = {"c_a1"};
    At("a2").Back();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(At("a2").completes, 0) << "the page is still shown";
    At("a2").Continue();
    EXPECT_EQ(Take(), (Log{"completed a2", "group A", "all"}));
}

TEST_F(PagesCoordinatorTest, APageThatFinishesWhileStartingIsRecordedFirst) {
    Add("a1", "A");
    Add("a2", "A");
    Add("a3", "A");
    Start();
    At("a1").Continue();
    Take();
    // a2 answers at once on its next start; Back then must land on a1 and Continue on a3 again.
    At("a2").completeOnStart = true;
    At("a2").Back();
    EXPECT_EQ(Take(), (Log{"revoked a2", "shown a1 1"}));
    At("a1").Continue();
    // The completion of a2 arrives while its start is still running, inside the Continue of a1. a2
    // must already be the current page by then, or the step to a3 would be taken from the wrong
    // place.
    EXPECT_EQ(Take(), (Log{"completed a1", "shown a2 2", "completed a2", "shown a3 3"}));
    EXPECT_EQ(At("a3").progress->PreviousProgress, 2);
    At("a3").Back();
    // Back does reach a2, the nearest earlier page, but a2 still answers on start and so leads
    // straight on to a3.
    EXPECT_EQ(Take(), (Log{"revoked a3", "shown a2 2", "completed a2", "shown a3 3"}));
}

TEST_F(PagesCoordinatorTest, DisposeReleasesTheFactoryAndNeedsItsServices) {
    Add("a1", "A");
    Start();
    coordinator.Dispose();
    EXPECT_TRUE(factory->disposed);
    // Both services are required, and the constructor refuses a null one at once instead of
    // failing at the first page.
    EXPECT_THROW(PagesCoordinator(checker, nullptr), std::invalid_argument);
    EXPECT_THROW(PagesCoordinator(nullptr, factory), std::invalid_argument);
}

TEST_F(PagesCoordinatorTest, ClosingInsideTheLastPagesContinueKeepsThatPageUntilTheFrameEnds) {
    Add("a1", "A");
    Start();
    // The coordinator is the page's only owner, as in the app once the screen lets go of it.
    std::weak_ptr<Page> watch = factory->made.at("a1");
    // Taken before the map is cleared, as At could not find the page afterwards. A plain reference
    // keeps nothing alive, so it does not disturb the ownership under test.
    auto& page = *factory->made.at("a1");
    factory->made.clear();
    bool aliveAfterDispose = false;
    // Runs inside page.Continue(), so Dispose drops the coordinator's pages while a method of one
    // of them is still on the stack.
    coordinator.AllPagesCompleted.Add([&](const OnBoardingResult&) {
        coordinator.Dispose();
        aliveAfterDispose = !watch.expired();
    });
    page.Continue();
    EXPECT_TRUE(aliveAfterDispose) << "the page's Continue is still running";
    EXPECT_FALSE(watch.expired());
    // Stands for the end of the frame: the queue lets go of the page here, so `page` must not be
    // used after this line.
    engine::ReleaseQueue::Drain();
    EXPECT_TRUE(watch.expired()) << "let go once the frame ends";
}

}  // namespace
}  // namespace screens::onboarding
