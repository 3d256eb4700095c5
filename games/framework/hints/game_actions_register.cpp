/*
 * Keeps two counts per action id, one in memory for the session and one in preferences, and raises
 * both together.
 */
#include "games/framework/hints/game_actions_register.hpp"

#include "foundation/storage/player_prefs.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace games {

namespace {
void CheckId(const std::string& id) {
    // An empty id passes all_of too, so it throws just like a blank one.
    if (std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
        throw std::logic_error("type can`t be empty");
}
}  // namespace

foundation::PlayerPrefsInt& GameActionsRegister::Lifetime(const std::string& id) {
    auto key = GetSaveKey(id);
    // One property per save key, created on first use; game "a1" and id "tap" give
    // "game_actions_register_a1tap".
    auto& slot = _lifetime[key];
    if (!slot) slot = std::make_unique<foundation::PlayerPrefsInt>(key, 0);
    return *slot;
}

void GameActionsRegister::IncreaseActionAmount(const std::string& id) {
    CheckId(id);
    auto& lifetime = Lifetime(id);
    ++_session[id];
    lifetime.SetValue(lifetime.Value() + 1);
}

int GameActionsRegister::GetActionAmount(const std::string& id, bool historically) {
    CheckId(id);
    if (!historically) {
        auto found = _session.find(id);
        return found == _session.end() ? 0 : found->second;
    }
    auto key = GetSaveKey(id);
    if (auto found = _lifetime.find(key); found != _lifetime.end()) return found->second->Value();
    // Asking about an action never counted returns 0 without creating a property for it.
    if (!foundation::PlayerPrefs::Store().HasKey(key)) return 0;
    return Lifetime(id).Value();
}

}  // namespace games
