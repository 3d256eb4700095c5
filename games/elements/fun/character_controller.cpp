/*
 * Pops the character in at a side of the view's bottom edge for a short reaction, and shows it
 * dancing on the game-over screen. OnStarted hides it, measures the view and starts the first
 * pause; PlayRightAction then uses those measurements and both flows share the same skeleton,
 * renderer and sound source. A reaction runs through three steps: the pause and the busy flag let
 * it in, a delayed move places it, and the end of its animation hides it again. The game-over flow
 * works by scale and takes no notice of the pause.
 */
#include "games/elements/fun/character_controller.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/framework/input/game_play_input.hpp"

namespace games::fun {

namespace {

// Where the character waits out of view until its place is set.
constexpr glm::vec3 OutOfView{0, 100, 0};
constexpr float PlacementDelay = 0.1f;
// The reaction starts this far into its animation.
constexpr float ReactionStartTime = 0.1f;
constexpr float ReactionSoundFade = 2;
constexpr float DanceSoundFade = 1;
constexpr float GameOverScaleSeconds = 1;
constexpr float GameOverLeaveScaleSeconds = 0.5f;
constexpr float GameOverLeaveSoundFade = 1;

// Tweens the volume from whatever the source has when the tween reads it, so a caller that wants a
// fade from silence sets the volume to 0 beforehand. The lambdas hold a handle rather than the
// reference, because the tween runs on after this function has returned.
engine::Ref<engine::Tweener> FadeVolume(engine::AudioSource& source, float to, float seconds) {
    engine::Handle<engine::AudioSource> handle(&source);
    auto tween = engine::Tween::To([handle] { return handle->Volume(); }, [handle](float v) { handle->SetVolume(v); },
                                   to, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(handle));
    return tween;
}

}  // namespace

void CharacterController::AnimationDescriptor::Fields(engine::FieldTable<AnimationDescriptor>& t) {
    t.Add("characterAnimation", &AnimationDescriptor::CharacterAnimation);
    t.Add("sound", &AnimationDescriptor::Sound);
}

void CharacterController::Fields(engine::FieldTable<CharacterController>& t) {
    t.Add("character", &CharacterController::_character).Required();
    t.Add("renderer", &CharacterController::_renderer).Required();
    t.Add("audioSource", &CharacterController::_audioSource);
    t.Add("characterSkins", &CharacterController::_characterSkins);
    t.Add("lockRightSide", &CharacterController::_lockRightSide);
    t.Add("lockLeftSide", &CharacterController::_lockLeftSide);
    t.Add("minTimeBetweenRightActions", &CharacterController::_minTimeBetweenRightActions);
    t.Add("maxTimeBetweenRightActions", &CharacterController::_maxTimeBetweenRightActions);
    t.Add("rightActionAnimations", &CharacterController::_rightActionAnimations);
    t.Add("dancingAnimations", &CharacterController::_dancingAnimations);
    t.Add("minCharacterVerticalOffset", &CharacterController::_minCharacterVerticalOffset);
    t.Add("maxCharacterVerticalOffset", &CharacterController::_maxCharacterVerticalOffset);
    t.Add("characterAnimationHorizontalCorrection", &CharacterController::_characterAnimationHorizontalCorrection);
    t.Add("gameOverCharacterContainer", &CharacterController::_gameOverCharacterContainer);
    t.Add("characterAppearEffect", &CharacterController::_characterAppearEffect);
}

// The character and renderer have to be set before OnStarted, which uses both unchecked. The audio
// source may be null: the character then performs in silence.
void CharacterController::SetParts(engine::SkeletonAnimation& character, engine::SkeletonRenderer& renderer,
                                   engine::AudioSource* audio) {
    _character = &character;
    _renderer = &renderer;
    _audioSource = audio;
}

// Replaces both lists. An empty list is allowed: the flow then plays the descriptor's default,
// Happy, without a sound.
void CharacterController::SetAnimations(std::vector<AnimationDescriptor> rightAction,
                                        std::vector<AnimationDescriptor> dancing) {
    _rightActionAnimations = std::move(rightAction);
    _dancingAnimations = std::move(dancing);
}

// Draws the running pause anew as well, still counted from the last reaction's start. OnStarted
// draws again from the same range.
void CharacterController::SetPause(float minimum, float maximum) {
    _minTimeBetweenRightActions = minimum;
    _maxTimeBetweenRightActions = maximum;
    _timeBetweenRightActionAnimations = engine::Random::Shared().Range(minimum, maximum);
}

void CharacterController::SetSideLocks(bool lockRight, bool lockLeft) {
    _lockRightSide = lockRight;
    _lockLeftSide = lockLeft;
}

double CharacterController::Now() { return engine::Scheduler::Current().Time().time; }

bool CharacterController::IsShown() const { return _renderer && _renderer->Enabled(); }

void CharacterController::SetShown(bool shown) { _renderer->SetEnabled(shown); }

void CharacterController::OnStarted() {
    auto& random = engine::Random::Shared();
    auto& skeleton = _character->GetSkeleton();
    if (!_characterSkins.empty())
        skeleton.SetSkin(_characterSkins[static_cast<size_t>(random.Range(0, int(_characterSkins.size())))]);
    // The pose is reset after the skin is chosen, so that the setup pose is taken with that skin.
    skeleton.SetToSetupPose();
    SetShown(false);
    if (auto* camera = GamePlayInputBase::FindMainCamera(); camera && engine::RenderSystem::Exists()) {
        glm::vec2 screen(engine::RenderSystem::Current().ScreenSize());
        float aspect = screen.y > 0 ? screen.x / screen.y : 1;
        glm::vec3 at = camera->GetTransform().Position();
        // The middle of the view's bottom edge: a camera at y 0 with orthographic size 5 gives y
        // -5. Without a camera or render system this and the offset stay 0, and reactions take
        // place around the world's origin.
        _characterCentralPosition = {at.x, at.y - camera->OrthographicSize(), 0};
        // Half the view's width, plus the correction: on a 1600 by 900 screen with size 5 it is
        // about 8.89, so the character stands at x 8.89 or -8.89 from the camera. It is measured
        // once, at the start.
        _characterHorizontalOffset = aspect * camera->OrthographicSize() + _characterAnimationHorizontalCorrection;
    }
    // The pause counts from the start of the scene, so even the first reaction has to wait, 10 to
    // 15 seconds with the default range.
    _lastRightActionAnimated = Now();
    _timeBetweenRightActionAnimations = random.Range(_minTimeBetweenRightActions, _maxTimeBetweenRightActions);
}

void CharacterController::PlayRightAction() {
    if (_placement) _placement->Kill();
    // A call that comes too early is dropped, not kept for later. With a pause of 12 and the last
    // reaction at 100, a call at 111 does nothing and one at 112 goes ahead. The busy flag covers
    // animations that last longer than the pause.
    if (Now() - _lastRightActionAnimated < _timeBetweenRightActionAnimations || _characterIsBusy) return;
    auto& random = engine::Random::Shared();
    _characterIsBusy = true;
    // The next pause runs from the start of this reaction, not from its end.
    _lastRightActionAnimated = Now();
    _timeBetweenRightActionAnimations = random.Range(_minTimeBetweenRightActions, _maxTimeBetweenRightActions);
    // 1 is the right side and -1 the left. The left lock is tested first, so it decides when both
    // are set; with neither, each side has an even chance.
    float side = _lockLeftSide ? 1.0f : _lockRightSide ? -1.0f : (random.Chance(0.5f) ? 1.0f : -1.0f);
    AnimationDescriptor descriptor;
    if (!_rightActionAnimations.empty())
        descriptor = _rightActionAnimations[static_cast<size_t>(random.Range(0, int(_rightActionAnimations.size())))];
    glm::vec3 target = _characterCentralPosition +
                       glm::vec3(side * _characterHorizontalOffset,
                                 random.Range(_minCharacterVerticalOffset, _maxCharacterVerticalOffset), 0);
    auto& transform = _character->GetTransform();
    transform.SetPosition(OutOfView);
    // A zero-length move after the delay: the tween library's delayed call.
    _placement = engine::DoMove(transform, target, 0);
    _placement->SetDelay(PlacementDelay);
    glm::vec3 scale = transform.LocalScale();
    // Mirrors the character to suit its side. Taking the absolute value first keeps the result
    // independent of the previous reaction: a scale of -1 left from the left side becomes 1 on the
    // right. The y and z scales are kept.
    transform.SetLocalScale({side * std::abs(scale.x), scale.y, scale.z});
    SetShown(true);
    auto entry = _character->State().SetAnimation(0, engine::EnumName(descriptor.CharacterAnimation), false);
    // No blending from the previous animation, so the reaction shows its own pose from the first
    // frame.
    entry->mixDuration = 0;
    entry->SetTrackTime(ReactionStartTime);
    // The callback goes through a handle, so that it does nothing once this controller has gone.
    engine::Handle<CharacterController> self(this);
    entry->Completed.Add(this, [self](engine::TrackEntry&) {
        if (auto* live = self.TryGet()) {
            live->_characterIsBusy = false;
            live->SetShown(false);
        }
    });
    PlaySound(descriptor, ReactionSoundFade);
}

// Does nothing without a source or a sound, so callers need not check for either. The volume is
// set to 0 before the fade, which starts from the value it finds.
void CharacterController::PlaySound(const AnimationDescriptor& descriptor, float fadeSeconds) {
    auto* source = _audioSource.TryGet();
    if (source == nullptr || !descriptor.Sound) return;
    // The asset keeps its clip alive; the source takes a count of its own while it plays.
    source->Play(engine::Ref<engine::AudioClip>(const_cast<engine::AudioClip*>(&descriptor.Sound.Get())));
    source->SetVolume(0);
    FadeVolume(*source, 1, fadeSeconds);
}

void CharacterController::ActivateGameOverFlow() {
    // The effect's children are started one by one; the search can return the effect itself, which
    // is already playing and must not be started twice.
    if (auto* effect = _characterAppearEffect.TryGet()) {
        effect->Play();
        for (auto* child : effect->Owner().GetComponentsInChildren<engine::ParticleSystem>())
            if (child != effect) child->Play();
    }
    auto& transform = _character->GetTransform();
    if (auto* container = _gameOverCharacterContainer.TryGet()) transform.Owner().SetParent(container, false);
    // Puts the character at the container's origin, or at its present parent's when no container
    // is set. The zero scale gives the growth its starting point and also wipes out the mirroring
    // that a reaction on the left leaves in x.
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalScale(glm::vec3(0));
    engine::DoScale(transform, 1.0f, GameOverScaleSeconds);
    auto& random = engine::Random::Shared();
    AnimationDescriptor descriptor;
    if (!_dancingAnimations.empty())
        descriptor = _dancingAnimations[static_cast<size_t>(random.Range(0, int(_dancingAnimations.size())))];
    PlaySound(descriptor, DanceSoundFade);
    // The dance loops, unlike a reaction, and nothing here ends it by itself.
    _character->State().SetAnimation(0, engine::EnumName(descriptor.CharacterAnimation), true);
    SetShown(true);
}

// Forced, the character and its sound stop at once; otherwise it shrinks in half a second while
// the sound takes a full second to fade. Both ways hide it by a zero scale and leave the renderer
// on, so IsShown still answers true afterwards.
void CharacterController::DeactivateGameOverFlow(bool force) {
    auto& transform = _character->GetTransform();
    auto* source = _audioSource.TryGet();
    if (force) {
        transform.SetLocalScale(glm::vec3(0));
        if (source != nullptr) source->Stop();
        return;
    }
    if (auto* effect = _characterAppearEffect.TryGet()) effect->Play();
    engine::DoScale(transform, 0.0f, GameOverLeaveScaleSeconds);
    if (source != nullptr) FadeVolume(*source, 0, GameOverLeaveSoundFade);
}

}  // namespace games::fun
