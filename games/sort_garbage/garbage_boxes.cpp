/*
 * Animates the sorting boxes, the gift box and the character beside them, mostly as tweens and
 * waits that run on after the call returns. A sorting box slides in, swallows pieces, is pressed
 * and fades, and its Reset undoes all this for the next use. A gift box opens once, by a click or
 * when its inactivity timer runs out, and both ways lead through the same opening task. The timer
 * is cancelled by a generation number, not by stopping its wait. The character falls back to an
 * idle animation whenever the current one ends.
 */
#include "games/sort_garbage/garbage_boxes.hpp"

#include "core/audio/audio_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::sort_garbage {

// --- The box.

void BoxBehaviour::Fields(engine::FieldTable<BoxBehaviour>& t) {
    t.Add("boxSpriteRenderer", &BoxBehaviour::_boxSpriteRenderer).Required();
    t.Add("garbageSpriteRenderer", &BoxBehaviour::_garbageSpriteRenderer).Required();
    t.Add("garbageSpriteHolder", &BoxBehaviour::_garbageSpriteHolder).Required();
    t.Add("garbageSpriteBackground", &BoxBehaviour::_garbageSpriteBackground).Required();
    t.Add("endPosition", &BoxBehaviour::_endPosition).Required();
    t.Add("endGarbagePosition", &BoxBehaviour::_endGarbagePosition).Required();
    t.Add("press", &BoxBehaviour::_press).Required();
    t.Add("startPressPosition", &BoxBehaviour::_startPressPosition).Required();
    t.Add("endPressPosition", &BoxBehaviour::_endPressPosition).Required();
    t.Add("whiteSmokeParticles", &BoxBehaviour::_whiteSmokeParticles).Required();
}

// Remembers where the box stands in the scene, in world x and y, since the start animation moves
// it away and Reset must bring it back.
void BoxBehaviour::OnCreated() { _startPosition = glm::vec2(GetTransform().Position()); }

void BoxBehaviour::Initialize(const engine::LazyAssetRef<engine::Sprite>& picture, MaterialType type,
                              engine::Handle<GamePartHost> game) {
    _garbageSpriteRenderer->SetShownPicture(picture);
    _correctMaterialType = type;
    _game = std::move(game);
}

void BoxBehaviour::PlayStartAnimation() {
    auto& holder = _garbageSpriteHolder->GetTransform();
    // The picture starts at zero size and grows only after the box has arrived and its sound has
    // played.
    holder.SetLocalScale(glm::vec3(0));
    engine::Handle<BoxBehaviour> self(this);
    auto arrive = engine::New<engine::Sequence>();
    auto slide = engine::DoLocalMove(GetTransform(), _endPosition->GetTransform().LocalPosition(), ArriveSeconds);
    slide->SetEase(engine::Ease::Linear);
    arrive->Append(slide);
    arrive->AppendCallback([self] {
        if (self) self->_game->PlayEffect(engine::EnumKey(SortGarbageAudioEnum::Tap_9));
    });
    arrive->Append(engine::DoScale(holder, glm::vec3(1), PictureGrowSeconds));
    arrive->SetTarget(Owner());
}

void BoxBehaviour::HideGarbageInBox(engine::SceneObject& item, std::function<void()> done) {
    auto move = engine::DoMove(item.GetTransform(), _endGarbagePosition->GetTransform().Position(), SwallowSeconds);
    move->SetEase(engine::Ease::OutCubic);
    move->OnComplete(std::move(done));
    // Bound to the piece, not to the box, as it is the piece that moves.
    move->SetTarget(item);
}

