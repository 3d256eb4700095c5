// The jigsaw played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments. Its own behaviours are played in the same scene, by touch where a child would.

#include "cmake/build_tree.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/funny_puzzles/funny_puzzles_game.hpp"
#include "games/funny_puzzles/funny_puzzles_scene.hpp"
#include "games/funny_puzzles/module.hpp"

#include <algorithm>
#include <set>

namespace games::funny_puzzles::testing {
namespace {

// The scene's effects, cutter and pieces are the elements', which the app registers for all games.
const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &puzzle::RegisterTypes, &RegisterTypes},
    &FunnyPuzzlesScene::ClipSource, {&engine::TableOfEnum<FunnyPuzzlesAudioEnum>()});

games::testing::GameUnderTest FunnyPuzzles() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::FunnyPuzzles, PELLO_CONTENT_DIR);
    // A level places every piece of the cut its difficulty's settings name; settings of another
    // difficulty give none.
    game.TasksGiven = [](Game& game) {
        const auto& settings = dynamic_cast<FunnyPuzzlesGame&>(game).Puzzle().CurrentDifficultySettings();
        if (settings.Difficulty != game.CurrentDifficulty()) return 0;
        return settings.Cells().x * settings.Cells().y;
    };
    game.TasksDone = [](Game& game) {
        int installed = 0;
        for (const auto& piece : dynamic_cast<FunnyPuzzlesGame&>(game).Puzzle().Pieces())
            if (piece && piece->IsPieceInstalled) ++installed;
        return installed;
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(FunnyPuzzles, GamePlaythroughTest, ::testing::Values(FunnyPuzzles()));
INSTANTIATE_TEST_SUITE_P(FunnyPuzzles, GameWrongMovesTest, ::testing::Values(FunnyPuzzles()));

}  // namespace
}  // namespace games::funny_puzzles::testing

namespace games::testing {
namespace {

using funny_puzzles::FunnyPuzzlesGame;
using funny_puzzles::SimplePuzzlePiece;

// The jigsaw's scene opened at a difficulty, with a hand that moves its pieces as a finger does.
class Jigsaw {
public:
    Jigsaw(std::function<void(int)> frames, engine::Ref<GameTouches> touches, FunnyPuzzlesGame& game)
        : _frames(std::move(frames)), _touches(std::move(touches)), _game(&game) {}

    FunnyPuzzlesGame& Game() const { return *_game; }
    funny_puzzles::JigsawController& Puzzle() const { return _game->Puzzle(); }
    funny_puzzles::SimplePuzzleEasyTouchController& Touches() const { return *_game->PuzzleTouches(); }

    SimplePuzzlePiece& Waiting(size_t index) const { return *Puzzle().ActivePuzzles().at(index); }
    // The finger point that lays the piece's centre at `centre`: the piece rides left of it.
    static glm::vec3 FingerFor(const SimplePuzzlePiece& piece, glm::vec3 centre) {
        return centre + glm::vec3(puzzle::RendererBounds::Of(piece.MainSprite()).extents.x, 0, 0);
    }

    void Press(glm::vec3 at) { Touch(_touches->PressAsync(at)); }
    void Move(glm::vec3 to) { Touch(_touches->MoveAsync(to)); }
    void Release(glm::vec3 at) { Touch(_touches->ReleaseAsync(at)); }
    // Grabs the piece, carries it so that its centre lies at `centre` and lets it go.
    void Carry(SimplePuzzlePiece& piece, glm::vec3 centre) {
        Press(piece.GetTransform().Position());
        Seconds(0.2f);
        glm::vec3 finger = FingerFor(piece, centre);
        Move(finger);
        Release(finger);
    }
    // A centre well away from the piece's slot, beside its waiting place.
    static glm::vec3 AwayFromSlot(const SimplePuzzlePiece& piece) { return piece.StartPosition + glm::vec3(-1, 0, 0); }
    void Seconds(float seconds) { _frames(static_cast<int>(seconds * 60)); }

private:
    void Touch(engine::Task<> touch) {
        foundation::FrameTaskExtensions::Run(std::move(touch));
        _frames(2);
    }

