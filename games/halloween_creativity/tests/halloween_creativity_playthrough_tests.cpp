// The Halloween creator played through the framework's playthrough, with the game's own entry of
// the game tables: a character made and parked by touch each level, from the first-launch tutorial
// on, and left at random moments; what the house keeps is there again when the game opens again.

#include "cmake/build_tree.hpp"
#include "engine/animator/animator_types.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/elements/decor/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/halloween_creativity/halloween_creativity_game.hpp"
#include "games/halloween_creativity/halloween_creativity_scene.hpp"
#include "games/halloween_creativity/module.hpp"

#include <fstream>

namespace games::halloween_creativity::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&engine::RegisterAnimatorTypes, &decor::RegisterTypes, &RegisterTypes},
    &HalloweenCreativityScene::ClipSource, {&engine::TableOfEnum<HalloweenCreativityAudioEnum>()});

games::testing::GameUnderTest HalloweenCreativity() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::HalloweenCreativity, PELLO_CONTENT_DIR);
    // A level is one character, made and parked.
    game.TasksGiven = [](Game&) { return 1; };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(HalloweenCreativity, GamePlaythroughTest, ::testing::Values(HalloweenCreativity()));
INSTANTIATE_TEST_SUITE_P(HalloweenCreativity, GameWrongMovesTest, ::testing::Values(HalloweenCreativity()));

}  // namespace
}  // namespace games::halloween_creativity::testing