engine::Task<> BoxBehaviour::PlayPressAnimationAsync() {
    auto& press = _press->GetTransform();
    auto down = engine::DoMove(press, _endPressPosition->GetTransform().Position(), PressSeconds);
    down->SetEase(engine::Ease::OutCubic);
    down->SetTarget(Owner());
    // The press has to be fully down before the pause and the smoke, so only this first move is
    // awaited.
    co_await *down;
    co_await engine::Delay(PressedPause);
    _whiteSmokeParticles->Play();
    // The fade takes time, while the picture and its background vanish at once, hidden by the
    // smoke that has just started.
    engine::DoFade(*_boxSpriteRenderer, 0, FadeSeconds)->SetTarget(Owner());
    _garbageSpriteRenderer->Owner().SetActive(false);
    _garbageSpriteBackground->SetActive(false);
    // Not awaited: whoever waits for this task goes on while the press is still rising and the box
    // may still be fading.
    auto up = engine::DoMove(press, _startPressPosition->GetTransform().Position(), PressSeconds);
    up->SetEase(engine::Ease::OutCubic);
    up->SetTarget(Owner());
}

void BoxBehaviour::Reset() {
    _correctMaterialType = MaterialType::None;
    // Puts back what the press animation changed: the press position, the box's alpha, and the
    // picture and background it switched off.
    _press->GetTransform().SetPosition(_startPressPosition->GetTransform().Position());
    GetTransform().SetPosition(glm::vec3(_startPosition, 0));
    _boxSpriteRenderer->style.tint.a = 1;
    // Let go before the picture's holder shows again, so that the next level's comes in its place.
    _garbageSpriteRenderer->SetShownPicture({});
    _garbageSpriteRenderer->Owner().SetActive(true);
    _garbageSpriteBackground->SetActive(true);
}

// --- The gift box.

void PresentBoxBehaviour::Fields(engine::FieldTable<PresentBoxBehaviour>& t) {
    t.Add("prizeBox", &PresentBoxBehaviour::_prizeBox).Required();
    t.Add("prizeSpriteRenderer", &PresentBoxBehaviour::_prizeSpriteRenderer).Required();
    t.Add("boxCollider2D", &PresentBoxBehaviour::_boxCollider2D).Required();
    t.Add("startPosition", &PresentBoxBehaviour::_startPosition).Required();
    t.Add("endPosition", &PresentBoxBehaviour::_endPosition).Required();
}

void PresentBoxBehaviour::Initialize(const engine::LazyAssetRef<engine::Sprite>& prize,
                                     engine::Handle<GamePartHost> game, bool autoStartInactivityTimer) {
    _prizeSpriteRenderer->sprite = {};
    _prizeSpriteRenderer->SetShownPicture(prize);
    // Read ahead now, so that decoding can be under way long before the box is opened and the
    // prize grows into view.
    prize.Prefetch();
    _game = std::move(game);
    _autoStartInactivityTimer = autoStartInactivityTimer;
}

void PresentBoxBehaviour::PlayStartAnimation() {
    // A new generation makes any older timer wait void, and the flag allows a new one. Without it
    // StartInactivityTimerAsync returns at once, as it does after CancelTimer.
    ++_timerGeneration;
    _hasTimer = true;
    engine::Handle<PresentBoxBehaviour> self(this);
    auto arrive = engine::DoLocalMove(GetTransform(), glm::vec3(_endPosition, ArriveDepth), ArriveSeconds);
    // The countdown begins on arrival, not at the start of the slide, and only if Initialize was
    // told to start it.
    arrive->OnComplete([self] {
        if (self && self->_autoStartInactivityTimer)
            foundation::FrameTaskExtensions::Run(self->StartInactivityTimerAsync());
    });
    arrive->SetTarget(Owner());
    foundation::FrameTaskExtensions::Run(IdleLoopAsync());
}

engine::Task<> PresentBoxBehaviour::IdleLoopAsync() {
    // The flag is checked before each round, so once the box is open the loop does not replace the
    // opening animation, which plays on the same track.
    while (!_isOpened) {
        auto entry = _prizeBox->State().SetAnimation(0, IdleAnimation, false);
        // Without a track entry the duration counts as 0 and only the pause is waited, which keeps
        // the loop from spinning.
        co_await engine::Delay((entry ? entry->Duration() : 0) + IdlePause);
    }
}

