#pragma once
// The second half of a hungry frogs level: one to three small frogs sit on lily pads, each showing
// a letter, and the child drags picture cards to the frog whose letter starts the pictured word.
// A frog that has eaten its quota jumps away; when all have gone they hop back, fed, while the
// part praises the child, and it is finished.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/hungry_frogs/frogs_game_part.hpp"
#include "games/hungry_frogs/small_frog.hpp"
#include "games/hungry_frogs/speech_cards.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games::hungry_frogs {

class SmallFrogsGamePart final : public FrogsGamePart {
public:
    static constexpr HintId TutorialHint{"helper_move_item_tutorial"};
    static constexpr HintId ImitationHint{"helper_move_item_imitation"};
    static constexpr HintTrigger IntroTrigger{"intro_tutorial_first_part"};
    static constexpr std::string_view RoundHints = "small_frogs_round";
    static constexpr float FrogStaggerSeconds = 0.3f;
    static constexpr float LetterSoundGapSeconds = 0.3f;
    static constexpr float RefillSeconds = 2.2f;
    static constexpr float FinalPauseSeconds = 1;
    static constexpr float FinalVoiceSeconds = 3.5f;
    // Tibo jumps for joy and dances while the praise plays, until the confetti falls.
    static constexpr const char* TiboCheer = "Win";
    static constexpr const char* TiboDance = "Dance";
    static constexpr const char* TiboIdle = "Idle";
    static constexpr float TutorialStartSeconds = 2;
    static constexpr float TutorialImitationDelay = 1;
    static constexpr float HandGrowSeconds = 0.7f;
    static constexpr float HandWaitSeconds = 0.25f;
    static constexpr float TutorialMoveSeconds = 0.7f;
    static constexpr float TutorialAfterFeedSeconds = 0.5f;
    static constexpr float ImitationMoveSeconds = 1;
    static constexpr float ImitationWaitSeconds = 0.5f;
    static constexpr float ImitationVoiceTail = 3;

    static void Fields(engine::FieldTable<SmallFrogsGamePart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Registers the part's hints, set aside until the part runs.
    void RegisterHelpers(GameHints& hints);
    engine::Task<> StartGameplayAsync();
    void Reset();
    engine::Event<>& MistakeMade() noexcept { return _mistakeMade; }

    // Frogs and cards, in play order, for players and tests.
    const std::vector<engine::Handle<SmallFrogBehaviour>>& Frogs() const noexcept { return _smallFrogBehaviours; }
    SpeechCardsController& Cards() const { return _speechCardsController.Get(); }
    bool TakesCards() const;
    // The frogs and quota each difficulty plays with (Easy for a difficulty without its own).
    static int FrogsAmount(DifficultyType difficulty);
    static int CardsToFinish(DifficultyType difficulty);

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowImitationHelpAsync();

protected:
    void OnDestroyed() override;

private:
    void OnDragStarted(SpeechCard* card);
    void OnDragEnded(SpeechCard* card);
    void OnCardPlaced(SpeechCard* card, SmallFrogBehaviour* frog);
    void OnCardPopped(SpeechCard* card);
    void OnWrongCardPlaced();
    void OnFrogHiding(SmallFrogBehaviour* frog);
    void StopCardVoice();
    engine::Task<> PlaySpeechCardAudioAsync(HungryFrogsAudioEnum letterSound, HungryFrogsAudioEnum word);
    engine::Task<> PlayImitationHelpAsync(bool launchedFromTutorial);
    engine::Task<> FinalPartAnimationAsync();
    // The first frog still on its pad that takes the letter; null when none does.
    SmallFrogBehaviour* FrogInPlayFor(const std::string& letter) const;

    foundation::RandomList<HungryFrogsAudioEnum> _helperAudioKeys{
        {HungryFrogsAudioEnum::Look_at_picture_what_sound_does_word_start_with,
         HungryFrogsAudioEnum::Find_letter_word_starts_with_drag_card_to_that_frog}};
    std::vector<engine::Handle<SmallFrogBehaviour>> _smallFrogBehaviours;
    engine::Handle<SpeechCardsController> _speechCardsController;
    engine::Handle<engine::SkeletonAnimation> _tibo;

    engine::Ref<SpeechCardsInputController> _inputController;
    int _frogsAmount = 0;
    int _frogsHidingCount = 0;
    std::shared_ptr<std::vector<std::string>> _lettersToFind;
    engine::Task<> _cardVoice;
    HeldSound _speechCardAudioStream;
    engine::Event<> _mistakeMade;
};

}  // namespace games::hungry_frogs
