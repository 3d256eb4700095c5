/*
 * Keeps name, age and flags as separate preferences and the other answers as JSON values in one
 * keyed store.
 */
#include "core/onboarding/onboarding_storage.hpp"

namespace core::onboarding {

OnBoardingStorage::OnBoardingStorage()
    : _playerAge("PlayerAge", -1),
      _playerName("AppPlayerName", ""),
      _usePlayerName("UsePlayerName", false),
      _answers(std::string(StoreName)) {
    foundation::PlayerPrefsString legacy{std::string(LegacyExpectationKey), std::string(NoExpectation)};
    if (legacy.Value() == NoExpectation) return;
    _answers.SetObject(ExpectationKey, legacy.Value());
    // Marks the move as done, so the next construction returns early and cannot overwrite a newer
    // answer.
    legacy.SetValue(std::string(NoExpectation));
}

foundation::PlayerPrefsBool& OnBoardingStorage::Completed() {
    if (!_completed) _completed = std::make_unique<foundation::PlayerPrefsBool>("IsOnBoardingCompleted", false);
    return *_completed;
}

bool OnBoardingStorage::IsOnBoardingCompleted() { return Completed().Value(); }

void OnBoardingStorage::SetIsOnBoardingCompleted(bool completed) {
    // Read before the write, which replaces the value the event depends on.
    bool previous = Completed().Value();
    Completed().SetValue(completed);
    _completedInSession = completed;
    if (previous != completed) OnBoardingCompletionChanged.Raise();
}

bool OnBoardingStorage::HasParameter(std::string_view key) const {
    // A stored JSON null counts as missing too.
    return !_answers.GetObject<nlohmann::ordered_json>(key).is_null();
}

}  // namespace core::onboarding
