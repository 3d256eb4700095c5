// Colour pop played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch from the first-launch tutorial on, and left at random moments; then the
// shipped levels and the game's own moments.

#include "core/scene_tools/scene_content.hpp"
#include "engine/animator/animator_types.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/drawing_cache.hpp"
#include "games/color_pop/color_pop_game.hpp"
#include "games/color_pop/color_pop_player.hpp"
#include "games/color_pop/color_pop_scene.hpp"
#include "games/color_pop/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <string_view>

namespace games::color_pop::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&engine::RegisterAnimatorTypes, &fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes},
    &ColorPopScene::ClipSource,
    {&engine::TableOfEnum<ColorPopAudioEnum>(), &engine::TableOfEnum<LettersAlternative>(),
     &engine::TableOfEnum<LetterAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest ColorPop() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ColorPop, PELLO_CONTENT_DIR);
    // A level matches a tile to each letter position of its picture.
    game.TasksGiven = [](Game& game) {
        auto* scene = dynamic_cast<ColorPopGame&>(game).Part().CurrentScene();
        return scene ? scene->SymbolsCount() : 0;
    };
    game.TasksDone = [](Game& game) {
        auto* scene = dynamic_cast<ColorPopGame&>(game).Part().CurrentScene();
        return scene ? scene->SymbolsPlaced() : 0;
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(ColorPop, GamePlaythroughTest, ::testing::Values(ColorPop()));
INSTANTIATE_TEST_SUITE_P(ColorPop, GameWrongMovesTest, ::testing::Values(ColorPop()));

// Every level names a picture scene and offers at least as many different letters, each with its
// word and picture, as the picture has places; the entry lists exactly these levels.
TEST(ColorPopContent, EveryLevelFillsItsPictureWithDifferentLetters) {
    auto levels = Content->Asset<LevelsDataStorage>("color_pop_levels");
    ASSERT_TRUE(levels);
    ASSERT_EQ(levels->LevelsData.size(), 3u);
    std::set<std::string> words;
    for (const auto& level : levels->LevelsData) {
        SCOPED_TRACE(level.LevelId);
        EXPECT_TRUE(Content->Pack()->HasScene(level.SceneKey));
        std::set<std::string> letters;
        for (const auto& letter : level.LettersFor(Language::English)) {
            letters.insert(letter.Letter);
            EXPECT_TRUE(letter.ItemSprite.IsSet());
            words.insert(letter.ItemName());
        }
        EXPECT_GE(letters.size(), 4u);
    }
    EXPECT_EQ(words.size(), 19u);
}

// Each part of a picture in colour is cut close around its ink: ink in the two rows or columns at
// any edge of it is the drawing cut off there, or drawn with the sampler's clamp at its border.
TEST(ColorPopContent, EveryPartInColourKeepsAClearEdgeAroundItsInk) {
    auto levels = Content->Asset<LevelsDataStorage>("color_pop_levels");
    ASSERT_TRUE(levels);
    constexpr int Clear = 2;
    for (const auto& level : levels->LevelsData) {
        std::string picture = level.SceneKey.substr(std::string_view("color_pop_").size());
        for (char part : std::string_view("abcd")) {
            std::string name = fmt::format("color_pop/{}_area_{}", picture, part);
            SCOPED_TRACE(name);
            ASSERT_TRUE(Content->Pack()->HasPicture(name));
            auto pixels =
                engine::Image::Load(std::filesystem::path(PELLO_CONTENT_DIR) / Content->Pack()->Picture(name).file);
            int inked = 0;
            for (int y = 0; y < pixels.Height(); ++y)
                for (int x = 0; x < pixels.Width(); ++x) {
                    bool edge = x < Clear || y < Clear || x >= pixels.Width() - Clear || y >= pixels.Height() - Clear;
                    if (edge && pixels.At(x, y).a != 0) ++inked;
                }
            EXPECT_EQ(inked, 0);
        }
    }
}

}  // namespace
}  // namespace games::color_pop::testing

