// The elf workshop played through the framework's playthrough, with the game's own entry of the
// game tables: toys made by touch and hung on the tree from the first-launch tutorial on, and the
// game left at random moments.

#include "cmake/build_tree.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/ui/event_system.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/mascot/module.hpp"
#include "games/elf_workshop/elf_workshop_game.hpp"
#include "games/elf_workshop/elf_workshop_player.hpp"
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

// Taps what the player would until `done` holds.
engine::Task<> TapUntil(engine::Ref<GameTouches> touches, engine::Handle<ElfWorkshopGame> game,
                        std::function<bool()> done) {
    while (game && !done()) {
        auto tap = elf_workshop::ElfWorkshopPlayer::NextTap(game.Get());
        if (!tap) {
            co_await engine::NextFrame();
            continue;
        }
        co_await touches->TapAsync(*tap);
        for (int frame = 0; frame < 3; ++frame) co_await engine::NextFrame();
    }
}

// The game played by the tests of its own parts: what the player taps, until the test's moment.
class ElfWorkshopTest : public games::testing::GamePlaythroughTest {
protected:
    bool TapUntilDone(ElfWorkshopGame& game, std::function<bool()> done) {
        auto tapping = TapUntil(touches, &game, done);
        const bool reached = RunUntil(done, 60);
        tapping.Cancel();
        return reached;
    }
};

// The bench undoes the last choice of its step: in the toy step only once a toy is picked, and
// then the step starts again with nothing chosen; in the decoration step the last decoration goes,
// its point is lit again and the marks of the points before stay.
TEST_P(ElfWorkshopTest, UndoTakesBackTheLastChoiceOfTheStep) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<ElfWorkshopGame>();
    auto& bench = game.Workshop();
    auto inStep = [&](elf_workshop::DecorationState state) {
        return bench.State() == state && !game.Transition().InTransition() && game.Transition().IsInputEnabled();
    };
    ASSERT_TRUE(RunUntil([&] { return game.IsRoomInteractive(); }, 10));
    ASSERT_TRUE(TapUntilDone(game, [&] { return inStep(elf_workshop::DecorationState::ToySelection); }));
    EXPECT_FALSE(bench.IsResetChangesAvailable()) << "nothing picked yet";
    ASSERT_TRUE(TapUntilDone(game, [&] { return bench.Bell().IsShown(); }));
    ASSERT_TRUE(bench.IsResetChangesAvailable());
    bench.ResetChanges();
    ASSERT_TRUE(RunUntil([&] { return !bench.Bell().IsShown() && !bench.Bell().Owner().ActiveSelf(); }, 2));
    Frames(2);
    EXPECT_EQ(bench.State(), elf_workshop::DecorationState::ToySelection);
    EXPECT_FALSE(bench.PreviewToy()) << "no toy chosen after the undo";
    EXPECT_FALSE(bench.IsResetChangesAvailable());

    // Top and middle confirmed, the middle one undone.
    ASSERT_TRUE(TapUntilDone(game, [&] {
        return inStep(elf_workshop::DecorationState::DecorationsSelection) &&
               bench.CurrentPoint() == elf_workshop::DecorationPoint::Bottom && !bench.Bell().IsShown();
    }));
    ASSERT_EQ(bench.AddedDecorations().size(), 2u);
    const auto top = bench.AddedDecorations()[0];
    bench.ResetChanges();
    // The middle one fades out, then the bar is laid out again a point back.
    ASSERT_TRUE(RunUntil([&] { return bench.CurrentPoint() == elf_workshop::DecorationPoint::Middle; }, 2));
    ASSERT_EQ(bench.AddedDecorations().size(), 1u);
    EXPECT_EQ(bench.AddedDecorations()[0], top);
    ASSERT_EQ(bench.DecorationsHolder().SelectedIndexes().size(), 1u) << "the top icon keeps its mark";
    const auto& marked = bench.Icons()[static_cast<size_t>(bench.DecorationsHolder().SelectedIndexes()[0])];
    EXPECT_EQ(marked->Data(), top);
    for (const auto& icon : bench.Icons())
        EXPECT_EQ(icon->IsClickable(), icon->Data().IconData.DecorationPoint == elf_workshop::DecorationPoint::Middle)
            << "only the middle icons take taps";
    ASSERT_EQ(bench.PreviewToy()->Decorations().size(), 1u) << "the bench toy wears the top one alone";
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// In the workshop the menu button brings the room back, the game still running; in the room it
// leaves the game.
TEST_P(ElfWorkshopTest, TheMenuButtonGoesBackToTheRoomFromTheWorkshopAndLeavesFromTheRoom) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<ElfWorkshopGame>();
    auto& bench = game.Workshop();
    ASSERT_TRUE(RunUntil([&] { return game.IsRoomInteractive(); }, 10));
    ASSERT_TRUE(TapUntilDone(game, [&] {
        return bench.State() == elf_workshop::DecorationState::ToySelection && !game.Transition().InTransition() &&
               game.Transition().IsInputEnabled();
    }));
    // As a child does, once the button is there to be touched.
    ASSERT_TRUE(
        RunUntil([&] { return engine::EventSystem::Current().Raycast(MenuButtonPoint()).object.IsAlive(); }, 5));
    foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
    ASSERT_TRUE(RunUntil([&] { return game.IsRoomInteractive(); }, 5)) << "the room is back";
    EXPECT_FALSE(sceneSystem->InMenu());
    EXPECT_EQ(CurrentGame(), &game);
    foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
    EXPECT_TRUE(RunUntil([&] { return sceneSystem->InMenu(); }, 10)) << "the room's menu button leaves";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A selected icon keeps one mark however often it is selected, and the holder lists the selected
