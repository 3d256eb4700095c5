#pragma once
// The testers' source: a JSON file in the data folder whose members are settings keys and whose
// values are texts holding each record's JSON. It has the highest priority. A damaged file reads as
// empty (and is logged) and is left as it is by a save;
// text that is no JSON object is refused before anything is written.

#include "services/remote_configs/default_configs_source.hpp"

#include <filesystem>

namespace services::remote_configs {

class DevelopmentConfigsSource final : public DefaultConfigsSource {
public:
    static constexpr std::string_view DefaultName = "DevelopmentConfigsSource";

    explicit DevelopmentConfigsSource(std::string sourceName);

    ConfigData LoadData();
    // Adds the members of a JSON object to the overrides in the file, replacing those of the same
    // keys and keeping the others. Throws std::invalid_argument "Data is null or empty." for an
    // empty text and the reader's error for text that is not a JSON object, std::runtime_error when
    // the file holds no JSON object; file and values are then unchanged.
    void SaveData(const std::string& json);
    // Empties the values and the file (which stays).
    void DeleteData();
    const ConfigData& GetData() const noexcept { return _data; }
    const std::filesystem::path& SourcePath() const noexcept { return _sourcePath; }

private:
    std::filesystem::path _sourcePath;
};

}  // namespace services::remote_configs
