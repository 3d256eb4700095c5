#pragma once
// A small frog on its lily pad: it shows a letter, idles, opens its mouth while a card of its
// letter is dragged, eats a right card, spits a wrong one, and jumps away once it has eaten its
// quota.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/hungry_frogs/speech_cards.hpp"

#include <string>
#include <vector>

namespace games::hungry_frogs {

class SmallFrogBehaviour final : public engine::Component {
public:
    static constexpr float LetterGrowSeconds = 0.5f;
    static constexpr float EatMoveSeconds = 0.5f;
    static constexpr float EatShrinkSeconds = 0.6f;
    static constexpr float ReactionAnimationStart = 0.21f;
    static constexpr float LeaveDelaySeconds = 0.5f;
    static constexpr float WrongRecoverSeconds = 0.9f;
    static constexpr float LilyShrinkSeconds = 0.5f;
    static constexpr float ReturnSeconds = 0.5f;
    static constexpr const char* OpenAnimation = "little_frog_open";
    static constexpr const char* CloseAnimation = "little_frog_close";
    static constexpr const char* CorrectAnimation = "little_frog_correct";
    static constexpr const char* ErrorAnimation = "little_frog_error";
    static constexpr const char* JumpAnimation = "ittle_frog_jump";

    static void Fields(engine::FieldTable<SmallFrogBehaviour>& t);

    void Initialize(engine::Handle<GamePartHost> host) { _host = host; }
    // Shows the letter and starts idling; a letter that is empty or longer than one character is
    // refused with an error in the log.
    void SetData(const std::string& letter, int frogIndex, int correctAnswersToFinish);
    bool CheckIsCorrectLetter(const std::string& letter) const;
    void OpenMouth(const std::string& cardLetter);
    void CloseMouth(const std::string& cardLetter);
    // The card is eaten when it carries the frog's letter, else spat.
    void SetLetter(SpeechCard& card);
    // A frog that has left hops back onto its pad, showing the letter it was fed, to be seen at
    // the win; it takes no more cards until Reset.
    void ReturnFed();
    void Reset();

    const std::string& CorrectLetter() const;
    // Still on its pad: neither leaving nor gone. A frog that has eaten its quota is leaving.
    bool IsInPlay() const;
    // In play and done with the last card: a card dropped on it now is fed to it.
    bool TakesCard() const;
    int CorrectAnswersAmount() const noexcept { return _correctAnswersAmount; }
    glm::vec3 MouthPosition() const { return _mousePosition->GetTransform().Position(); }

    engine::Event<>& WrongCardPlaced() noexcept { return _wrongCardPlaced; }
    engine::Event<SmallFrogBehaviour*>& FrogHiding() noexcept { return _frogHiding; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void PlayIdleAnimations();
    void DetachIdleHandler();
    engine::Ref<engine::TrackEntry> Play(const std::string& animation);
    engine::Task<> PlayCorrectAnimationAsync(engine::Handle<SpeechCard> card);
    engine::Task<> PlayNegativeAnimationAsync(engine::Handle<SpeechCard> card);
    engine::Task<> SwallowAsync(engine::Handle<SpeechCard> card, std::string animation);
    void PlayEndAnimation();
    void OnSpineEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);

    std::vector<std::string> _idleAnimations{"little_frog_idle_1", "little_frog_idle_2", "little_frog_idle_3"};
    foundation::RandomList<HungryFrogsAudioEnum> _ribbitSounds{
        {HungryFrogsAudioEnum::Frog_croak_1, HungryFrogsAudioEnum::Frog_croak_2, HungryFrogsAudioEnum::Frog_croak_3}};
    engine::Handle<engine::SkeletonAnimation> _spine;
    engine::Handle<engine::TextRenderer> _text;
    engine::Handle<engine::BoxCollider2D> _collider;
    engine::Handle<engine::SceneObject> _mousePosition;
    engine::Handle<engine::SceneObject> _lillyPad;
    glm::vec3 _lillyScale{1};

    engine::Handle<GamePartHost> _host;
    int _correctAnswersAmount = 0;
    int _correctAnswersToFinish = 0;
    bool _stopIdleAnimation = false;
    bool _stopAllAnimations = false;
    engine::Ref<engine::TrackEntry> _idleAnimation;
    engine::ListenerId _idleAnimationCompleteHandler = 0;
    engine::ListenerId _spineEvents = 0;
    int _idleAnimationIndex = 0;
    engine::Event<> _wrongCardPlaced;
    engine::Event<SmallFrogBehaviour*> _frogHiding;
};

}  // namespace games::hungry_frogs
