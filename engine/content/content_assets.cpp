#include "engine/content/content_assets.hpp"

#include "engine/data/asset_ref.hpp"
#include "engine/video/video_player.hpp"

namespace engine {

ContentAssets::ContentAssets(Ref<ContentPack> pack, std::string language)
    : _pack(std::move(pack)), _language(std::move(language)) {}

void ContentAssets::AddFonts(std::string name, Ref<FontLibrary> fonts) { _fonts[std::move(name)] = std::move(fonts); }

std::shared_ptr<const void> ContentAssets::ResolveAsset(const std::type_info& type, std::string_view name) {
    if (type == typeid(Sprite)) return ShareObject(_pack->FindPicture(name));
    if (type == typeid(AudioClip)) {
        if (name.starts_with(VoicePrefix)) {
            std::string_view key = name.substr(VoicePrefix.size());
            if (!_pack->HasVoice(key, _language)) return nullptr;
            return ShareObject(_pack->VoiceClip(key, _language));
        }
        if (!_pack->HasSound(name)) return nullptr;
        return ShareObject(_pack->SoundClip(name));
    }
    if (type == typeid(SkeletonData)) {
        if (!_pack->HasSkeleton(name)) return nullptr;
        return ShareObject(_pack->Skeleton(name));
    }
    if (type == typeid(FontLibrary)) {
        auto found = _fonts.find(name);
        return found == _fonts.end() ? nullptr : ShareObject(found->second);
    }
    if (type == typeid(VideoAsset)) {
        auto path = _pack->Folder() / "videos" / (std::string(name) + ".ogv");
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return nullptr;
        return std::make_shared<const VideoAsset>(VideoAsset{path.string()});
    }
    return nullptr;
}

}  // namespace engine
