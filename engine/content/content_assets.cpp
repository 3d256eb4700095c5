/*
 * Finds the asset a document's field names by the field's C++ type and the key written there.
 * ResolveAsset goes through the built-in kinds and treats any other type as a data asset, which is
 * read through a type registry and kept by name. DeferAsset hands out a source for pictures that
 * asks the pack when it is loaded, and leaves other types to the base class. Null means that there
 * is no such asset.
 */
#include "engine/content/content_assets.hpp"

#include "engine/data/asset_ref.hpp"
#include "engine/data/data_asset.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/text/localized_text.hpp"
#include "engine/video/video_player.hpp"

namespace engine {

ContentAssets::ContentAssets(Ref<ContentPack> pack, std::string language, const TypeRegistry* registry)
    : _pack(std::move(pack)), _language(std::move(language)), _registry(registry) {}

void ContentAssets::AddFonts(std::string name, Ref<FontLibrary> fonts) { _fonts[std::move(name)] = std::move(fonts); }

std::shared_ptr<const void> ContentAssets::ResolveAsset(const std::type_info& type, std::string_view name) {
    if (type == typeid(Sprite)) return ShareObject(_pack->FindPicture(name));
    if (type == typeid(AudioClip)) {
        // "voice:Hello" asks for the line "Hello" in the current language; a name without the
        // prefix is a sound.
        if (name.starts_with(VoicePrefix)) {
            std::string_view key = name.substr(VoicePrefix.size());
            if (!_pack->HasVoice(key, _language)) return nullptr;
            return ShareObject(_pack->VoiceClip(key, _language));
        }
        // Asked first because SoundClip throws for an unknown name, where this method answers with
        // null.
        if (!_pack->HasSound(name)) return nullptr;
        return ShareObject(_pack->SoundClip(name));
    }
    if (type == typeid(LocalizedText)) {
        if (!_pack->HasText(name, _language)) return nullptr;
        return std::make_shared<const LocalizedText>(
            LocalizedText{std::string(name), _language, _pack->Text(name, _language)});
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
        // Looked up on disk, not in the pack's index. The error code makes a path that cannot be
        // checked count as absent instead of throwing.
        auto path = _pack->Folder() / "videos" / (std::string(name) + ".ogv");
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return nullptr;
        return std::make_shared<const VideoAsset>(VideoAsset{path.string()});
    }
    return DataAssetOf(type, name);
}

namespace {

// Holds a reference to the pack, so a lazy field can still load after its resolver is gone. It
// keeps no picture itself: each call passes the name on.
class PackPicture final : public AssetSource {
public:
    PackPicture(Ref<ContentPack> pack, std::string name) : _pack(std::move(pack)), _name(std::move(name)) {}
    std::shared_ptr<const void> Load() override { return ShareObject(_pack->FindPicture(_name)); }
    void Prefetch() override { _pack->PrefetchPicture(_name); }
    bool Ready() const override { return _pack->PictureDecoded(_name); }
    void WaitReady() const override { _pack->WaitForPicture(_name); }
    void Released() override { _pack->ReleasePicture(_name); }

private:
    Ref<ContentPack> _pack;
    std::string _name;
};

}  // namespace

std::shared_ptr<AssetSource> ContentAssets::DeferAsset(const std::type_info& type, std::string_view name) {
    if (type != typeid(Sprite)) return AssetResolver::DeferAsset(type, name);
    // Checked now, so a missing picture shows when the field is read, not when it is first loaded.
    if (!_pack->HasPicture(name)) return nullptr;
    return std::make_shared<PackPicture>(_pack, std::string(name));
}

size_t ContentAssets::ReleaseUnused() {
    // An asset let go may have been the last holder of another one: again until none goes.
    size_t released = 0;
    // A count of one is the cache's own. If A holds B and B is visited first, one pass drops A,
    // the next drops B, and a third finds nothing and ends the loop.
    while (size_t now = std::erase_if(_data, [](const auto& item) { return item.second.use_count() <= 1; }))
        released += now;
    // The pack comes last, since a data asset just dropped may have been what held one of its
    // pictures.
    return released + _pack->ReleaseUnused();
}

std::shared_ptr<const void> ContentAssets::DataAssetOf(const std::type_info& type, std::string_view name) {
    const TypeRegistry& registry = _registry ? *_registry : TypeRegistry::Global();
    const RecordType* wanted = registry.Find(type);
    if (!wanted || !wanted->createRecord) return nullptr;
    // A name asked for as another type is not that asset, kept or not.
    if (!_pack->HasDataAsset(name) || _pack->DataAssetInfo(name).type != wanted->name) return nullptr;
    // The name alone is enough as a key, because the type was checked against the pack's entry
    // above.
    if (auto cached = _data.find(name); cached != _data.end()) return cached->second;
    ReadOptions options;
    options.registry = &registry;
    // The asset's own asset fields are resolved through this object, so reading one may add others
    // to _data before it is added itself.
    options.assets = this;
    DataAsset asset = ReadDataAsset(_pack->DataAssetSource(name), options);
    _data.emplace(std::string(name), asset.value);
    return asset.value;
}

}  // namespace engine
