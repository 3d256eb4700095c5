#pragma once
// The sentence half of a sentence cards level. The sentence is laid out as a row of words and read
// aloud while a highlight moves from word to word; the words chosen for the difficulty then burst
// out of the row as cards (a picture, or the written word) that jump to scattered places, leaving
// a slot where each word was, and the child drags every card back into its slot. A right drop puts
// the word back, coloured for a moment; a wrong one is a mistake and the card goes back. When the
// last card is in, Tibo comes through his portal, the sentence is read again and the part reports
// that it is finished. It also owns the drag tutorial of the first launch and the hand that shows a
// card's way to its slot.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/learning/voice_over_timings.hpp"
#include "games/speech_cards/speech_cards_data.hpp"
#include "games/speech_cards/speech_cards_input.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace games::speech_cards {

// The sentence as a row of word texts, centred on the builder, laid out at once so that each word
// keeps its place while the level runs.
class SeparatedWordsSentenceBuilder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SeparatedWordsSentenceBuilder>& t);

    void BuildSentence(const std::string& sentence);
    // The texts in use, in reading order.
    std::vector<engine::TextRenderer*> GetWords() const;
    // A text's width in world units, as laid out.
    static float WidthOf(engine::TextRenderer& text);

    glm::vec4 _defaultTextColor{1, 1, 1, 1};
    engine::Handle<engine::TextRenderer> _textTemplate;
    // Between two words, in units.
    float _spacing = 0.22f;

private:
    std::vector<engine::Handle<engine::TextRenderer>> _instantiatedTexts;
    size_t _used = 0;
};

// How a card and its slot look: a picture on its word's colour in a white outline, its slot in the
// same colour (white with the written words' outline at Hard, where the colour would tell the
// answer); a written word white in that outline, its slot the same at every difficulty. Throws
// std::runtime_error "Unknown word data type" for another kind of word.
struct CardLook {
    glm::vec4 CardOutline, CardBackground, SlotBackground, SlotOutline;
    static CardLook Of(const BaseWordData& word, DifficultyType difficulty, glm::vec4 writtenOutline);
};

class SpeechCardsGamePart final : public engine::Component {
public:
    // The part's hints, offered while the cards are being placed.
    static constexpr std::string_view HintGroup = "sentence";
    static constexpr HintId MoveItemTutorial{"helper_move_item_tutorial"};
    static constexpr HintId MoveItemImitation{"helper_move_item_imitation"};
    static constexpr HintId MoveItemImitationOnError{"helper_move_item_imitation_on_error"};
    static constexpr HintTrigger IntroTutorialFirstPart{"intro_tutorial_first_part"};
    static constexpr HintTrigger MissTap{"miss_tap"};

    static constexpr float HighlightPadding = 0.3f;
    static constexpr float RowGrowSeconds = 1;
    static constexpr float ShakeSeconds = 1;
    static constexpr float ShakeStrength = 0.23f;
    static constexpr int ShakeVibrato = 13;
    static constexpr float BurstStagger = 0.2f;
    static constexpr float JumpSeconds = 1;
    static constexpr float JumpPower = 1;
    static constexpr int Jumps = 2;
    static constexpr float ScatteredScale = 1.3f;
    static constexpr float ReturnSpeed = 15;
    static constexpr float RightWordFadeSeconds = 0.5f;
    static constexpr float FinalReadPause = 5.2f;
    static constexpr float HandSpeed = 7;

    static void Fields(engine::FieldTable<SpeechCardsGamePart>& t);

    // Once, as the game sets up.
    void Initialize(engine::Handle<GamePartHost> host);
    // Prepares the level's sentence, its cards and slots, all hidden. Throws std::invalid_argument
    // for an id without a sentence, and std::runtime_error without its word times or with a card
    // word the sentence lacks.
    void SetLevelData(const std::string& levelId, DifficultyType difficulty, bool firstLaunch,
                      bool firstLevelInSession);
    // Reads the sentence, bursts and scatters the cards and offers the hints; completes when the
    // child can play.
    engine::Task<> StartGameplayAsync();
    void Reset();

    bool GamePartFinished() const noexcept { return _gamePartFinished; }
    SentenceThemeType CurrentTheme() const noexcept { return _sentenceThemeType; }
    // The words of the level's cards, in the cards' order.
    const std::vector<const BaseWordData*>& CardWords() const noexcept { return _interactableWordsData; }
    // The sentences, for tests.
    const SentencesDataStorage& Sentences() const { return *_sentencesDataStorage; }
    engine::Event<>& CorrectAction() { return _correctAction; }
    engine::Event<>& MistakeAction() { return _mistakeAction; }

    // The hints, which the game registers.
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowImitationAsync();
    engine::Task<> HideImitationAsync(bool force);

