/*
 * Shows the wrap state that GiftWrapData holds: the caller lowers the state, then asks
 * UpdateGiftWrap to bring the view into line. SetData finishes a change still running, writes the
 * colours, the mode and the sound key, then goes through UpdateGiftWrap with no tap. Both modes
 * end in Track, which holds the latest sequence so that the next SetData or OnDestroyed can end
 * it. Skeleton events and torn wraps both sound through PlayEffect, so Initialize must come before
 * either.
 */
#include "games/elements/cards/flash_card.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/tween/transform_tweens.hpp"

#include <stdexcept>

namespace games::cards {
namespace {

using services::audio::AudioGroupType;

// The alpha of a sprite's tint, which the colour setters leave to this tween meanwhile.
engine::Ref<engine::Tweener> FadeTint(engine::SpriteRenderer& sprite, float alpha, float seconds) {
    // The tween outlives this call, so its lambdas hold a handle and not the reference.
    engine::Handle<engine::SpriteRenderer> handle(&sprite);
    auto tween = engine::Tween::To([handle] { return handle->style.tint.a; },
                                   [handle](float value) { handle->style.tint.a = value; }, alpha, seconds);
    tween->SetTarget(sprite);
    return tween;
}

}  // namespace

void GiftWrapColors::Fields(engine::FieldTable<GiftWrapColors>& t) {
    t.Add("bowColor", &GiftWrapColors::BowColor);
    t.Add("giftWrapColor", &GiftWrapColors::GiftWrapColor);
    t.Add("ribbonColor", &GiftWrapColors::RibbonColor);
}

// The state is written before the event goes out, so listeners already read Clear. A second call
// returns early and raises nothing.
void GiftWrapData::SetClear() {
    if (State == GiftState::Clear) return;
    State = GiftState::Clear;
    Cleared.Raise();
}

// Never reaches Clear by itself: from Opened, that step belongs to SetClear, called when the fade
// ends.
void GiftWrapData::DecreaseGiftState(engine::Ref<engine::Sprite> sprite) {
    switch (State) {
        case GiftState::Intact:
            State = GiftState::Damaged;
            break;
        case GiftState::Damaged:
            State = GiftState::Opened;
            break;
        case GiftState::Opened:
            return;
        case GiftState::Clear:
            break;
    }
    CurrentSprite = std::move(sprite);
}

// The ribbons alone may be left out, since SetData merely loops over them; the other handles are
// used without a check.
void FlashCard::Fields(engine::FieldTable<FlashCard>& t) {
    t.Add("bowRibbonsParent", &FlashCard::_bowRibbonsParent).Required();
    t.Add("rippedGiftParticles", &FlashCard::_rippedGiftParticles).Required();
    t.Add("bigParticles", &FlashCard::_bigParticles).Required();
    t.Add("ribbons", &FlashCard::_ribbons);
    t.Add("giftWrap", &FlashCard::_giftWrap).Required();
    t.Add("bow", &FlashCard::_bow).Required();
    t.Add("skeleton", &FlashCard::_skeleton).Required();
    t.Add("pictureSprite", &FlashCard::_pictureSprite).Required();
    t.Add("background", &FlashCard::_background).Required();
}

void FlashCard::Initialize(std::shared_ptr<services::audio::IAudioController> audioController) {
    if (!audioController) throw std::invalid_argument("audioController");
    _audioController = std::move(audioController);
}

void FlashCard::SetData(engine::EnumKey soundKey, int contentIndex, std::shared_ptr<GiftWrapData> giftWrapData,
                        glm::vec4 backgroundColor, bool wrapperBreakingSequenceEnabled) {
    if (!giftWrapData) throw std::invalid_argument("giftWrapData");
    // The content shown before ends where its change was heading.
    if (_wrapChange && _wrapChange->IsActive()) _wrapChange->Complete();
    // Completing comes before the tints below: a fade's end leaves the wrap's alpha at 0, and the
    // new colour must overwrite that.
    _wrapChange.Reset();
    _background->style.tint = backgroundColor;
    // Has to be set before UpdateGiftWrap runs, which picks its branch by this flag.
    _wrapperBreakingSequenceEnabled = wrapperBreakingSequenceEnabled;
    // Read when an event fires, not when the listener is added, so a skeleton hooked earlier plays
    // the new content's sound.
    _soundKey = soundKey;
    const GiftWrapColors& colors = giftWrapData->ColorScheme;
    _rippedGiftParticles->startColor = colors.GiftWrapColor;
    _giftWrap->style.tint = colors.GiftWrapColor;
    _bow->style.tint = colors.BowColor;
    for (auto& ribbon : _ribbons) ribbon->style.tint = colors.RibbonColor;
    _contentIndex = contentIndex;
    (void)UpdateGiftWrap(std::move(giftWrapData), false);
}

void FlashCard::SetSprite(engine::Ref<engine::Sprite> sprite) { _pictureSprite->sprite = std::move(sprite); }

void FlashCard::SetSpineAnimation(engine::Ref<engine::SkeletonData> data) {
    // The card keeps a single listener id, so the old listener has to go before a new one takes
    // its place.
    Unhook();
    _skeleton->Owner().SetActive(true);
    _skeleton->SetData(std::move(data));
    _skeleton->State().SetAnimation(0, IdleAnimationName, false);
    _eventListener = _skeleton->State().EventFired.Add(
        this,
        [this](engine::TrackEntry& entry, const engine::SkeletonEvent& event) { OnAnimationEvent(entry, event); });
    _hookedSkeleton = _skeleton;
}

float FlashCard::PlayActiveAnimation() {
    return _skeleton->State().SetAnimation(0, ActiveAnimationName, false)->Duration();
}

// Does not look at which event fired: each one means the content's sound.
void FlashCard::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent&) { PlayEffect(_soundKey); }

