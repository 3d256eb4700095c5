// Fill the gaps played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments. Its own behaviours are played in the same scene, by touch where a child would.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/fill_the_gaps/fill_the_gaps_game.hpp"
#include "games/fill_the_gaps/fill_the_gaps_player.hpp"
#include "games/fill_the_gaps/fill_the_gaps_scene.hpp"
#include "games/fill_the_gaps/module.hpp"
#include "games/framework/framework_types.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>
#include <ranges>

namespace games::fill_the_gaps::testing {
namespace {

// The scene's effects and particles are the elements', and its difficulty button the framework's,
// which the app registers after its games.
void RegisterSceneTypes(engine::TypeRegistry& registry) {
    RegisterGameFrameworkTypes(registry);
    if (!registry.Find("ParticlePlayer")) effects::RegisterTypes(registry);
    if (!registry.Find("PiecesPanel")) puzzle::RegisterTypes(registry);
    if (!registry.Find("FillTheGapsGame")) RegisterTypes(registry);
}

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&RegisterSceneTypes}, &FillTheGapsScene::ClipSource,
    {&engine::TableOfEnum<FillTheGapsAudioEnum>(), &engine::TableOfEnum<PuzzleItemsEnum>()});

games::testing::GameUnderTest FillTheGaps() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::FillTheGaps, PELLO_CONTENT_DIR);
    // The gaps a level opens: its difficulty's number, no more than its place's candidates.
    game.TasksGiven = [](Game& game) {
        const auto& location = dynamic_cast<FillTheGapsGame&>(game).Location();
        const auto* place = location.GameLocation();
        if (!place) return 0;
        return std::min(GapsFor(location.DifficultySettings, game.CurrentDifficulty()),
                        static_cast<int>(place->AvailableSlots.size()));
    };
    // The gaps filled: a filled gap's slot is put away.
    game.TasksDone = [](Game& game) {
        const auto* place = dynamic_cast<FillTheGapsGame&>(game).Location().GameLocation();
        if (!place) return 0;
        int filled = 0;
        for (const auto* slot : place->Owner().GetComponentsInChildren<PuzzleSlot>(true))
            if (!slot->Owner().ActiveSelf()) ++filled;
        return filled;
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(FillTheGaps, GamePlaythroughTest, ::testing::Values(FillTheGaps()));
INSTANTIATE_TEST_SUITE_P(FillTheGaps, GameWrongMovesTest, ::testing::Values(FillTheGaps()));

}  // namespace
}  // namespace games::fill_the_gaps::testing

namespace games::testing {
namespace {

using fill_the_gaps::FillTheGapsGame;
using fill_the_gaps::PuzzleItemsEnum;
using fill_the_gaps::SlotPuzzlePiece;

// The scene opened at a difficulty, with a finger that carries its pieces.
class GapsTest : public GamePlaythroughTest {
protected:
    FillTheGapsGame& OpenGaps(DifficultyType level, bool withHints = false) {
        if (!withHints) helpers.reset();
        Open(level);
        auto& game = CurrentGameAs<FillTheGapsGame>();
        if (!RunUntil([&] { return fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game) != nullptr; }, 10))
            throw std::logic_error("The panel's pieces never took touches");
        return game;
    }
    void Touch(engine::Task<> touch) {
        foundation::FrameTaskExtensions::Run(std::move(touch));
        Frames(2);
    }
    // Picks the piece up, moves the finger to `to` in one step and, unless it snapped in on the
    // way, lets it go there.
    void Carry(SlotPuzzlePiece& piece, glm::vec3 to) {
        Touch(touches->PressAsync(piece.GetTransform().Position()));
        Touch(touches->MoveAsync(to));
        Touch(touches->ReleaseAsync(to));
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60)); }
    static bool AtStart(const SlotPuzzlePiece& piece) {
        return glm::distance(piece.GetTransform().Position(), piece.StartPosition) < 1e-3f;
    }
    static std::string Text(const AnalyticsParameters& parameters, const std::string& name) {
        const auto* value = parameters.Find(name);
        return value ? std::get<std::string>(*value) : "<absent>";
    }
};