namespace games::testing {
namespace {

using halloween_creativity::CharacterType;
using halloween_creativity::GameState;
using halloween_creativity::HalloweenCreativity;

// The type standing in each place; every item a character wears goes where its place takes it.
std::vector<CharacterType> Parked(const HalloweenCreativity& game) {
    std::vector<CharacterType> types;
    for (const auto& place : game.Placeholders()) {
        auto* character = place->Character();
        types.push_back(character ? character->Type() : CharacterType::None);
        if (!character || !character->Items()) continue;
        for (const auto& item : *character->Items()) {
            bool inPlace = false;
            for (auto* at = item->Owner().Parent(); at && !inPlace; at = at->Parent()) inPlace = at == &place->Owner();
            EXPECT_TRUE(inPlace) << "an item of the " << engine::EnumName(character->Type()) << " left behind";
        }
    }
    return types;
}

// A kill while a place's store is written leaves the new contents half written beside the store,
// which stays whole.
void KillWhileSaving(int place) {
    const auto store = foundation::PersistentData::Folder() / ("HalloweenCreativityPlace" + std::to_string(place));
    std::ofstream(engine::AtomicFile::TemporaryPath(store)) << R"({"creation":{"Kind":3,"It)";
}

// A tap on the place, and on the panel's first button once it takes clicks.
engine::Task<> PickAsync(engine::Ref<GameTouches> touches, engine::Handle<HalloweenCreativity> game, size_t place) {
    co_await touches->TapAsync(game->Placeholders()[place]->GetTransform().Position());
    while (game && !game->PickPanel().IsInteractable()) co_await engine::NextFrame();
    if (game) co_await touches->TapButtonAsync(game->PickPanel().GetItems().front()->Button());
}

// On the first launch, with no touch of the child's, the house's tutorial taps a ghost and picks the
// cauldron, and the editor's tutorial drags a thing into it: the complete button drops in for it.
TEST_P(GamePlaythroughTest, HalloweenCreativityTheFirstLaunchsTutorialsBringTheCompleteButton) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HalloweenCreativity>();
    ASSERT_TRUE(RunUntil([&] { return game.Mediator().FirstItemApplied; }, 40)) << engine::EnumName(game.State());
    EXPECT_EQ(game.Mediator().CurrentBehaviour()->Character()->Type(), CharacterType::Cauldron);
    auto* button = game.Mediator().View()->CompleteButton();
    EXPECT_TRUE(RunUntil([&] { return button->IsInteractable() && !game.Input().IsLock(); }, 5));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The menu button while the editor's tutorial drags for the child cuts the tutorial short: the
// dimming goes, the house takes taps again and its panel's buttons take clicks.
TEST_P(GamePlaythroughTest, HalloweenCreativityTheMenuButtonDuringTheEditorsTutorialGivesTheHouseBack) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HalloweenCreativity>();
    ASSERT_TRUE(RunUntil([&] { return game.Hints().IsShowing(HalloweenCreativity::TutorialSecondSceneHint); }, 40));
    Frames(60);
    foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
    ASSERT_TRUE(RunUntil([&] { return game.State() == GameState::MainLocation; }, 5));
    ASSERT_TRUE(RunUntil([&] { return game.IsHouseInteractive(); }, 5)) << "the input given back";
    auto picking = PickAsync(touches, &game, 0);
    EXPECT_TRUE(RunUntil([&] { return game.State() == GameState::CharacterEditor; }, 10)) << "a pick taken";
    RunUntil([&] { return picking.IsDone(); }, 5);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Opened beside any place, the pick panel stands whole on the screen with its buttons; closed with
// its shroud, it gives the house back.
TEST_P(GamePlaythroughTest, HalloweenCreativityThePickPanelOpensWholeBesideEveryPlace) {
    Open(DifficultyType::Easy);
    Play(1);
    auto& game = CurrentGameAs<HalloweenCreativity>();
    auto& panel = game.PickPanel();
    for (size_t place = 0; place < game.Placeholders().size(); ++place) {
        SCOPED_TRACE("place " + std::to_string(place));
        ASSERT_TRUE(RunUntil([&] { return game.IsHouseInteractive(); }, 20));
        auto tap = touches->TapAsync(game.Placeholders()[place]->GetTransform().Position());
        ASSERT_TRUE(RunUntil([&] { return panel.IsInteractable(); }, 10));
        for (const auto& item : panel.GetItems()) {
            const glm::vec2 centre = GameTouches::ScreenCentreOf(*item->Button(), ScreenSize);
            EXPECT_GE(centre.x, 0);
            EXPECT_LE(centre.x, ScreenSize.x);
            EXPECT_GE(centre.y, 0);
            EXPECT_LE(centre.y, ScreenSize.y);
        }
        auto* close = panel.Owner().GetScene().Find("Pick/Panel/Body/Close")->GetComponent<engine::Button>();
        const glm::vec2 corner = GameTouches::ScreenCentreOf(*close, ScreenSize);
        EXPECT_LE(corner.x, ScreenSize.x) << "the close button on the screen";
        EXPECT_LE(corner.y, ScreenSize.y) << "the close button on the screen";
        auto shut = touches->TapButtonAsync(close);
        ASSERT_TRUE(RunUntil([&] { return !panel.Owner().ActiveSelf(); }, 5));
    }
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first launch's tutorial parks nothing by itself: it opens the editor with the cauldron, and
// the child's cauldron stands in its place once the complete button is tapped. Opened again, after
// a kill in the middle of the saves too, the house shows what it kept, each character in its own
// place with its items, and a new one goes beside them.
TEST_P(GamePlaythroughTest, HalloweenCreativityTheHouseKeepsWhatWasParkedAcrossRuns) {
    Open(DifficultyType::Easy);
    Play(2);
    auto before = Parked(CurrentGameAs<HalloweenCreativity>());
    EXPECT_EQ(std::ranges::count(before, CharacterType::None), static_cast<long>(before.size()) - 2) << "two parked";
    EXPECT_NE(std::ranges::find(before, CharacterType::Cauldron), before.end()) << "the tutorial's cauldron";
    Leave();
    engine::FileWriter::Shared().Flush();
    for (int place = 0; place < static_cast<int>(before.size()); ++place) KillWhileSaving(place);
    Open(DifficultyType::Easy);
    auto& again = CurrentGameAs<HalloweenCreativity>();
    EXPECT_EQ(Parked(again), before);
    Play(1);
    EXPECT_EQ(std::ranges::count(Parked(again), CharacterType::None), static_cast<long>(before.size()) - 3);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A character picked as soon as the house takes taps after a win: the confetti of that win, still
// falling, is cleared as the new editor opens over the house.
TEST_P(GamePlaythroughTest, HalloweenCreativityTheConfettiOfAWinDoesNotFallOverTheNextEditor) {
    Open(DifficultyType::Easy);
    Play(1);
    auto& game = CurrentGameAs<HalloweenCreativity>();
    ASSERT_TRUE(RunUntil([&] { return game.IsHouseInteractive(); }, 10));
    ASSERT_TRUE(game.IsWinConfettiShown()) << "the fixture picks while the confetti still falls";
    auto pick = PickAsync(touches, engine::Handle<HalloweenCreativity>(&game), 1);
    ASSERT_TRUE(RunUntil([&] { return game.State() == GameState::CharacterEditor; }, 10));
    EXPECT_FALSE(game.IsWinConfettiShown());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The text of an event's parameter; empty when it has none.
std::string TextOf(const Event& event, const std::string& key) {
    const auto* value = event.parameters.Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : std::string();
}

// The level events sent since `from`, as "name level_id", with the reason of an interruption.
std::vector<std::string> LevelEvents(const RecordingSender& sender, size_t from) {
    std::vector<std::string> events;
    for (size_t i = from; i < sender.events.size(); ++i) {
        const auto& event = sender.events[i];
        if (event.name != "level_started" && event.name != "level_ended") continue;
        std::string reason = TextOf(event, "interrupt_reason");
        events.push_back(event.name + " " + TextOf(event, "level_id") + (reason.empty() ? "" : " " + reason));
    }
    return events;
}

// The menu button inside the editor leaves the editor, not the game: the unfinished character goes
// back to its pool, the place keeps what it held and the level ends interrupted; a second press
// in the house leaves the game. Pressed while the editor still opens, it ends the opening, so that
// no character is made for an editor already left.
TEST_P(GamePlaythroughTest, HalloweenCreativityTheMenuButtonInTheEditorOnlyClosesTheEditor) {
    Open(DifficultyType::Easy);
    Play(1);
    auto& game = CurrentGameAs<HalloweenCreativity>();
    const auto parked = Parked(game);
    for (bool opening : {false, true}) {
        SCOPED_TRACE(opening ? "while the editor opens" : "in the editor");
        ASSERT_TRUE(RunUntil([&] { return game.IsHouseInteractive(); }, 20));
        const size_t sent = sender->events.size();
        auto picking = PickAsync(touches, &game, opening ? 1 : 4);
        ASSERT_TRUE(RunUntil([&] { return game.State() == GameState::CharacterEditor; }, 10));
        if (!opening)
            ASSERT_TRUE(RunUntil([&] { return game.Mediator().CurrentBehaviour()->Character() != nullptr; }, 10));
        const int interrupted = counters->completedLevels;
        foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
        ASSERT_TRUE(RunUntil([&] { return game.State() == GameState::MainLocation; }, 5));
        Frames(120);
        EXPECT_FALSE(sceneSystem->InMenu());
        EXPECT_EQ(game.Mediator().CurrentBehaviour()->Character(), nullptr) << "the unfinished character is gone";
        EXPECT_EQ(Parked(game), parked);
        EXPECT_EQ(counters->completedLevels, interrupted);
        // The level of the pumpkin on its place is started and ended interrupted; the next one,
        // started by the launcher, goes by the launcher's level until a character is picked.
        const std::string id = std::string("pumpkin_") + (opening ? "1" : "4");
        EXPECT_EQ(LevelEvents(*sender, sent),
                  (std::vector<std::string>{"level_started " + id, "level_ended " + id + " MenuButton",
                                            "level_started ghost_house"}));
        EXPECT_TRUE(game.IsLevelStarted()) << "the next character's level";
    }
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