void FlashCard::PlayEffect(engine::EnumKey key) {
    if (!_audioController)
        throw std::logic_error("FlashCard plays a sound before Initialize gave it an audio controller");
    (void)_audioController->PlaySound(key, AudioGroupType::Effects, false);
}

// Stays true during a fade, because the wrap is hidden when the fade completes.
bool FlashCard::WrapShown() const { return _giftWrap->Owner().ActiveSelf(); }

void FlashCard::ShowWrap(bool shown) { _giftWrap->Owner().SetActive(shown); }

engine::Ref<engine::Sequence> FlashCard::Track(engine::Ref<engine::Sequence> sequence) {
    sequence->SetTarget(Owner());
    _wrapChange = sequence;
    return sequence;
}

// Expects the state already lowered when afterTap is true. In the single step, a tap from Intact
// arrives here as Damaged: squeeze until 0.3 s, bulge until 0.4 s, burst and hide, then settle by
// 0.5 s.
engine::Ref<engine::Sequence> FlashCard::UpdateGiftWrap(std::shared_ptr<GiftWrapData> giftWrapData, bool afterTap) {
    if (!giftWrapData) throw std::invalid_argument("giftWrapData");
    if (_wrapperBreakingSequenceEnabled) return UpdateGiftWrapSequence(giftWrapData, afterTap);
    auto sequence = engine::New<engine::Sequence>();
    if (afterTap && giftWrapData->State == GiftState::Damaged) {
        auto& transform = GetTransform();
        sequence->Append(engine::DoScale(transform, SqueezeScale, SqueezeSeconds));
        sequence->Append(engine::DoScale(transform, BulgeScale, BulgeSeconds));
        engine::Handle<FlashCard> self(this);
        sequence->AppendCallback([self] { self->_bigParticles->Play(); });
        sequence->AppendCallback([self] {
            self->_bowRibbonsParent->SetActive(false);
            self->ShowWrap(false);
        });
        sequence->Append(engine::DoScale(transform, 1.0f, SettleSeconds));
        // Runs while the sequence is still ahead, so Cleared is raised before the wrap disappears
        // from view.
        giftWrapData->SetClear();
    } else {
        const bool shown = giftWrapData->State != GiftState::Clear;
        // A content of the breaking sequence shown here before may have left the bow dropped.
        _bowRibbonsParent->GetTransform().SetLocalScale(glm::vec3(1));
        _bowRibbonsParent->SetActive(shown);
        ShowWrap(shown);
    }
    return Track(sequence);
}

engine::Ref<engine::Sequence> FlashCard::UpdateGiftWrapSequence(const std::shared_ptr<GiftWrapData>& giftWrapData,
                                                                bool afterTap) {
    auto sequence = engine::New<engine::Sequence>();
    auto& bow = _bowRibbonsParent->GetTransform();
    // This mode hides the bow by scale, 1 while Intact and 0 in other states, and leaves its
    // parent active.
    bow.SetLocalScale(glm::vec3(giftWrapData->State == GiftState::Intact ? 1.0f : 0.0f));
    // The single step may have switched the parent off on this view.
    _bowRibbonsParent->SetActive(true);
    const GiftState state = giftWrapData->State;
    if (state == GiftState::Opened && WrapShown()) {
        sequence->Join(FadeTint(*_giftWrap, 0, WrapFadeSeconds));
        engine::Handle<FlashCard> self(this);
        // The content turns Clear at the fade's end, also when SetData completes it early. The
        // lambda shares ownership of the data and clears it even if the card is gone; the view is
        // touched only while the card lives.
        sequence->OnComplete([self, giftWrapData] {
            giftWrapData->SetClear();
            if (self) self->ShowWrap(false);
        });
        _rippedGiftParticles->Play();
        PlayEffect(_wrapBreakingSounds.Get());
    } else if (state == GiftState::Intact || state == GiftState::Damaged) {
        ShowWrap(true);
        // A Damaged content dealt without a tap gets its torn picture silently, with no sound or
        // particles.
        if (afterTap && state == GiftState::Damaged) {
            PlayEffect(_wrapBreakingSounds.Get());
            sequence->Join(engine::DoScale(bow, 0.0f, BowDropSeconds));
            _rippedGiftParticles->Play();
        }
        _giftWrap->sprite = giftWrapData->CurrentSprite;
    } else {
        ShowWrap(false);
    }
    return Track(sequence);
}

void FlashCard::Unhook() {
    // The skeleton may be gone or without data by now, and then there is no state to remove the
    // listener from. The fields are reset either way, so a repeated call does nothing.
    if (_eventListener && _hookedSkeleton && _hookedSkeleton->HasData())
        _hookedSkeleton->State().EventFired.Remove(*_eventListener);
    _eventListener.reset();
    _hookedSkeleton = {};
}

void FlashCard::OnDestroyed() {
    // The listener captures a plain this, so it must not outlast the card.
    Unhook();
    if (_wrapChange && _wrapChange->IsActive()) _wrapChange->Kill(false);
    _wrapChange.Reset();
}

}  // namespace games::cards
