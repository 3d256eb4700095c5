#pragma once
// The lessons' content by key, read from the app's pack: "Pixtale/Sprites/<picture>",
// "Pixtale/Audio/<Language>/<voice line>" and "Pixtale/Videos/<Language>/<clip>". The pack holds
// everything the lessons show, so nothing is downloaded for them.

#include "engine/content/content_pack.hpp"
#include "services/assets/assets_system.hpp"

#include <stdexcept>
#include <string>

namespace app {

// A key the pack has no content for.
class MissingPackAssetError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PackAssetsLoader final : public services::assets::IAssetsLoader {
public:
    explicit PackAssetsLoader(engine::Ref<engine::ContentPack> pack) : _pack(std::move(pack)) {}

    // Throws std::invalid_argument for an empty key, MissingPackAssetError for a key or type the
    // pack has nothing under.
    std::shared_ptr<services::assets::BaseAsset> LoadAsset(const std::string& key, std::type_index type) override;
    engine::Task<std::shared_ptr<services::assets::BaseAsset>> LoadAssetAsync(std::string key,
                                                                              std::type_index type) override;
    std::vector<std::shared_ptr<services::assets::BaseAsset>> LoadAllAssets(const std::string& key,
                                                                            std::type_index type) override;
    engine::Task<std::vector<std::shared_ptr<services::assets::BaseAsset>>> LoadAllAssetsAsync(
        std::string key, std::type_index type) override;
    // Handles give their content back; anything else held nothing of the pack's.
    void ReleaseAsset(engine::Object* asset) override;
    void ReleaseReference(services::assets::IAssetReference* reference) override;

    // The pack's language code of a key's language folder ("English" is "en"); empty when unknown.
    static std::string LanguageCode(std::string_view folder);

private:
    engine::Ref<engine::Object> Find(const std::string& key, std::type_index type);

    engine::Ref<engine::ContentPack> _pack;
};

// The app's loader: the lessons' keys ("Pixtale/...") are read from the pack, every other key from
// the downloadable content.
class LessonsAndContentLoader final : public services::assets::IAssetsLoader {
public:
    LessonsAndContentLoader(engine::Ref<PackAssetsLoader> lessons, engine::Ref<services::assets::IAssetsLoader> content)
        : _lessons(std::move(lessons)), _content(std::move(content)) {}

    static bool IsLessonKey(std::string_view key);

    std::shared_ptr<services::assets::BaseAsset> LoadAsset(const std::string& key, std::type_index type) override;
    engine::Task<std::shared_ptr<services::assets::BaseAsset>> LoadAssetAsync(std::string key,
                                                                              std::type_index type) override;
    std::vector<std::shared_ptr<services::assets::BaseAsset>> LoadAllAssets(const std::string& key,
                                                                            std::type_index type) override;
    engine::Task<std::vector<std::shared_ptr<services::assets::BaseAsset>>> LoadAllAssetsAsync(
        std::string key, std::type_index type) override;
    // Every handle releases itself; loads of the content go back to it.
    void ReleaseAsset(engine::Object* asset) override { _content->ReleaseAsset(asset); }
    void ReleaseReference(services::assets::IAssetReference* reference) override {
        _content->ReleaseReference(reference);
    }

private:
    services::assets::IAssetsLoader& For(std::string_view key) const {
        return IsLessonKey(key) ? static_cast<services::assets::IAssetsLoader&>(*_lessons) : *_content;
    }

    engine::Ref<PackAssetsLoader> _lessons;
    engine::Ref<services::assets::IAssetsLoader> _content;
};

}  // namespace app