    std::function<void(int)> _frames;
    engine::Ref<GameTouches> _touches;
    FunnyPuzzlesGame* _game;
};

// The game's own behaviours, without its hints unless a test keeps them.
class FunnyPuzzlesTest : public GamePlaythroughTest {
protected:
    Jigsaw OpenJigsaw(DifficultyType difficulty, bool withHints = false) {
        if (!withHints) helpers.reset();
        Open(difficulty);
        auto& game = CurrentGameAs<FunnyPuzzlesGame>();
        Frames(30);
        return Jigsaw([this](int count) { Frames(count); }, touches, game);
    }
    int CountMistakes(Jigsaw& jigsaw) {
        return static_cast<int>(jigsaw.Touches().ItemNotInstalled().Add([this] { ++mistakes; }));
    }
    int mistakes = 0;
};

TEST_P(FunnyPuzzlesTest, OffersTheCornersFirstAndRefillsEachFreedPlaceUntilThePiecesRunOut) {
    auto jigsaw = OpenJigsaw(DifficultyType::Medium);  // 3 x 3, three waiting places
    auto& puzzle = jigsaw.Puzzle();
    const auto& pieces = puzzle.Pieces();
    ASSERT_EQ(pieces.size(), 9u);
    const std::set<size_t> corners{0, 2, 6, 8};
    auto indexOf = [&](const SimplePuzzlePiece& piece) {
        return static_cast<size_t>(std::find(pieces.begin(), pieces.end(), engine::Handle(&piece)) - pieces.begin());
    };
    std::set<size_t> offered;
    for (const auto& piece : puzzle.ActivePuzzles()) offered.insert(indexOf(*piece));
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_TRUE(std::includes(corners.begin(), corners.end(), offered.begin(), offered.end()));

    int completions = 0;
    puzzle.Completed().Add([&] { ++completions; });
    std::vector<size_t> waiting;
    for (int install = 0; install < 9; ++install) {
        ASSERT_FALSE(puzzle.ActivePuzzles().empty());
        EXPECT_EQ(completions, 0);
        puzzle.InstallPuzzlePiece(&jigsaw.Waiting(0));
        waiting.push_back(puzzle.ActivePuzzles().size());
        // The fourth corner comes with the first install.
        if (install == 0)
            for (const auto& piece : puzzle.ActivePuzzles()) offered.insert(indexOf(*piece));
    }
    EXPECT_EQ(offered, corners);
    EXPECT_EQ(waiting, (std::vector<size_t>{3, 3, 3, 3, 3, 3, 2, 1, 0}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](const auto& p) { return p->IsPieceInstalled; }));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The particles are sized by a cell as the board shows it: the cutter shrinks the picture's
// parent once it is cut, so a cell is the shown picture's width over the columns.
TEST_P(FunnyPuzzlesTest, TheCellSizeIsACellOfThePictureAsShown) {
    for (auto difficulty : {DifficultyType::Easy, DifficultyType::Hard}) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        auto jigsaw = OpenJigsaw(difficulty);
        auto& puzzle = jigsaw.Puzzle();
        ASSERT_LT(puzzle.SourceImage().GetTransform().LossyScale().x, 1.0f) << "the board is not shrunk";
        float columns = static_cast<float>(puzzle.CurrentDifficultySettings().Cells().x);
        float cell = 2 * puzzle::RendererBounds::Of(puzzle.SourceImage()).extents.x / columns;
        EXPECT_NEAR(puzzle.GetCellSize(), cell, 1e-3f);
        Leave();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The snap compares the shared area with the square of the piece's diagonal, not its area.
TEST_P(FunnyPuzzlesTest, SnapsAPieceWhoseRectangleSharesAFifthOfItsDiagonalSquaredWithItsSlot) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& puzzle = jigsaw.Puzzle();
    auto& piece = jigsaw.Waiting(0);
    glm::vec2 size = piece.Size();
    float shiftAtThreshold = size.x - 0.2f * (size.x * size.x + size.y * size.y) / size.y;
    struct Case {
        float shift;
        bool snaps;
    };
    for (Case c : {Case{0, true}, Case{shiftAtThreshold - 0.01f, true}, Case{shiftAtThreshold + 0.01f, false},
                   Case{size.x, false}}) {
        SCOPED_TRACE(c.shift);
        piece.GetTransform().SetPosition(piece.TargetPosition + glm::vec3(c.shift, 0, 0));
        EXPECT_EQ(puzzle.IsPieceNearSlot(&piece), c.snaps);
    }
    piece.GetTransform().SetPosition(piece.TargetPosition);
    puzzle.InstallPuzzlePiece(&piece);
    EXPECT_FALSE(puzzle.IsPieceNearSlot(&piece)) << "an installed piece";
    EXPECT_FALSE(puzzle.IsPieceNearSlot(nullptr));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("You are trying to check null puzzle piece"));
}

TEST_P(FunnyPuzzlesTest, ShowsThePiecesSilhouetteOnItsSlotWhileItIsCarriedNearIt) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& piece = jigsaw.Waiting(0);
    auto* silhouette = jigsaw.Puzzle()._hintController->HintOf(piece);
    ASSERT_NE(silhouette, nullptr);
    EXPECT_EQ(silhouette->GetTransform().Position(), piece.TargetPosition);
    jigsaw.Press(piece.GetTransform().Position());
    jigsaw.Seconds(0.2f);
    jigsaw.Move(Jigsaw::FingerFor(piece, piece.TargetPosition + glm::vec3(1, 1, 0)));  // 1.4 units away
    EXPECT_TRUE(silhouette->Owner().ActiveInHierarchy());
    jigsaw.Move(Jigsaw::FingerFor(piece, piece.TargetPosition + glm::vec3(2, 1.5f, 0)));  // 2.5 units away
    EXPECT_FALSE(silhouette->Owner().ActiveInHierarchy());
    jigsaw.Move(Jigsaw::FingerFor(piece, piece.TargetPosition));
    EXPECT_TRUE(silhouette->Owner().ActiveInHierarchy());
    jigsaw.Release(Jigsaw::FingerFor(piece, piece.TargetPosition));
    EXPECT_TRUE(piece.IsPieceInstalled);
    EXPECT_FALSE(silhouette->Owner().ActiveInHierarchy()) << "hidden once the piece is in";
    EXPECT_EQ(piece.GetTransform().Position(), piece.TargetPosition);
}