namespace games::testing {
namespace {

using color_pop::ColorPopGame;
using color_pop::ColorPopPlayer;
using color_pop::SymbolHolder;

class ColorPopMoments : public GamePlaythroughTest {
protected:
    void OpenForPlay() {
        Open(DifficultyType::Easy);
        ASSERT_TRUE(RunUntil(
            [&] { return !Game().Input().IsLock() && ColorPopPlayer::TileToDrag(Game()).first != nullptr; }, 60));
    }
    ColorPopGame& Game() { return CurrentGameAs<ColorPopGame>(); }
    color_pop::GameSceneController& Scene() { return *Game().Part().CurrentScene(); }
};

// The first-launch tutorial carries a tile onto its letter for the child: the level counts it as
// placed and the child plays on with the input unlocked.
TEST_P(ColorPopMoments, TheTutorialMatchesOneLetterAndHandsOver) {
    Open(DifficultyType::Easy);
    auto& game = Game();
    ASSERT_TRUE(RunUntil([&] { return Scene().SymbolsPlaced() == 1; }, 30));
    EXPECT_TRUE(RunUntil([&] { return !game.Input().IsLock(); }, 5));
    EXPECT_EQ(Scene().Symbols().SymbolHolders().size(), 3u);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A tile touched again while it flies onto its letter is no longer in play: the letter is matched
// once, and the picture still needs every other letter.
TEST_P(ColorPopMoments, ATileTouchedAgainOnItsWayToItsLetterIsMatchedOnce) {
    OpenForPlay();
    auto [tile, receiver] = ColorPopPlayer::TileToDrag(Game());
    engine::Handle<SymbolHolder> held(tile);
    glm::vec3 from = tile->GetTransform().Position();
    glm::vec3 to = receiver->GetTransform().Position();
    const int before = Scene().SymbolsPlaced();
    auto drag = touches->DragAsync(from, to, 0.3f);
    ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
    // The finger comes down on the tile again before it lands, and drags it over the letter.
    auto again = touches->DragAsync(held->GetTransform().Position(), to, 0.15f);
    ASSERT_TRUE(RunUntil([&] { return again.IsDone(); }, 2));
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(Scene().SymbolsPlaced(), before + 1);
    EXPECT_FALSE(Scene().IsFinishing());
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A tile let go away from its letter waits a second, then shakes back; once the row has closed up
// around a matched tile it goes back to its new place in the row, not to the gap it left.
TEST_P(ColorPopMoments, ATileSentBackGoesToItsPlaceInTheClosedUpRow) {
    OpenForPlay();
    auto& symbols = Scene().Symbols();
    ASSERT_GE(symbols.SymbolHolders().size(), 3u);
    // The rightmost tile is dropped past the end of the row, away from every letter, and comes back.
    engine::Handle<SymbolHolder> last = symbols.SymbolHolders().back();
    glm::vec3 home = last->GetTransform().Position();
    auto wander = touches->DragAsync(home, glm::vec3(4.4f, -2.8f, 0), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return wander.IsDone(); }, 2));
    RunUntil([] { return false; }, 0.5f);
    EXPECT_NE(last->GetTransform().Position(), home) << "the tile went back before its second was up";
    RunUntil([] { return false; }, 0.6f);
    ASSERT_TRUE(last->IsAnimating()) << "the tile did not start back";
    ASSERT_TRUE(RunUntil([&] { return !last->IsAnimating() && last->IsColliderEnabled(); }, 3));
    EXPECT_LT(glm::distance(last->GetTransform().Position(), home), 0.01f);
    // The first tile is matched; the row closes up.
    engine::Handle<SymbolHolder> first = symbols.SymbolHolders().front();
    auto* receiver = symbols.ReceiverFor(first.Get());
    ASSERT_TRUE(receiver);
    auto match = touches->DragAsync(first->GetTransform().Position(), receiver->GetTransform().Position(), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return match.IsDone() && !first->IsColliderEnabled(); }, 2));
    RunUntil([] { return false; }, 1);
    glm::vec3 closedUp = last->GetTransform().Position();
    EXPECT_LT(closedUp.x, home.x - 0.5f);
    // Sent back again, it lands in its new place.
    auto wanderAgain = touches->DragAsync(closedUp, glm::vec3(4.4f, -2.8f, 0), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return wanderAgain.IsDone(); }, 2));
    RunUntil([] { return false; }, 1.1f);
    ASSERT_TRUE(last->IsAnimating()) << "the tile did not start back";
    ASSERT_TRUE(RunUntil([&] { return !last->IsAnimating() && last->IsColliderEnabled(); }, 3));
    EXPECT_LT(glm::distance(last->GetTransform().Position(), closedUp), 0.01f);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Between two levels the last picture goes and the next one's pictures are decoded, then made. The