// Every level names a place, every place offers at least as many candidates as the hardest
// difficulty opens gaps, and every object a place can leave out has a written name and a voice.
TEST_P(GapsTest, EveryPlaceCanOpenTheHardestGapsAndNamesEachOfItsObjects) {
    auto& game = OpenGaps(DifficultyType::Easy);
    auto clips = fill_the_gaps::FillTheGapsScene::ClipSource(fill_the_gaps::testing::Content->Pack());
    const auto& levels = GetParam().Data->LevelsData();
    ASSERT_FALSE(levels.empty());
    for (const auto& level : levels) {
        SCOPED_TRACE(level->Id());
        engine::SceneObject* object = nullptr;
        ASSERT_TRUE(game.LevelsAssetsStorage.TryToGetAsset(level->Id(), object));
        auto* location = object->GetComponent<fill_the_gaps::SlotPuzzleLocation>();
        ASSERT_NE(location, nullptr);
        EXPECT_GE(location->AvailableSlots.size(), 5u);
        for (const auto& piece : location->AvailableSlots) {
            ASSERT_TRUE(piece);
            const auto* data = game.ItemsData().GetPuzzleItemData(piece->PuzzleType);
            ASSERT_NE(data, nullptr) << engine::EnumName(piece->PuzzleType);
            EXPECT_NE(game.Text(data->LocalizationId), data->LocalizationId) << "no written name";
            EXPECT_TRUE(data->AudioKey.IsSet());
            EXPECT_TRUE(clips(data->AudioKey, true, Language::English)) << "no voice for " << data->LocalizationId;
        }
    }
}

// The difficulty's number of gaps, each filled by a drag that ends as the piece reaches its own
// gap, without the finger lifting; every placement shows its object's written name, and the last
// one ends the level after the celebration.
TEST_P(GapsTest, EachDifficultyOpensItsGapsAndEveryPieceDraggedIntoItsGapIsNamed) {
    const std::pair<DifficultyType, size_t> gapsOf[] = {
        {DifficultyType::Easy, 3}, {DifficultyType::Medium, 4}, {DifficultyType::Hard, 5}};
    for (auto [level, gaps] : gapsOf) {
        SCOPED_TRACE(engine::EnumName(level));
        auto& game = OpenGaps(level);
        ASSERT_EQ(game.Location().SlotsMap().size(), gaps);
        EXPECT_EQ(game.ItemsOnScene(), game.Location().GetAllPuzzleItems());
        const int completedBefore = counters->completedLevels;
        for (size_t placed = 0; placed < gaps; ++placed) {
            ASSERT_TRUE(RunUntil([&] { return fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game); }, 5));
            auto& piece = *fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game);
            const PuzzleItemsEnum item = piece.PuzzleType;
            glm::vec3 gap = fill_the_gaps::FillTheGapsPlayer::GapOf(game, piece);
            Touch(touches->PressAsync(piece.GetTransform().Position()));
            Touch(touches->MoveAsync(gap));
            EXPECT_EQ(game.SlotTouches()->DraggedPiece(), nullptr) << "the piece did not snap in under the finger";
            Touch(touches->ReleaseAsync(gap));
            ASSERT_TRUE(RunUntil([&] { return game.IsNameShown(); }, 2)) << engine::EnumName(item);
            std::string shown = game.ShownName();
            std::erase(shown, ' ');
            std::string name = engine::EnumName(item);
            EXPECT_TRUE(std::equal(shown.begin(), shown.end(), name.begin(), name.end(),
                                   [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
                << shown << " for " << name;
            EXPECT_EQ(game.Location().SlotsMap().size(), gaps - placed - 1);
        }
        EXPECT_EQ(game.ItemsInteracted().size(), gaps - 1) << "the last placement is not counted as used";
        Seconds(FillTheGapsGame::CelebrationDelay - 0.5f);
        EXPECT_EQ(counters->completedLevels, completedBefore) << "the celebration begins 3 s after the last gap";
        ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completedBefore; }, 30));
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A piece let go on empty picture waits a second and goes back; let go on another object's gap it
// shakes and goes back at once; picked up again within the second it stays where the finger takes
// it.
TEST_P(GapsTest, APieceLetGoAwayFromItsGapGoesBack) {
    auto& game = OpenGaps(DifficultyType::Medium);
    const auto& gaps = game.Location().SlotsMap();
    auto* piece = fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game);
    ASSERT_NE(piece, nullptr);
    engine::Handle<SlotPuzzlePiece> held(piece);
    // The frame's corner: no gap lies there.
    const glm::vec3 empty = game.Location().LocationContainer->GetTransform().Position() + glm::vec3(-2.9f, 3.0f, 0);
    for (const auto& [open, slot] : gaps)
        ASSERT_FALSE(slot->IsPositionInInstallationArea(empty)) << "the empty point lies in a gap";

    Carry(*piece, empty);
    Seconds(0.7f);
    EXPECT_FALSE(AtStart(*piece)) << "went back before its second";
    Touch(touches->PressAsync(piece->GetTransform().Position()));
    Seconds(1.2f);
    EXPECT_FALSE(AtStart(*piece)) << "went back while held";
    Touch(touches->ReleaseAsync(piece->GetTransform().Position()));
    Seconds(2.5f);
    EXPECT_TRUE(AtStart(*piece)) << "did not go back from empty picture";

    glm::vec3 wrongGap{0};
    for (const auto& [open, slot] : gaps)
        if (open.TryGet() != piece) wrongGap = slot->GetTransform().Position();
    Carry(*piece, wrongGap);
    Seconds(0.2f);
    EXPECT_TRUE(piece->IsScaling) << "no shake on a wrong gap";
    Seconds(0.8f);
    EXPECT_TRUE(AtStart(*piece)) << "did not go back at once from a wrong gap";
    EXPECT_EQ(gaps.size(), 4u);
    EXPECT_TRUE(game.ItemsInteracted().empty());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The strict controller places a piece only when the finger lets it go over its own gap; a piece
