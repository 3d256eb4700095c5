// Hungry frogs played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the shipped levels and the game's own moments.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/rect_transform.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/hungry_frogs/hungry_frogs_game.hpp"
#include "games/hungry_frogs/hungry_frogs_player.hpp"
#include "games/hungry_frogs/hungry_frogs_scene.hpp"
#include "games/hungry_frogs/module.hpp"

#include <algorithm>
#include <string>

namespace games::hungry_frogs::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes}, &HungryFrogsScene::ClipSource,
    {&engine::TableOfEnum<HungryFrogsAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest HungryFrogs() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::HungryFrogs, PELLO_CONTENT_DIR);
    // The right cards a level's frogs eat before the last of them leaves: one frog eats four at
    // Easy, two eat three each at Medium, three eat three each at Hard.
    game.TasksGiven = [](Game& game) {
        switch (game.CurrentDifficulty()) {
            case DifficultyType::Easy:
                return 4;
            case DifficultyType::Medium:
                return 6;
            default:
                return 9;
        }
    };
    game.TasksDone = [](Game& game) {
        int eaten = 0;
        for (const auto& frog : dynamic_cast<HungryFrogsGame&>(game).SmallFrogs().Frogs())
            eaten += frog->CorrectAnswersAmount();
        return eaten;
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(HungryFrogs, GamePlaythroughTest, ::testing::Values(HungryFrogs()));
INSTANTIATE_TEST_SUITE_P(HungryFrogs, GameWrongMovesTest, ::testing::Values(HungryFrogs()));

// Every level gives each of the six beetles a letter twice over, a frog to each letter at the
// hardest difficulty, and the big frog a mouth for each letter.
TEST(HungryFrogsContent, EveryLevelHasThreeLettersWithCardsSoundsAndMouths) {
    auto levels = Content->Asset<LevelsDataStorage>("hungry_frogs_levels");
    auto mouths = Content->Asset<BigFrogSoundAnimationsStorage>("hungry_frogs_mouths");
    ASSERT_TRUE(levels && mouths);
    ASSERT_EQ(levels->LevelsData.size(), 3u);
    for (const auto& level : levels->LevelsData) {
        SCOPED_TRACE(level.LevelId);
        auto letters = level.DistinctLetters(Language::English);
        EXPECT_EQ(letters.size(), 3u);
        for (const auto& letter : letters) {
            EXPECT_NO_THROW(mouths->GetAnimationNameForLetter(letter));
            EXPECT_NE(level.LetterSound(letter, Language::English), HungryFrogsAudioEnum::None);
        }
        for (const auto& card : level.SpeechCards) {
            EXPECT_TRUE(card.Sprite.IsSet());
            EXPECT_NE(card.AudioKey, HungryFrogsAudioEnum::None);
        }
    }
}

}  // namespace
}  // namespace games::hungry_frogs::testing

