/*
 * Counts every event twice: in a session map under the bare key, and in a preference under the
 * prefixed key. IncreaseCounter updates both, the getters read one or the other, and
 * KeyCountStateChecker chooses between them by the state's Historically flag. Lifetime counts go
 * through properties that are cached once built.
 */
#include "core/conditions/conditions_counter_register.hpp"

#include "foundation/common/string_extensions.hpp"

namespace core::conditions {

namespace {

struct RegisterState {
    std::map<std::string, int32_t, std::less<>> session;
    std::map<std::string, std::unique_ptr<foundation::PlayerPrefsInt>, std::less<>> lifetime;
};

RegisterState& Counters() {
    static RegisterState state;
    return state;
}

void CheckKey(std::string_view key) {
    if (foundation::StringExtensions::IsNullOrWhiteSpace(key)) throw std::invalid_argument("key can`t be empty");
}

// The map holds pointers, so a returned reference stays valid while other keys are added; Reset
// ends it.
foundation::PlayerPrefsInt& Lifetime(const std::string& saveKey) {
    auto& lifetime = Counters().lifetime;
    auto found = lifetime.find(saveKey);
    if (found == lifetime.end())
        found = lifetime.emplace(saveKey, std::make_unique<foundation::PlayerPrefsInt>(saveKey, 0)).first;
    return *found->second;
}

}  // namespace

std::string ConditionsCounterRegister::GetSaveKey(std::string_view input) {
    return std::string(SaveKeyPrefix) + std::string(input);
}

void ConditionsCounterRegister::IncreaseCounter(std::string_view key) {
    CheckKey(key);
    auto& session = Counters().session;
    auto found = session.find(key);
    // Starts at 0 so that the shared increment below makes the first count 1.
    if (found == session.end()) found = session.emplace(std::string(key), 0).first;
    auto& lifetime = Lifetime(GetSaveKey(key));
    ++found->second;
    lifetime.SetValue(lifetime.Value() + 1);
}

int32_t ConditionsCounterRegister::GetCounterPerSession(std::string_view key) {
    CheckKey(key);
    auto& session = Counters().session;
    auto found = session.find(key);
    return found == session.end() ? 0 : found->second;
}

int32_t ConditionsCounterRegister::GetCounterHistorically(std::string_view key) {
    CheckKey(key);
    auto saveKey = GetSaveKey(key);
    auto& lifetime = Counters().lifetime;
    if (auto found = lifetime.find(saveKey); found != lifetime.end()) return found->second->Value();
    // Returning here keeps a mere question from building a property for a key that was never
    // counted.
    if (!foundation::PlayerPrefs::Store().HasKey(saveKey)) return 0;
    return Lifetime(saveKey).Value();
}

int32_t ConditionsCounterRegister::GetCounter(std::string_view key, bool historically) {
    return historically ? GetCounterHistorically(key) : GetCounterPerSession(key);
}

void ConditionsCounterRegister::Reset() {
    Counters().session.clear();
    Counters().lifetime.clear();
}

bool KeyCountStateChecker::IsFit(const KeyCountState& state) {
    if (state.Key.empty()) throw std::invalid_argument("Key can`t be null");
    int32_t counter = ConditionsCounterRegister::GetCounter(state.Key, state.Historically);
    // A state without values would accept 0, so that case is sent to the false below. With Count
    // set to 0 the test does run, and a counter of 0 passes, which lets a condition ask that
    // something never happened.
    if (counter != 0 || state.IsAnyCountStateValueExist()) return state.IsCountStateFit(counter);
    return false;
}

}  // namespace core::conditions
