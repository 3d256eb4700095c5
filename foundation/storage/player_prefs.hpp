#pragma once
// The preference store that the typed properties use: the app binds its store at start-up.

#include "engine/storage/preference_store.hpp"

namespace foundation {

class PlayerPrefs final {
public:
    // Not owned; null unbinds. The store must outlive every property read or written meanwhile.
    static void Use(engine::PreferenceStore* store) noexcept;
    // Throws std::logic_error when no store is bound.
    static engine::PreferenceStore& Store();
};

}  // namespace foundation
