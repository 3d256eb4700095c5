#pragma once
// Counts of named events (condition ids, screen names, game ids, quick actions, "sign_in_success"),
// for this session in memory and for the app's lifetime in the preferences.

#include "core/conditions/count_state.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace core::conditions {

struct ConditionCounterKeys {
    static constexpr std::string_view SignInSuccess = "sign_in_success";
};

class ConditionsCounterRegister final {
public:
    static constexpr std::string_view SaveKeyPrefix = "counter_register_";

    // Every key must hold more than white space: std::invalid_argument "key can`t be empty" otherwise.
    static void IncreaseCounter(std::string_view key);
    static int32_t GetCounter(std::string_view key, bool historically);
    static int32_t GetCounterPerSession(std::string_view key);
    // Creates no preference for a key never counted.
    static int32_t GetCounterHistorically(std::string_view key);
    static std::string GetSaveKey(std::string_view input);
    // Forgets the session counts and the cached lifetime counts; the preferences stay.
    static void Reset();
};

// A KeyCountState against the register. Without count values it asks that the key happened at
// least once. Throws std::invalid_argument "Key can`t be null" for an empty key.
class KeyCountStateChecker final {
public:
    static bool IsFit(const KeyCountState& state);
};

}  // namespace core::conditions