TEST_P(FunnyPuzzlesTest, CarriesAPieceLeftOfTheFingerAtItsFullSize) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& piece = jigsaw.Waiting(0);
    glm::vec3 waitingScale = piece.GetTransform().LocalScale();
    jigsaw.Press(piece.GetTransform().Position());
    jigsaw.Seconds(0.2f);
    EXPECT_EQ(piece.GetTransform().LocalScale(), piece.StartLocalScale);
    EXPECT_NE(piece.GetTransform().LocalScale(), waitingScale);
    glm::vec3 finger(0.5f, 0.5f, 0);
    jigsaw.Move(finger);
    float halfWidth = puzzle::RendererBounds::Of(piece.MainSprite()).extents.x;
    EXPECT_NEAR(piece.GetTransform().Position().x, finger.x - halfWidth, 1e-3f);
    EXPECT_NEAR(piece.GetTransform().Position().y, finger.y, 1e-3f);
    EXPECT_EQ(jigsaw.Touches().DraggedPiece(), &piece);
}

// A piece in the child's hands, let go or flying back stands apart from the board's kept picture, just
// where and as large as it stood: lifted as it is grabbed, laid back among the pieces once it rests
// in its waiting place or in its slot.
TEST_P(FunnyPuzzlesTest, APieceIsLiftedOffTheBoardFromItsGrabUntilItRestsAgain) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& puzzle = jigsaw.Puzzle();
    auto* pieces = puzzle._puzzleGenerator->piecesPoolContainer.TryGet();
    auto* lifted = puzzle._liftedPieces.TryGet();
    ASSERT_TRUE(pieces && lifted);
    auto& piece = jigsaw.Waiting(0);
    ASSERT_EQ(piece.Owner().Parent(), pieces);
    auto& transform = piece.GetTransform();
    auto expectStill = [&](glm::vec3 position, glm::vec3 scale, const char* when) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(transform.Position()[axis], position[axis], 1e-4f) << when;
            EXPECT_NEAR(transform.LossyScale()[axis], scale[axis], 1e-4f) << when;
        }
    };
    const glm::vec3 position = transform.Position(), scale = transform.LossyScale();
    puzzle.LiftPiece(piece);
    EXPECT_EQ(piece.Owner().Parent(), lifted);
    expectStill(position, scale, "lifted");
    puzzle.LayPiece(piece);
    EXPECT_EQ(piece.Owner().Parent(), pieces);
    expectStill(position, scale, "laid back");

    jigsaw.Press(transform.Position());
    EXPECT_EQ(piece.Owner().Parent(), lifted) << "carried";
    jigsaw.Seconds(0.2f);
    glm::vec3 away = Jigsaw::FingerFor(piece, Jigsaw::AwayFromSlot(piece));
    jigsaw.Move(away);
    jigsaw.Release(away);
    jigsaw.Seconds(0.5f);
    EXPECT_EQ(piece.Owner().Parent(), lifted) << "let go away from its slot, before it flies back";
    jigsaw.Seconds(2.5f);
    ASSERT_EQ(transform.Position(), piece.StartPosition);
    EXPECT_EQ(piece.Owner().Parent(), pieces) << "back in its waiting place";

    jigsaw.Carry(piece, piece.TargetPosition);
    ASSERT_TRUE(piece.IsPieceInstalled);
    EXPECT_EQ(piece.Owner().Parent(), pieces) << "in its slot";
}

