#include "core/profiles/profile_data.hpp"

namespace core::profiles {

namespace {
// An empty stored text always counts as a change, so that a first assignment is announced.
bool TextChanges(const std::string& stored, const std::string& value) { return stored.empty() || stored != value; }
}  // namespace

UserData::UserData(std::string name, std::string iconName, int32_t age, core::Language language)
    : _name(std::move(name)), _iconName(std::move(iconName)), _age(age), _language(language) {}

void UserData::SetName(std::string name) {
    if (!TextChanges(_name, name)) return;
    _name = std::move(name);
    RaiseUpdated();
}

void UserData::SetIconName(std::string iconName) {
    if (!TextChanges(_iconName, iconName)) return;
    _iconName = std::move(iconName);
    RaiseUpdated();
}

void UserData::SetAge(int32_t age) {
    if (_age == age) return;
    _age = age;
    RaiseUpdated();
}

void UserData::SetLanguage(core::Language language) {
    if (_language == language) return;
    _language = language;
    RaiseUpdated();
}

}  // namespace core::profiles