    // For players and tests: this level's cards and slots, index by index.
    std::vector<SpeechCard*> Cards() const;
    std::vector<SpeechCardReceiver*> Slots() const;
    SpeechCardsInputController* Input() const { return _inputController.Raw(); }
    const SentenceData* Sentence() const noexcept { return _sentenceData; }
    engine::SceneObject* Hand() const { return _helper.TryGet(); }
    int RightCardsPlaced() const noexcept { return _rightCardsPlacedCount; }

    engine::AssetRef<SentencesDataStorage> _sentencesDataStorage;
    engine::Handle<SpeechCard> _speechCardTemplate;
    engine::Handle<SpeechCardReceiver> _speechCardReceiverTemplate;
    glm::vec4 _speechCardWithWordOutlineColor{0.46f, 0.34f, 0.86f, 1};
    std::vector<glm::vec2> _randomStartPositions;
    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<engine::SceneObject> _canvasTransform;
    engine::Handle<SeparatedWordsSentenceBuilder> _separatedWordsSentenceBuilder;
    engine::Handle<engine::SkeletonAnimation> _tibo;
    engine::Handle<engine::SpriteRenderer> _panelForHighlightingText;
    std::vector<engine::Handle<engine::ParticleSystem>> _wordParticles;
    glm::vec4 _rightWordColor{1, 0.83f, 0.29f, 1};

    // The word times of a sentence's voice line, by the line's name; set by the scene.
    using TimingsOf = std::function<std::optional<VoiceOverTimingData>(const std::string& voice)>;
    void SetTimings(TimingsOf timings) { _timingsOf = std::move(timings); }

protected:
    void OnDestroyed() override;

private:
    // Every card lets its picture go, and the sentences the pictures they hold.
    void ReleaseCardPictures();
    GamePartHost& Host() const { return _host.Get(); }
    engine::Task<> ReadSentenceAsync(float holdSeconds);
    engine::Task<> ShakeAsync(engine::Handle<engine::SceneObject> object);
    engine::Task<> PlayTiboAsync(std::string animation);
    void ScatterCards();
    void RegisterHelpers();
    void OnRightCardPlaced(SpeechCard* card);
    void OnWrongCardPlaced(SpeechCard* card);
    void OnClickedOnCard(SpeechCard* card);
    void OnDrag();
    void OnTiboEvent(const std::string& name);
    engine::Task<> RightCardPlacedAnimationAsync(engine::Handle<SpeechCard> card);
    engine::Task<> WrongCardPlacedAnimationAsync(engine::Handle<SpeechCard> card);
    engine::Task<> FinalPartAsync();
    engine::TextRenderer* WordText(const std::string& word) const;
    int FirstCardIndexOf(const std::string& word) const;
    void PlayWordVoice(const std::string& word);
    std::pair<SpeechCard*, SpeechCardReceiver*> NextCardAndSlot() const;
    engine::SceneCamera& Camera() const;

    engine::Handle<GamePartHost> _host;
    engine::Ref<SpeechCardsInputController> _inputController;
    std::vector<engine::Handle<SpeechCard>> _speechCards;
    std::vector<engine::Handle<SpeechCardReceiver>> _speechCardReceivers;
    foundation::RandomList<SpeechCardsAudioEnum> _rightSpeechCardsAudioEnums{
        {SpeechCardsAudioEnum::Adding_0, SpeechCardsAudioEnum::Point_3}};
    foundation::RandomList<SpeechCardsAudioEnum> _wrongSpeechCardsAudioEnums{
        {SpeechCardsAudioEnum::Mistake_2, SpeechCardsAudioEnum::Mistake_4, SpeechCardsAudioEnum::Mistake_6}};
    DifficultyType _currentDifficultyType = DifficultyType::None;
    std::vector<engine::TextRenderer*> _words;
    std::vector<engine::Handle<engine::TextRenderer>> _cardTexts;
    const SentenceData* _sentenceData = nullptr;
    std::optional<VoiceOverTimingData> _voiceOverTimingData;
    std::vector<const BaseWordData*> _interactableWordsData;
    engine::Ref<engine::Sequence> _animationSequence;
    engine::Ref<engine::Sequence> _helperSequence;
    int _rightCardsPlacedCount = 0;
    bool _isFirstLaunch = false;
    bool _isFirstLaunchInSession = false;
    bool _gamePartFinished = false;
    SentenceThemeType _sentenceThemeType = SentenceThemeType::None;
    HeldSound _audioStream;
    HeldSound _helperAudioStream;
    TimingsOf _timingsOf;
    engine::ListenerId _tiboEvents = 0;
    engine::Event<> _correctAction;
    engine::Event<> _mistakeAction;
};

}  // namespace games::speech_cards