// The piece that takes a freed waiting place shrinks into it apart from the board's kept picture,
// and is laid among the pieces once it has; one grabbed while it shrinks stays in the child's hand.
TEST_P(FunnyPuzzlesTest, APieceShrinksIntoAFreedPlaceOffTheBoardAndIsLaidAmongThePiecesOnceItHas) {
    auto jigsaw = OpenJigsaw(DifficultyType::Medium);  // nine pieces, three waiting
    auto& puzzle = jigsaw.Puzzle();
    auto* pieces = puzzle._puzzleGenerator->piecesPoolContainer.TryGet();
    auto* lifted = puzzle._liftedPieces.TryGet();
    ASSERT_TRUE(pieces && lifted);
    for (const auto& waiting : puzzle.ActivePuzzles()) EXPECT_EQ(waiting->Owner().Parent(), pieces) << "shrunk in";
    // Installs the first waiting piece and gives the one placed in its stead.
    auto installFirst = [&] {
        puzzle.InstallPuzzlePiece(&jigsaw.Waiting(0));
        return &jigsaw.Waiting(puzzle.ActivePuzzles().size() - 1);
    };

    auto* next = installFirst();
    EXPECT_EQ(next->Owner().Parent(), lifted) << "shrinking";
    jigsaw.Seconds(0.2f);
    EXPECT_EQ(next->Owner().Parent(), pieces) << "shrunk";
    EXPECT_NEAR(next->GetTransform().LocalScale().x, next->ObjectsScaleInField().x, 1e-4f);
    EXPECT_EQ(next->GetTransform().Position(), next->StartPosition);

    auto* grabbed = installFirst();
    jigsaw.Press(grabbed->GetTransform().Position());
    jigsaw.Seconds(0.3f);
    EXPECT_EQ(jigsaw.Touches().DraggedPiece(), grabbed);
    EXPECT_EQ(grabbed->Owner().Parent(), lifted) << "in the child's hand once shrunk";
    glm::vec3 away = Jigsaw::FingerFor(*grabbed, Jigsaw::AwayFromSlot(*grabbed));
    jigsaw.Move(away);
    jigsaw.Release(away);
    jigsaw.Seconds(3);
    EXPECT_EQ(grabbed->GetTransform().Position(), grabbed->StartPosition);
    EXPECT_EQ(grabbed->Owner().Parent(), pieces) << "flown back to its waiting place";
}

