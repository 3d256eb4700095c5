#include "services/remote_configs/development_configs_source.hpp"

#include "engine/storage/atomic_file.hpp"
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
    ConfigData data = ParseObject(json);
    engine::AtomicFile::Write(_sourcePath, json);
    _data = std::move(data);
}

void DevelopmentConfigsSource::DeleteData() {
    _data.clear();
    if (std::filesystem::exists(_sourcePath)) engine::AtomicFile::Write(_sourcePath, "");
}

}  // namespace services::remote_configs
