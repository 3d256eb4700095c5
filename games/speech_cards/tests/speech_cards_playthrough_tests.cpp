// Sentence cards played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the moments of a level that the playthrough does not single out.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/testing/game_scene_parts.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/speech_cards/module.hpp"
#include "games/speech_cards/speech_cards_game.hpp"
#include "games/speech_cards/speech_cards_scene.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace games::speech_cards::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &SpeechCardsScene::ClipSource,
    {&engine::TableOfEnum<SpeechCardsAudioEnum>()});
// The app's game scenes carry the tutorials' dimming overlay, which both tutorials dim the scene
// with.
const bool Listening = games::testing::KeepGameSceneParts();

}  // namespace

static games::testing::GameUnderTest SpeechCards() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::SpeechCards, PELLO_CONTENT_DIR);
    // A level's sentence gives the cards of its difficulty, each put into its slot once: the
    // tutorial's card too.
    game.TasksGiven = [](Game& game) {
        return static_cast<int>(dynamic_cast<SpeechCardsGame&>(game)
                                    .Sentence()
                                    .Sentence()
                                    ->InteractableWords(game.CurrentDifficulty())
                                    .size());
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<SpeechCardsGame&>(game).Sentence().RightCardsPlaced(); };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(SpeechCards, GamePlaythroughTest, ::testing::Values(SpeechCards()));
INSTANTIATE_TEST_SUITE_P(SpeechCards, GameWrongMovesTest, ::testing::Values(SpeechCards()));

// The shipped sentences: twenty, five of each theme, each with a card at every difficulty, each
// card's word one piece of its split sentence, and every sentence and word voiced.
TEST(SpeechCardsContent, EverySentenceHasACardAtEachDifficultyThatIsOneOfItsWords) {
    auto sentences = Content->Asset<SentencesDataStorage>("speech_cards_sentences");
    ASSERT_TRUE(sentences);
    ASSERT_EQ(sentences->_sentencesData.size(), 20u);
    std::map<SentenceThemeType, int> themes;
    for (const auto& sentence : sentences->_sentencesData) {
        SCOPED_TRACE(sentence.SentenceId);
        ++themes[sentence.SentenceThemeType];
        EXPECT_TRUE(sentence.SentenceAudioKey.IsSet());
        EXPECT_TRUE(Content->Pack()->HasVoice(SpeechCardsScene::ClipName(sentence.SentenceAudioKey, true), "en"));
        EXPECT_NO_THROW(sentences->GetSentenceData(sentence.SentenceId));
        auto words = SplitSentence(sentence.SentenceText);
        for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard})
            EXPECT_FALSE(sentence.InteractableWords(difficulty).empty()) << engine::EnumName(difficulty);
        for (const auto& word : sentence.WordsData) {
            ASSERT_TRUE(word);
            EXPECT_TRUE(Content->Pack()->HasVoice(SpeechCardsScene::ClipName(word->WordAudioKey, true), "en"))
                << word->WordText;
            EXPECT_NE(std::find(words.begin(), words.end(), word->WordText), words.end()) << word->WordText;
            if (auto* picture = dynamic_cast<const SpriteWordData*>(word.get())) EXPECT_TRUE(picture->Sprite.IsSet());
        }
    }
    EXPECT_EQ(themes, (std::map<SentenceThemeType, int>{{SentenceThemeType::Astronaut, 5},
                                                        {SentenceThemeType::Vet, 5},
                                                        {SentenceThemeType::Musician, 5},
                                                        {SentenceThemeType::Police, 5}}));
}

}  // namespace
}  // namespace games::speech_cards::testing

namespace games::testing {
namespace {

using speech_cards::SentenceThemeType;
using speech_cards::SpeechCard;
using speech_cards::SpeechCardsGame;
using speech_cards::SpeechCardsGamePart;

class SpeechCardsMoments : public GamePlaythroughTest {
protected:
    SpeechCardsGame& OpenGame(DifficultyType difficulty) {
        Open(difficulty);
        auto& game = CurrentGameAs<SpeechCardsGame>();
        game.RatePointReached().Add([this](RateType type) { rates.push_back(type); });
        return game;
    }
    // Until every card lies at its place and takes touches.
    bool WaitForCards(SpeechCardsGamePart& part) {
        return RunUntil(
            [&] {
                for (auto* card : part.Cards())
                    if (!card->Owner().ActiveInHierarchy() || !card->IsColliderActive() ||
                        glm::distance(glm::vec2(card->GetTransform().Position()), card->StartPosition) > 0.01f)
                        return false;
                return !part.Cards().empty();
            },
            30);
    }
    // A later session's first sentence: once the cards lie, the hand shows the way once.
    bool WaitForIntroHand(SpeechCardsGamePart& part) {
        auto& hand = part.Hand()->GetTransform();
        return RunUntil([&] { return hand.LocalScale().x > 0.99f; }, 5) &&
               RunUntil([&] { return hand.LocalScale().x < 0.01f; }, 5);
    }
    // A later session: the game is left once and opened again, and its first sentence's cards lie
    // ready once the hand has shown the way. Null when they never do.
    SpeechCardsGame* OpenLaterSession(DifficultyType difficulty) {
        OpenGame(difficulty);
        Leave();
        auto& game = OpenGame(difficulty);
        if (!WaitForCards(game.Sentence()) || !WaitForIntroHand(game.Sentence())) return nullptr;
        return &game;
    }
    void Drag(glm::vec3 from, glm::vec3 to) {
        auto drag = touches->DragAsync(from, to, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 5));
    }
    static glm::vec3 At(const engine::Component* component) { return component->GetTransform().Position(); }