// positions in the order they were chosen.
TEST_P(ElfWorkshopTest, BarMarksEachChoiceOnceInTheOrderChosen) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<ElfWorkshopGame>();
    auto& bench = game.Workshop();
    ASSERT_TRUE(RunUntil([&] { return game.IsRoomInteractive(); }, 10));
    ASSERT_TRUE(TapUntilDone(game, [&] {
        return bench.State() == elf_workshop::DecorationState::DecorationsSelection &&
               !game.Transition().InTransition();
    }));
    auto& bar = bench.DecorationsHolder();
    const auto icons = bench.Icons();
    ASSERT_EQ(icons.size(), 6u);
    bar.SetSelection(icons[4].TryGet());
    bar.SetSelection(icons[1].TryGet());
    bar.SetSelection(icons[4].TryGet());
    EXPECT_EQ(bar.SelectedIndexes(), (std::vector<int>{4, 1}));
    bar.SetUnSelected(icons[4].TryGet());
    EXPECT_EQ(bar.SelectedIndexes(), (std::vector<int>{1}));
    auto* mark = engine::SceneManager::Current().ActiveScene().Find("Bench/View/Decorations/Place4/Mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->ActiveSelf()) << "the unselected icon's mark is off";
    Leave();
}

// The bell rises once: a second call while it rises keeps the first and drops its completion; sunk
// and gone, asked to sink again it completes at once.
TEST_P(ElfWorkshopTest, BellRisesOnceAndSinksAtOnceWhenGone) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<ElfWorkshopGame>();
    auto& bench = game.Workshop();
    ASSERT_TRUE(RunUntil([&] { return game.IsRoomInteractive(); }, 10));
    ASSERT_TRUE(TapUntilDone(game, [&] {
        return bench.State() == elf_workshop::DecorationState::ToySelection && !game.Transition().InTransition();
    }));
    auto& bell = bench.Bell();
    int first = 0, second = 0, sunk = 0;
    bell.Show([&] { ++first; });
    bell.Show([&] { ++second; });
    ASSERT_TRUE(RunUntil([&] { return bell.IsClickable(); }, 2));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    bell.Hide();
    bell.Hide([&] { ++sunk; });
    EXPECT_EQ(sunk, 1) << "gone already";
    Leave();
}

// The garland darkens its colour groups in turn, one at a time, every time more than its delay has
// passed.
TEST_P(ElfWorkshopTest, GarlandDarkensOneGroupAtATimeInTurn) {
    Open(DifficultyType::Easy);
    auto* garland = engine::SceneManager::Current().ActiveScene().FindObjectsOfType<elf_workshop::Garland>().front();
    ASSERT_NE(garland, nullptr);
    std::vector<int> dark;
    for (int frame = 0; frame < static_cast<int>(3.2f / FrameSeconds); ++frame) {
        Frame();
        if (dark.empty() || dark.back() != garland->CurrentGroup()) dark.push_back(garland->CurrentGroup());
    }
    ASSERT_GE(dark.size(), 5u) << "a switch each half second";
    for (size_t i = 1; i < dark.size(); ++i) EXPECT_EQ(dark[i], (dark[i - 1] + 1) % 3);
    const auto lamps = engine::SceneManager::Current().ActiveScene().Find("Room/Garland");
    ASSERT_NE(lamps, nullptr);
    int off = 0;
    for (const auto& lamp : lamps->Children())
        if (lamp->GetComponent<engine::SpriteRenderer>()->Color().a == 0) ++off;
    EXPECT_EQ(off, static_cast<int>(lamps->Children().size() / 3)) << "one group of the three dark";
    Leave();
}

// The last free place filled, the elf cheers under the confetti; with the tree full every place
// pulses and the hand may point at any.
TEST_P(ElfWorkshopTest, FullTreeIsCelebrated) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<ElfWorkshopGame>();
    auto* confetti = engine::SceneManager::Current().ActiveScene().Find("WinConfetti");
    ASSERT_NE(confetti, nullptr);
    const size_t places = game.Tree().ToyPlaces().size();
    Play(static_cast<int>(places) - 1);
    EXPECT_FALSE(confetti->ActiveSelf()) << "a free place is left";
    Play(1);
    EXPECT_TRUE(game.Tree().FreeToyPlaces().empty());
    EXPECT_TRUE(confetti->ActiveSelf());
    EXPECT_FALSE(game.Elf().IsClickable()) << "the elf cheers";
    EXPECT_TRUE(RunUntil([&] { return !confetti->ActiveSelf(); }, ElfWorkshopGame::CelebrationSeconds + 1))
        << "the confetti rains a while, not for ever";
    game.Tree().ScalePlacesAnimation(0);
    std::vector<float> largest(places, 1.0f);
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        for (size_t i = 0; i < places; ++i)
            largest[i] = std::max(largest[i], game.Tree().ToyPlaces()[i]->GetTransform().LocalScale().x);
    }
    for (float scale : largest) EXPECT_GT(scale, 1.1f) << "every place pulses on a full tree";
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ElfWorkshop, ElfWorkshopTest, ::testing::Values(ElfWorkshop()));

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