// let go on empty picture goes back a second later, and that miss, like a tap on nothing, counts as
// a mis-tap of the puzzle's help.
TEST_P(GapsTest, TheStrictControllerPlacesOnlyOnReleaseOverItsOwnGapAndCountsMisses) {
    auto& game = OpenGaps(DifficultyType::Medium);
    auto* piece = fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game);
    ASSERT_NE(piece, nullptr);
    game.SlotTouches()->SetEnabled(false);
    auto strict = engine::New<fill_the_gaps::SlotPuzzleHardTouchController>(engine::Handle<GamePartHost>(&game),
                                                                            &game.Location(), game.ParticlePlayer);
    strict->SetEnabled(true);
    game.Hints().SetRulesEnabled(true);

    glm::vec3 gap = fill_the_gaps::FillTheGapsPlayer::GapOf(game, *piece);
    Touch(touches->PressAsync(piece->GetTransform().Position()));
    Touch(touches->MoveAsync(gap));
    EXPECT_EQ(strict->DraggedPiece(), piece) << "snapped in under the finger";
    Touch(touches->ReleaseAsync(gap));
    Seconds(1.5f);
    EXPECT_EQ(game.Location().SlotsMap().size(), 3u) << "not placed on release over its gap";

    ASSERT_FALSE(game.Location().SlotsMap().empty());
    auto& other = *game.Location().SlotsMap().front().first;
    ASSERT_TRUE(RunUntil([&] { return other.Interactive() && AtStart(other); }, 5));
    const glm::vec3 empty = game.Location().LocationContainer->GetTransform().Position() + glm::vec3(-2.9f, 3.0f, 0);
    const int misTaps = game.Hints().MisTaps();
    Carry(other, empty);
    Seconds(0.7f);
    EXPECT_FALSE(AtStart(other)) << "went back before its second";
    Seconds(2);
    EXPECT_TRUE(AtStart(other));
    EXPECT_EQ(game.Hints().MisTaps(), misTaps + 1);
    Touch(touches->PressAsync(empty));
    Touch(touches->ReleaseAsync(empty));
    EXPECT_EQ(game.Hints().MisTaps(), misTaps + 2);
    EXPECT_EQ(game.Location().SlotsMap().size(), 3u);
    strict->SetEnabled(false);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A difficulty chosen in the popup ends the level: the next one comes after the transition with the
// new difficulty's gaps and none of the last level's, and it completes once its own are filled.
TEST_P(GapsTest, AChosenDifficultyRestartsWithItsGapsAndTheNewLevelCompletes) {
    auto& game = OpenGaps(DifficultyType::Easy);
    auto* piece = fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game);
    Carry(*piece, fill_the_gaps::FillTheGapsPlayer::GapOf(game, *piece));
    Seconds(1);
    ASSERT_EQ(game.Location().SlotsMap().size(), 2u);
    game.DifficultyScreen()->OnDifficultyChanged.Raise(DifficultyType::Hard);
    ASSERT_TRUE(RunUntil(
        [&] { return game.IsLevelStarted() && fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game) != nullptr; }, 15));
    EXPECT_EQ(game.Location().SlotsMap().size(), 5u);
    EXPECT_TRUE(game.ItemsInteracted().empty());
    EXPECT_EQ(game.Location().LocationContainer->Children().size(), 1u) << "the last level's place is still there";
    const int completedBefore = counters->completedLevels;
    auto task = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completedBefore; }, 60));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Of the objects' pictures only the shown place's are held: a level holds its own place's, the
