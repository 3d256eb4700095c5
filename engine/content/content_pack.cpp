#include "engine/content/content_pack.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/yaml_data.hpp"
#include "engine/render/texture.hpp"

#include <fmt/format.h>

#include <fstream>

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr int PackFormat = 1;
constexpr std::string_view FallbackLanguage = "en";

Json ReadIndex(const std::filesystem::path& path, bool required) {
    std::ifstream file(path);
    if (!file) {
        if (!required) return Json::object();
        throw ContentError(
            fmt::format("{}: missing: the content pack is not built (run the build's content target)", path.string()));
    }
    try {
        Json json = Json::parse(file);
        if (json.value("format", 0) != PackFormat)
            throw ContentError(fmt::format("{}: format {} is not the {} this app reads", path.string(),
                                           json.value("format", 0), PackFormat));
        return json;
    } catch (const Json::exception& error) {
        throw ContentError(fmt::format("{}: damaged: {}", path.string(), error.what()));
    }
}

template <class Map>
const auto& Find(const Map& map, std::string_view key, const char* kind, const std::filesystem::path& folder) {
    auto found = map.find(key);
    if (found == map.end())
        throw ContentError(fmt::format("the content pack in {} has no {} '{}'", folder.string(), kind, key));
    return found->second;
}

}  // namespace

struct ContentPack::Indexes {
    std::map<std::string, PictureInfo, std::less<>> pictures;
    std::map<std::string, SoundInfo, std::less<>> sounds;
    // language -> key -> voice
    std::map<std::string, std::map<std::string, VoiceInfo, std::less<>>, std::less<>> voices;
    // language -> key -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts;
    std::map<std::string, DocumentInfo, std::less<>> scenes;
    std::map<std::string, DocumentInfo, std::less<>> templates;
    std::map<std::string, DocumentInfo, std::less<>> data;
};

ContentPack::ContentPack(std::filesystem::path folder)
    : _folder(std::move(folder)), _indexes(std::make_shared<Indexes>()) {}

Ref<ContentPack> ContentPack::Open(const std::filesystem::path& folder) {
    auto pack = New<ContentPack>(folder);
    ReadIndex(folder / "manifest.json", true);
    try {
        // Each table is held in a variable: iterating a temporary's items would read freed memory.
        Json pictures = ReadIndex(folder / "pictures.json", false).value("pictures", Json::object());
        for (auto& [name, value] : pictures.items()) {
            PictureInfo info;
            info.file = value.at("file").get<std::string>();
            info.group = value.value("group", "");
            info.size = {value.at("size").at(0).get<int>(), value.at("size").at(1).get<int>()};
            info.pivot = {value.at("pivot").at(0).get<float>(), value.at("pivot").at(1).get<float>()};
            auto borders = value.value("borders", std::vector<float>{0, 0, 0, 0});
            if (borders.size() == 4) info.borders = {borders[0], borders[1], borders[2], borders[3]};
            Json outline = value.value("outline", Json::array());
            for (auto& polygon : outline) {
                std::vector<glm::vec2> points;
                for (size_t i = 0; i + 1 < polygon.size(); i += 2)
                    points.emplace_back(polygon[i].get<float>(), polygon[i + 1].get<float>());
                info.outline.push_back(std::move(points));
            }
            pack->_indexes->pictures.emplace(name, std::move(info));
        }
        Json sounds = ReadIndex(folder / "sounds.json", false).value("sounds", Json::object());
        for (auto& [name, value] : sounds.items())
            pack->_indexes->sounds.emplace(name,
                                           SoundInfo{value.at("file").get<std::string>(), value.value("group", ""),
                                                     value.value("duration", 0.0f), value.value("loop", false)});
        if (std::filesystem::is_directory(folder / "voice"))
            for (auto& entry : std::filesystem::directory_iterator(folder / "voice")) {
                if (entry.path().extension() != ".json") continue;
                Json voices = ReadIndex(entry.path(), true);
                std::string language = voices.value("language", entry.path().stem().string());
                auto& lines = pack->_indexes->voices[language];
                Json clips = voices.value("clips", Json::object());
                for (auto& [key, value] : clips.items()) {
                    VoiceInfo info{value.at("file").get<std::string>(),
                                   value.value("group", ""),
                                   value.value("text", ""),
                                   value.value("duration", 0.0f),
                                   {}};
                    Json words = value.value("words", Json::array());
                    for (auto& word : words)
                        info.words.push_back(
                            {word.at(0).get<std::string>(), word.at(1).get<float>(), word.at(2).get<float>()});
                    lines.emplace(key, std::move(info));
                }
            }
        if (std::filesystem::is_directory(folder / "texts"))
            for (auto& entry : std::filesystem::directory_iterator(folder / "texts")) {
                if (entry.path().extension() != ".json") continue;
                Json table = ReadIndex(entry.path(), true);
                std::string language = table.value("language", entry.path().stem().string());
                auto& texts = pack->_indexes->texts[language];
                Json lines = table.value("texts", Json::object());
                for (auto& [key, value] : lines.items()) texts.emplace(key, value.get<std::string>());
            }
        Json documents = ReadIndex(folder / "scenes.json", false);
        auto readDocuments = [&](const char* kind, std::map<std::string, DocumentInfo, std::less<>>& into) {
            Json table = documents.value(kind, Json::object());
            for (auto& [key, value] : table.items())
                into.emplace(key, DocumentInfo{value.at("file").get<std::string>(), value.value("group", ""),
                                               value.value("source", ""), value.value("type", "")});
        };
        readDocuments("scenes", pack->_indexes->scenes);
        readDocuments("templates", pack->_indexes->templates);
        readDocuments("data", pack->_indexes->data);
    } catch (const Json::exception& error) {
        throw ContentError(fmt::format("{}: damaged index: {}", folder.string(), error.what()));
    }
    return pack;
}