namespace games::testing {
namespace {

using hungry_frogs::HungryFrogsGame;
using hungry_frogs::HungryFrogsPlayer;

// Half the side of a beetle's collider, in world units.
constexpr float BeetleHalfWidth = 0.6f;

// Taps the beetles the big frog asks for until its round is over.
engine::Task<> PlayBeetlesAsync(engine::Ref<GameTouches> touches, engine::Handle<HungryFrogsGame> game) {
    while (game.IsAlive() && !game->Beetles().GamePartFinished()) {
        if (engine::Handle<hungry_frogs::BeetleBehaviour> beetle = HungryFrogsPlayer::BeetleToTap(game.Get());
            beetle && !game->Input().IsLock())
            co_await touches->TapAsync(beetle->GetTransform().Position());
        co_await engine::Frames(3);
    }
}

// The beetle the first-launch tutorial stops and points at: the first in sight as it opens.
engine::Handle<hungry_frogs::BeetleBehaviour> TutorialsBeetle(HungryFrogsGame& game) {
    const auto& beetles = game.Beetles().Beetles();
    auto first = std::ranges::find_if(beetles, [](const auto& beetle) { return beetle->IsVisible(); });
    return first == beetles.end() ? engine::Handle<hungry_frogs::BeetleBehaviour>() : *first;
}

// The first-launch tutorial of the cards carries the first card to a frog that takes it: with
// three frogs, a right move and no mistake.
TEST_P(GamePlaythroughTest, HungryFrogsCardsTutorialFeedsTheFrogOfTheCardsLetter) {
    Open(DifficultyType::Hard);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    auto beetles = PlayBeetlesAsync(touches, &game);
    auto& frogs = game.SmallFrogs();
    ASSERT_TRUE(RunUntil([&] { return frogs.Owner().ActiveInHierarchy() && frogs.TakesCards(); }, 120));
    int eaten = 0;
    for (const auto& frog : frogs.Frogs()) eaten += frog->CorrectAnswersAmount();
    EXPECT_EQ(eaten, 1);
    EXPECT_EQ(game.MistakesCount(), 0);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first-launch tutorial stops the first beetle in sight and points at it while the others fly
// on: it is drawn in front of them until the frog has eaten it, and then back among them.
TEST_P(GamePlaythroughTest, HungryFrogsTutorialsBeetleStaysInFrontOfTheOthersUntilEaten) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    const auto& beetles = game.Beetles().Beetles();
    engine::Handle<hungry_frogs::BeetleBehaviour> pointed = TutorialsBeetle(game);
    ASSERT_TRUE(pointed);
    const int authored = pointed->DrawOrder();
    auto inFront = [&] {
        return std::ranges::all_of(beetles, [&](const auto& beetle) {
            return beetle == pointed || beetle->DrawOrder() < pointed->DrawOrder();
        });
    };
    ASSERT_TRUE(RunUntil(inFront, 30));
    EXPECT_TRUE(RunUntil([&] { return pointed->DrawOrder() == authored; }, 30));
    EXPECT_EQ(game.MistakesCount(), 0);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// While the tutorial's light is open on its beetle, no other beetle reaches into it, even those
// that were about it as the tutorial began, and the hand points at it from under its letter: the
// hole shows the one beetle and its letter. Afterwards the others fly about again.
TEST_P(GamePlaythroughTest, HungryFrogsTutorialsLightShowsOnlyItsBeetle) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    const auto& beetles = game.Beetles().Beetles();
    engine::Handle<hungry_frogs::BeetleBehaviour> pointed = TutorialsBeetle(game);
    ASSERT_TRUE(pointed);
    auto& fader = game.Fader();
    auto& hole = fader.FaderCircle();
    ASSERT_TRUE(RunUntil([&] { return hole.Owner().ActiveInHierarchy(); }, 30));
    for (const auto& beetle : beetles)
        if (beetle != pointed && beetle->IsVisible())
            beetle->GetTransform().SetPosition(pointed->GetTransform().Position());
    auto holeOpen = [&] {
        return hole.Owner().ActiveInHierarchy() && hole.SizeDelta() == fader.FaderCircleSizeDelta();
    };
    ASSERT_TRUE(RunUntil(holeOpen, 30));
    const auto& hand = game.Beetles().Hand().GetTransform();
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x >= 1; }, 5)) << "the hand never showed";
    auto& letter = pointed->LetterText();
    const float letterBottom =
        letter.GetTransform().LocalPosition().y - letter.Label().PreferredSize(0).y * letter.unitsPerPixel / 2;
    EXPECT_LE(pointed->GetTransform().InverseTransformPoint(hand.Position()).y, letterBottom)
        << "the finger is over the letter";
    int openFrames = 0;
    std::vector<std::string> intrusions;
    RunUntil(
        [&] {
            if (!holeOpen() || !pointed->IsVisible()) return true;
            ++openFrames;
            auto corners = hole.WorldCorners();
            const glm::vec2 centre = glm::vec2(corners[0] + corners[2]) * 0.5f;
            const float radius = std::min(glm::length(glm::vec2(corners[1] - corners[0])),
                                          glm::length(glm::vec2(corners[3] - corners[0]))) /
                                 2;
            for (const auto& beetle : beetles) {
                if (beetle == pointed || !beetle->IsVisible()) continue;
                const float distance = glm::distance(glm::vec2(beetle->GetTransform().Position()), centre);
                if (distance < radius + BeetleHalfWidth &&
                    std::ranges::find(intrusions, beetle->Owner().Name()) == intrusions.end())
                    intrusions.push_back(beetle->Owner().Name());
            }
            return false;
        },
        30);
    EXPECT_GT(openFrames, 0);
    EXPECT_EQ(intrusions, std::vector<std::string>{});
    ASSERT_TRUE(RunUntil([&] { return !hole.Owner().ActiveInHierarchy(); }, 30));
    std::vector<glm::vec3> before;
    for (const auto& beetle : beetles) before.push_back(beetle->GetTransform().Position());
    RunUntil([] { return false; }, 1);
    int moved = 0;
    for (size_t i = 0; i < beetles.size(); ++i)
        if (beetles[i]->IsVisible() && beetles[i]->GetTransform().Position() != before[i]) ++moved;
    EXPECT_GE(moved, 2) << "the beetles fly about again after the tutorial";
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The frog's letter shows in full by the time the tutorial's hand has come to point at the beetle
// that carries it: the child sees what the frog wants before being shown how to catch it.
TEST_P(GamePlaythroughTest, HungryFrogsFrogShowsItsLetterAsTheTutorialsHandPoints) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    auto& hole = game.Fader().FaderCircle();
    ASSERT_TRUE(RunUntil([&] { return hole.Owner().ActiveInHierarchy(); }, 30));
    const auto& hand = game.Beetles().Hand().GetTransform();
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x >= 1; }, 5)) << "the hand never showed";
    const auto& letter = game.Beetles().BigFrog().LetterText();
    EXPECT_EQ(letter.Label().Text(), TutorialsBeetle(game)->CurrentLetter());
    EXPECT_GE(letter.GetTransform().LocalScale().x, 1.f) << "the frog's letter is still growing or hidden";
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A card held still and let go was never dragged: it stays in its place, ready to be taken.
TEST_P(GamePlaythroughTest, HungryFrogsCardPressedWithoutMovingStaysInItsHolder) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    auto beetles = PlayBeetlesAsync(touches, &game);
    auto& frogs = game.SmallFrogs();
    ASSERT_TRUE(RunUntil([&] { return frogs.Owner().ActiveInHierarchy() && frogs.TakesCards(); }, 120));
    ASSERT_TRUE(RunUntil([&] { return HungryFrogsPlayer::CardToDrag(game).first != nullptr; }, 10));
    engine::Handle<hungry_frogs::SpeechCard> card = HungryFrogsPlayer::CardToDrag(game).first;
    glm::vec3 at = card->GetTransform().Position();
    auto press = touches->PressAsync(at);
    RunUntil([] { return false; }, 0.6f);
    auto release = touches->ReleaseAsync(at);
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(card->IsColliderActive());
    EXPECT_EQ(card->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_EQ(card->GetTransform().Position(), at);
    bool held = false;
    for (const auto& holder : frogs.Cards().Holders())
        if (holder.Card == card) held = !holder.IsEmpty;
    EXPECT_TRUE(held);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Only the level being played has its cards' pictures: none is read or made while its beetles
// fly, the last level's go, by the pack too, under the transition before the next level deals, and
// the game lets them all go when the child leaves.
TEST_P(GamePlaythroughTest, HungryFrogsHoldsOnlyTheCardPicturesOfTheLevelBeingPlayed) {
    Open(DifficultyType::Hard);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    auto& pack = core::scene_tools::SceneContent::Pack();
    const std::shared_ptr<const hungry_frogs::LevelsDataStorage> storage = game.Levels();
    ASSERT_TRUE(storage);
    // The levels any of whose card pictures a field or the pack holds, or with `orRead` the pack
    // reads ahead.
    auto holding = [&](bool orRead = false) {
        std::vector<std::string> levels;
        for (const auto& level : storage->LevelsData)
            if (std::ranges::any_of(level.SpeechCards, [&](const auto& card) {
                    const std::string& name = card.Sprite.Name();
                    return card.Sprite.IsLoaded() || pack.KeepsPicture(name) || (orRead && pack.DecodesAhead(name));
                }))
                levels.push_back(level.LevelId);
        return levels;
    };
    // The level of the cards dealt, once the child can take them; each card shows its own picture.
    auto dealtLevel = [&]() -> std::string {
        auto& frogs = game.SmallFrogs();
        if (!frogs.Owner().ActiveInHierarchy() || !frogs.TakesCards()) return {};
        for (const auto& level : storage->LevelsData)
            for (const auto& holder : frogs.Cards().Holders()) {
                if (!holder.Card || !holder.Card->Owner().ActiveSelf()) continue;
                const auto* data = &holder.Card->Data();
                if (data >= level.SpeechCards.data() && data < level.SpeechCards.data() + level.SpeechCards.size())
                    return level.LevelId;
            }
        return {};
    };
    EXPECT_EQ(holding(true), std::vector<std::string>{}) << "a card's picture is read as the level starts";
    auto beetles = PlayBeetlesAsync(touches, &game);
    ASSERT_TRUE(RunUntil([&] { return !dealtLevel().empty(); }, 120));
    const std::string first = dealtLevel();
    EXPECT_EQ(holding(), std::vector<std::string>{first});
    for (const auto& holder : game.SmallFrogs().Cards().Holders())
        EXPECT_TRUE(holder.Card->Data().Sprite.IsLoaded()) << holder.Card->Data().Sprite.Name();

    Play(1);
    std::vector<std::vector<std::string>> together;
    auto watch = [&](const std::function<bool()>& done) {
        return [&, done] {
            if (auto held = holding(); held.size() > 1 && together.size() < 3) together.push_back(held);
            return done();
        };
    };
    ASSERT_TRUE(RunUntil(watch([&] { return game.IsLevelStarted() && !game.Beetles().GamePartFinished(); }),
                         IGamePlayer::LevelStartTimeout));
    // While the beetles fly, the next level's cards are neither held nor read.
    std::vector<std::vector<std::string>> whileBeetles;
    auto nextBeetles = PlayBeetlesAsync(touches, &game);
    ASSERT_TRUE(RunUntil(watch([&] {
                             if (!game.Beetles().GamePartFinished() && whileBeetles.size() < 3)
                                 if (auto held = holding(true);
                                     held != std::vector<std::string>{first} && !held.empty())
                                     whileBeetles.push_back(held);
                             return !dealtLevel().empty();
                         }),
                         120))
        << "the next level never dealt";
    EXPECT_NE(dealtLevel(), first);
    EXPECT_EQ(together, std::vector<std::vector<std::string>>{}) << "two levels' pictures were held together";
    EXPECT_EQ(whileBeetles, std::vector<std::vector<std::string>>{}) << "the cards' pictures stood beside the beetles";
    EXPECT_EQ(holding(), std::vector<std::string>{dealtLevel()});

    Leave();
    for (const auto& level : storage->LevelsData) EXPECT_EQ(level.HeldPictures(), 0) << level.LevelId;
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Once the last frog has left, the pond is not left bare while the praise plays: Tibo cheers and
// dances from the praise until the confetti falls.
TEST_P(GamePlaythroughTest, HungryFrogsTiboCheersWhileThePraisePlays) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<HungryFrogsGame>();
    auto& frogs = game.SmallFrogs();
    auto* tibo = game.Owner().GetScene().Find("Tibo")->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(tibo, nullptr);
    auto player = GetParam().MakePlayer();
    auto play = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    auto inPlay = [&] { return std::ranges::any_of(frogs.Frogs(), [](const auto& frog) { return frog->IsInPlay(); }); };
    ASSERT_TRUE(RunUntil([&] { return frogs.Owner().ActiveInHierarchy() && inPlay(); })) << "no frog sat down";
    ASSERT_TRUE(RunUntil([&] { return !inPlay(); })) << "the frogs never left";
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            std::string name = tibo->State().Current(0) ? tibo->State().Current(0)->AnimationName() : "";
            if (shown.empty() || shown.back() != name) shown.push_back(name);
            return frogs.GamePartFinished();
        },
        10));
    EXPECT_EQ(shown, (std::vector<std::string>{hungry_frogs::SmallFrogsGamePart::TiboIdle,
                                               hungry_frogs::SmallFrogsGamePart::TiboCheer,
                                               hungry_frogs::SmallFrogsGamePart::TiboDance}));
    ASSERT_TRUE(RunUntil([&] { return play.IsDone(); }, 20));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Without hint settings no tutorial answers either part's opening: the big frog still gets its
// letter and the touches are taken, so the level is won.
class HungryFrogsWithoutHints : public GamePlaythroughTest {};

TEST_P(HungryFrogsWithoutHints, TheLevelIsPlayedWhenNoHintAnswersTheOpenings) {
    Open(DifficultyType::Medium);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

GameUnderTest WithoutHints() {
    auto game = hungry_frogs::testing::HungryFrogs();
    game.Helpers = std::nullopt;
    return game;
}

INSTANTIATE_TEST_SUITE_P(HungryFrogs, HungryFrogsWithoutHints, ::testing::Values(WithoutHints()));

}  // namespace
}  // namespace games::testing
