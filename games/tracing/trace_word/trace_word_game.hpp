#pragma once
// The word tracing game: each level is a short word whose letters stand side by side in colours of
// their own. The guide leads the child through the strokes of one letter after another; each
// finished letter is named and sends stars into the bar. Then the word is said, a sentence using
// it appears with the word in the letters' colours, a highlight follows the voice from word to word
// as the sentence is read, the word's picture grows in, and the level ends with praise and confetti.

#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/learning/traced_words_data_storage.hpp"
#include "games/framework/learning/voice_over_timings.hpp"
#include "games/tracing/common/tracing_game.hpp"
#include "games/tracing/common/word_trace_shape_system.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace games::tracing {

// The voices of the word game: the sentences (1 to 26) and the words (27 to 52).
PELLO_ENUM(WordToTraceAudioEnum, int32_t, None = 0, Duck_says_quack_quack = 1, We_saw_lions_at_zoo = 2,
           Yak_is_on_hill = 3, What_in_box_tibo_cant_wait_to_see = 4, Spider_is_spinning_new_web = 5,
           Ice_cream_van_is_full_of_tasty_treats = 6, UFO_is_glowing_bright = 7, I_love_playing_with_my_toy = 8,
           Sun_looks_happy_in_sky = 9, Sneaky_rat_nibbling_on_cheese = 10, Pie_looks_so_yummy = 11,
           Owl_winking_at_us_hoot_hoot = 12, Squirrel_hides_nut_in_secret_spot = 13, Mug_perfect_for_hot_chocolate = 14,
           Look_snail_taking_ride_on_leg = 15, Tibos_key_can_open_magical_door = 16,
           Busy_bees_made_sticky_sweet_jam = 17, Penguins_chilling_on_ice = 18,
           Tibo_looks_funny_in_giant_mexican_hat = 19, Cactus_is_lifting_weights_at_gym = 20, Fox_walking_in_wild = 21,
           This_egg_looks_like_little_sun = 22, Dog_munching_on_yummy_food = 23, Curious_cat_staring_at_fish = 24,
           Look_cat_driving_bus = 25, Ant_is_carrying_beautiful_flowers = 26, Ant = 27, Bus = 28, Cat = 29, Dog = 30,
           Egg = 31, Fox = 32, Gym = 33, Hat = 34, Ice = 35, Jam = 36, Key = 37, Leg = 38, Mug = 39, Nut = 40, Owl = 41,
           Pie = 42, Quack = 43, Rat = 44, Sun = 45, Toy = 46, Ufo = 47, Van = 48, Web = 49, Box = 50, Yak = 51,
           Zoo = 52)

// A traced word as authored: its picture, the text key of its sentence and the sentence's voice.
struct TracedWordRecord {
    std::string Id;
    engine::LazyAssetRef<engine::Sprite> Sprite;
    std::string LocalizationKey;
    engine::EnumKey AudioKey;
    static void Fields(engine::FieldTable<TracedWordRecord>& t);
};

struct TracedWordsRecords {
    std::vector<TracedWordRecord> Words;
    static void Fields(engine::FieldTable<TracedWordsRecords>& t);
    engine::Ref<TracedWordsDataStorage> Storage() const;
};

// The sentence with every whole word equal to `word` (ignoring case) written as `word` spells it,
// each letter in its colour.
std::string ColouredSentence(const std::string& sentence, const std::string& word,
                             const std::vector<glm::vec4>& colours);

class TraceWordGame final : public TracingGame {
public:
    static constexpr const char* ClassName = "GamePlayMechanics.Tracing.Controllers.TraceWordGame";
    static constexpr float HighlightHeight = 135;  // text pixels
    static constexpr float HighlightPadding = 20;
    static constexpr float SameLineDistance = 15;  // text pixels between word centres of one line

    using TextOf = std::function<std::string(const std::string& key)>;
    using TimingsOf = std::function<std::optional<std::string>(const std::string& voice)>;

    TraceWordGame() : TracingGame(ClassName) {}
    static void Fields(engine::FieldTable<TraceWordGame>& t);

    // From the scene builder: the word times of a voice line as a timings document.
    void SetTimings(TimingsOf timings);

    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    // The task is said as the guide traces the current stroke itself.
    engine::Task<> ShowTutorialHelpAsync() override;
    engine::Task<> FinalAnimationSequenceAsync();
    // Moves the panel behind the next word of the sentence.
    void HighlightNextWord();

    // For players and tests.
    WordTraceShapeSystem& ShapeSystem() const { return *_shapeSystem; }
    GuidedShapes& Guided() const override { return *_shapeSystem; }
    engine::TextRenderer* SentenceText() const { return _endWordText.TryGet(); }
    // The word of the level under way (null before the first), and the renderer of its picture.
    const TracedWordData* LevelWord() const noexcept { return _levelWord; }
    engine::SpriteRenderer* WordImage() const { return _wordImage.TryGet(); }

protected:
    engine::EnumKey InstructionVoice() const override {
        return engine::EnumKey(TraceSymbolsAudioEnum::Follow_the_stars_and_trace_the_letter);
    }
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    AnalyticsParameters GetBaseLevelAnalyticsData() const override;
    void OnDestroyed() override;

private:
    engine::Task<> LevelProcessAsync(std::string levelId);
    void SubscribeGameEvents();
    void UnSubscribeGameEvents();
    void OnSwipeReactionRequested(glm::vec2 position);
    void PlayMistake() { PlayMistakeSound(false); }
    void PlayConfettiSound();
    void OnShapeCompleted(int index);
    void OnShapesCompleted();
    VoiceOversTimingsTextDataStorage& Timings();
    glm::vec3 WordCentre(const engine::TextWord& word) const;
    // The word's picture, shown at the level's end, is let go with the level.
    void ReleaseWordPicture();

    // Authored.
    engine::AssetRef<MultipleTraceShapesLevelsStorage> _levelsStorage;
    engine::AssetRef<TracedWordsRecords> _tracedWordsData;
    engine::Handle<WordTraceShapeSystem> _shapeSystem;
    // Confetti from the last win sound to the next word.
    engine::Handle<effects::WinCelebration> _winCelebration;
    engine::Handle<engine::SpriteRenderer> _panelForTextHighlighting;
    engine::Handle<engine::SpriteRenderer> _wordImage;
    engine::Handle<engine::ParticleSystem> _endWordParticles;
    engine::Handle<engine::TextRenderer> _endWordText;
    GlyphLook _capitalLook;
    GlyphLook _smallLook;

    TextOf _texts;
    TimingsOf _timingsOf;
    engine::Ref<TracedWordsDataStorage> _tracedWordsDataStorage;
    std::optional<VoiceOversTimingsTextDataStorage> _voiceOversTimings;
    foundation::RandomList<TraceSymbolsAudioEnum> _levelCompleteSounds{
        {TraceSymbolsAudioEnum::Good_job_lets_make_another_word,
         TraceSymbolsAudioEnum::Fantastik_you_are_doing_greate}};
    std::vector<PositionedTraceSymbol> _levelData;
    std::string _levelId;
    const TracedWordData* _levelWord = nullptr;
    int _currentWordHighlightedIndex = 0;
};

}  // namespace games::tracing