    std::vector<RateType> rates;
};

// Relative luminance of a colour of the sRGB channels given, as contrast is judged for reading.
float Luminance(glm::vec4 colour) {
    auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(colour.r) + 0.7152f * linear(colour.g) + 0.0722f * linear(colour.b);
}

// The word being read is the one the child follows: it keeps a reading contrast (4.5 to 1) with
// the highlight behind it.
TEST_P(SpeechCardsMoments, TheWordBeingReadIsReadableOnItsHighlight) {
    auto& part = OpenGame(DifficultyType::Easy).Sentence();
    auto& highlight = part._panelForHighlightingText.Get();
    ASSERT_TRUE(RunUntil([&] { return highlight.Owner().ActiveInHierarchy(); }, 30));
    const float word = Luminance(part._separatedWordsSentenceBuilder->_defaultTextColor);
    const float behind = Luminance(highlight.Color());
    EXPECT_GE((std::max(word, behind) + 0.05f) / (std::min(word, behind) + 0.05f), 4.5f);
}

// The first level ever: the tutorial dims the screen and drags the first card into its slot by
// itself, which counts as a right card; the colouring's tutorial then colours along its zig-zag.
TEST_P(SpeechCardsMoments, TheFirstLaunchTutorialsPlaceACardAndColourByThemselves) {
    auto& game = OpenGame(DifficultyType::Easy);
    auto& part = game.Sentence();
    ASSERT_TRUE(RunUntil([&] { return part.RightCardsPlaced() == 1; }, 30)) << "the tutorial placed no card";
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoCorrect});
    EXPECT_TRUE(part.Cards().front()->IsPlaced);
    if (part.Cards().size() == 1) {
        auto& colouring = game.Colouring();
        ASSERT_TRUE(RunUntil([&] { return colouring.DrawnPixels() > 0; }, 30)) << "the colouring tutorial drew nothing";
        EXPECT_FALSE(colouring.IsFinished());
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A later session's first sentence shows the hand once. A card dropped on another card's slot is
// one mistake: it cannot be taken on its way back to its place; two such drops bring the hand back.
TEST_P(SpeechCardsMoments, AWrongDropIsOneMistakeAndTwoBringTheHand) {
    auto* later = OpenLaterSession(DifficultyType::Hard);
    ASSERT_TRUE(later) << "the cards never lay ready";
    auto& game = *later;
    auto& part = game.Sentence();
    const auto cards = part.Cards();
    const auto slots = part.Slots();
    ASSERT_GE(cards.size(), 2u) << "every sentence has two cards at Hard";
    const glm::vec3 start = At(cards[0]);
    Drag(start, At(slots[1]));
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake});
    EXPECT_FALSE(cards[0]->IsColliderActive()) << "taken on its way back";
    ASSERT_TRUE(RunUntil([&] { return cards[0]->IsColliderActive(); }, 3));
    EXPECT_LT(glm::distance(At(cards[0]), start), 0.01f);
    EXPECT_LT(part.Hand()->GetTransform().LocalScale().x, 0.01f) << "a hand after one mistake";
    Drag(start, At(slots[1]));
    EXPECT_EQ(rates, (std::vector<RateType>{RateType::DoMistake, RateType::DoMistake}));
    ASSERT_TRUE(RunUntil([&] { return part.Hand()->GetTransform().LocalScale().x > 0.99f; }, 3))
        << "no hand after two mistakes";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A whole sentence is read again, then the picture of its theme comes; once it is coloured, the
