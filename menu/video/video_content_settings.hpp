#pragma once
// The video contents of the remote settings "VideoContentStructureSettings": each content an id and
// its lessons in order. The kind of a content and of each item follows from the names present, and
// a name no kind declares stops the read.

#include "services/remote_configs/config_source.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace menu::video {

struct VideoItemSettings {
    virtual ~VideoItemSettings() = default;
    // Unique within its content; the key of the random cycle.
    std::string Id;
    // Part of the video's asset key and the analytics level id.
    std::string VideoId;
};

struct PixtaleItemSettings final : VideoItemSettings {
    std::string ImageBigId;
    std::string ImageSmallId;
    std::string VoiceoverQuestionId;
    std::string VoiceoverStatementId;
};

struct VideoContentSettings {
    virtual ~VideoContentSettings() = default;
    // The content's id: its settings entry, download group, progress key and analytics game name.
    std::string Id;
    std::vector<std::shared_ptr<VideoItemSettings>> ItemsSettings;
};

struct PixtaleContentSettings final : VideoContentSettings {
    // The template that plays the content; without it the content cannot be launched.
    std::optional<std::string> PrefabId;
    // The items that are Pixtale items, in order.
    std::vector<std::shared_ptr<const PixtaleItemSettings>> PixtaleItems() const;
};

struct VideoContentStructureSettings {
    static constexpr const char* Key = "VideoContentStructureSettings";
    std::vector<std::shared_ptr<VideoContentSettings>> ContentsSettings;

    // The first content with exactly this id, or null.
    std::shared_ptr<VideoContentSettings> FindContentSettings(const std::string& contentId) const;
};

// Throw std::runtime_error (undecidable kind, missing or null required value) or
// foundation::EnsureValidPropertiesException (an undeclared name).
void from_json(const nlohmann::json& json, VideoContentStructureSettings& settings);
void from_json(const nlohmann::ordered_json& json, VideoContentStructureSettings& settings);
void from_json(const nlohmann::json& json, VideoItemSettings& settings);
void from_json(const nlohmann::json& json, VideoContentSettings& settings);
std::shared_ptr<VideoContentSettings> ReadVideoContentSettings(const nlohmann::json& json);
std::shared_ptr<VideoItemSettings> ReadVideoItemSettings(const nlohmann::json& json);

}  // namespace menu::video