// A piece let go away from its slot waits a second; grabbed again in time it is no mistake.
TEST_P(FunnyPuzzlesTest, APieceLetGoAwayFromItsSlotFliesBackAfterASecondUnlessGrabbedAgain) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    CountMistakes(jigsaw);
    auto& piece = jigsaw.Waiting(0);
    jigsaw.Carry(piece, Jigsaw::AwayFromSlot(piece));
    ASSERT_FALSE(piece.IsPieceInstalled);
    jigsaw.Seconds(0.5f);
    jigsaw.Press(piece.GetTransform().Position());
    jigsaw.Seconds(1.5f);
    EXPECT_EQ(mistakes, 0) << "grabbed again within the grace second";
    EXPECT_EQ(jigsaw.Touches().DraggedPiece(), &piece);

    glm::vec3 away = Jigsaw::FingerFor(piece, Jigsaw::AwayFromSlot(piece));
    jigsaw.Move(away);
    jigsaw.Release(away);
    jigsaw.Seconds(0.9f);
    EXPECT_EQ(mistakes, 0);
    jigsaw.Seconds(1.5f);
    EXPECT_EQ(mistakes, 1);
    EXPECT_EQ(piece.GetTransform().Position(), piece.StartPosition) << "back in its place";
    EXPECT_TRUE(piece.Interactive());
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, piece.ObjectsScaleInField().x, 1e-4f) << "at its waiting size";
    jigsaw.Seconds(2);
    EXPECT_EQ(mistakes, 1);
}

// One miss is settled once: grabbing another piece settles the first at once, and its grace
// wait does not settle it again while the second is held.
TEST_P(FunnyPuzzlesTest, APieceLetGoIsSettledOnceWhenAnotherIsGrabbedDuringItsGraceSecond) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    CountMistakes(jigsaw);
    auto& first = jigsaw.Waiting(0);
    auto& second = jigsaw.Waiting(1);
    jigsaw.Carry(first, Jigsaw::AwayFromSlot(first));
    jigsaw.Seconds(0.3f);
    jigsaw.Press(second.GetTransform().Position());
    EXPECT_EQ(mistakes, 1) << "settled when the other piece was grabbed";
    jigsaw.Seconds(2);
    EXPECT_EQ(mistakes, 1);
    EXPECT_EQ(first.GetTransform().Position(), first.StartPosition);
    jigsaw.Release(second.GetTransform().Position());
    jigsaw.Seconds(2);
    EXPECT_EQ(mistakes, 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A tap on a waiting piece grows it; a second after the finger lifts it shrinks back, no mistake.
TEST_P(FunnyPuzzlesTest, ATappedPieceShrinksBackWithoutAMistake) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    CountMistakes(jigsaw);
    auto& piece = jigsaw.Waiting(0);
    glm::vec3 at = piece.GetTransform().Position();
    jigsaw.Press(at);
    jigsaw.Release(at);
    jigsaw.Seconds(0.2f);
    EXPECT_EQ(piece.GetTransform().LocalScale(), piece.StartLocalScale);
    jigsaw.Seconds(1.2f);
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, piece.ObjectsScaleInField().x, 1e-4f);
    EXPECT_EQ(piece.GetTransform().Position(), piece.StartPosition);
    EXPECT_EQ(mistakes, 0);
}

// The authored hints: two pieces sent back show the hand from the piece last touched to its slot.
TEST_P(FunnyPuzzlesTest, TwoEarlyReleasesShowTheHandOnTheLastTouchedPiece) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy, true);
    // The first level's tutorial carries a piece for the child first.
    ASSERT_TRUE(RunUntil([&] { return jigsaw.Game().IsBoardInteractive() && jigsaw.Puzzle().QueuedCount() == 0; }, 15));
    Frames(30);
    auto& piece = jigsaw.Waiting(1);
    auto* hand = sceneSystem->CurrentGame()->Owner().GetScene().Find("PuzzleHand");
    ASSERT_NE(hand, nullptr);
    for (int miss = 0; miss < 2; ++miss) {
        EXPECT_FALSE(hand->ActiveSelf());
        jigsaw.Carry(piece, Jigsaw::AwayFromSlot(piece));
        jigsaw.Seconds(1.6f);
    }
    EXPECT_EQ(jigsaw.Puzzle().GetHelpedPuzzlePiece(), &piece);
    ASSERT_TRUE(RunUntil([&] { return hand->ActiveSelf(); }, 2)) << "no hand after two misses";
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(hand->GetTransform().Position(), piece.TargetPosition) < 1e-3f; }, 3))
        << "the hand went elsewhere than the piece's slot";
    // A touch hides it.
    jigsaw.Press(piece.GetTransform().Position());
    EXPECT_FALSE(hand->ActiveSelf());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first launch: the tutorial carries one piece to its slot under the overlay, the board
