#pragma once
// For tests that keep preferences: a store of the test's own in a fresh folder of the process's
// own, which the preferences use from construction on. At destruction the preferences are left
// with no store and the folder goes, with all the test wrote in it.

#include "engine/storage/preference_store.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace foundation::testing {

class ScratchPreferences final {
public:
    // `name` keeps the folders of test programs apart.
    explicit ScratchPreferences(const std::string& name)
        : _folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _store.emplace(_folder);
        PlayerPrefs::Use(&*_store);
    }
    ~ScratchPreferences() {
        PlayerPrefs::Use(nullptr);
        _store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    ScratchPreferences(const ScratchPreferences&) = delete;
    ScratchPreferences& operator=(const ScratchPreferences&) = delete;

    const std::filesystem::path& Folder() const noexcept { return _folder; }

private:
    std::filesystem::path _folder;
    std::optional<engine::PreferenceStore> _store;
};

}  // namespace foundation::testing
