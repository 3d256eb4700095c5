#pragma once
// The printables' services, one of each for the life of the process:
//
// - PrintablesPackIdProvider maps a content id to its pack id.
// - PrintablesProvider picks a pack's edition for the app's language (English when the language
//   has none) and tells the language its images come in.
// - PrintablesLoader downloads worksheet images into a cache of PNG files
//   (root/Language/pack/printable.png), thrown away whenever the images' address changes, and loads
//   them back as textures, whole or reduced.
// - PrintablesGallery saves a pack's cached images, one after another, into the gallery's album
//   "Printables".
//
// Each reads "PrintablesSettings" the first time it needs them and keeps them; a failed read is
// tried again next time. Main thread only.

#include "core/gallery/gallery_provider.hpp"
#include "core/printables/printables_data.hpp"
#include "engine/render/texture.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "services/localization/localization_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core::printables {

// The settings as a service keeps them: read on first need.
class PrintablesSettingsHolder final {
public:
    explicit PrintablesSettingsHolder(std::shared_ptr<services::remote_configs::IConfigsProvider> configs)
        : _configs(std::move(configs)) {}
    // Null when there is no record; the provider's error when it cannot be read.
    const PrintablesSettings* TryGet();
    // Throws the provider's error when there is no record.
    const PrintablesSettings& Get();

private:
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configs;
    std::shared_ptr<PrintablesSettings> _settings;
};

class IPrintablesPackIdProvider {
public:
    virtual ~IPrintablesPackIdProvider() = default;
    // The pack id of the first mapping of `contentId` (compared exactly). Throws std::logic_error
    // "packId" when none maps it, or it maps to an empty id.
    virtual std::string Get(const std::string& contentId) = 0;
};

class PrintablesPackIdProvider final : public IPrintablesPackIdProvider {
public:
    explicit PrintablesPackIdProvider(std::shared_ptr<services::remote_configs::IConfigsProvider> configs)
        : _settings(std::move(configs)) {}
    std::string Get(const std::string& contentId) override;

private:
    PrintablesSettingsHolder _settings;
};

class IPrintablesProvider {
public:
    virtual ~IPrintablesProvider() = default;
    // The edition for the app's language, else the English one. Throws std::logic_error
    // "PrintablesSettings" or "packId" without settings or id, std::runtime_error "Pack for: ID, not
    // found" or "Pack for: ID, not found for language: English".
    virtual std::shared_ptr<const IPrintablesPack> GetPack(const std::string& packId) = 0;
    // The app's language when an edition serves it, else English. Throws "Pack for: ID, not found".
    virtual Language GetPackLanguage(const std::string& packId) = 0;
};

class PrintablesProvider final : public IPrintablesProvider {
public:
    PrintablesProvider(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                       std::shared_ptr<services::localization::ILocalizationSystem> localization)
        : _settings(std::move(configs)), _localization(std::move(localization)) {}

    std::shared_ptr<const IPrintablesPack> GetPack(const std::string& packId) override;
    Language GetPackLanguage(const std::string& packId) override;

private:
    std::vector<std::shared_ptr<PrintablesPack>> Editions(const PrintablesSettings& settings,
                                                          const std::string& packId) const;
    PrintablesSettingsHolder _settings;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    std::map<std::pair<std::string, Language>, std::shared_ptr<const IPrintablesPack>> _chosen;
};

// Downloads images and hands them on as PNG bytes, whatever format was sent.
class TextureDownloader final : public engine::Object {
public:
    struct Result {
        Result(bool isSuccess, std::vector<uint8_t> textureRaw)
            : IsSuccess(isSuccess), TextureRaw(std::move(textureRaw)) {}
        bool IsSuccess = false;
        std::vector<uint8_t> TextureRaw;
    };

    // An unsuccessful result for a failed, refused, undecodable or aborted download.
    engine::Task<Result> DownloadAsync(std::string url);
    // Aborts every download in flight; later downloads start afresh.
    void Dispose();

private:
    engine::CancellationSource _inFlight;
};

// Pack and printable ids that are not plain names are refused with std::invalid_argument.
class IPrintablesLoader : public virtual engine::Object {
public:
    // True when the image is cached afterwards: it was, or it was downloaded now.
    virtual engine::Task<bool> DownloadAsync(std::string packId, std::string printableId, Language language) = 0;
    virtual bool IsDownloaded(const std::string& packId, const std::string& printableId, Language language) const = 0;
    // A new texture of the cached image; a cached file that does not decode is deleted and
    // downloaded again. Throws std::runtime_error when it is not cached or cannot be fetched again.
    virtual engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string packId, std::string printableId,
                                                                 Language language) = 0;
    // The same, its sides divided by `downSizeCoef` (whole numbers); below 1 throws std::out_of_range.
    virtual engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string packId, std::string printableId,
                                                                 Language language, int downSizeCoef) = 0;
    virtual void Dispose() = 0;
};

class PrintablesLoader final : public IPrintablesLoader {
public:
    static constexpr const char* VersionKey = "printables_version";

    // `dataFolder` is the app's data folder; the cache lives in its "Printables" folder. Clears the
    // cache when it was filled from another address than the settings' now.
    PrintablesLoader(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                     engine::Ref<services::web::IConnectionChecker> connection,
                     const std::filesystem::path& dataFolder);

    engine::Task<bool> DownloadAsync(std::string packId, std::string printableId, Language language) override;
    bool IsDownloaded(const std::string& packId, const std::string& printableId, Language language) const override;
    engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string packId, std::string printableId,
                                                         Language language) override;
    engine::Task<engine::Ref<engine::Texture>> LoadAsync(std::string packId, std::string printableId, Language language,
                                                         int downSizeCoef) override;
    void Dispose() override { _downloader->Dispose(); }

    // Throws std::invalid_argument unless both ids are plain names: not empty, not "." or "..", and
    // without a slash, a backslash or a NUL.
    std::filesystem::path CachePath(const std::string& packId, const std::string& printableId, Language language) const;

private:
    // None when the file does not decode; throws std::runtime_error when it is not cached.
    std::optional<engine::Image> ReadCached(const std::filesystem::path& path, const std::string& printableId,
                                            Language language) const;
    // A cached file that does not decode is deleted and downloaded again.
    engine::Task<engine::Image> ReadCachedAsync(std::string packId, std::string printableId, Language language);

    engine::Ref<TextureDownloader> _downloader = engine::New<TextureDownloader>();
    PrintablesSettingsHolder _settings;
    engine::Ref<services::web::IConnectionChecker> _connection;
    std::filesystem::path _savePath;
};

class IPrintablesGallery : public virtual engine::Object {
public:
    virtual gallery::GalleryPermission Permission() const = 0;
    // Success, PermissionDenied or Failed (an image not cached, or not saved; later ones are not tried).
    virtual engine::Task<Result> SaveAsync(std::string packId, std::vector<std::string> printablesIds,
                                           Language language) = 0;
};

class PrintablesGallery final : public IPrintablesGallery {
public:
    static constexpr const char* AlbumName = "Printables";

    PrintablesGallery(engine::Ref<IPrintablesLoader> loader, std::shared_ptr<gallery::IGalleryProvider> gallery)
        : _loader(std::move(loader)), _gallery(std::move(gallery)) {}

    gallery::GalleryPermission Permission() const override { return _gallery->Permission(); }
    engine::Task<Result> SaveAsync(std::string packId, std::vector<std::string> printablesIds,
                                   Language language) override;

private:
    engine::Ref<IPrintablesLoader> _loader;
    std::shared_ptr<gallery::IGalleryProvider> _gallery;
};

}  // namespace core::printables
