#pragma once
// A flash card's view: a coloured background, the content's picture (a sprite or a skeleton) and
// over it a gift wrap with a bow and ribbons. The wrap's state belongs to the content, not the
// view (GiftWrapData, shared with whoever deals the contents), so a wrap torn on one view is still
// torn when its content comes back on another.
//
// Two ways of opening a wrap, chosen with each content:
// - single step: the tap that moves the state to Damaged squeezes the card, bursts the big
//   particles, hides the wrap and ends in Clear (0.5 s);
// - breaking sequence: Damaged shows the torn wrap picture and drops the bow (0.5 s), Opened fades
//   the wrap out (0.3 s) and ends in Clear.

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
template <class T>
class FieldTable;
}

namespace games::cards {

// The flash-cards game's sounds; the cards use the breaking ones.
PELLO_ENUM(FlashCardsAudioEnum, int32_t, Background_music_12 = 0, Tap_14 = 1, Tap_13 = 2, Portal_Open = 3,
           Portal_Close = 4, Great_job = 5, Hm_that_interesting = 6, Wow_didnt_know_that = 7,
           Hey_ready_learn_flashcards = 8, Breaking_up_1 = 9, Breaking_up_2 = 10, Breaking_up_3 = 11,
           Breaking_up_4 = 12, Mistake_10 = 13, Adding_1 = 16, Point_3 = 17, Win_14 = 18, Win_13 = 19,
           Ready_to_learn_new_words_Lets_go = 20, Lets_say_it_together = 21, Say_it_with_me = 22,
           Its_your_turn_to_say_it = 23, Can_you_find_the_match = 24, Win_15 = 25)

PELLO_ENUM(GiftState, int32_t, Intact = 0, Damaged = 1, Opened = 2, Clear = 3)

// One of the authored colour schemes of a wrap.
struct GiftWrapColors {
    glm::vec4 BowColor{1};
    glm::vec4 GiftWrapColor{1};
    glm::vec4 RibbonColor{1};
    static void Fields(engine::FieldTable<GiftWrapColors>& t);
};

// The wrap of one content in one level.
class GiftWrapData final {
public:
    GiftWrapData(engine::Ref<engine::Sprite> sprite, GiftWrapColors colorScheme)
        : CurrentSprite(std::move(sprite)), ColorScheme(colorScheme) {}

    GiftState State = GiftState::Intact;
    // The wrap picture shown: the intact one, then a torn one.
    engine::Ref<engine::Sprite> CurrentSprite;
    GiftWrapColors ColorScheme;

    // Raised when the wrap becomes Clear, however it got there (a tap's pop, the end of a fade).
    engine::Event<> Cleared;

    void SetClear();
    // Intact becomes Damaged and Damaged becomes Opened, taking the new picture; Opened stays as it
    // is; Clear stays Clear but takes the picture.
    void DecreaseGiftState(engine::Ref<engine::Sprite> sprite);
};

class FlashCard final : public engine::Component {
public:
    static constexpr const char* IdleAnimationName = "idle_2";
    static constexpr const char* ActiveAnimationName = "active animation";
    static constexpr float SqueezeScale = 0.7f, SqueezeSeconds = 0.3f;
    static constexpr float BulgeScale = 1.1f, BulgeSeconds = 0.1f, SettleSeconds = 0.1f;
    static constexpr float WrapFadeSeconds = 0.3f;
    static constexpr float BowDropSeconds = 0.5f;

    static void Fields(engine::FieldTable<FlashCard>& t);

    // Keeps the controller every sound of the card plays through.
    void Initialize(std::shared_ptr<services::audio::IAudioController> audioController);
    // Shows a content: the background's colour, the wrap's scheme, the mode, the sound its skeleton's
    // events play and its index, then the wrap as its state stands. A wrap change of the content
    // shown before is finished first. Throws std::invalid_argument without wrap data.
    void SetData(engine::EnumKey soundKey, int contentIndex, std::shared_ptr<GiftWrapData> giftWrapData,
                 glm::vec4 backgroundColor, bool wrapperBreakingSequenceEnabled);
    void SetSprite(engine::Ref<engine::Sprite> sprite);
    // Shows the skeleton with new data, idling once; each of its events plays the content's sound.
    void SetSpineAnimation(engine::Ref<engine::SkeletonData> data);
    // Plays the active animation once; its length in seconds.
    float PlayActiveAnimation();
    // The wrap's change for its state; after a tap, the tearing. The sequence completes at once when
    // there is nothing to animate; it dies with the card.
    engine::Ref<engine::Sequence> UpdateGiftWrap(std::shared_ptr<GiftWrapData> giftWrapData, bool afterTap);

    int ContentIndex() const noexcept { return _contentIndex; }
    bool WrapShown() const;

    engine::Handle<engine::SceneObject> _bowRibbonsParent;
    engine::Handle<engine::ParticleSystem> _rippedGiftParticles;
    engine::Handle<engine::ParticleSystem> _bigParticles;
    std::vector<engine::Handle<engine::SpriteRenderer>> _ribbons;
    engine::Handle<engine::SpriteRenderer> _giftWrap;
    engine::Handle<engine::SpriteRenderer> _bow;
    engine::Handle<engine::SkeletonAnimation> _skeleton;
    engine::Handle<engine::SpriteRenderer> _pictureSprite;
    engine::Handle<engine::SpriteRenderer> _background;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Sequence> UpdateGiftWrapSequence(const std::shared_ptr<GiftWrapData>& giftWrapData,
                                                         bool afterTap);
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    void PlayEffect(engine::EnumKey key);
    void ShowWrap(bool shown);
    void Unhook();
    engine::Ref<engine::Sequence> Track(engine::Ref<engine::Sequence> sequence);

    foundation::RandomList<FlashCardsAudioEnum> _wrapBreakingSounds{
        {FlashCardsAudioEnum::Breaking_up_1, FlashCardsAudioEnum::Breaking_up_2, FlashCardsAudioEnum::Breaking_up_3,
         FlashCardsAudioEnum::Breaking_up_4}};
    std::shared_ptr<services::audio::IAudioController> _audioController;
    engine::EnumKey _soundKey;
    bool _wrapperBreakingSequenceEnabled = false;
    int _contentIndex = -1;
    engine::Ref<engine::Sequence> _wrapChange;
    // The skeleton state whose events play the sound, while hooked.
    engine::Handle<engine::SkeletonAnimation> _hookedSkeleton;
    std::optional<engine::ListenerId> _eventListener;
};

}  // namespace games::cards
