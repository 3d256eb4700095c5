/*
 * Runs the UFOs of a counting level from the pool to their flight away. UfosFactory takes them
 * from its pool, gives a group one skin and the numbers from 1 up, and hands them out with the
 * body hidden. After the launch EndStartAnimation starts the idle sway; a tap raises the clicked
 * event once, and WrongChoice or EndChoiceAsync plays the answer. Shakes and punches move the body
 * in local space, while the flight moves the UFO's own transform, so the two do not disturb each
 * other. _activeUfoSequence holds the current body animation, and each new one stops the last
 * through StopActiveSequence.
 */
#include "games/learning_numbers/ufos.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"

#include <stdexcept>

namespace games::learning_numbers {

namespace {

// Clears the caller's reference as well as ending the tween, so a second call, or one on an empty
// or finished tween, does nothing more.
void StopTween(engine::Ref<engine::Tween>& tween) {
    if (tween && tween->IsActive()) tween->Kill();
    tween = {};
}

// Fades the text from the colour it has when the tween starts. Both lambdas hold a handle and
// check it, because the text can be destroyed while the tween runs; the getter then answers white.
// The settings are read and written back whole so that only the colour changes.
engine::Ref<engine::Tweener> NumberColorTween(engine::Handle<engine::TextRenderer> text, glm::vec4 color,
                                              float seconds) {
    auto tween = engine::Tween::To([text] { return text.IsAlive() ? text->Label().Settings().color : glm::vec4(1); },
                                   [text](const glm::vec4& value) {
                                       if (!text.IsAlive()) return;
                                       auto settings = text->Label().Settings();
                                       settings.color = value;
                                       text->Label().SetSettings(settings);
                                   },
                                   color, seconds);
    tween->SetTarget(engine::Handle<engine::Object>(text));
    return tween;
}

}  // namespace

// A skin has to give both body colours. The number colour may be left out and then keeps the
// member's default.
void UfoSkin::Fields(engine::FieldTable<UfoSkin>& t) {
    t.Add("basePartColor", &UfoSkin::BasePartColor).Required();
    t.Add("bottomPartColor", &UfoSkin::BottomPartColor).Required();
    t.Add("numberColor", &UfoSkin::NumberColor);
}

UfoColors UfoSkin::Colors() const {
    UfoColors colors(BasePartColor, BottomPartColor);
    colors.SetNumberColor(NumberColor);
    return colors;
}

// The strings are the keys used in the data, so renaming one breaks content that uses it. Parts
// the methods dereference unchecked are required; the particles and the tuning values are
// optional.
void UfoBehaviour::Fields(engine::FieldTable<UfoBehaviour>& t) {
    t.Add("baseSprite", &UfoBehaviour::_baseSprite).Required();
    t.Add("bottomSprite", &UfoBehaviour::_bottomSprite).Required();
    t.Add("flyParticles", &UfoBehaviour::_flyParticles);
    t.Add("number", &UfoBehaviour::_number).Required();
    t.Add("collider", &UfoBehaviour::_collider).Required();
    t.Add("speed", &UfoBehaviour::speed);
    t.Add("minIdleTime", &UfoBehaviour::minIdleTime);
    t.Add("maxIdleTime", &UfoBehaviour::maxIdleTime);
    t.Add("idleAmplitude", &UfoBehaviour::idleAmplitude);
    t.Add("shakeTime", &UfoBehaviour::shakeTime);
    t.Add("shakeRotation", &UfoBehaviour::shakeRotation);
    t.Add("rotationForce", &UfoBehaviour::rotationForce);
    t.Add("animationDuration", &UfoBehaviour::animationDuration);
    t.Add("endMoveAmplitude", &UfoBehaviour::endMoveAmplitude);
    t.Add("endVibrato", &UfoBehaviour::endVibrato);
    t.Add("endRandomness", &UfoBehaviour::endRandomness);
    t.Add("endAnimationForce", &UfoBehaviour::endAnimationForce);
    t.Add("wrongDuration", &UfoBehaviour::wrongDuration);
    t.Add("numberWrongColor", &UfoBehaviour::numberWrongColor);
}

engine::Transform& UfoBehaviour::Body() const { return _baseSprite->GetTransform(); }

void UfoBehaviour::InitializeItem() { Owner().SetActive(false); }

// Brings a used UFO back to a state fit for the next level. The collider is switched on again
// because Disable may have turned it off, and the clicked event is emptied so that handlers of the
// last level do not hear taps in the next. The clickable flag is left alone here; GetItem sets it.
void UfoBehaviour::ResetPoolItem() {
    StopActiveSequence();
    StopTween(_numberSequence);
    StopTween(_flight);
    SetActiveParticles(false);
    _number->Owner().SetActive(false);
    Owner().SetActive(false);
    _collider->SetEnabled(true);
    _clicked.Clear();
}

// Lets one tap through, then closes. The flag drops after the handlers have run, so a handler that
// makes the UFO clickable during the call is overruled. BackToIdle or GetItem opens it again.
void UfoBehaviour::OnTapDown() {
    if (!_isClickable) return;
    _clicked.Raise(this);
    _isClickable = false;
}

void UfoBehaviour::SetNumberColor(glm::vec4 color) {
    auto settings = _number->Label().Settings();
    settings.color = color;
    _number->Label().SetSettings(settings);
}

void UfoBehaviour::SetColors(glm::vec4 basePartColor, glm::vec4 bottomPartColor, glm::vec4 numberColor) {
    // Remembered because WrongChoice fades the number back to this colour. SetNumberColor alone
    // does not update it.
    _numberColor = numberColor;
    SetNumberColor(numberColor);
    _baseSprite->style.tint = basePartColor;
    _bottomSprite->style.tint = bottomPartColor;
}

void UfoBehaviour::SetText(int number) {
    _ufoNumber = number;
    _number->Label().SetText(std::to_string(number));
}

void UfoBehaviour::Show() { _baseSprite->Owner().SetActive(true); }

void UfoBehaviour::Hide() { _baseSprite->Owner().SetActive(false); }

// Show does not undo this; the collider stays off until ResetPoolItem.
void UfoBehaviour::Disable() { _collider->SetEnabled(false); }

void UfoBehaviour::EndStartAnimation() {
    // Taken from the UFO's own transform, which the idle sway leaves alone because it moves only
    // the body.
    _startPosition = GetTransform().Position();
    PlayIdle();
}

// Puts the body back to its rest pose, local zero and no rotation, even when nothing was playing.
// Without this, an animation cut off halfway would leave its offset to the next one.
void UfoBehaviour::StopActiveSequence() {
    StopTween(_activeUfoSequence);
    Body().SetLocalPosition(glm::vec3(0));
    Body().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void UfoBehaviour::PlayIdle() {
    StopActiveSequence();
    // Each UFO draws its own cycle length, so a group does not sway in step. Minus one loops the
    // sway until something stops it.
    float cycle = foundation::PelloRandom::Range(minIdleTime, maxIdleTime);
    auto idle = engine::DoShakePosition(Body(), {idleAmplitude, idleAmplitude, 0}, cycle, 0);
    idle->SetLoops(-1);
    idle->SetTarget(*this);
    _activeUfoSequence = idle;
}

void UfoBehaviour::BackToIdle() {
    // Called as the animation completes: it is let go, not killed, since killing it would end the
    // very callback that runs.
    auto finished = std::move(_activeUfoSequence);
    // Taps open again only here, when a highlight or a wrong answer has played to its end.
    _isClickable = true;
    PlayIdle();
}

void UfoBehaviour::PlayHighLight() {
    StopActiveSequence();
    auto shake = engine::DoShakePosition(Body(), HighlightStrength, HighlightSeconds, 10);
    // The callback holds a handle instead of a bare pointer, since the UFO may be gone by the time
    // it runs.
    engine::Handle<UfoBehaviour> self(this);
    shake->OnComplete([self] {
        if (auto* ufo = self.TryGet()) ufo->BackToIdle();
    });
    shake->SetTarget(*this);
    _activeUfoSequence = shake;
}

// Shakes the body sideways while the number flashes in the wrong colour, then fades the number
// back. The fade waits for the longer of the two joined tweens: with a punch of 0.5 s and a flash
// of 0.2 s it starts at 0.5 s. A tapped UFO ignores further taps until all this is over.
void UfoBehaviour::WrongChoice() {
    StopActiveSequence();
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(engine::DoPunchPosition(Body(), {rotationForce, 0, 0}, wrongDuration, 10));
    auto flash = NumberColorTween(_number, numberWrongColor, WrongColorIn);
    flash->SetEase(engine::Ease::Linear);
    sequence->Join(flash);
    sequence->Append(NumberColorTween(_number, _numberColor, WrongColorOut));
    engine::Handle<UfoBehaviour> self(this);
    sequence->OnComplete([self] {
        if (auto* ufo = self.TryGet()) ufo->BackToIdle();
    });
    sequence->SetTarget(*this);
    _activeUfoSequence = sequence;
}

// Shakes and twists the body for ShakeLoops rounds, eases it back to the centre and returns to the
// idle sway. A cancelled call ends without starting the sway and leaves the body where it was
// until the next StopActiveSequence.
engine::Task<> UfoBehaviour::ShakeAsync(engine::CancellationToken token) {
    StopActiveSequence();
    auto sequence = engine::New<engine::Sequence>();
    auto shake = engine::DoShakePosition(Body(), glm::vec3(ShakeStrength), shakeTime, 10);
    shake->SetLoops(ShakeLoops, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    auto punch = engine::DoPunchRotation(Body(), {0, 0, shakeRotation}, shakeTime, 10);
    punch->SetLoops(ShakeLoops, engine::LoopType::Yoyo).SetEase(engine::Ease::OutQuart);
    sequence->Append(shake).Join(punch);
    auto back = engine::DoLocalMove(Body(), glm::vec3(0), shakeTime);
    back->SetEase(engine::Ease::InOutSine);
    sequence->Append(back);
    sequence->SetTarget(*this);
    _activeUfoSequence = sequence;
    // A local reference, so the wait and the kill below concern this very sequence even if another
    // animation has taken over the member. Polling lets either the end of the tween or a cancel
    // resume the task.
    engine::Ref<engine::Tween> running = sequence;
    co_await engine::Until([running, token] { return !running->IsActive() || token.IsCancelled(); });
    if (token.IsCancelled()) {
        if (running->IsActive()) running->Kill();
        co_return;
    }
    PlayIdle();
}

engine::Task<> UfoBehaviour::ShowNumberAsync() {
    auto& number = _number->GetTransform();
    _number->Owner().SetActive(true);
    // Set to zero after activation and before the tween is made, so the number grows from nothing
    // whatever scale it had before.
    number.SetLocalScale(glm::vec3(0));
    auto grow = engine::DoScale(number, glm::vec3(1, 1, 0), animationDuration);
    grow->SetEase(engine::Ease::OutExpo);
    grow->SetTarget(*this);
    co_await *grow;
}

engine::Ref<engine::Tween> UfoBehaviour::HideNumber() {
    auto shrink = engine::DoScale(_number->GetTransform(), glm::vec3(0), animationDuration);
    shrink->SetEase(engine::Ease::InExpo);
    engine::Handle<engine::TextRenderer> number = _number;
    // Switches the number off and restores its full scale, so it is not left at zero size for
    // whoever activates it next.
    shrink->OnComplete([number] {
        if (!number.IsAlive()) return;
        number->Owner().SetActive(false);
        number->GetTransform().SetLocalScale(glm::vec3(1));
    });
    shrink->SetTarget(*this);
    _numberSequence = shrink;
    return shrink;
}

// Plays the right answer in two stages: the jolt with the number's punch and then its shrinking,
// and after that the flight to endPoint. The idle sway is not started again and the clickable flag
// is not raised, so the UFO leaves without taking new taps.
engine::Task<> UfoBehaviour::EndChoiceAsync(glm::vec3 endPoint) {
    StopActiveSequence();
    auto group = engine::New<engine::Sequence>();
    group->Append(engine::DoShakePosition(Body(), {endMoveAmplitude, 0}, EndJoltSeconds, endVibrato,
                                          static_cast<float>(endRandomness)));
    group->Join(engine::DoShakeRotation(Body(), {0, 0, endAnimationForce}, EndJoltSeconds, 10));
    auto punch = engine::DoPunchScale(_number->GetTransform(), NumberPunch, animationDuration, 10);
    engine::Handle<UfoBehaviour> self(this);
    punch->OnComplete([self] {
        if (self.IsAlive()) self->SetActiveParticles(true);
    });
    group->Join(punch);
    // The shrink runs as part of the group, after the jolt and the punch, though _numberSequence
    // refers to it too.
    group->Append(HideNumber());
    group->SetTarget(*this);
    _activeUfoSequence = group;
    co_await *group;
    glm::vec3 from = GetTransform().Position();
    // The flight time comes from the distance in x and y alone: 12 units at speed 6 take 2 s. A
    // speed of zero or less gives a duration of 0 instead of a division by zero.
    float distance = glm::length(glm::vec2(endPoint) - glm::vec2(from));
    auto flight = engine::DoMove(GetTransform(), endPoint, speed > 0 ? distance / speed : 0);
    flight->SetEase(engine::Ease::InQuad);
    flight->SetTarget(*this);
    _flight = flight;
    co_await *flight;
}

void UfoBehaviour::SetActiveParticles(bool active) {
    for (const auto& particles : _flyParticles) {
        auto* system = particles.TryGet();
        // Entries whose particle system is unset or already destroyed are passed over.
        if (!system) continue;
        if (active)
            system->Play();
        else
            system->Stop();
    }
}

// Stops the tweens directly and not through StopActiveSequence, which would also write to the
// body's transform while the scene is being torn down.
void UfoBehaviour::OnDestroyed() {
    StopTween(_activeUfoSequence);
    StopTween(_numberSequence);
    StopTween(_flight);
}

void UfosFactory::PoolTask::Fields(engine::FieldTable<PoolTask>& t) {
    t.Add("prefab", &PoolTask::Prefab).Required();
    t.Add("capacity", &PoolTask::Capacity).Required();
}

void UfosFactory::Fields(engine::FieldTable<UfosFactory>& t) {
    t.Add("poolTask", &UfosFactory::_poolTask).Required();
    t.Add("ufosSkins", &UfosFactory::_ufosSkins).Required();
}

void UfosFactory::Initialize() {
    // Makes repeated calls harmless: a second pool would replace the one whose UFOs are already
    // out. GetItem relies on this and calls Initialize every time.
    if (_poolFactory) return;
    _poolFactory = std::make_unique<foundation::PoolFactory>(*_poolTask.Prefab, _poolTask.Capacity, Owner());
}

// Draws one skin for the whole group, so its UFOs share their colours, and numbers them from 1 to
// count. A count of zero or less gives an empty list, but a factory without skins throws whatever
// the count.
std::vector<engine::Handle<UfoBehaviour>> UfosFactory::GetItems(int count) {
    if (_ufosSkins.empty()) throw std::logic_error("the UFO factory has no skins");
    // The index is right only because Range leaves out its upper end for integers: three skins
    // give 0, 1 or 2.
    const auto& skin =
        _ufosSkins[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(_ufosSkins.size())))];
    std::vector<engine::Handle<UfoBehaviour>> ufos;
    for (int number = 1; number <= count; ++number)
        ufos.push_back(GetItem(number, skin.NumberColor, skin.BasePartColor, skin.BottomPartColor));
    return ufos;
}

engine::Handle<UfoBehaviour> UfosFactory::GetItem(int number, glm::vec4 numberColor, glm::vec4 baseColor,
                                                  glm::vec4 bottomColor) {
    Initialize();
    auto* ufo = dynamic_cast<UfoBehaviour*>(&_poolFactory->GetFreeObject());
    if (!ufo) throw std::logic_error("Wrong item in pool task of UfosFactory");
    ufo->SetColors(baseColor, bottomColor, numberColor);
    ufo->SetText(number);
    // Needed for a reused UFO, whose last tap left it unclickable.
    ufo->SetClickable(true);
    ufo->Owner().SetActive(true);
    // The UFO is active, but its body stays hidden until Show. The number, which ResetPoolItem
    // switched off, waits for ShowNumberAsync.
    ufo->Hide();
    return engine::Handle<UfoBehaviour>(ufo);
}

}  // namespace games::learning_numbers