bool ContentPack::HasPicture(std::string_view name) const { return _indexes->pictures.contains(name); }

const PictureInfo& ContentPack::Picture(std::string_view name) const {
    return Find(_indexes->pictures, name, "picture", _folder);
}

Ref<Sprite> ContentPack::Sprite(std::string_view name, float pixelsPerUnit) {
    const PictureInfo& info = Picture(name);
    auto cached = _textures.find(name);
    if (cached == _textures.end()) {
        Ref<Texture> texture;
        try {
            texture = Texture::Load(_folder / info.file);
        } catch (const std::exception& error) {
            throw ContentError(fmt::format("picture '{}': {}", name, error.what()));
        }
        cached = _textures.emplace(std::string(name), texture).first;
    }
    auto sprite = New<engine::Sprite>(cached->second, PixelRect{0, 0, info.size.x, info.size.y}, info.pivot,
                                      pixelsPerUnit, info.borders);
    return sprite;
}

Ref<Sprite> ContentPack::FindPicture(std::string_view key) {
    if (auto cached = _sprites.find(key); cached != _sprites.end()) return cached->second;
    if (!HasPicture(key)) return {};
    auto sprite = Sprite(key);
    _sprites.emplace(std::string(key), sprite);
    return sprite;
}

bool ContentPack::HasSkeleton(std::string_view name) const {
    if (_skeletons.find(name) != _skeletons.end()) return true;
    std::error_code error;
    return std::filesystem::is_regular_file(_folder / "skeletons" / fmt::format("{}.json", name), error);
}

Ref<SkeletonData> ContentPack::Skeleton(std::string_view name) {
    if (auto cached = _skeletons.find(name); cached != _skeletons.end()) return cached->second;
    auto path = _folder / "skeletons" / fmt::format("{}.json", name);
    std::ifstream file(path);
    if (!file) throw ContentError(fmt::format("the content pack in {} has no skeleton '{}'", _folder.string(), name));
    std::string json((std::istreambuf_iterator<char>(file)), {});
    try {
        auto data = ReadSkeletonData(json, path.string());
        _skeletons.emplace(std::string(name), data);
        return data;
    } catch (const std::runtime_error& error) {
        throw ContentError(error.what());
    }
}

bool ContentPack::HasSound(std::string_view name) const { return _indexes->sounds.contains(name); }

const SoundInfo& ContentPack::Sound(std::string_view name) const {
    return Find(_indexes->sounds, name, "sound", _folder);
}

Ref<AudioClip> ContentPack::SoundClip(std::string_view name) {
    const SoundInfo& info = Sound(name);
    std::string key = fmt::format("sound:{}", name);
    if (auto cached = _clips.find(key); cached != _clips.end()) return cached->second;
    std::string path = (_folder / info.file).string();
    Ref<AudioClip> clip = info.loop ? AudioClip::LoadStreaming(path) : AudioClip::Load(path);
    _clips.emplace(key, clip);
    return clip;
}

