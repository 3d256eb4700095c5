// The elf workshop played through the framework's playthrough, with the game's own entry of the
// game tables: toys made by touch and hung on the tree from the first-launch tutorial on, and the
// game left at random moments.

#include "cmake/build_tree.hpp"
#include "engine/storage/file_writer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/mascot/module.hpp"
#include "games/elf_workshop/elf_workshop_game.hpp"
#include "games/elf_workshop/elf_workshop_scene.hpp"
#include "games/elf_workshop/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "ui/tools/fader.hpp"

namespace games::elf_workshop::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &mascot::RegisterTypes, &RegisterTypes}, &ElfWorkshopScene::ClipSource,
    {&engine::TableOfEnum<ChristmasAudioEnum>()});

games::testing::GameUnderTest ElfWorkshop() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ElfWorkshop, PELLO_CONTENT_DIR, 3);
    // A level is one toy, won once it hangs on the tree.
    game.TasksGiven = [](Game&) { return 1; };
    game.TasksDone = [](Game& game) { return dynamic_cast<ElfWorkshopGame&>(game).IsTappedToyHung() ? 1 : 0; };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(ElfWorkshop, GamePlaythroughTest, ::testing::Values(ElfWorkshop()));
INSTANTIATE_TEST_SUITE_P(ElfWorkshop, GameWrongMovesTest, ::testing::Values(ElfWorkshop()));

}  // namespace
}  // namespace games::elf_workshop::testing

namespace games::testing {
namespace {

using elf_workshop::ElfWorkshopGame;

// Taps the point again and again while the toy flies.
engine::Task<> TapDuringTheFlight(engine::Ref<GameTouches> touches, glm::vec3 point,
                                  engine::Handle<ElfWorkshopGame> game) {
    while (game && game->IsToyFlying()) {
        co_await touches->TapAsync(point);
        co_await engine::NextFrame();
    }
}

// From the workshop's hand-over until the toy has landed the room takes no tap: a tap on another
// place during the fade back or the flight neither moves the toy's place nor opens the workshop.
// The toy is kept at the hand-over, so leaving during its flight loses nothing: it hangs on its
// place when the game is opened again.
TEST_P(GamePlaythroughTest, ElfWorkshopToyIsKeptAtTheHandOverAndTheRoomWaitsForItToLand) {
    Open(DifficultyType::Easy);
    auto* game = &CurrentGameAs<ElfWorkshopGame>();
    auto player = GetParam().MakePlayer();
    auto playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return game->IsToyFlying(); })) << "no toy was handed over";
    const int place = game->SelectedToyIndex();
    ASSERT_EQ(place, 0) << "the first free place";
    engine::FileWriter::Shared().Flush();
    {
        elf_workshop::ChristmasToyDecorationController kept;
        kept.Initialize(nullptr, nullptr, {}, {});
        EXPECT_TRUE(kept.Store().HasFile()) << "the toy is kept as it is handed over";
    }
    const auto other = game->Tree().ToyPlaces().at(3)->GetTransform().Position();
    auto tapping = TapDuringTheFlight(touches, other, game);
    bool opened = false;
    ASSERT_TRUE(RunUntil([&] {
        if (!game->IsToyFlying()) return true;
        opened = opened || !game->InRoom() || game->Transition().InTransition();
        EXPECT_EQ(game->SelectedToyIndex(), place);
        return false;
    }));
    RunUntil([&] { return tapping.IsDone() && playing.IsDone(); }, 5);
    EXPECT_FALSE(opened) << "a tap during the flight opened the workshop";
    EXPECT_TRUE(game->Tree().ToyPlaces().at(0)->Toy()) << "the toy hangs on its place";

    // The next toy, left in the middle of its flight.
    playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return game->IsToyFlying(); }));
    ASSERT_EQ(game->SelectedToyIndex(), 1);
    Leave();
    Open(DifficultyType::Easy);
    game = &CurrentGameAs<ElfWorkshopGame>();
    ASSERT_TRUE(RunUntil([&] { return game->IsRoomInteractive(); }, 10));
    EXPECT_TRUE(game->Tree().ToyPlaces().at(0)->Toy()) << "after a restart";
    EXPECT_TRUE(game->Tree().ToyPlaces().at(1)->Toy()) << "the toy left in flight";
    EXPECT_FALSE(game->Tree().ToyPlaces().at(2)->Toy());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A change behind the black screen that fails is logged, and the screen still fades back with the
// input usable: the child is never left in front of a black screen.
TEST_P(GamePlaythroughTest, ElfWorkshopFailedChangeIsLoggedAndTheScreenFadesBack) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<ElfWorkshopGame>();
    engine::Ref<elf_workshop::TransitionFading> fading;
    {
        engine::TaskScope::Enter inGame(&game.Tasks());
        fading = engine::New<elf_workshop::TransitionFading>(game, engine::Handle<engine::CanvasGroup>(),
                                                             engine::Ref<ITouchController>());
        fading->Transition([] { throw std::runtime_error("the workshop is gone"); }, 0);
    }
    ASSERT_TRUE(RunUntil([&] { return ui::tools::Fader::IsShown(); }, 2)) << "the screen never went black";
    ASSERT_TRUE(RunUntil([&] { return !ui::tools::Fader::IsShown(); }, 3)) << "the screen stays black";
    EXPECT_FALSE(fading->InTransition());
    EXPECT_TRUE(fading->IsInputEnabled());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Exception: the workshop is gone"), std::string::npos) << errors[0];
    errors.clear();
    Leave();
}

}  // namespace
}  // namespace games::testing
