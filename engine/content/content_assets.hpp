#pragma once
// Answers the asset fields of scene documents from a content pack, by key: pictures (Sprite),
// sounds (AudioClip; `voice:Key` for a voice line in the chosen language), written texts
// (LocalizedText), rigs (SkeletonData), videos (VideoAsset) and data assets (any registered record
// type). Font libraries are not in the pack: the caller names the ones it has. A key the pack lacks
// resolves to nothing, which the loader reports at the field's line.

#include "engine/content/content_pack.hpp"
#include "engine/data/field_walker.hpp"
#include "engine/text/font_library.hpp"

#include <map>
#include <string>

namespace engine {

class ContentAssets final : public AssetResolver {
public:
    // The prefix of a voice line's key in an AudioClip field.
    static constexpr std::string_view VoicePrefix = "voice:";

    // Data assets are read with `registry` (null: the global one).
    explicit ContentAssets(Ref<ContentPack> pack, std::string language = "en", const TypeRegistry* registry = nullptr);

    void SetLanguage(std::string language) { _language = std::move(language); }
    const std::string& Language() const noexcept { return _language; }
    // Makes `fonts` the answer to a font library field naming `name`.
    void AddFonts(std::string name, Ref<FontLibrary> fonts);

    std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) override;
    // Pictures are read when a lazy field loads them, decoded ahead when it prefetches them, and
    // forgotten by the pack when it releases them and nothing else holds them; other assets are
    // read now.
    std::shared_ptr<AssetSource> DeferAsset(const std::type_info& type, std::string_view name) override;

    // Forgets the data assets that nothing but this cache holds, then what the pack keeps unused
    // (ContentPack::ReleaseUnused). Returns how many were forgotten.
    size_t ReleaseUnused();

private:
    std::shared_ptr<const void> DataAssetOf(const std::type_info& type, std::string_view name);

    Ref<ContentPack> _pack;
    std::string _language;
    const TypeRegistry* _registry;
    std::map<std::string, Ref<FontLibrary>, std::less<>> _fonts;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> _data;
};

}  // namespace engine