// child who leaves at either step takes that work away with the game: nothing is decoded or made on
// for it, and what was made for it goes at once, not only once the menu has come.
TEST_P(ColorPopMoments, LeftWhileTheNextPictureIsReadiedItsPicturesGoWithTheGame) {
    auto& pack = core::scene_tools::SceneContent::Pack();
    for (bool made : {false, true}) {
        SCOPED_TRACE(made ? "its pictures made" : "its pictures being decoded");
        OpenForPlay();
        auto win = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil([&] { return Game().IsCompleting() && !Game().Part().CurrentScene(); }))
            << "the level was not won";
        // What else is decoded ahead (the mascot's pictures) is not the level's.
        const size_t aheadBefore = pack.DecodingAheadCount();
        // Two frames after the last picture went, the first letting the driver drop its storage:
        // the next one is read ahead.
        Frames(2);
        ASSERT_GT(pack.DecodingAheadCount(), aheadBefore);
        const size_t kept = pack.KeptPictureCount();
        if (made) {
            // Made a few at a time, over a few frames.
            for (int frame = 0; frame < 10 && pack.DecodingAheadCount() > aheadBefore; ++frame) Frame();
            ASSERT_EQ(pack.DecodingAheadCount(), aheadBefore);
            ASSERT_GT(pack.KeptPictureCount(), kept);
        }
        ASSERT_FALSE(Game().Part().CurrentScene()) << "the next level is not yet loaded";
        sceneSystem->Parts().MenuButton->Clicked().Raise();
        EXPECT_EQ(pack.DecodingAheadCount(), aheadBefore);
        EXPECT_LE(pack.KeptPictureCount(), kept);
        ASSERT_TRUE(RunUntil([&] { return sceneSystem->InMenu(); }, 10));
        Frames(2);
        EXPECT_LE(pack.KeptPictureCount(), kept) << "made after the game was left";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The next picture's pictures are made over a few frames while the screen is covered, and all of
// them before its level starts: none is still being decoded or made when the child can play.
TEST_P(ColorPopMoments, TheNextPictureIsMadeWholeBeforeItsLevelStarts) {
    auto& pack = core::scene_tools::SceneContent::Pack();
    OpenForPlay();
    auto win = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return Game().IsCompleting() && !Game().Part().CurrentScene(); }))
        << "the level was not won";
    const size_t aheadBefore = pack.DecodingAheadCount();
    Frames(2);
    ASSERT_GT(pack.DecodingAheadCount(), aheadBefore) << "the next picture is not read ahead";
    // Frame by frame until the level is loaded: the frames in which pictures were made, and what the
    // frame that loaded the level made.
    int framesMaking = 0;
    size_t kept = pack.KeptPictureCount(), madeByTheLoad = 0;
    for (int frame = 0; frame < 600 && !Game().Part().CurrentScene(); ++frame) {
        Frame();
        const size_t now = pack.KeptPictureCount();
        if (Game().Part().CurrentScene())
            madeByTheLoad = now > kept ? now - kept : 0;
        else if (now > kept)
            ++framesMaking;
        kept = now;
    }
    ASSERT_TRUE(Game().Part().CurrentScene()) << "the next level did not start";
    EXPECT_GE(framesMaking, 1) << "the level's pictures were made by the frame that loaded it";
    EXPECT_EQ(madeByTheLoad, 0u) << "the level was loaded before its pictures were made";
    // The parts in colour are not read while the cover goes: they are read as the tiles come in,
    // and each is made when it is shown.
    EXPECT_EQ(pack.DecodingAheadCount(), aheadBefore);
    std::vector<engine::SpriteRenderer*> parts;
    size_t pictures = 0;
    for (auto* renderer : Scene().Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        if (renderer->Owner().Name().starts_with("Area")) {
            parts.push_back(renderer);
            continue;
        }
        if (!renderer->sprite) continue;
        ++pictures;
        EXPECT_FALSE(renderer->sprite->SourceTexture()->StorageFreed()) << renderer->Owner().Name();
    }
    EXPECT_GE(pictures, 1u) << "the page";
    ASSERT_EQ(parts.size(), 4u);
    auto expectParts = [&](bool read) {
        for (auto* part : parts) {
            const std::string& name = part->ShownPicture().Name();
            EXPECT_FALSE(part->sprite) << name;
            EXPECT_FALSE(pack.KeepsPicture(name)) << name;
            EXPECT_EQ(pack.DecodesAhead(name), read) << name;
        }
    };
    expectParts(false);
    ASSERT_TRUE(RunUntil([&] { return Scene().IsIntroduced(); }, 10));
    expectParts(true);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The whole picture in colour is neither read nor held while the child plays: it is read once the
