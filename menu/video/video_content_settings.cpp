/*
 * Turns the configured JSON into settings records and finds a content by id. The structure reads
 * each content and a content reads each of its items; at both lower levels a converter first picks
 * the record's kind from the properties present, then from_json fills it. Nothing here catches an
 * exception, so one bad item fails the read of the whole structure.
 */
#include "menu/video/video_content_settings.hpp"

#include "foundation/json/json_converters.hpp"

#include <stdexcept>

namespace menu::video {

namespace {

// Every read entry calls this first, so the names are in place before a converter runs. The
// structure type's own entry serves as the mark that all of them are done, so a new type's names
// belong in this block.
void DeclareNames() {
    using foundation::JsonReflectionUtils;
    if (!JsonReflectionUtils::GetAllMembersWithJsonPropertyInType(typeid(VideoContentStructureSettings)).empty())
        return;
    JsonReflectionUtils::Register<VideoContentStructureSettings>("VideoContentStructureSettings", {"Contents"});
    JsonReflectionUtils::Register<VideoContentSettings>("VideoContentSettings", {"Id", "Items"});
    JsonReflectionUtils::Register<PixtaleContentSettings, VideoContentSettings>("PixtaleContentSettings", {"PrefabId"});
    JsonReflectionUtils::Register<VideoItemSettings>("VideoItemSettings", {"Id", "VideoId"});
    JsonReflectionUtils::Register<PixtaleItemSettings, VideoItemSettings>(
        "PixtaleItemSettings", {"ImageBigId", "ImageSmallId", "VoiceoverQuestionId", "VoiceoverStatementId"});
}

// A property that must be present and not null.
const nlohmann::json& Required(const nlohmann::json& json, const char* name, const char* type) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        throw std::runtime_error(std::string("Required property '") + name + "' not found in " + type + ".");
    return *found;
}

// Numbers and other non-text values are not converted: get throws for them. An empty string
// passes.
std::string RequiredText(const nlohmann::json& json, const char* name, const char* type) {
    return Required(json, name, type).get<std::string>();
}

}  // namespace

// The fillers the converters use once they have made the record of the right kind.
void from_json(const nlohmann::json& token, VideoItemSettings& value) {
    value.Id = RequiredText(token, "Id", "VideoItemSettings");
    value.VideoId = RequiredText(token, "VideoId", "VideoItemSettings");
    // The converter has already made the derived record, so the cast tells whether there are
    // further properties to read.
    if (auto* item = dynamic_cast<PixtaleItemSettings*>(&value)) {
        item->ImageBigId = RequiredText(token, "ImageBigId", "PixtaleItemSettings");
        item->ImageSmallId = RequiredText(token, "ImageSmallId", "PixtaleItemSettings");
        item->VoiceoverQuestionId = RequiredText(token, "VoiceoverQuestionId", "PixtaleItemSettings");
        item->VoiceoverStatementId = RequiredText(token, "VoiceoverStatementId", "PixtaleItemSettings");
    }
}

void from_json(const nlohmann::json& token, VideoContentSettings& value) {
    value.Id = RequiredText(token, "Id", "VideoContentSettings");
    // Items are appended, so value must start out without any.
    for (const auto& item : Required(token, "Items", "VideoContentSettings"))
        value.ItemsSettings.push_back(ReadVideoItemSettings(item));
    if (auto* content = dynamic_cast<PixtaleContentSettings*>(&value)) {
        // Optional, unlike the rest: absent or null leaves PrefabId as constructed.
        auto prefab = token.find("PrefabId");
        if (prefab != token.end() && !prefab->is_null()) content->PrefabId = prefab->get<std::string>();
    }
}

namespace {

class ItemConverter final : public foundation::EnsureValidPropertiesConverter<VideoItemSettings> {
protected:
    std::shared_ptr<VideoItemSettings> Create(const nlohmann::json& token) const override {
        // Presence is enough to choose the kind: an ImageBigId of null gets through here and then
        // fails as a missing property when the record is filled.
        if (token.is_object() && token.contains("ImageBigId")) return std::make_shared<PixtaleItemSettings>();
        throw std::runtime_error("Unknown VideoItemSettings type: no discriminating properties found.");
    }
};

class ContentConverter final : public foundation::EnsureValidPropertiesConverter<VideoContentSettings> {
protected:
    // Only the first item decides the content's kind.
    std::shared_ptr<VideoContentSettings> Create(const nlohmann::json& token) const override {
        // Missing or empty Items fail the read. A later item without ImageBigId passes this test
        // but throws when ItemConverter reads it.
        if (token.is_object()) {
            auto items = token.find("Items");
            if (items != token.end() && items->is_array() && !items->empty() && items->front().is_object() &&
                items->front().contains("ImageBigId"))
                return std::make_shared<PixtaleContentSettings>();
        }
        throw std::runtime_error("Unknown VideoContentSettings type: no discriminating properties found.");
    }
};

class StructureConverter final : public foundation::EnsureValidPropertiesConverter<VideoContentStructureSettings> {
protected:
    // Overridden because from_json for this type goes through this converter, so filling by way of
    // from_json would never end.
    void Fill(const nlohmann::json& token, VideoContentStructureSettings& value) const override {
        for (const auto& content : Required(token, "Contents", "VideoContentStructureSettings"))
            value.ContentsSettings.push_back(ReadVideoContentSettings(content));
    }
};

}  // namespace

std::vector<std::shared_ptr<const PixtaleItemSettings>> PixtaleContentSettings::PixtaleItems() const {
    std::vector<std::shared_ptr<const PixtaleItemSettings>> items;
    for (const auto& item : ItemsSettings)
        if (auto pixtale = std::dynamic_pointer_cast<const PixtaleItemSettings>(item)) items.push_back(pixtale);
    return items;
}

// Null entries are skipped, and where two contents share an id the first one wins.
std::shared_ptr<VideoContentSettings> VideoContentStructureSettings::FindContentSettings(
    const std::string& contentId) const {
    for (const auto& content : ContentsSettings)
        if (content && content->Id == contentId) return content;
    return nullptr;
}

std::shared_ptr<VideoItemSettings> ReadVideoItemSettings(const nlohmann::json& json) {
    DeclareNames();
    return ItemConverter().ReadJson(json);
}

std::shared_ptr<VideoContentSettings> ReadVideoContentSettings(const nlohmann::json& json) {
    DeclareNames();
    return ContentConverter().ReadJson(json);
}

void from_json(const nlohmann::json& json, VideoContentStructureSettings& settings) {
    DeclareNames();
    // Checked first because the result of ReadJson is dereferenced below. The assignment comes
    // last, so a read that throws leaves settings as they were.
    if (json.is_null()) throw std::runtime_error("VideoContentStructureSettings is null.");
    settings = *StructureConverter().ReadJson(json);
}

void from_json(const nlohmann::ordered_json& json, VideoContentStructureSettings& settings) {
    // Dumping and parsing again gives the plain json type that the converters take. The key order
    // is lost, which does not matter, since properties are looked up by name.
    from_json(nlohmann::json::parse(json.dump()), settings);
}

}  // namespace menu::video
