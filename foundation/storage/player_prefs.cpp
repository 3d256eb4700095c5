/*
 * Holds the bound preference store in one static pointer, which Use overwrites and Store
 * dereferences, so binding must come before the first property is constructed.
 */
#include "foundation/storage/player_prefs.hpp"

#include <stdexcept>

namespace foundation {
namespace {
engine::PreferenceStore*& Bound() {
    static engine::PreferenceStore* store = nullptr;
    return store;
}
}  // namespace

void PlayerPrefs::Use(engine::PreferenceStore* store) noexcept { Bound() = store; }

engine::PreferenceStore& PlayerPrefs::Store() {
    if (!Bound()) throw std::logic_error("no preference store is bound (PlayerPrefs::Use)");
    return *Bound();
}

}  // namespace foundation