// next level's place takes their room, and leaving lets them all go.
TEST_P(GapsTest, OnlyTheShownPlacesObjectPicturesAreHeld) {
    const auto& pack = fill_the_gaps::testing::Content->Pack();
    auto held = [&pack] {
        static const char* const objects[] = {
            "ant",   "bee",    "butterfly", "caterpillar", "grasshopper", "ladybug", "spider",
            "drums", "guitar", "maracas",   "microphone",  "piano",       "trumpet", "violin",
            "fork",  "glass",  "knife",     "pan",         "plate",       "pot",     "spoon",
            "cup",   "fish",   "whale",     "shrimp",      "coral_reef",  "shell",   "boat"};
        int count = 0;
        for (const char* object : objects) count += pack->KeepsPicture(std::string("fill_the_gaps_") + object);
        return count;
    };
    auto& game = OpenGaps(DifficultyType::Easy);
    const std::string first = game.Location().GameLocation()->Owner().Name();
    EXPECT_EQ(held(), static_cast<int>(game.Location().GameLocation()->AvailableSlots.size()));
    Play(1);
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* shown = game.Location().GameLocation();
            return shown && shown->Owner().Name() != first && fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game);
        },
        15))
        << "no next place";
    EXPECT_EQ(held(), static_cast<int>(game.Location().GameLocation()->AvailableSlots.size()));
    Leave();
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Between two levels the next place's pictures, its own and its objects', are made before the place
// is built, and only once the last place's have gone: the frame that builds the next place finds
// every one of its pictures made, and the two places' pictures are never held together.
TEST_P(GapsTest, TheNextPlacesPicturesAreMadeAfterTheLastOnesGoAndBeforeItIsBuilt) {
    const auto& pack = fill_the_gaps::testing::Content->Pack();
    auto& game = OpenGaps(DifficultyType::Easy);
    // The places' templates, which the level's place is copied from.
    std::vector<engine::SceneObject*> templates;
    for (auto* place : game.Owner().GetScene().FindObjectsOfType<fill_the_gaps::SlotPuzzleLocation>(true))
        if (place != game.Location().GameLocation()) templates.push_back(&place->Owner());
    ASSERT_EQ(templates.size(), 4u);
    auto picturesOf = [&](const std::string& place) {
        std::vector<std::string> names;
        for (auto* child : templates)
            if (child->Name() == place)
                for (auto* renderer : child->GetComponentsInChildren<engine::SpriteRenderer>(true))
                    if (renderer->ShownPicture()) names.push_back(renderer->ShownPicture().Name());
        return names;
    };
    auto heldOf = [&](const std::vector<std::string>& names) {
        return static_cast<size_t>(
            std::ranges::count_if(names, [&](const auto& name) { return pack->KeepsPicture(name); }));
    };
    const std::string first = game.Location().GameLocation()->Owner().Name();
    const auto last = picturesOf(first);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(heldOf(last), last.size());
    Play(1);
    std::string next;
    size_t heldBeforeBuilt = 0, mixed = 0;
    std::vector<std::string> nextPictures;
    ASSERT_TRUE(RunUntil(
        [&] {
            auto* shown = game.Location().GameLocation();
            if (shown && shown->Owner().Name() != first) return true;
            // The next place is the one whose pictures began to be made.
            for (auto* child : templates) {
                if (child->Name() == first) continue;
                auto names = picturesOf(child->Name());
                if (heldOf(names) == 0) continue;
                next = child->Name();
                nextPictures = names;
                heldBeforeBuilt = heldOf(names);
                if (heldOf(last) > 0) ++mixed;
            }
            return false;
        },
        15))
        << "no next place";
    EXPECT_EQ(game.Location().GameLocation()->Owner().Name(), next) << "the place built is the one made ahead";
    EXPECT_EQ(heldBeforeBuilt, nextPictures.size()) << "every picture of " << next << " is made before it is built";
    EXPECT_EQ(mixed, 0u) << "frames holding both places' pictures";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first launch's tutorial dims the scene, carries a piece into its gap with the input locked,
// and the placement counts as the child's; the child then fills the rest. The piece it carries
// draws over the dimming from the moment the scene begins to dim, before the hand comes, and under
// the hand; placed, it sorts with the place again.
TEST_P(GapsTest, TheFirstLaunchTutorialPlacesAPieceWhileTheInputIsLocked) {
    helpers = GetParam().Helpers;
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<FillTheGapsGame>();
    ASSERT_TRUE(RunUntil([&] { return sceneSystem->Parts().Input->IsLock(); }, 10)) << "the tutorial did not start";
    auto& dim = game.Fader().Owner();
    const int dimOrder = dim.GetComponent<engine::Canvas>()->sort.order;
    auto overDim = [&] {
        return std::ranges::count_if(game.Location().SlotsMap(), [&](const auto& entry) {
            return entry.first && entry.first->MainSprite().SortingOrder() > dimOrder;
        });
    };
    ASSERT_TRUE(RunUntil([&] { return dim.ActiveInHierarchy(); }, 5)) << "the tutorial did not dim the scene";
    EXPECT_EQ(overDim(), 1) << "the piece the tutorial carries is dimmed with the rest";
    EXPECT_LT(std::ranges::max(game.Location().SlotsMap() | std::views::transform([](const auto& entry) {
                                   return entry.first ? entry.first->MainSprite().SortingOrder() : 0;
                               })),
              2000)
        << "the piece covers the hand";
    ASSERT_TRUE(RunUntil([&] { return game.ItemsInteracted().size() == 1; }, 10)) << "the tutorial placed nothing";
    EXPECT_EQ(overDim(), 0) << "the placed piece still sorts over the dimming";
    EXPECT_EQ(game.Location().SlotsMap().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return !sceneSystem->Parts().Input->IsLock(); }, 5)) << "the input stayed locked";
    auto player = GetParam().MakePlayer();
    const int completedBefore = counters->completedLevels;
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completedBefore; }, 60));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// In a later session the first level's panel brings the hand instead of the tutorial: it points
// from a piece in the panel's first places to that piece's gap without moving it, and a touch
// hides it at once.
TEST_P(GapsTest, ALaterSessionsIntroShowsTheHandWhichATouchHides) {
    helpers = GetParam().Helpers;
    Open(DifficultyType::Easy);
    auto* first = &CurrentGameAs<FillTheGapsGame>();
    ASSERT_TRUE(RunUntil([&] { return first->ItemsInteracted().size() == 1; }, 10)) << "no first-launch tutorial";
    ASSERT_TRUE(RunUntil([&] { return !sceneSystem->Parts().Input->IsLock(); }, 5));
    Leave();

    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<FillTheGapsGame>();
    auto& hand = *game.HintHand();
    ASSERT_TRUE(RunUntil([&] { return hand.ActiveInHierarchy() && hand.GetTransform().LocalScale().x > 0.9f; }, 10))
        << "the intro showed no hand";
    EXPECT_FALSE(sceneSystem->Parts().Input->IsLock()) << "the hand is no tutorial";
    auto& panel = game.Panel().ItemsOnPanel;
    const bool onAPanelPiece = std::ranges::any_of(panel.begin(), panel.begin() + 3, [&](const auto& piece) {
        return glm::distance(piece->GetTransform().Position(), hand.GetTransform().Position()) < 0.01f;
    });
    EXPECT_TRUE(onAPanelPiece) << "the hand starts on a piece of the panel's first places";
    Seconds(1.5f);
    for (const auto& [piece, slot] : game.Location().SlotsMap()) EXPECT_TRUE(AtStart(*piece)) << "a piece moved";
    const glm::vec3 empty = game.Location().LocationContainer->GetTransform().Position() + glm::vec3(-2.9f, 3.0f, 0);
    Touch(touches->PressAsync(empty));
    EXPECT_FALSE(hand.ActiveInHierarchy()) << "a touch did not hide the hand";
    Touch(touches->ReleaseAsync(empty));
    EXPECT_TRUE(game.ItemsInteracted().empty());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// "items_list" names the gaps in the panel's order when the level starts; a level left early
// names what was placed in "used_list", without "items_list".
TEST_P(GapsTest, TheLevelEventsListTheGapsAndWhatWasPlaced) {
    auto& game = OpenGaps(DifficultyType::Easy);
    auto items = game.ItemsOnScene();
    ASSERT_EQ(items.size(), 3u);
    auto started = std::ranges::find(sender->events, std::string("level_started"), &Event::name);
    ASSERT_NE(started, sender->events.end());
    EXPECT_EQ(Text(started->parameters, "items_list"), fill_the_gaps::ItemsList(items));
    auto* piece = fill_the_gaps::FillTheGapsPlayer::WaitingPiece(game);
    const PuzzleItemsEnum placed = piece->PuzzleType;
    Carry(*piece, fill_the_gaps::FillTheGapsPlayer::GapOf(game, *piece));
    Seconds(1);
    Leave();
    auto ended = std::ranges::find(sender->events, std::string("level_ended"), &Event::name);
    ASSERT_NE(ended, sender->events.end());
    EXPECT_EQ(Text(ended->parameters, "used_list"), engine::EnumName(placed));
    EXPECT_FALSE(ended->parameters.Contains("items_list"));
}

INSTANTIATE_TEST_SUITE_P(FillTheGaps, GapsTest, ::testing::Values(fill_the_gaps::testing::FillTheGaps()));

}  // namespace
}  // namespace games::testing
