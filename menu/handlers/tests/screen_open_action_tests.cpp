/*
 * Runs the quick action behaviour against real menu and onboarding storages and a scene system
 * that only records. A valid action leaves three traces, which the tests check together:
 * onboarding completed, a selection stored for the menu, and one menu scene load. An action
 * without a usable screen must leave none of them.
 */
#include "menu/handlers/screen_open_action.hpp"

#include "core/common/testing/core_test.hpp"

#include <gtest/gtest.h>

namespace menu::handlers {
namespace {

using services::scenes::SceneKey;

class RecordingScenes final : public services::scenes::ISceneSystem {
public:
    std::vector<std::pair<SceneKey, std::string>> loads;  // key, "id/from"
    SceneKey SceneLaunched() const override { return {}; }
    void Initialize() override {}
    void LoadScene(SceneKey key, std::shared_ptr<services::scenes::ITransition> transition,
                   services::scenes::SceneArguments) override {
        // Joins the transition's id and origin into one string, so a single comparison covers
        // both.
        loads.emplace_back(key, transition->Id() + "/" + transition->From());
    }
    engine::Task<services::scenes::SceneControllerRef> LoadSceneAsync(SceneKey,
                                                                      std::shared_ptr<services::scenes::ITransition>,
                                                                      services::scenes::SceneArguments) override {
        // Only the plain LoadScene is expected; a behaviour that went over to the awaited load
        // would run into this exception instead of passing unnoticed.
        throw std::logic_error("unused");
    }
};

struct ScreenOpenActionTest : core::testing::CoreTest {
    MenuStorage menu;
    std::optional<core::onboarding::OnBoardingStorage> onboarding;  // needs the fixture's preferences
    engine::Ref<RecordingScenes> scenes = engine::New<RecordingScenes>();
    engine::Ref<ScreenOpenActionBehaviour> behaviour;

    void SetUp() override {
        CoreTest::SetUp();
        onboarding.emplace();
        // Has to come last: it dereferences onboarding, which is empty until emplace(), and that
        // in turn waits for the base SetUp.
        behaviour = engine::New<ScreenOpenActionBehaviour>(menu, *onboarding, *scenes);
    }

    // Only the user info varies between tests; nullopt stands for an action that carries none.
    static QuickActionItem Item(std::optional<std::string> userInfo) {
        return {"open", "title", std::nullopt, integrations::IconType::Compose, std::move(userInfo)};
    }
};

TEST_F(ScreenOpenActionTest, ActionOpeningAScreenCompletesOnboardingAndLoadsTheMenuWithTheWish) {
    // The extra "other" key shows that unrelated fields don't make the action unavailable.
    auto item = Item(R"({"ScreenType": "GameSelection", "other": 3})");
    ASSERT_TRUE(behaviour->IsPerformAvailable(&item));
    auto task = behaviour->PerformActionAsync(item);
    ASSERT_TRUE(task.IsDone());
    // Rethrows whatever the action failed with, so a failure shows up here and not as a puzzling
    // mismatch below.
    task.Result();
    EXPECT_TRUE(onboarding->IsOnBoardingCompleted());
    ASSERT_TRUE(menu.SelectionData());
    EXPECT_EQ(menu.SelectionData()->ScreenToOpen(), ui::core::ScreenType::GameSelection);
    EXPECT_EQ(menu.SelectionData()->StringParameter("from"), "quick_action");
    EXPECT_EQ(menu.SelectionData()->StringParameter(menu::MenuSelectionData::RequestedByKey), "quick action")
        << "the menu opens it as it would for a link";
    ASSERT_EQ(scenes->loads.size(), 1u);
    EXPECT_EQ(scenes->loads[0], std::pair(SceneKey::MenuScene, std::string("introduction/quick_action")));
}

TEST_F(ScreenOpenActionTest, ActionsWithoutAScreenAreNotPerformed) {
    EXPECT_FALSE(behaviour->IsPerformAvailable(nullptr));
    // In order: no user info, text that isn't JSON, an empty name, a number where a string is
    // needed, and an array instead of an object.
    for (std::optional<std::string> data :
         {std::optional<std::string>(), std::optional<std::string>("not json"),
          std::optional<std::string>(R"({"ScreenType": ""})"), std::optional<std::string>(R"({"ScreenType": 36})"),
          std::optional<std::string>(R"(["ScreenType"])")}) {
        auto item = Item(data);
        EXPECT_FALSE(behaviour->IsPerformAvailable(&item)) << data.value_or("none");
        // Performing an unavailable action anyway must end without an exception and change
        // nothing, as the checks after the loop confirm for all five inputs.
        behaviour->PerformActionAsync(item).Result();
    }
    EXPECT_FALSE(onboarding->IsOnBoardingCompleted());
    EXPECT_FALSE(menu.SelectionData());
    EXPECT_TRUE(scenes->loads.empty());
}

// Availability only needs a non-empty name, so "Nowhere" passes it; the name is looked up when the
// action is performed.
TEST_F(ScreenOpenActionTest, UnknownScreenNameFailsTheActionAndLoadsNothing) {
    auto item = Item(R"({"ScreenType": "Nowhere"})");
    ASSERT_TRUE(behaviour->IsPerformAvailable(&item));
    auto task = behaviour->PerformActionAsync(item);
    ASSERT_TRUE(task.IsDone());
    // The error travels inside the finished task: the call itself returns normally, and only
    // Result() throws.
    EXPECT_THROW(task.Result(), std::invalid_argument);
    EXPECT_FALSE(menu.SelectionData());
    EXPECT_TRUE(scenes->loads.empty());
}

}  // namespace
}  // namespace menu::handlers
