#pragma once
// The words part of a candy words level: the child taps the field's cards in the order of kinds
// the difficulty asks (an article, a noun, a verb...), each right card's treat going into its
// slot of the sentence; a finished sentence is spoken word by word, its treats are pushed together
// and turn into candies that fly into the small piñata, and the field deals new cards. After the
// level's sentences the field leaves and the part reports that it has finished.

#include "engine/data/asset_ref.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/candy_words/candy_words_data.hpp"
#include "games/candy_words/small_pinata.hpp"
#include "games/candy_words/words_field.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <string>
#include <vector>

namespace games::candy_words {

class WordsGamePart final : public engine::Component {
public:
    // The part's hints, offered while it runs.
    static constexpr std::string_view HintGroup = "words";
    // While the first launch's tutorial builds its sentence, only the tutorial: the idle hints
    // wait and count from its end.
    static constexpr std::string_view TutorialHintGroup = "words_tutorial";
    static constexpr HintId TutorialHint{"helper_tap_word_tutorial"};
    static constexpr HintId TapImitationHint{"helper_tap_word_imitation"};
    static constexpr HintId PulsationHint{"helper_pulsate_word_imitation"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial_first_part"};

    static constexpr float PictureSeconds = 0.2f;
    static constexpr float SlotScale = 0.67f;
    static constexpr float ShakeSeconds = 0.5f;
    static constexpr float SpokenScale = 1.2f;
    static constexpr float PushApart = 2.5f;
    static constexpr float PushSeconds = 0.25f;
    static constexpr float Overlap = 0.1f;
    static constexpr float TogetherSeconds = 0.1f;
    static constexpr float GatherSeconds = 0.3f;
    static constexpr float FinalPause = 3;
    static constexpr float LeaveSeconds = 1.25f;
    static constexpr float TutorialDelay = 2;
    // Tibo's talking mouth and his hand towards the cards, each on a track of its own over the ones
    // his scene plays, and the seconds he takes to let them go.
    static constexpr int TiboTalkTrack = 2;
    static constexpr int TiboPointTrack = 3;
    static constexpr std::string_view TiboTalk = "Head_Talk";
    static constexpr std::string_view TiboPoint = "Show_Right";
    static constexpr float TiboLetGo = 0.3f;
    static constexpr float HandSeconds = 0.5f;
    static constexpr float HandPause = 0.25f;
    static constexpr float PulseSize = 1.25f;
    static constexpr float PulseSeconds = 0.5f;
    static constexpr effects::TapHandMotion TapMotion{HandSeconds, HandPause, PulseSize, PulseSeconds, 2};

    struct LevelSettings {
        std::string LevelId;
        DifficultyType Difficulty = DifficultyType::Easy;
        bool FirstLevelInSession = false;
        bool FirstLevelLaunch = false;
        PinataType Pinata = PinataType::None;
    };

    static void Fields(engine::FieldTable<WordsGamePart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Prepares a level. Throws std::invalid_argument without a record of the id and difficulty.
    void SetLevelData(const LevelSettings& settings);
    // Shows the field, offers the hints and, on a session's first level, waits for the opening
    // hint.
    engine::Task<> StartLevelAsync();
    void Reset();
    bool GamePartFinished() const noexcept { return _finished; }

    // The hints, which the game registers.
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowItemTapImitationAsync();
    engine::Task<> ShowItemPulsationAsync();
    engine::Task<> HideHelpAsync(bool force);

    engine::Event<> WrongAction;
    engine::Event<> CorrectAction;

    // For the player and tests.
    WordsFieldBehaviour& Field() const { return _wordsFieldBehaviour.Get(); }
    SmallPinataController& SmallPinata() const { return _pinataController.Get(); }
    engine::SkeletonAnimation& Mascot() const { return _mascot.Get(); }
    const CandyWordsLevelData* Level() const noexcept { return _currentLevelData; }
    int CompletedSentences() const noexcept { return _completedSentencesCount; }
    int SentencesToComplete() const;
    // True while a tap on a card is taken.
    bool TakesTaps() const;
    bool IsSentenceGathering() const noexcept { return _gathering; }
    engine::SceneObject& GatheringHolder() const { return _holderForCards.Get(); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnWordCardClicked(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnSmallPinataClicked(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnRightTap(WordCard& card);
    void OnWrongTap(WordCard& card);
    void CheckIsWordsSequenceCompleted();
    engine::Task<> PlayWordsDisappearAnimationAsync();
    void CheckIsEnd();
    engine::Task<> CompletedAnimationAsync();
    engine::Task<> ItemTapImitationAnimationAsync(bool fromTutorial);
    engine::Task<> BuildTutorialSentenceAsync();
    // The hand picks the article, then the noun, and both fly into their slots and are said.
    engine::Ref<engine::Sequence> TutorialSentenceSequence(engine::Handle<WordCard> article,
                                                           engine::Handle<WordCard> noun);
    engine::Task<> ShakeCardAsync(engine::Handle<WordCard> card);
    engine::Task<> ReturnAfterMistakeAsync();
    void Subscribe();
    void Unsubscribe();
    void StopHintVoice();
    // Plays a line of the tutorial and waits for its end, Tibo talking and pointing at the cards
    // meanwhile.
    engine::Task<> TiboSaysAsync(CandyWordsAudioEnum line);
    engine::Ref<engine::Sequence> NewHintSequence();
    void SetInputLock(bool locked);

    // Authored.
    engine::AssetRef<CandyWordsLevelsDataStorage> _levelsDataStorage;
    engine::Handle<WordsFieldBehaviour> _wordsFieldBehaviour;
    engine::Handle<CandyParticlesController> _particlesController;
    engine::Handle<SmallPinataController> _pinataController;
    engine::Handle<engine::SceneObject> _wordHolderTransform;
    engine::Handle<engine::SceneObject> _selectedWordsHolderTransform;
    engine::Handle<engine::SceneObject> _pinataEndPosition;
    engine::Handle<engine::SceneObject> _pinataStartPosition;
    engine::Handle<engine::SceneObject> _wordsHolderEndPosition;
    engine::Handle<engine::SceneObject> _selectedWordsHolderEndPosition;
    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<engine::SceneObject> _holderForCards;
    // Tibo, who says the first launch's tutorial lines.
    engine::Handle<engine::SkeletonAnimation> _mascot;

    engine::Handle<GamePartHost> _host;
    foundation::RandomList<CandyWordsAudioEnum> _mistakeSounds{
        {CandyWordsAudioEnum::Mistake_2, CandyWordsAudioEnum::Mistake_6, CandyWordsAudioEnum::Mistake_7}};
    const CandyWordsLevelData* _currentLevelData = nullptr;
    LevelSettings _settings;
    int _completedSentencesCount = 0;
    bool _finished = false;
    bool _gathering = false;
    bool _ending = false;
    bool _subscribed = false;
    glm::vec2 _wordsStartPosition{0};
    glm::vec2 _selectedWordsStartPosition{0};
    glm::vec3 _holderScale{1};
    HeldSound _helperAudioStream;
    engine::Ref<engine::Sequence> _helperSequence;
    engine::ListenerId _cardListener = 0;
    engine::ListenerId _pinataListener = 0;
};

}  // namespace games::candy_words
