// The real composition gives every start-up step and every game scene the services it needs: a
// service left out stops the app from being made, or a game scene from being built, by name.
#include "app/app_games.hpp"
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "app/testing/app_folder_test.hpp"
#include "core/initialization/settings_record.hpp"
#include "core/rewards/reward_interfaces.hpp"
#include "core/rewards/reward_settings.hpp"
#include "engine/container/container.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/storage/preference_store.hpp"
#include "engine/window/window.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/launch/games_launch.hpp"
#include "games/framework/scene/game_menu_button.hpp"
#include "menu/video/video_content_settings.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace app {
namespace {

using core::startup::ServiceName;
using core::startup::ServiceStatus;

class CompositionTest : public testing::AppFolderTest {
protected:
    void SetUp() override {
        AppFolderTest::SetUp();
        FinishOnboarding();
    }
    static void Steps(Application& app, float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) app.Step(1 / 60.0f, false);
    }
    template <class T>
    static T* Find() {
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            if (auto* found = scene->FindObjectOfType<T>()) return found;
        return nullptr;
    }
    static bool InMenu() { return engine::SceneManager::Current().ActiveScene().Name() == "MenuScene"; }
    static bool Until(Application& app, const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds && !done(); t += 1 / 60.0f) app.Step(1 / 60.0f, false);
        return done();
    }
};

TEST_F(CompositionTest, EveryStartUpStepIsGivenItsServicesAndReportsWhatItDid) {
    int errors = engine::Log::ErrorCount();
    Application app(options, Offscreen());
    ASSERT_TRUE(Until(app, InMenu, 30));
    for (const auto& result : app.Startup().Handler().Results())
        EXPECT_NE(result.Status, ServiceStatus::Failed) << engine::EnumName(result.Service);
    // The gallery step reported the permission, and the shipped sticker flow handed out its ids.
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("gallery_permission"), "NotAuthorized");
    auto rewards = app.Startup().Container().Resolve<std::shared_ptr<core::rewards::IAvailableRewardIdsProvider>>();
    EXPECT_FALSE(rewards->AvailableReward().empty());
    // Now that the stickers follow the progress, every game's won levels count towards them.
    using core::initialization::GetSettings;
    auto& configs = app.Startup().Configs();
    auto chosen = GetSettings<core::rewards::RewardSettings>(configs, std::string(core::rewards::RewardSettings::Key));
    auto flows =
        GetSettings<core::rewards::RewardFlowSettings>(configs, std::string(core::rewards::RewardFlowSettings::Key));
    const auto* flow = flows->Find(chosen->FlowId.value_or(""));
    ASSERT_NE(flow, nullptr);
    // So do the lessons: each one finished counts as a level won under its content's id.
    std::vector<std::string> counted;
    for (const auto& entry : games::GamesLaunch::Current().Entries().Entries()) counted.push_back(entry.game.id);
    auto lessons =
        configs.GetConfig<menu::video::VideoContentStructureSettings>(menu::video::VideoContentStructureSettings::Key);
    for (const auto& content : lessons->ContentsSettings) counted.push_back(content->Id);
    for (const auto& id : counted)
        EXPECT_TRUE(std::ranges::any_of(flow->PointsForLevelsSettings, [&](const auto& points) {
            return points.GameId == id;
        })) << id;
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

TEST_F(CompositionTest, EveryBuiltGameSceneIsGivenEveryServiceAGameUses) {
    EXPECT_EQ(games::MissingServices({}).size(), 14u);
    int errors = engine::Log::ErrorCount();
    Application app(options, Offscreen());
    ASSERT_TRUE(Until(app, InMenu, 30));
    for (const auto& game : games::BuiltGames::All()) {
        SCOPED_TRACE(engine::EnumName(game.Type));
        auto launch = games::GamesLaunch::Current().OpenAsync(game.Type, games::GameSource::Games, "GameSelection");
        // A scene built without a service throws in its builder, and no game runs; a game whose
        // child opens its levels (the colouring book) has started once its launch is done, one that
        // plays freely (the sticker pack) once it plays.
        ASSERT_TRUE(Until(
            app, [&] { return Find<games::Game>() && (Find<games::Game>()->IsPlaying() || launch.IsDone()); }, 60));
        // The game has its own hints out of every game's, which its launcher picked for it.
        auto& launches = games::GamesLaunch::Current();
        std::vector<std::string> hints;
        if (auto all = launches.GamesHelpersSettingsConfig())
            for (const auto& entry : all->GameHelpers)
                if (entry.GameId == launches.Entries().FindGame(game.Type)->GameId())
                    for (const auto& hint : entry.Helpers) hints.push_back(hint.Id);
        EXPECT_EQ(Find<games::Game>()->Hints().ListedIds(), hints);
        ASSERT_TRUE(Until(app, [] { return Find<games::GameMenuButton>()->IsOn(); }, 10));
        auto& window = app.GetWindow();
        auto at = window.ToBottomLeft(Find<games::GameMenuButton>()->ScreenCentre(window.Size()));
        window.QueueTouch(engine::TouchPhase::Began, 1, at);
        Steps(app, 2 / 60.0f);
        window.QueueTouch(engine::TouchPhase::Ended, 1, at);
        ASSERT_TRUE(Until(app, [] { return !Find<games::Game>() && InMenu(); }, 20));
        Steps(app, 0.5f);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

}  // namespace
}  // namespace app
