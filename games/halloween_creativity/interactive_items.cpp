/*
 * Turns a tap on a prop into a visible change and a sound. The tap handler passes control to an
 * actor through its virtual Act, and the actor either swaps two objects or runs a timed fade on
 * eye sprites. The actors with eyes hold on to their running tweens and kill them when destroyed.
 */
#include "games/halloween_creativity/interactive_items.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"

#include <numeric>

namespace games::halloween_creativity {

namespace {

// Fades in, stays, fades out.
engine::Ref<engine::Sequence> EyesShow(engine::SpriteRenderer& eyes) {
    // One show lasts 0.5 + 2 + 0.5 = 3 seconds.
    auto show = engine::New<engine::Sequence>();
    show->Append(engine::DoFade(eyes, 1.0f, SingleEyesActor::FadeDuration));
    show->AppendInterval(SingleEyesActor::ShowDuration);
    show->Append(engine::DoFade(eyes, 0.0f, SingleEyesActor::FadeDuration));
    show->SetTarget(eyes.Owner());
    return show;
}

void MakeTransparentWhite(engine::SpriteRenderer& eyes) { eyes.SetColor(glm::vec4(1, 1, 1, 0)); }

}  // namespace

void SwitchStateActor::Fields(engine::FieldTable<SwitchStateActor>& t) {
    t.Add("stateOn", &SwitchStateActor::_stateOn).Required();
    t.Add("stateOff", &SwitchStateActor::_stateOff).Required();
}

// Applies StateValue, then flips it for the next call. The start calls this with false: off is
// shown and the value becomes true, so the first tap shows on.
void SwitchStateActor::Act() {
    if (auto* on = _stateOn.TryGet()) on->SetActive(StateValue);
    if (auto* off = _stateOff.TryGet()) off->SetActive(!StateValue);
    StateValue = !StateValue;
}

void SingleEyesActor::Fields(engine::FieldTable<SingleEyesActor>& t) {
    t.Inherit<SwitchStateActor>();
    t.Add("eyes", &SingleEyesActor::_eyes).Required();
}

void SingleEyesActor::Act() {
    if (auto* eyes = _eyes.TryGet()) {
        // StateValue still names the look about to be shown, as the base Act flips it only at the
        // end. Calling the base first would show the eyes with the off look.
        eyes->Owner().SetActive(StateValue);
        if (StateValue) {
            MakeTransparentWhite(*eyes);
            ShowEyes();
        }
    }
    SwitchStateActor::Act();
}

void SingleEyesActor::ShowEyes() {
    KillTween();
    if (auto* eyes = _eyes.TryGet()) _showTween = EyesShow(*eyes);
}

void SingleEyesActor::KillTween() {
    if (_showTween) _showTween->Kill();
    _showTween = {};
}

void SingleEyesActor::OnDestroyed() {
    KillTween();
    SwitchStateActor::OnDestroyed();
}

void MultipleEyesActor::Fields(engine::FieldTable<MultipleEyesActor>& t) { t.Add("eyes", &MultipleEyesActor::Eyes); }

void MultipleEyesActor::OnStarted() {
    std::vector<size_t> indices(Eyes.size());
    std::iota(indices.begin(), indices.end(), size_t{0});
    // The list deals indices into Eyes, so Eyes should keep its size from here on.
    _randomEyes.emplace(std::move(indices));
    _showTweenCollection.reserve(Eyes.size());
    for (auto& held : Eyes)
        if (auto* eyes = held.TryGet()) MakeTransparentWhite(*eyes);
}

void MultipleEyesActor::Act() {
    // With three pairs of eyes and three shows running, a fourth tap returns here and draws no
    // index.
    if (!_randomEyes || Eyes.empty() || _showTweenCollection.size() == Eyes.size()) return;
    if (auto* eyes = Eyes[_randomEyes->GetNextElement()].TryGet()) ShowEyes(*eyes);
}

void MultipleEyesActor::ShowEyes(engine::SpriteRenderer& eyes) {
    auto show = EyesShow(eyes);
    engine::Handle<MultipleEyesActor> self(this);
    engine::Tween* raw = show.Raw();
    // The raw pointer is only compared, to find this show's entry. Capturing the reference instead
    // would make the sequence keep itself alive through its own callback.
    show->OnComplete([self, raw] {
        if (auto* actor = self.TryGet())
            std::erase_if(actor->_showTweenCollection, [raw](const auto& each) { return each.Raw() == raw; });
    });
    _showTweenCollection.push_back(show);
}

void MultipleEyesActor::KillTween() {
    // The list is moved out first, so a completion callback that erases from the member cannot
    // disturb this loop.
    auto shows = std::move(_showTweenCollection);
    _showTweenCollection.clear();
    for (auto& show : shows) show->Kill();
}

void MultipleEyesActor::OnDestroyed() {
    KillTween();
    ActorAbstract::OnDestroyed();
}

void InteractiveItem::Fields(engine::FieldTable<InteractiveItem>& t) {
    t.Inherit<decor::ClickableUnit>();
    t.Add("actor", &InteractiveItem::_actor).Required();
    t.Add("interactSound", &InteractiveItem::InteractSound);
}

void InteractiveItem::OnSingleTapHandler() {
    if (!IsInteractable()) return;
    if (auto* actor = _actor.TryGet()) actor->Act();
    // Silent when no sound is set or Initialize has not supplied the audio controller; the actor
    // has acted by then either way.
    if (InteractSound != HalloweenCreativityAudioEnum::None && _audioController)
        _audioController->PlaySound(engine::EnumKey(InteractSound), services::audio::AudioGroupType::Effects, false);
}

}  // namespace games::halloween_creativity