// last part is revealed, drawn for the finish, and let go with its level. The page and its parts
// have let their pictures go by then, and go once the whole picture covers them.
TEST_P(ColorPopMoments, TheWholePictureIsHeldOnlyForTheFinish) {
    auto& pack = core::scene_tools::SceneContent::Pack();
    pack.ReleaseUnused();
    OpenForPlay();
    auto wholeOf = [&]() -> engine::SpriteRenderer& {
        for (auto* renderer : Scene().Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (renderer->Owner().Name() == "Whole") return *renderer;
        throw std::logic_error("the picture has no whole");
    };
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(fmt::format("level {}", level + 1));
        ASSERT_TRUE(RunUntil([&] { return Game().Part().CurrentScene() && Scene().IsIntroduced(); }, 30));
        engine::SpriteRenderer& whole = wholeOf();
        engine::Handle<engine::SpriteRenderer> held(&whole);
        const std::string name = whole.ShownPicture().Name();
        ASSERT_FALSE(name.empty());
        EXPECT_FALSE(whole.sprite);
        EXPECT_FALSE(pack.KeepsPicture(name));
        EXPECT_FALSE(pack.DecodesAhead(name));
        auto win = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil([&] { return Scene().IsFinishing(); }, 60));
        EXPECT_FALSE(whole.sprite) << "shown before the last part is revealed";
        ASSERT_TRUE(RunUntil([&] { return held && whole.sprite; }, 5)) << "the finish shows no whole picture";
        EXPECT_TRUE(pack.KeepsPicture(name));
        size_t pagePictures = 0;
        for (auto* renderer : Scene().Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            if (!renderer->sprite || !renderer->Owner().GetComponentInParent<engine::DrawingCache>()) continue;
            ++pagePictures;
            EXPECT_TRUE(renderer->sprite->SourceTexture()->StorageSetAside()) << renderer->Owner().Name();
        }
        EXPECT_EQ(pagePictures, 5u) << "the page and its four parts";
        Frame();
        EXPECT_FALSE(whole.sprite->SourceTexture()->StorageFreed());
        ASSERT_TRUE(
            RunUntil([&] { return Scene().Owner().GetComponentsInChildren<engine::DrawingCache>().empty(); }, 5))
            << "the page stays under the whole picture";
        ASSERT_TRUE(RunUntil([&] { return !Game().Part().CurrentScene(); }, 30)) << "the level was not won";
        Frames(2);
        EXPECT_FALSE(pack.KeepsPicture(name)) << "kept after its level";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The pack holds the pictures of the items a level shows and of no other item, from the first
// level on and after each change of level; no item is let go while anything still draws it.
TEST_P(ColorPopMoments, OnlyTheItemsOfTheLevelShownAreHeld) {
    auto& pack = core::scene_tools::SceneContent::Pack();
    std::set<std::string> items;
    for (const auto& level :
         color_pop::testing::Content->Asset<color_pop::LevelsDataStorage>("color_pop_levels")->LevelsData)
        for (const auto& letter : level.LettersFor(color_pop::Language::English))
            items.insert(letter.ItemSprite.Name());
    auto expectShownAlone = [&] {
        std::set<std::string> shown;
        for (const auto& letter : Scene().Letters()) shown.insert(letter.ItemSprite.Name());
        EXPECT_EQ(shown.size(), 4u);
        for (const auto& name : items) {
            EXPECT_EQ(pack.KeepsPicture(name), shown.contains(name)) << name;
            if (!shown.contains(name)) EXPECT_FALSE(pack.DecodesAhead(name)) << name;
        }
        // Each place draws its item's picture as the pack keeps it, in memory.
        const auto& sprites = Scene().ItemSprites();
        ASSERT_EQ(sprites.size(), Scene().Letters().size());
        for (size_t i = 0; i < sprites.size(); ++i) {
            const std::string& name = Scene().Letters()[i].ItemSprite.Name();
            ASSERT_TRUE(sprites[i] && sprites[i]->sprite) << name;
            EXPECT_EQ(sprites[i]->sprite->SourceTexture().Raw(), pack.FindPicture(name)->SourceTexture().Raw()) << name;
            EXPECT_FALSE(sprites[i]->sprite->SourceTexture()->StorageFreed()) << name;
        }
    };
    // The pack is shared by this program's tests: what a game torn down without another frame left
    // in it goes first.
    pack.ReleaseUnused();
    OpenForPlay();
    {
        SCOPED_TRACE("the first level");
        expectShownAlone();
    }
    for (int change = 1; change <= 2; ++change) {
        SCOPED_TRACE(fmt::format("after {} change(s) of level", change));
        auto win = GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil([&] { return Game().IsCompleting() && !Game().Part().CurrentScene(); }))
            << "the level was not won";
        // Frame by frame through the change: whatever still draws a picture has it in memory.
        for (int frame = 0; frame < 900 && !(Game().Part().CurrentScene() && Scene().IsIntroduced()); ++frame) {
            Frame();
            for (auto* renderer : Game().Part().Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (renderer->sprite)
                    ASSERT_FALSE(renderer->sprite->SourceTexture()->StorageFreed()) << renderer->Owner().Name();
        }
        ASSERT_TRUE(Game().Part().CurrentScene() && Scene().IsIntroduced()) << "the next level did not start";
        expectShownAlone();
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ColorPop, ColorPopMoments, ::testing::Values(color_pop::testing::ColorPop()));

// Without hint settings no tutorial answers the opening: the child plays from the start.
class ColorPopWithoutHints : public GamePlaythroughTest {};

TEST_P(ColorPopWithoutHints, TheLevelIsPlayedWhenNoHintAnswersTheOpening) {
    Open(DifficultyType::Easy);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

GameUnderTest WithoutHints() {
    auto game = color_pop::testing::ColorPop();
    game.Helpers = std::nullopt;
    return game;
}

INSTANTIATE_TEST_SUITE_P(ColorPop, ColorPopWithoutHints, ::testing::Values(WithoutHints()));

}  // namespace
}  // namespace games::testing
