// The name tracing game played through the framework's playthrough with the launcher that takes
// the child's name from the profile: names written with a capital, with an accent and a hyphen, and
// in Cyrillic are each won by touch from the first-launch demonstration on and left at random
// moments; a name with nothing to trace takes the child back to the menu.

#include "games/elements/effects/module.hpp"
#include "games/framework/sequenced_game_launcher.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/trace_child_name/module.hpp"
#include "games/tracing/trace_child_name/trace_child_name_scene.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceChildNameTypes}, &TraceChildNameScene::ClipSource,
    {&engine::TableOfEnum<TraceChildNameAudioEnum>(), &engine::TableOfEnum<TraceSymbolsAudioEnum>(),
     &engine::TableOfEnum<TraceLettersVoiceEnum>()});

struct Name final : IChildNameProvider {
    explicit Name(std::string name) : name(std::move(name)) {}
    std::string ChildName() const override { return name; }
    bool IsNameTraceable() const override { return ChildNameLetters::HasLetters(name); }
    std::string name;
};

games::testing::GameUnderTest Named(const std::string& label, const std::string& name, int levels = 1) {
    auto game =
        games::testing::UnderTestFromPack(&RegisterTraceChildName, GameType::TraceChildName, PELLO_CONTENT_DIR, levels);
    game.Name = label;
    auto profile = std::make_shared<Name>(name);
    game.MakeLauncher = [profile](GameLauncherServices services) -> engine::Ref<BaseGameLauncher> {
        return engine::New<TraceChildNameGameLauncher>(std::move(services), profile);
    };
    return game;
}

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(TraceChildName, GamePlaythroughTest,
                         ::testing::Values(Named("Ana", "Ana", 2), Named("JoseLuis", "José-Luis"),
                                           Named("Olya", "Оля")));

// A name with no letter to trace: the game opens and takes the child back to the menu without
// starting a level.
class UntraceableName : public GamePlaythroughTest {};

TEST_P(UntraceableName, TakesTheChildBackToTheMenu) {
    launcher = GetParam().MakeLauncher(LauncherServices(loader));
    const auto& data = GetParam().Data;
    foundation::FrameTaskExtensions::Run(
        launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, data->LevelsData().front())));
    bool levelStarted = false;
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() != nullptr; }, 10)) << "the game did not open";
    EXPECT_TRUE(RunUntil(
        [&] {
            levelStarted = levelStarted || (CurrentGame() && CurrentGame()->IsLevelStarted());
            return sceneSystem->InMenu();
        },
        10));
    EXPECT_FALSE(levelStarted);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TraceChildName, UntraceableName,
                         ::testing::Values(Named("Digits", "1 2 3"), Named("OtherScript", "李小龙")));

}  // namespace
}  // namespace games::tracing::testing
