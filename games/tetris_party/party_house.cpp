/*
 * Runs the closing party and Tibo's animations. PartyHouse::Initialize must come first: it
 * collects the animals that StartParty, HideCharacters and EndParty work on, and starts the
 * looping decorations. An animal's dance repeats by chaining, as the end of one dance starts the
 * next. Tibo's introduction chains its two parts the same way, while his dance and cheer simply
 * loop. His animations all play on track 0, so starting one replaces the one before.
 */
#include "games/tetris_party/party_house.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"

namespace games::tetris_party {

void AnimalAnimationBehaviour::Fields(engine::FieldTable<AnimalAnimationBehaviour>& t) {
    t.Add("danceAnimationKey", &AnimalAnimationBehaviour::_danceAnimationKey).Required();
    t.Add("skeletonAnimationObject", &AnimalAnimationBehaviour::_skeletonAnimationObject).Required();
    // Counts only for an animal used without a house: PartyHouse::Initialize overwrites it with
    // the house's own count.
    t.Add("dancesCount", &AnimalAnimationBehaviour::_dancesCount);
}

void AnimalAnimationBehaviour::SetParts(engine::SkeletonAnimation& skeleton, std::string danceAnimationKey) {
    _skeletonAnimationObject = engine::Handle<engine::SkeletonAnimation>(&skeleton);
    _danceAnimationKey = std::move(danceAnimationKey);
}

// Plays one dance and decides at its end whether to go on. With a count of 2, the calls are
// PlayDance(0), (1) and (2), three dances in all, since the next number, 3, is past the count. A
// count of 0 gives a single dance.
void AnimalAnimationBehaviour::PlayDance(int danceCount) {
    auto* skeleton = _skeletonAnimationObject.TryGet();
    if (!skeleton || !skeleton->HasData()) return;
    auto entry = skeleton->State().SetAnimation(0, _danceAnimationKey, false);
    // The callback may run after the animal is gone, so it holds a handle and looks it up again.
    engine::Handle<AnimalAnimationBehaviour> self(this);
    entry->Completed.Add([self, next = danceCount + 1](engine::TrackEntry&) {
        auto* animal = self.TryGet();
        // Hiding an animal ends its chain here; this is how HideCharacters stops an endless dance.
        if (!animal || !animal->Owner().ActiveInHierarchy()) return;
        if (next <= animal->_dancesCount || animal->_dancesCount == -1) animal->PlayDance(next);
    });
}

void PartyHouse::Fields(engine::FieldTable<PartyHouse>& t) {
    t.Add("animalsContainer", &PartyHouse::AnimalsContainer).Required();
    t.Add("funElements", &PartyHouse::FunElements);
    t.Add("animationObjects", &PartyHouse::AnimationObjects);
    t.Add("dancesCount", &PartyHouse::DancesCount);
}

// The animals are kept as plain pointers, so they must live as long as the house uses them. A
// second call collects them afresh but also starts another tween on the decorations.
void PartyHouse::Initialize() {
    _characterBehaviours.clear();
    if (auto* container = AnimalsContainer.TryGet())
        _characterBehaviours = container->GetComponentsInChildren<AnimalAnimationBehaviour>(true);
    for (auto* animal : _characterBehaviours) animal->Initialize(DancesCount);
    for (auto& decoration : AnimationObjects)
        if (auto* animation = decoration.TryGet()) animation->PlayAnimation();
}

void PartyHouse::StartParty() {
    EnableFunElements(true);
    for (auto* animal : _characterBehaviours) {
        // The animal has to be active, or the chain in PlayDance would stop after the first dance.
        animal->Owner().SetActive(true);
        animal->PlayDance(0);
    }
}

void PartyHouse::EnableFunElements(bool enable) {
    for (auto& element : FunElements)
        if (auto* object = element.TryGet()) object->SetActive(enable);
}

void PartyHouse::HideCharacters() {
    for (auto* animal : _characterBehaviours) animal->Owner().SetActive(false);
}

// Leaves the looping decorations and Tibo as they are.
void PartyHouse::EndParty() {
    EnableFunElements(false);
    HideCharacters();
}

void TiboAnimationBehaviour::Fields(engine::FieldTable<TiboAnimationBehaviour>& t) {
    t.Add("skeletonAnimation", &TiboAnimationBehaviour::_skeletonAnimation).Required();
    t.Add("introAnimationKey_1", &TiboAnimationBehaviour::_introAnimationKey1).Required();
    t.Add("introAnimationKey_2", &TiboAnimationBehaviour::_introAnimationKey2).Required();
    t.Add("danceAnimationKey", &TiboAnimationBehaviour::_danceAnimationKey).Required();
    t.Add("cheerAnimationKey", &TiboAnimationBehaviour::_cheerAnimationKey).Required();
}

void TiboAnimationBehaviour::SetParts(engine::SkeletonAnimation& skeleton, std::string intro1, std::string intro2,
                                      std::string dance, std::string cheer) {
    _skeletonAnimation = engine::Handle<engine::SkeletonAnimation>(&skeleton);
    _introAnimationKey1 = std::move(intro1);
    _introAnimationKey2 = std::move(intro2);
    _danceAnimationKey = std::move(dance);
    _cheerAnimationKey = std::move(cheer);
}

// Null when the skeleton is gone or has no data; the callers then skip their animation.
engine::AnimationState* TiboAnimationBehaviour::State() const {
    auto* skeleton = _skeletonAnimation.TryGet();
    return skeleton && skeleton->HasData() ? &skeleton->State() : nullptr;
}

// Starts the first part; its end calls PlayNextIntroStep. The playing flag stays set across both
// parts and is cleared when the second completes.
void TiboAnimationBehaviour::PlayIntro() {
    auto* state = State();
    if (!state) return;
    _introIsPlaying = true;
    auto entry = state->SetAnimation(0, _introAnimationKey1, false);
    // No blending from the pose before: the introduction cuts in at once.
    entry->mixDuration = 0;
    engine::Handle<TiboAnimationBehaviour> self(this);
    entry->Completed.Add([self](engine::TrackEntry&) {
        if (auto* tibo = self.TryGet()) tibo->PlayNextIntroStep();
    });
    // Drops the listener of an introduction started earlier, which would otherwise raise each line
    // twice.
    if (_lineRequired) state->EventFired.Remove(_lineRequired);
    // Added to the state and not to the entry, so one listener hears the events of both parts.
    _lineRequired = state->EventFired.Add([self](engine::TrackEntry&, const engine::SkeletonEvent& event) {
        if (auto* tibo = self.TryGet(); tibo && event.data) tibo->LineRequiredAction(event.data->name);
    });
}

void TiboAnimationBehaviour::PlayNextIntroStep() {
    auto* state = State();
    if (!state) return;
    auto entry = state->SetAnimation(0, _introAnimationKey2, false);
    engine::Handle<TiboAnimationBehaviour> self(this);
    entry->Completed.Add([self](engine::TrackEntry&) {
        auto* tibo = self.TryGet();
        if (!tibo) return;
        // The state outlives the introduction, so without this the events of a later dance or
        // cheer would be raised as lines too.
        if (auto* current = tibo->State(); current && tibo->_lineRequired)
            current->EventFired.Remove(tibo->_lineRequired);
        tibo->_lineRequired = 0;
        tibo->_introIsPlaying = false;
    });
}

void TiboAnimationBehaviour::StartDance() {
    if (auto* state = State()) state->SetAnimation(0, _danceAnimationKey, true);
}

void TiboAnimationBehaviour::StartCheer() {
    if (auto* state = State()) state->SetAnimation(0, _cheerAnimationKey, true);
}

}  // namespace games::tetris_party
