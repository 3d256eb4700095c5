#pragma once
// What the parents answered in the onboarding questionnaire: the child's name and age, whether the
// name is used, whether the questionnaire is completed, and every other answer by key.

#include "engine/core/event.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/storage/savable_base.hpp"

#include <memory>
#include <string>

namespace core::onboarding {

class OnBoardingStorage final {
public:
    static constexpr std::string_view StoreName = "OnBoardingStorage";
    static constexpr std::string_view LegacyExpectationKey = "MainExpectations";
    static constexpr std::string_view ExpectationKey = "Expectation";
    // The old expectation answer is kept by its member name; this one means none.
    static constexpr std::string_view NoExpectation = "None";

    // Moves a legacy expectation preference into the answers.
    OnBoardingStorage();

    int32_t PlayerAge() const { return _playerAge.Value(); }
    void SetPlayerAge(int32_t age) { _playerAge.SetValue(age); }
    const std::string& PlayerName() const { return _playerName.Value(); }
    void SetPlayerName(std::string name) { _playerName.SetValue(std::move(name)); }
    bool UsePlayerName() const { return _usePlayerName.Value(); }

    bool IsOnBoardingCompleted();
    // Raises OnBoardingCompletionChanged when the stored value changes.
    void SetIsOnBoardingCompleted(bool completed);
    // The last value assigned in this run; false before any.
    bool IsOnBoardingCompletedInSession() const noexcept { return _completedInSession; }
    engine::Event<> OnBoardingCompletionChanged;

    // The answer as a T; T's default when missing. Throws the JSON reader's error for another shape.
    template <class T>
    T GetParameter(std::string_view key) const {
        return _answers.GetObject<T>(key);
    }
    // True when the answer is stored.
    bool HasParameter(std::string_view key) const;
    template <class T>
    void SetParameter(std::string_view key, const T& value) {
        _answers.SetObject(key, value);
    }

private:
    foundation::PlayerPrefsBool& Completed();

    foundation::PlayerPrefsInt _playerAge;
    foundation::PlayerPrefsString _playerName;
    foundation::PlayerPrefsBool _usePlayerName;
    std::unique_ptr<foundation::PlayerPrefsBool> _completed;
    bool _completedInSession = false;
    foundation::SavableBase _answers;
};

}  // namespace core::onboarding