const VoiceInfo& ContentPack::Voice(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto lines = _indexes->voices.find(tried);
        if (lines == _indexes->voices.end()) continue;
        if (auto found = lines->second.find(key); found != lines->second.end()) return found->second;
    }
    throw ContentError(
        fmt::format("the content pack in {} has no voice line '{}' in {} or English", _folder.string(), key, language));
}

bool ContentPack::HasVoice(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto lines = _indexes->voices.find(tried);
        if (lines != _indexes->voices.end() && lines->second.find(key) != lines->second.end()) return true;
    }
    return false;
}

Ref<AudioClip> ContentPack::VoiceClip(std::string_view key, std::string_view language) {
    const VoiceInfo& info = Voice(key, language);
    std::string cacheKey = fmt::format("voice:{}", info.file);
    if (auto cached = _clips.find(cacheKey); cached != _clips.end()) return cached->second;
    auto clip = AudioClip::Load((_folder / info.file).string());
    _clips.emplace(cacheKey, clip);
    return clip;
}

std::vector<std::string> ContentPack::Languages() const {
    std::vector<std::string> languages;
    for (auto& [language, lines] : _indexes->voices) languages.push_back(language);
    return languages;
}

bool ContentPack::HasText(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto texts = _indexes->texts.find(tried);
        if (texts != _indexes->texts.end() && texts->second.find(key) != texts->second.end()) return true;
    }
    return false;
}

const std::string& ContentPack::Text(std::string_view key, std::string_view language) const {
    for (std::string_view tried : {language, FallbackLanguage}) {
        auto texts = _indexes->texts.find(tried);
        if (texts == _indexes->texts.end()) continue;
        if (auto found = texts->second.find(key); found != texts->second.end()) return found->second;
    }
    throw ContentError(
        fmt::format("the content pack in {} has no text '{}' in {} or English", _folder.string(), key, language));
}

namespace {

std::vector<std::string> KeysOf(const std::map<std::string, DocumentInfo, std::less<>>& table) {
    std::vector<std::string> keys;
    for (auto& [key, info] : table) keys.push_back(key);
    return keys;
}

// A document of the pack, read with the source's name for messages.
DataValue ReadDocument(const std::filesystem::path& folder, const DocumentInfo& info) {
    std::ifstream file(folder / info.file);
    if (!file) throw ContentError(fmt::format("{}: missing from the content pack", (folder / info.file).string()));
    std::string text((std::istreambuf_iterator<char>(file)), {});
    return YamlData::Parse(text, info.source.empty() ? info.file : info.source);
}

}  // namespace

std::vector<std::string> ContentPack::Scenes() const { return KeysOf(_indexes->scenes); }
std::vector<std::string> ContentPack::Templates() const { return KeysOf(_indexes->templates); }
std::vector<std::string> ContentPack::DataAssets() const { return KeysOf(_indexes->data); }

bool ContentPack::HasScene(std::string_view key) const { return _indexes->scenes.contains(key); }

ObjectDocument ContentPack::SceneDocument(std::string_view key) {
    const DocumentInfo& info = Find(_indexes->scenes, key, "scene", _folder);
    return ObjectDocument::FromData(ExpandTemplates(ReadDocument(_folder, info), *this));
}

ObjectDocument ContentPack::TemplateDocument(std::string_view key, const DataMap& parameters) {
    DataMap copy;
    copy.InsertOrAssign("template", DataValue(std::string(key)));
    if (parameters.Size() > 0) copy.InsertOrAssign("parameters", DataValue(parameters));
    return ObjectDocument::FromData(ExpandTemplates(DataValue(DataList{DataValue(std::move(copy))}), *this));
}

const SceneTemplate* ContentPack::FindTemplate(std::string_view key) {
    if (auto cached = _templates.find(key); cached != _templates.end()) return &cached->second;
    auto info = _indexes->templates.find(key);
    if (info == _indexes->templates.end()) return nullptr;
    auto made = ReadSceneTemplate(ReadDocument(_folder, info->second), std::string(key));
    return &_templates.emplace(std::string(key), std::move(made)).first->second;
}

bool ContentPack::HasDataAsset(std::string_view key) const { return _indexes->data.contains(key); }

const DocumentInfo& ContentPack::DataAssetInfo(std::string_view key) const {
    return Find(_indexes->data, key, "data asset", _folder);
}

DataValue ContentPack::DataAssetSource(std::string_view key) const { return ReadDocument(_folder, DataAssetInfo(key)); }

}  // namespace engine