// locked meanwhile; the child then finishes the picture.
TEST_P(FunnyPuzzlesTest, TheFirstLaunchTutorialPlacesOnePieceForTheChild) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy, true);
    auto& puzzle = jigsaw.Puzzle();
    auto installed = [&] {
        return std::count_if(puzzle.Pieces().begin(), puzzle.Pieces().end(),
                             [](const auto& p) { return p->IsPieceInstalled; });
    };
    ASSERT_TRUE(RunUntil([&] { return !jigsaw.Touches().Enabled(); }, 3)) << "the tutorial did not take the board";
    ASSERT_TRUE(RunUntil([&] { return installed() == 1; }, 10));
    ASSERT_TRUE(RunUntil([&] { return jigsaw.Touches().Enabled(); }, 3));
    Play(1);
    EXPECT_EQ(counters->completedLevels, 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Only the level being played has its picture read: under the transition the last one's is let go,
// by the pack too, before the next level's is decoded ahead, so that the two are never held together.
TEST_P(FunnyPuzzlesTest, HoldsOnlyThePictureOfTheLevelBeingPlayed) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& pack = core::scene_tools::SceneContent::Pack();
    const auto& storage = jigsaw.Game().LevelsAssetsStorage;
    auto& source = jigsaw.Puzzle().SourceImage();
    auto held = storage.HeldPictures();
    ASSERT_EQ(held.size(), 1u);
    const auto* first = held.front();
    EXPECT_EQ(source.sprite->SourceTexture().Raw(), first->GetAsset<engine::Texture>());

    auto decodedAhead = [&]() -> const effects::LevelPicture* {
        for (const auto& entry : storage.LevelsAssets)
            if (auto* picture = dynamic_cast<const effects::LevelPicture*>(entry.get());
                picture && pack.DecodesAhead(picture->PictureName()))
                return picture;
        return nullptr;
    };
    EXPECT_EQ(decodedAhead(), nullptr);
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return decodedAhead() != nullptr; }, 10)) << "the next picture is not read ahead";
    EXPECT_NE(decodedAhead(), first);
    EXPECT_FALSE(pack.KeepsPicture(first->PictureName())) << "the next picture is read beside the last one";
    EXPECT_EQ(storage.HeldPictures(), std::vector<const effects::LevelPicture*>{})
        << "the last level's picture is held";
    const auto* next = decodedAhead();
    ASSERT_TRUE(RunUntil([&] { return source.sprite && storage.HeldPictures().size() == 1; }, 10));
    held = storage.HeldPictures();
    ASSERT_NE(held.front(), first) << "the next level shows the last one's picture";
    EXPECT_EQ(held.front(), next);
    EXPECT_FALSE(pack.DecodesAhead(next->PictureName())) << "taken by the level";
    EXPECT_EQ(source.sprite->SourceTexture().Raw(), held.front()->GetAsset<engine::Texture>());
    EXPECT_FALSE(pack.KeepsPicture(first->PictureName())) << "the last level's picture is still kept";
    EXPECT_TRUE(pack.KeepsPicture(held.front()->PictureName()));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Between levels the last level's pieces, with their silhouettes and every picture they were cut
