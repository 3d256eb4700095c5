/*
 * Checks how Firebase dependencies are examined, repaired once and reported, and when the shared
 * services count as ready. A scripted set of answers takes the place of the real check and returns
 * finished tasks, so the tests need no waiting. The first test drives FirebaseInitializer
 * directly; the second goes through the static FirebaseServices, whose state is reset between
 * uses.
 */
#include "core/common/testing/core_test.hpp"
#include "core/initiators/firebase_initializer.hpp"

#include <deque>

namespace core::initiators {
namespace {

using startup::DependencyStatus;

// Answers each check with the next status of its list, and counts the repairs asked for.
class ScriptedDependencies final : public IFirebaseDependencies {
public:
    // The list must hold at least one answer, because CheckDependenciesAsync reads the front
    // without looking for an empty list.
    explicit ScriptedDependencies(std::deque<DependencyStatus> answers) : answers(std::move(answers)) {}
    engine::Task<DependencyStatus> CheckDependenciesAsync() override {
        ++checks;
        auto status = answers.front();
        // The last answer is never removed, so it repeats. A list of UnavailableMissing, Available
        // gives Available from the second check on.
        if (answers.size() > 1) answers.pop_front();
        return engine::Task<DependencyStatus>::FromResult(status);
    }
    engine::Task<> FixDependenciesAsync() override {
        ++repairs;
        return engine::Task<>::Completed();
    }
    std::deque<DependencyStatus> answers;
    int checks = 0, repairs = 0;
};

class FirebaseInitializerTest : public testing::CoreTest {
protected:
    void TearDown() override {
        // The instance is shared by the whole process, so its ready state and handlers would
        // otherwise reach the next test.
        FirebaseServices::Reset();
        CoreTest::TearDown();
    }
};

TEST_F(FirebaseInitializerTest, MissingDependenciesAreMendedOnceAndAFailedRepairReadsAsInvalid) {
    struct Case {
        std::deque<DependencyStatus> answers;
        DependencyStatus result;
        int repairs;
        // Null where no particular log line is expected.
        const char* logged;
    };
    // The first case needs no repair. In the second, one repair turns a missing dependency into
    // Available. In the third, the answer after the repair is UnavailablePermission, but the
    // caller gets UnavailableInvalid and the real answer appears only in the log.
    for (const auto& c :
         std::vector<Case>{{{DependencyStatus::Available}, DependencyStatus::Available, 0, nullptr},
                           {{DependencyStatus::UnavailableMissing, DependencyStatus::Available},
                            DependencyStatus::Available,
                            1,
                            "Firebase Dependency Fixed"},
                           {{DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailablePermission},
                            DependencyStatus::UnavailableInvalid,
                            1,
                            "Could not resolve all Firebase dependencies: UnavailablePermission"}}) {
        // Without this, a line logged by an earlier case could satisfy the check of a later one.
        feed.clear();
        auto dependencies = std::make_shared<ScriptedDependencies>(c.answers);
        auto task = FirebaseInitializer(dependencies).InitializeAsync();
        // Stops here if the task is still open, so Result is read only from a finished one.
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(task.Result(), c.result);
        EXPECT_EQ(dependencies->repairs, c.repairs);
        EXPECT_EQ(FeedHas("Firebase DependencyStatus NotAvailable"), c.repairs > 0);
        if (c.logged) EXPECT_TRUE(FeedHas(c.logged)) << c.logged;
    }
    auto untouched = std::make_shared<ScriptedDependencies>(std::deque{DependencyStatus::Available});
    // The second argument stands for running in the editor. The script would have answered
    // Available, so UnavailableDisabled cannot have come from it.
    EXPECT_EQ(FirebaseInitializer(untouched, true).InitializeAsync().Result(), DependencyStatus::UnavailableDisabled);
    EXPECT_EQ(untouched->checks, 0) << "nothing is asked in the editor";
}

TEST_F(FirebaseInitializerTest, TheServicesAreReadyOnlyAfterAnAvailableAnswerToTheFirstRequest) {
    auto& services = FirebaseServices::Instance();
    int raised = 0;
    services.Initialized().Add([&] { ++raised; });
    auto missing = std::make_shared<ScriptedDependencies>(std::deque{DependencyStatus::UnavailableMissing});
    services.Initialize(missing);
    // This request would succeed if it were asked, so staying uninitialized proves that it was
    // ignored.
    services.Initialize(std::make_shared<ScriptedDependencies>(std::deque{DependencyStatus::Available}));
    EXPECT_FALSE(services.IsInitialized()) << "only the first request asks";
    EXPECT_EQ(raised, 0);

    FirebaseServices::Reset();
    // Taken anew after the reset, and the handler is added again. Both handlers count in the same
    // variable, so the final 1 also shows that the old one did not fire.
    auto& fresh = FirebaseServices::Instance();
    fresh.Initialized().Add([&] { ++raised; });
    fresh.Initialize(std::make_shared<ScriptedDependencies>(std::deque{DependencyStatus::Available}));
    EXPECT_TRUE(fresh.IsInitialized());
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace core::initiators
