/*
 * Serves lesson content from the app's pack and sends other keys to the downloadable content.
 * LessonsAndContentLoader picks a loader by the key's prefix. In PackAssetsLoader the load methods
 * all end in Find, which takes the key apart, checks the requested type against the key's folder
 * and throws when nothing fits. Its async loads do their work before returning and carry a failure
 * inside the task.
 */
#include "app/pack_assets_loader.hpp"

#include "engine/sound/audio_clip.hpp"
#include "menu/pixtale/pixtale_video.hpp"

#include <array>
#include <filesystem>

namespace app {
namespace {

// Find and IsLessonKey share this prefix, so routing and parsing agree. The closing slash counts:
// "Pixtale2/a" is not a lesson key.
constexpr std::string_view Root = "Pixtale/";

// The part of `key` after `prefix`, or nothing when the key does not start with it.
std::optional<std::string_view> After(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix)) return std::nullopt;
    return key.substr(prefix.size());
}

// "<Language>/<name>" split in two; nothing without both parts.
std::optional<std::pair<std::string, std::string>> LanguageAndName(std::string_view rest) {
    // Splits at the first slash, so the name may hold more of them: "English/animals/cat" gives
    // {"en", "animals/cat"}. "/cat" and "English/" are refused for a missing part.
    auto slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == rest.size()) return std::nullopt;
    auto code = PackAssetsLoader::LanguageCode(rest.substr(0, slash));
    if (code.empty()) return std::nullopt;
    return std::pair{code, std::string(rest.substr(slash + 1))};
}

}  // namespace

std::string PackAssetsLoader::LanguageCode(std::string_view folder) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Codes{
        {{"English", "en"}, {"Spanish", "es"}, {"Arabic", "ar"}}};
    for (const auto& [name, code] : Codes)
        if (name == folder) return std::string(code);
    return {};
}

// The type has to be exactly the one its folder holds: a sprite key asked for as AudioClip matches
// no branch and reaches the throw at the end, as does a key outside Root.
engine::Ref<engine::Object> PackAssetsLoader::Find(const std::string& key, std::type_index type) {
    auto rest = After(key, Root);
    if (rest) {
        if (auto name = After(*rest, "Sprites/"); name && type == typeid(engine::Sprite)) {
            if (!name->empty() && _pack->HasPicture(*name)) return _pack->Sprite(*name);
        } else if (auto voice = After(*rest, "Audio/"); voice && type == typeid(engine::AudioClip)) {
            // The pair is {code, name}, while the pack takes the name first.
            if (auto line = LanguageAndName(*voice); line && _pack->HasVoice(line->second, line->first))
                return _pack->VoiceClip(line->second, line->first);
        } else if (auto clip = After(*rest, "Videos/"); clip && type == typeid(menu::pixtale::VideoClipAsset)) {
            // The name becomes a file name, so "English/sub/intro" is refused. "English/intro" and
            // "Spanish/intro" both lead to videos/intro.ogv, as the language is checked but is not
            // part of the path.
            if (auto video = LanguageAndName(*clip); video && video->second.find('/') == std::string::npos) {
                auto file = _pack->Folder() / "videos" / (video->second + ".ogv");
                if (std::filesystem::is_regular_file(file))
                    return engine::New<menu::pixtale::VideoClipAsset>(file.string());
            }
        }
    }
    throw MissingPackAssetError("The pack has no " + std::string(type.name()) + " under \"" + key + "\"");
}

std::shared_ptr<services::assets::BaseAsset> PackAssetsLoader::LoadAsset(const std::string& key, std::type_index type) {
    // Tested before Find, which would otherwise report the empty key as missing content.
    if (key.empty()) throw std::invalid_argument("Key can`t be empty.");
    return std::make_shared<services::assets::BaseAsset>(Find(key, type));
}

engine::Task<std::shared_ptr<services::assets::BaseAsset>> PackAssetsLoader::LoadAssetAsync(std::string key,
                                                                                            std::type_index type) {
    // The catch keeps LoadAsset's exceptions from leaving this call: the caller meets them in the
    // task.
    try {
        return engine::Task<std::shared_ptr<services::assets::BaseAsset>>::FromResult(LoadAsset(key, type));
    } catch (...) {
        return engine::Task<std::shared_ptr<services::assets::BaseAsset>>::FromException(std::current_exception());
    }
}

std::vector<std::shared_ptr<services::assets::BaseAsset>> PackAssetsLoader::LoadAllAssets(const std::string& key,
                                                                                          std::type_index type) {
    // A key names one item, so the list has exactly one element; a missing item throws instead of
    // giving an empty list.
    return {LoadAsset(key, type)};
}

engine::Task<std::vector<std::shared_ptr<services::assets::BaseAsset>>> PackAssetsLoader::LoadAllAssetsAsync(
    std::string key, std::type_index type) {
    using Result = std::vector<std::shared_ptr<services::assets::BaseAsset>>;
    try {
        return engine::Task<Result>::FromResult(LoadAllAssets(key, type));
    } catch (...) {
        return engine::Task<Result>::FromException(std::current_exception());
    }
}

void PackAssetsLoader::ReleaseAsset(engine::Object* asset) {
    if (!asset) throw std::invalid_argument("Can`t release null asset.");
    if (auto* handle = dynamic_cast<services::assets::BaseAsset*>(asset)) handle->Release();
}

void PackAssetsLoader::ReleaseReference(services::assets::IAssetReference*) {}

bool LessonsAndContentLoader::IsLessonKey(std::string_view key) { return key.starts_with(Root); }

std::shared_ptr<services::assets::BaseAsset> LessonsAndContentLoader::LoadAsset(const std::string& key,
                                                                                std::type_index type) {
    // An empty key does not start with the lessons' prefix, so it goes to the content loader.
    return For(key).LoadAsset(key, type);
}

engine::Task<std::shared_ptr<services::assets::BaseAsset>> LessonsAndContentLoader::LoadAssetAsync(
    std::string key, std::type_index type) {
    // Picked before the key is moved from, because For reads it.
    auto& loader = For(key);
    return loader.LoadAssetAsync(std::move(key), type);
}

std::vector<std::shared_ptr<services::assets::BaseAsset>> LessonsAndContentLoader::LoadAllAssets(const std::string& key,
                                                                                                 std::type_index type) {
    return For(key).LoadAllAssets(key, type);
}

engine::Task<std::vector<std::shared_ptr<services::assets::BaseAsset>>> LessonsAndContentLoader::LoadAllAssetsAsync(
    std::string key, std::type_index type) {
    auto& loader = For(key);
    return loader.LoadAllAssetsAsync(std::move(key), type);
}

}  // namespace app
