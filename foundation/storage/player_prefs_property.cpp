/*
 * Maps each typed property onto the three kinds of entry used here in the preference store: int,
 * float and string. A bool travels as an int and a date as text. Each constructor ends in
 * Initialize, which writes the default if the key is absent and reads the entry back through
 * GetValue, so a store must be bound before a property is built.
 */
#include "foundation/storage/player_prefs_property.hpp"

namespace foundation {

PlayerPrefsInt::PlayerPrefsInt(std::string key, int32_t defaultValue) : PlayerPrefsProperty(std::move(key)) {
    Initialize(defaultValue);
}
void PlayerPrefsInt::StoreValue(const int32_t& value) { PlayerPrefs::Store().SetInt(Key(), value); }
int32_t PlayerPrefsInt::GetValue() { return PlayerPrefs::Store().GetInt(Key()); }

PlayerPrefsFloat::PlayerPrefsFloat(std::string key, float defaultValue) : PlayerPrefsProperty(std::move(key)) {
    Initialize(defaultValue);
}
void PlayerPrefsFloat::StoreValue(const float& value) { PlayerPrefs::Store().SetFloat(Key(), value); }
float PlayerPrefsFloat::GetValue() { return PlayerPrefs::Store().GetFloat(Key()); }

PlayerPrefsBool::PlayerPrefsBool(std::string key, bool defaultValue) : PlayerPrefsProperty(std::move(key)) {
    Initialize(defaultValue);
}
void PlayerPrefsBool::StoreValue(const bool& value) { PlayerPrefs::Store().SetInt(Key(), value ? 1 : 0); }
bool PlayerPrefsBool::GetValue() { return PlayerPrefs::Store().GetInt(Key()) == 1; }

PlayerPrefsString::PlayerPrefsString(std::string key, std::string defaultValue) : PlayerPrefsProperty(std::move(key)) {
    Initialize(defaultValue);
}
void PlayerPrefsString::StoreValue(const std::string& value) { PlayerPrefs::Store().SetString(Key(), value); }
std::string PlayerPrefsString::GetValue() { return PlayerPrefs::Store().GetString(Key()); }

PlayerPrefsDateTime::PlayerPrefsDateTime(std::string key, DateTime defaultValue) : PlayerPrefsProperty(std::move(key)) {
    Initialize(defaultValue);
}
// The text drops fractions of a second. Initialize reads the text back, so a fraction in a default
// written there is gone from the cached value too, while SetValue caches the value it was given.
void PlayerPrefsDateTime::StoreValue(const DateTime& value) {
    PlayerPrefs::Store().SetString(Key(), FormatInvariantDateTime(value));
}
DateTime PlayerPrefsDateTime::GetValue() {
    return ParseInvariantDateTime(PlayerPrefs::Store().GetString(Key())).value_or(MinDateTime);
}

}  // namespace foundation