// into, go under the transition before the next picture is cut; and the next picture, cut at its
// full size, is never shown larger than the board meanwhile.
TEST_P(FunnyPuzzlesTest, TheLastLevelsPiecesGoBeforeTheNextPictureIsCutAndItNeverShowsLargerThanTheBoard) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& puzzle = jigsaw.Puzzle();
    std::vector<engine::Handle<engine::Texture>> last;
    for (const auto& piece : puzzle.Pieces())
        for (auto* renderer : piece->Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (renderer->sprite) last.emplace_back(renderer->sprite->SourceTexture().Raw());
    ASSERT_GT(last.size(), puzzle.Pieces().size()) << "the pieces and their tabs";
    auto& picture = puzzle.SourceImage();
    const float largest = puzzle._puzzleGenerator->_puzzleInitialScale * puzzle._sourceImageScaleFactor + 1e-4f;
    int oversized = 0;
    auto watch = [&] {
        if (picture.IsActiveAndEnabled() && picture.sprite && picture.GetTransform().LossyScale().x > largest)
            ++oversized;
    };
    Play(1);
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return std::none_of(last.begin(), last.end(), [](const auto& texture) { return bool(texture); });
        },
        10))
        << "the last level's pictures outlived it";
    EXPECT_TRUE(puzzle.Pieces().empty() && !puzzle.WaitsToOffer()) << "the next picture was cut first";
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return !puzzle.ActivePuzzles().empty();
        },
        10))
        << "the next level offered no pieces";
    EXPECT_EQ(oversized, 0) << "frames showing the picture larger than the board";
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The finished puzzle moves and grows apart from the board's kept picture, and is laid back on the
// board once it rests there, as large as it grew.
TEST_P(FunnyPuzzlesTest, TheFinishedPuzzleGrowsOffTheBoardAndIsLaidBackOnceItRests) {
    auto jigsaw = OpenJigsaw(DifficultyType::Easy);
    auto& puzzle = jigsaw.Puzzle();
    auto& picture = puzzle.SourceImage().Owner();
    auto* board = picture.Parent();
    auto* lifted = puzzle._liftedPieces.TryGet();
    ASSERT_TRUE(board && lifted);
    const glm::vec3 grown = picture.GetTransform().LossyScale() * puzzle._sourceImageScaleFactor;
    // The controller's part of the finish alone: the game's would go on to the next level.
    auto finish = puzzle.ShowCompletedPuzzleAsync();
    EXPECT_EQ(picture.Parent(), lifted) << "as it starts to grow";
    for (const auto& piece : puzzle.Pieces()) EXPECT_EQ(piece->Owner().Parent(), &picture);
    jigsaw.Seconds(0.5f);
    EXPECT_EQ(picture.Parent(), lifted) << "growing";
    ASSERT_TRUE(RunUntil([&] { return finish.IsDone(); }, 2));
    EXPECT_EQ(picture.Parent(), board) << "at rest";
    for (int axis = 0; axis < 2; ++axis) EXPECT_NEAR(picture.GetTransform().LossyScale()[axis], grown[axis], 1e-4f);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(FunnyPuzzlesTest, LevelAnalyticsCarryTheDifficulty) {
    OpenJigsaw(DifficultyType::Hard);
    Play(1);
    auto ended = std::find_if(sender->events.begin(), sender->events.end(),
                              [](const auto& e) { return e.name == "level_ended"; });
    ASSERT_NE(ended, sender->events.end());
    const auto* difficulty = ended->parameters.Find("difficulty");
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(std::get<std::string>(*difficulty), "Hard");
    // The test's difficulty is not the points-based one.
    EXPECT_FALSE(ended->parameters.Contains("points"));
}

// Counts what a touch controller tells the game's hints: every mis-tap shows one probe, and a
// second shows at the second mis-tap since the rules' counts last started again.
struct HintsSpy {
    static constexpr HintId EveryMisTap{"spy_every_mis_tap"};
    static constexpr HintId SecondMisTap{"spy_second_mis_tap"};
    explicit HintsSpy(GameHints& hints) {
        hints.Register(EveryMisTap, [this] {
            ++misTaps;
            return engine::Task<>::Completed();
        });
        hints.Register(SecondMisTap, [this] {
            ++seconds;
            return engine::Task<>::Completed();
        });
        hints.ShowAfterMisTaps(EveryMisTap, 1, true);
        hints.ShowAfterMisTaps(SecondMisTap, 2);
        hints.SetRulesEnabled(true);
    }
    int misTaps = 0;
    int seconds = 0;
};

// The sparser controller, in the game's scene in place of the game's own: it carries a piece at the
// size it waits at, sends a miss back after the grace second, and counts every drop as a mis-tap.
TEST_P(FunnyPuzzlesTest, TheHardControllerCarriesAPieceUngrownAndSendsAMissBackAfterASecond) {
    auto jigsaw = OpenJigsaw(DifficultyType::Hard);
    jigsaw.Touches().SetEnabled(false);
    auto& game = jigsaw.Game();
    HintsSpy help(game.Hints());
    auto hard = engine::New<funny_puzzles::SimplePuzzleHardTouchController>(
        engine::Handle<GamePartHost>(&game), engine::Handle<funny_puzzles::JigsawController>(&game.Puzzle()),
        game.ParticlePlayer);
    hard->SetEnabled(true);
    int missed = 0, touched = 0;
    hard->ItemNotInstalled().Add([&] { ++missed; });
    hard->InteractionStarted().Add([&] { ++touched; });

    auto& piece = jigsaw.Waiting(0);
    const glm::vec3 waitingScale = piece.GetTransform().LocalScale();
    const glm::quat tilt = piece.GetTransform().Rotation();
    const int order = piece.MainSprite().SortingOrder();
    jigsaw.Press(piece.GetTransform().Position());
    jigsaw.Seconds(0.2f);
    EXPECT_EQ(touched, 1);
    EXPECT_EQ(hard->DraggedPiece(), &piece);
    EXPECT_EQ(piece.GetTransform().LocalScale(), waitingScale) << "no grow on grabbing";
    EXPECT_EQ(piece.MainSprite().SortingOrder(),
              order + funny_puzzles::SimplePuzzleHardTouchController::DraggedOrderRaise);
    EXPECT_NEAR(glm::angle(piece.GetTransform().Rotation()), 0, 1e-4f);
    glm::vec3 away = Jigsaw::FingerFor(piece, Jigsaw::AwayFromSlot(piece));
    jigsaw.Move(away);
    EXPECT_NEAR(piece.GetTransform().Position().x, away.x - puzzle::RendererBounds::Of(piece.MainSprite()).extents.x,
                1e-3f);
    jigsaw.Release(away);
    jigsaw.Seconds(0.9f);
    EXPECT_EQ(missed, 0);
    jigsaw.Seconds(1.5f);
    EXPECT_EQ(missed, 1);
    EXPECT_EQ(help.misTaps, 1);
    EXPECT_EQ(piece.GetTransform().Position(), piece.StartPosition) << "back in its place";
    EXPECT_NEAR(glm::angle(piece.GetTransform().Rotation() * glm::inverse(tilt)), 0, 1e-4f) << "tilted again";
    EXPECT_TRUE(piece.Interactive());

    // Grabbed again within the grace second, a miss is no mistake.
    jigsaw.Carry(piece, Jigsaw::AwayFromSlot(piece));
    jigsaw.Seconds(0.4f);
    jigsaw.Press(piece.GetTransform().Position());
    jigsaw.Seconds(1.5f);
    EXPECT_EQ(missed, 1);
    // Dropped on its slot it is installed, and counted as a mis-tap all the same.
    glm::vec3 slot = Jigsaw::FingerFor(piece, piece.TargetPosition);
    jigsaw.Move(slot);
    jigsaw.Release(slot);
    EXPECT_TRUE(piece.IsPieceInstalled);
    EXPECT_EQ(piece.GetTransform().Position(), piece.TargetPosition);
    EXPECT_EQ(help.misTaps, 2) << "the piece grabbed again was never sent back";
    EXPECT_EQ(help.seconds, 0) << "the install started the counts again";
    jigsaw.Seconds(2);
    EXPECT_EQ(missed, 1);

    // A touch beside the pieces is a mis-tap, and no interaction.
    jigsaw.Press(glm::vec3(0, -3.4f, 0));
    jigsaw.Release(glm::vec3(0, -3.4f, 0));
    EXPECT_EQ(help.misTaps, 3);
    EXPECT_EQ(help.seconds, 1);
    EXPECT_EQ(touched, 3);
    hard->SetEnabled(false);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(FunnyPuzzles, FunnyPuzzlesTest, ::testing::Values(funny_puzzles::testing::FunnyPuzzles()));

}  // namespace
}  // namespace games::testing