engine::Task<> PresentBoxBehaviour::StartInactivityTimerAsync() {
    if (!_hasTimer || _isOpened) co_return;
    const int generation = _timerGeneration;
    _timerRunning = true;
    co_await engine::Delay(InactivityTime);
    // The wait itself cannot be stopped, so it checks on waking whether it still counts. If it
    // began at generation 3 and a click raised that to 4, it ends here and leaves the running flag
    // to whoever set it since.
    if (generation != _timerGeneration || !_hasTimer || _isOpened) co_return;
    _timerRunning = false;
    foundation::FrameTaskExtensions::Run(PlayOpenAnimationAsync());
}

void PresentBoxBehaviour::CancelTimer() {
    ++_timerGeneration;
    _hasTimer = false;
    _timerRunning = false;
}

void PresentBoxBehaviour::Clicked() {
    if (_isOpened) return;
    // Cancelled first, so the timer does not also try to open the box later.
    CancelTimer();
    foundation::FrameTaskExtensions::Run(PlayOpenAnimationAsync());
}

engine::Task<> PresentBoxBehaviour::PlayOpenAnimationAsync() {
    if (_isOpened) co_return;
    _game->Vibrate();
    // Set before the first wait, so a second call, from the timer or a click, returns at the check
    // above. The collider is off and the flag set by the time listeners hear that the box opened.
    _isOpened = true;
    _boxCollider2D->SetEnabled(false);
    _presentOpened.Raise();
    auto entry = _prizeBox->State().SetAnimation(0, OpenAnimation, false);
    co_await engine::Delay((entry ? entry->Duration() : 0) + AfterOpenPause);
    engine::DoScale(_prizeBox->GetTransform(), glm::vec3(0), RevealSeconds)->SetTarget(Owner());
    // The prize grows from the zero size given by Reset, while the box shrinks away over the same
    // time.
    engine::DoScale(_prizeSpriteRenderer->GetTransform(), glm::vec3(1), RevealSeconds)->SetTarget(Owner());
    co_await engine::Delay(RevealPause);
    // Raised only after the reveal pause, so listeners can take the prize as presented.
    _prizeShown.Raise();
}

// Leaves the box closed, clickable and inactive at its start position. Neither Initialize nor
// PlayStartAnimation activates it again, so that is up to the caller.
void PresentBoxBehaviour::Reset() {
    CancelTimer();
    Owner().SetActive(false);
    GetTransform().SetLocalPosition(glm::vec3(_startPosition, 0));
    GetTransform().SetLocalScale(glm::vec3(1));
    _prizeBox->GetTransform().SetLocalScale(glm::vec3(1));
    _prizeSpriteRenderer->GetTransform().SetLocalScale(glm::vec3(0));
    _isOpened = false;
    _boxCollider2D->SetEnabled(true);
}

void PresentBoxBehaviour::OnDestroyed() { CancelTimer(); }

// --- Tibo.

void TiboBehaviour::Fields(engine::FieldTable<TiboBehaviour>& t) {
    t.Add("skeletonAnimation", &TiboBehaviour::_skeletonAnimation).Required();
    t.Add("correctAnimation", &TiboBehaviour::_correctAnimation);
    t.Add("wrongAnimation", &TiboBehaviour::_wrongAnimation);
}

void TiboBehaviour::OnStarted() { PlayIdleAnimation(); }

void TiboBehaviour::PlayIdleAnimation() { PlayAnimation(_idleAnimations.Get()); }

void TiboBehaviour::PlayAnimation(const std::string& animation) {
    // Without skeleton data the call does nothing, and the current name and entry stay as they
    // were.
    if (!_skeletonAnimation || !_skeletonAnimation->HasData()) return;
    _current = animation;
    // Played once, not looped, so that it completes and Update can move on to an idle animation.
    _entry = _skeletonAnimation->State().SetAnimation(0, animation, false);
    // A mix of zero switches straight to the new animation, with no blend from the one before.
    if (_entry) _entry->mixDuration = 0;
}

void TiboBehaviour::Update(const engine::FrameTime&) {
    // Idle animations follow one another this way too: each sets a new entry, whose end brings the
    // next.
    if (_entry && _entry->IsComplete()) PlayIdleAnimation();
}

}  // namespace games::sort_garbage