// praise and the confetti come and the level ends. The next level starts with both parts afresh.
TEST_P(SpeechCardsMoments, TheColouringComesOnlyAfterTheSentenceAndTheNextLevelStartsAfresh) {
    auto* later = OpenLaterSession(DifficultyType::Medium);
    ASSERT_TRUE(later) << "the cards never lay ready";
    auto& game = *later;
    auto& part = game.Sentence();
    auto& colouring = game.Colouring();
    const auto cards = part.Cards();
    const auto slots = part.Slots();
    // The pictures held are those of the level's cards.
    auto pictureNames = [&part] {
        std::vector<std::string> names;
        for (const auto* word : part.CardWords())
            if (const auto* picture = dynamic_cast<const speech_cards::SpriteWordData*>(word))
                names.push_back(picture->Sprite.Name());
        return names;
    };
    const auto shown = pictureNames();
    EXPECT_EQ(part.Sentences().HeldPictures(), int(shown.size()));
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_FALSE(colouring.ImageRenderer()->Owner().ActiveSelf()) << "the picture came before the sentence";
        Drag(At(cards[i]), At(slots[i]));
    }
    // Each card is in once it has slid onto its slot.
    RunUntil([&] { return rates.size() == cards.size(); }, 1);
    EXPECT_EQ(rates, std::vector<RateType>(cards.size(), RateType::DoCorrect));
    ASSERT_TRUE(RunUntil([&] { return part.GamePartFinished(); }, 20));
    ASSERT_TRUE(RunUntil([&] { return colouring.ImageRenderer()->Owner().ActiveSelf(); }, 1));
    EXPECT_EQ(colouring.DrawnPixels(), 0);
    // Only the picture underneath is held: the brush uncovers a copy of the picture in colour.
    const SentenceThemeType theme = part.CurrentTheme();
    const auto& drawing = colouring.Drawings().GetDrawingData(theme);
    auto& pack = core::scene_tools::SceneContent::Pack();
    EXPECT_EQ(colouring.Drawings().HeldPictures(), 1);
    EXPECT_FALSE(pack.KeepsPicture(drawing.ColorSprite.Name()));
    EXPECT_TRUE(pack.KeepsPicture(drawing.BlackAndWhiteSprite.Name()));
    const int completed = counters->completedLevels;
    auto player = GetParam().MakePlayer();
    auto play = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return colouring.IsFinished(); }, 20));
    EXPECT_FALSE(game.EndConfetti().ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return game.EndConfetti().ActiveSelf(); }, 10)) << "no confetti";
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 10));
    ASSERT_TRUE(
        RunUntil([&] { return game.IsLevelStarted() && !part.Cards().empty() && !part.GamePartFinished(); }, 10));
    EXPECT_FALSE(game.EndConfetti().ActiveSelf());
    EXPECT_FALSE(colouring.GamePartFinished());
    EXPECT_FALSE(colouring.ImageRenderer()->Owner().ActiveSelf());
    EXPECT_EQ(part.RightCardsPlaced(), 0);
    EXPECT_EQ(colouring.Drawings().HeldPictures(), 0);
    const auto next = pictureNames();
    EXPECT_EQ(part.Sentences().HeldPictures(), int(next.size()));
    for (const auto& name : shown)
        if (std::ranges::find(next, name) == next.end()) EXPECT_FALSE(pack.KeepsPicture(name)) << name;
    if (part.CurrentTheme() != theme) EXPECT_FALSE(pack.KeepsPicture(drawing.BlackAndWhiteSprite.Name()));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Later than the first launch, the picture's intro and the hand after eight seconds without
// colouring only show the rub: they colour nothing. A dab of the child's hides the hand at once.
TEST_P(SpeechCardsMoments, LaterColouringHintsShowTheRubWithoutColouring) {
    auto* later = OpenLaterSession(DifficultyType::Easy);
    ASSERT_TRUE(later) << "the cards never lay ready";
    auto& game = *later;
    auto& part = game.Sentence();
    auto& colouring = game.Colouring();
    const auto cards = part.Cards();
    const auto slots = part.Slots();
    for (size_t i = 0; i < cards.size(); ++i) Drag(At(cards[i]), At(slots[i]));
    ASSERT_TRUE(RunUntil([&] { return colouring.ImageRenderer()->Owner().ActiveSelf(); }, 20));
    auto& hand = colouring.Hand()->GetTransform();
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.99f; }, 3)) << "no intro hand over the picture";
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x < 0.01f; }, 5));
    EXPECT_FALSE(RunUntil([&] { return hand.LocalScale().x > 0.01f; }, 7.5f)) << "a hand before eight seconds";
    ASSERT_TRUE(RunUntil([&] { return hand.LocalScale().x > 0.99f; }, 2)) << "no hand after eight seconds";
    EXPECT_EQ(colouring.DrawnPixels(), 0) << "a hint coloured";
    const glm::vec3 centre = At(colouring.ImageRenderer());
    Drag(centre, centre + glm::vec3(0.5f, 0, 0));
    EXPECT_LT(hand.LocalScale().x, 0.01f) << "the hand stayed while the child coloured";
    EXPECT_GT(colouring.DrawnPixels(), 0);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(SpeechCards, SpeechCardsMoments, ::testing::Values(speech_cards::testing::SpeechCards()));

}  // namespace
}  // namespace games::testing
