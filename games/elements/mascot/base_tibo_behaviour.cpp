/*
 * Runs a mascot's reactions around one busy flag, _isScenarioPlaying. Initialize lets the derived
 * class fill three separate sets of scenarios; taps and answers then raise the flag, and the
 * completion of a started scenario lowers it. While it is up, further taps are ignored and answers
 * run just their hook without animation.
 */
#include "games/elements/mascot/base_tibo_behaviour.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::mascot {
namespace {

// Linear search over a vector of pairs, which keeps registration order and lets Draw pick by
// index.
template <class Map>
auto FindIn(Map& map, AnimationTibo name) {
    return std::find_if(map.begin(), map.end(), [&](const auto& item) { return item.first == name; });
}

}  // namespace

void BaseTiboBehaviour::OnFingerDownHandler() {
    if (_isFinal || _isScenarioPlaying) return;
    // This flag is lowered by a scenario's completion or by Initialize, so the handler below has
    // to lead to a scenario being played, or later taps stay ignored.
    _isScenarioPlaying = true;
    OnFingerDownInternalHandler();
}

void BaseTiboBehaviour::Initialize() {
    _isScenarioPlaying = false;
    // _skeletonAnimation must be set by now, as each scenario is given it on registration. The
    // sets are not emptied here, so registering the same names in a second Initialize throws.
    CombineScenario();
}

void BaseTiboBehaviour::Combine(ScenarioMap& into, AnimationTibo name, bool waitForEnd, float duration,
                                std::optional<AnimationTibo> transition, bool immediateTransition,
                                bool holdPreviousAnimation) {
    if (FindIn(into, name) != into.end())
        throw std::invalid_argument("the scenario " + engine::EnumName(name) + " is registered already");
    into.emplace_back(name, engine::New<TiboAnimationScenario>(
                                TiboAnimationScenarioData(_skeletonAnimation, name, waitForEnd, duration, transition,
                                                          immediateTransition, holdPreviousAnimation)));
}

void BaseTiboBehaviour::CombineBaseScenario(AnimationTibo name, bool waitForEnd, float duration,
                                            std::optional<AnimationTibo> transition, bool immediateTransition,
                                            bool holdPreviousAnimation) {
    Combine(_scenariosByType, name, waitForEnd, duration, transition, immediateTransition, holdPreviousAnimation);
}

void BaseTiboBehaviour::CombineCorrectTapScenario(AnimationTibo name, bool waitForEnd, float duration,
                                                  std::optional<AnimationTibo> transition, bool immediateTransition,
                                                  bool holdPreviousAnimation) {
    Combine(_correctTapScenarios, name, waitForEnd, duration, transition, immediateTransition, holdPreviousAnimation);
}

void BaseTiboBehaviour::CombineInCorrectTapScenario(AnimationTibo name, bool waitForEnd, float duration,
                                                    std::optional<AnimationTibo> transition, bool immediateTransition,
                                                    bool holdPreviousAnimation) {
    Combine(_inCorrectTapScenarios, name, waitForEnd, duration, transition, immediateTransition, holdPreviousAnimation);
}

void BaseTiboBehaviour::StartWithCompletion(TiboAnimationScenario& scenario, std::function<void()> completeAction) {
    engine::Handle<BaseTiboBehaviour> self(this);
    // The handle lets a completion that arrives after this object is gone skip the flag and still
    // run the action. The flag is lowered before the action, so the action can start the next
    // answer or tap reaction.
    scenario.StartScenario([self, action = std::move(completeAction)] {
        if (self) self->_isScenarioPlaying = false;
        if (action) action();
    });
}

// Does not check or raise the busy flag, unlike the answer methods, but its completion lowers it.
void BaseTiboBehaviour::PlayScenario(AnimationTibo type, std::function<void()> completeAction) {
    auto found = FindIn(_scenariosByType, type);
    if (found == _scenariosByType.end())
        throw std::out_of_range("no scenario " + engine::EnumName(type) + " is registered");
    StartWithCompletion(*found->second, std::move(completeAction));
}

AnimationTibo BaseTiboBehaviour::Draw(const ScenarioMap& set) {
    if (set.empty()) throw std::out_of_range("no answer scenario is registered");
    // Bound by reference, so a generator that was set advances from draw to draw instead of
    // repeating its first value.
    auto& random = _random ? *_random : engine::Random::Shared();
    // The draw is used as an index: for 3 scenarios it has to be 0, 1 or 2, so Range's upper end
    // is taken as exclusive.
    return set.at(static_cast<size_t>(random.Range(0, static_cast<int>(set.size())))).first;
}

void BaseTiboBehaviour::PlayCorrectAnimation(std::function<void()> completeAction) {
    PlayCorrectActionWithoutAnimation();
    // When busy, completeAction is dropped without being called; a caller must not wait for it.
    if (_isScenarioPlaying) return;
    // Drawn before the flag is raised: an empty set throws here and leaves the mascot free to
    // react.
    auto chosen = Draw(_correctTapScenarios);
    _isScenarioPlaying = true;
    PlayCorrectAnimationInternal(chosen);
    StartWithCompletion(*FindIn(_correctTapScenarios, chosen)->second, std::move(completeAction));
}

// Same order as the correct answer, with its own set and hooks; the internal hook is not told
// which scenario was drawn.
void BaseTiboBehaviour::PlayInCorrectAnimation(std::function<void()> completeAction) {
    PlayIncorrectActionWithoutAnimation();
    if (_isScenarioPlaying) return;
    auto chosen = Draw(_inCorrectTapScenarios);
    _isScenarioPlaying = true;
    PlayInCorrectAnimationInternal();
    StartWithCompletion(*FindIn(_inCorrectTapScenarios, chosen)->second, std::move(completeAction));
}

}  // namespace games::mascot
