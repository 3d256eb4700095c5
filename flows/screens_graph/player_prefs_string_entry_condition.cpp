/*
 * Looks the key up in the prefs store at each evaluation, so a changed value counts at the next
 * one.
 */
#include "flows/screens_graph/player_prefs_string_entry_condition.hpp"

#include "foundation/storage/player_prefs.hpp"

namespace flows::graph {

bool PlayerPrefsStringEntryCondition::Evaluate(engine::Container&) const {
    if (_key.empty()) return false;
    return foundation::PlayerPrefs::Store().GetString(_key, "") == _value;
}

}  // namespace flows::graph
