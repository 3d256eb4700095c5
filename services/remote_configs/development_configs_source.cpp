#include "services/remote_configs/development_configs_source.hpp"

#include "engine/storage/atomic_file.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/storage/persistent_data.hpp"

namespace services::remote_configs {

DevelopmentConfigsSource::DevelopmentConfigsSource(std::string sourceName)
    : _sourcePath(foundation::PersistentData::Folder() / (sourceName + ".json")) {
    _logTag = foundation::LogTag{foundation::LogTags::Configs(), foundation::LogTags::Development()};
    _data = LoadData();
}

ConfigData DevelopmentConfigsSource::LoadData() {
    std::optional<std::string> text;
    try {
        text = engine::AtomicFile::Read(_sourcePath);
    } catch (const std::exception&) {
        foundation::DevLog::LogException(_logTag, std::current_exception());
        return {};
    }
    if (!text || text->empty()) return {};
    try {
        return ParseObject(*text);
    } catch (const std::exception& error) {
        // A file left damaged by an older version or by hand must not stop every start.
        foundation::DevLog::LogError(
            _logTag, fmt::format("{} is unreadable and is ignored: {}", _sourcePath.filename().string(), error.what()));
        return {};
    }
}

void DevelopmentConfigsSource::SaveData(const std::string& json) {
    if (json.empty()) throw std::invalid_argument("Data is null or empty.");
    ParseObject(json);
    // The overrides already in the file stay; the given ones are added or replace theirs. A file
    // that no longer reads as an object is reported and left for the tester to look at or reset.
    ConfigJson merged = ConfigJson::object();
    if (auto stored = engine::AtomicFile::Read(_sourcePath); stored && !stored->empty()) {
        try {
            merged = foundation::ParseOutsideJson<ConfigJson>(*stored);
        } catch (const nlohmann::json::exception& error) {
            throw std::runtime_error(
                fmt::format("{} is damaged and is left as it is: {}", _sourcePath.filename().string(), error.what()));
        }
        if (!merged.is_object())
            throw std::runtime_error(
                fmt::format("{} is damaged and is left as it is: not a JSON object", _sourcePath.filename().string()));
    }
    const auto changes = foundation::ParseOutsideJson<ConfigJson>(json);
    for (const auto& [key, value] : changes.items()) merged[key] = value;
    const std::string text = merged.dump(4);
    ConfigData data = ParseObject(text);
    engine::AtomicFile::Write(_sourcePath, text);
    _data = std::move(data);
}

void DevelopmentConfigsSource::DeleteData() {
    _data.clear();
    if (std::filesystem::exists(_sourcePath)) engine::AtomicFile::Write(_sourcePath, "");
}

}  // namespace services::remote_configs
