/*
 * Turns the authored steps of a call into a scenario of runnable actions. Each step type adds its
 * fields to those of CallStep and, in MakeAction, hands them to a new action; CallStep::Build then
 * applies the settings common to all steps. TalkingBuddyCall::Scenario builds the steps in order
 * and links sounding actions to the next known sound. HatsController stands apart from this: it
 * shows hats picked from a random list, with a bare turn in each round.
 */
#include "games/talking_buddy/call_script.hpp"

#include "games/framework/scenario/scenario_actions.hpp"
#include "games/talking_buddy/talking_buddy_actions.hpp"

namespace games::talking_buddy {

void CallStep::Fields(engine::FieldTable<CallStep>& t) {
    t.Add("wait", &CallStep::Wait);
    t.Add("delay", &CallStep::Delay);
    t.Add("waitForInternalCompletion", &CallStep::WaitForInternalCompletion);
}

// A step type supplies only its action; completion, wait and delay are applied here, so a new type
// needs no code for them. Each build makes a new action, so two scenarios from the same steps
// share none.
ActionData CallStep::Build() const {
    auto action = MakeAction();
    action->SetInternalCompletion(WaitForInternalCompletion);
    return {std::move(action), Wait, Delay};
}

void TalkStep::Fields(engine::FieldTable<TalkStep>& t) {
    t.Inherit<CallStep>();
    t.Add("spine", &TalkStep::Spine).Required();
    t.Add("audioKey", &TalkStep::AudioKey).Required();
}

engine::Ref<BaseAction> TalkStep::MakeAction() const {
    auto action = engine::New<TalkAction>();
    action->Spine = Spine;
    action->AudioKey = AudioKey;
    return action;
}

void ListenStep::Fields(engine::FieldTable<ListenStep>& t) {
    t.Inherit<CallStep>();
    t.Add("spine", &ListenStep::Spine).Required();
    t.Add("seconds", &ListenStep::Seconds);
    t.Add("positiveAnimations", &ListenStep::PositiveAnimations);
    t.Add("negativeAnimation", &ListenStep::NegativeAnimation).Required();
}

engine::Ref<BaseAction> ListenStep::MakeAction() const {
    auto action = engine::New<SpeechRecognitionWithAnimationReactionAction>();
    action->Spine = Spine;
    action->TimeForSpeechRecognition = Seconds;
    action->PositiveAnimationNames = PositiveAnimations;
    action->NegativeAnimationName = NegativeAnimation;
    return action;
}

void AnimateStep::Fields(engine::FieldTable<AnimateStep>& t) {
    t.Inherit<CallStep>();
    t.Add("spine", &AnimateStep::Spine).Required();
    t.Add("animation", &AnimateStep::Animation).Required();
    t.Add("mixDuration", &AnimateStep::MixDuration);
    // Not required, unlike TalkStep's key. MakeAction hands the value on unchecked, so the action
    // has to cope with an unset key.
    t.Add("audioKey", &AnimateStep::AudioKey);
    t.Add("localized", &AnimateStep::Localized);
}

engine::Ref<BaseAction> AnimateStep::MakeAction() const {
    auto action = engine::New<SpineAnimationWithAudioAction>();
    action->Spine = Spine;
    action->AnimationName = Animation;
    action->MixDuration = MixDuration;
    action->AudioKey = AudioKey;
    action->IsAudioLocalized = Localized;
    return action;
}

void SetActiveStep::Fields(engine::FieldTable<SetActiveStep>& t) {
    t.Inherit<CallStep>();
    t.Add("object", &SetActiveStep::Object).Required();
    t.Add("active", &SetActiveStep::Active);
}

engine::Ref<BaseAction> SetActiveStep::MakeAction() const {
    auto action = engine::New<SetActiveGameObjectAction>();
    action->GameObject = Object;
    action->IsActive = Active;
    return action;
}

void ShowItemStep::Fields(engine::FieldTable<ShowItemStep>& t) {
    t.Inherit<CallStep>();
    t.Add("item", &ShowItemStep::Item).Required();
    t.Add("fader", &ShowItemStep::Fader).Required();
    t.Add("fadeEndValue", &ShowItemStep::FadeEndValue);
    t.Add("itemEndScale", &ShowItemStep::ItemEndScale);
}

engine::Ref<BaseAction> ShowItemStep::MakeAction() const {
    auto action = engine::New<MoveItemToCenterOfScreenWithFadeAction>();
    action->Item = Item;
    action->SpriteToFade = Fader;
    action->FadeEndValue = FadeEndValue;
    action->ItemEndScale = ItemEndScale;
    return action;
}

void ShowClothesStep::Fields(engine::FieldTable<ShowClothesStep>& t) {
    t.Inherit<CallStep>();
    t.Add("clothes", &ShowClothesStep::Clothes).Required();
    // The one object of this step that may be left out; MakeAction passes it on as it is, set or
    // not.
    t.Add("hanger", &ShowClothesStep::Hanger);
    t.Add("placeAfterCentre", &ShowClothesStep::PlaceAfterCentre).Required();
    t.Add("fader", &ShowClothesStep::Fader).Required();
    t.Add("fadeEndValue", &ShowClothesStep::FadeEndValue);
    t.Add("itemInCenterScale", &ShowClothesStep::ItemInCenterScale);
}

engine::Ref<BaseAction> ShowClothesStep::MakeAction() const {
    auto action = engine::New<ShowClothesAction>();
    action->Clothes = Clothes;
    action->Hanger = Hanger;
    action->PlaceToMoveAfterCenter = PlaceAfterCentre;
    action->SpriteToFade = Fader;
    action->FadeEndValue = FadeEndValue;
    action->ItemInCenterScale = ItemInCenterScale;
    return action;
}

void ToBlenderStep::Fields(engine::FieldTable<ToBlenderStep>& t) {
    t.Inherit<CallStep>();
    t.Add("itemToHide", &ToBlenderStep::ItemToHide).Required();
    t.Add("itemsHolder", &ToBlenderStep::ItemsHolder).Required();
    t.Add("items", &ToBlenderStep::Items);
    t.Add("particles", &ToBlenderStep::Particles).Required();
    t.Add("place", &ToBlenderStep::Place).Required();
    t.Add("piecesInBlender", &ToBlenderStep::PiecesInBlender);
}

engine::Ref<BaseAction> ToBlenderStep::MakeAction() const {
    auto action = engine::New<MoveItemToBlenderAction>();
    action->ItemToHide = ItemToHide;
    action->ItemsToMoveHolder = ItemsHolder;
    action->ItemsToMove = Items;
    action->Particles = Particles;
    action->PlaceToMove = Place;
    action->ItemsInBlenderToShow = PiecesInBlender;
    return action;
}

void BlenderStep::Fields(engine::FieldTable<BlenderStep>& t) {
    t.Inherit<CallStep>();
    t.Add("blender", &BlenderStep::Blender).Required();
    t.Add("blenderSpine", &BlenderStep::BlenderSpine).Required();
    t.Add("cap", &BlenderStep::Cap).Required();
    t.Add("glass", &BlenderStep::Glass).Required();
}

engine::Ref<BaseAction> BlenderStep::MakeAction() const {
    auto action = engine::New<BlenderStartWorkingAction>();
    action->BlenderSprite = Blender;
    action->BlenderSpine = BlenderSpine;
    action->Cap = Cap;
    action->Glass = Glass;
    return action;
}

void BoughtItem::Fields(engine::FieldTable<BoughtItem>& t) {
    t.Add("sprite", &BoughtItem::Sprite).Required();
    t.Add("countAudioKey", &BoughtItem::CountAudioKey);
    t.Add("startPosition", &BoughtItem::StartPosition).Required();
    t.Add("startScale", &BoughtItem::StartScale);
}

void BoughtItemsStep::Fields(engine::FieldTable<BoughtItemsStep>& t) {
    t.Inherit<CallStep>();
    t.Add("items", &BoughtItemsStep::Items);
    t.Add("fader", &BoughtItemsStep::Fader).Required();
    t.Add("fadeEndValue", &BoughtItemsStep::FadeEndValue);
}

engine::Ref<BaseAction> BoughtItemsStep::MakeAction() const {
    auto action = engine::New<ShowBoughtItemsAction>();
    // The braces fill each entry by position, so the order sprite, count sound, start position,
    // start scale has to match the action's entry type. An empty list still gives an action, with
    // no items.
    for (const auto& item : Items)
        action->BoughtItems.push_back({item.Sprite, item.CountAudioKey, item.StartPosition, item.StartScale});
    action->SpriteFader = Fader;
    action->FadeEndValue = FadeEndValue;
    return action;
}

void ThrowAwayStep::Fields(engine::FieldTable<ThrowAwayStep>& t) {
    t.Inherit<CallStep>();
    t.Add("itemToHide", &ThrowAwayStep::ItemToHide).Required();
    t.Add("itemToMove", &ThrowAwayStep::ItemToMove).Required();
    t.Add("place", &ThrowAwayStep::Place).Required();
}

engine::Ref<BaseAction> ThrowAwayStep::MakeAction() const {
    auto action = engine::New<MoveItemToPlace>();
    action->ItemToHide = ItemToHide;
    action->ItemToMove = ItemToMove;
    action->PlaceToMove = Place;
    return action;
}

void TalkingBuddyCall::Fields(engine::FieldTable<TalkingBuddyCall>& t) { t.Add("steps", &TalkingBuddyCall::_steps); }

ScenarioData TalkingBuddyCall::Scenario() const {
    ScenarioData scenario;
    // The sounding steps since the last whose sound is known read the next known one ahead as
    // they play their own (a step that listens plays none, the blender reads its own ahead).
    std::vector<SoundingAction*> waiting;
    for (const auto& step : _steps) {
        // An empty step adds no entry, so it takes no turn and no delay.
        if (!step) continue;
        ActionData built = step->Build();
        // The raw pointer is taken before built is moved from. It stays valid in waiting because
        // the moved reference keeps the action alive inside scenario. An action of another kind
        // leaves waiting as it is, so the link reaches across it.
        if (auto* action = dynamic_cast<SoundingAction*>(built.Action.Raw())) {
            // With sounding actions whose first sounds are a, none, b, c: at b the first two both
            // get b as NextSound and the list is cleared, and at c only the third is told. The
            // last has no later sound, so its NextSound stays as it was made. An action joins the
            // list after this block, so it is never given its own sound as the next.
            if (auto first = action->FirstSound()) {
                for (auto* before : waiting) before->NextSound = first;
                waiting.clear();
            }
            waiting.push_back(action);
        }
        scenario.ActionDatas.push_back({{std::move(built)}});
    }
    return scenario;
}

void HatsController::Fields(engine::FieldTable<HatsController>& t) { t.Add("hats", &HatsController::_hats); }

// The random list takes only the hats alive at this moment, while _hats keeps all the handles.
// Running again replaces the list.
void HatsController::OnStarted() {
    std::vector<engine::SceneObject*> hats;
    for (const auto& hat : _hats)
        if (auto* live = hat.TryGet()) hats.push_back(live);
    _randomHats.emplace(std::move(hats));
}

// The index counts turns and does not choose the hat. With three hats, the calls at 0, 1 and 2
// each show one from the random list and the third sets the index to -1; the call at -1 leaves all
// hidden and moves on to 0, so a round is four calls.
void HatsController::ShowNextHat() {
    // A hat may be asked for before OnStarted has run, so the list is made on demand.
    if (!_randomHats) OnStarted();
    for (const auto& hat : _hats)
        if (auto* live = hat.TryGet()) live->SetActive(false);
    if (_hatIndex >= 0)
        if (auto* hat = _randomHats->Get()) hat->SetActive(true);
    ++_hatIndex;
    // The cast to int matters: size() is unsigned, so with no hats size() - 1 would wrap to a huge
    // value. As int it is -1, and an index of -1 stays there.
    if (_hatIndex > static_cast<int>(_hats.size()) - 1) _hatIndex = -1;
}

// Asks the hats themselves and not a stored choice, so one switched on by other code, such as a
// SetActiveStep, counts too. Null when no live hat is active.
engine::SceneObject* HatsController::ShownHat() const {
    for (const auto& hat : _hats)
        if (auto* live = hat.TryGet(); live && live->ActiveSelf()) return live;
    return nullptr;
}

}  // namespace games::talking_buddy
