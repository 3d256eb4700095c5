/*
 * Leads from a content id to worksheet images on screen or in the device's gallery. One service
 * turns the content id into a pack id, another picks the pack's edition by language, and the
 * loader fetches the images into a disk cache from which textures are made. The gallery service
 * works on top of the loader and saves only what is already cached, so images have to be
 * downloaded first. Network and disk work run as coroutines that take their arguments by value,
 * since these must outlive the suspensions.
 */
#include "core/printables/printables_services.hpp"

#include "engine/render/image.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/when.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "services/web/http_client.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace core::printables {
namespace {

using foundation::DevLog;

foundation::LogTag DownloadTag() {
    return foundation::LogTag({foundation::LogTags::Utils(), foundation::LogTags::UI()});
}

// `left` and `right` joined by one "/".
std::string JoinUrl(std::string left, const std::string& right) {
    // Only the end of `left` is looked at: "a" and "a/" joined with "b" both give "a/b".
    if (left.empty() || left.back() != '/') left += '/';
    return left + right;
}

// The enumerator's name serves both as the cache folder and as a part of the address, so renaming
// one changes where images are looked for in both places.
std::string LanguageName(Language language) { return std::string(engine::EnumName(language)); }

// Each side divided by `factor`, every target pixel the mean of the source pixels it covers.
engine::Image Reduce(const engine::Image& source, int factor) {
    // Whole-number division drops the remainder: 5 pixels reduced by 2 give 2, and the fifth
    // column is not read. A side shorter than the factor still gives one pixel.
    int width = std::max(1, source.Width() / factor), height = std::max(1, source.Height() / factor);
    engine::Image reduced(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The channels are summed in 32 bits, as a sum of bytes would soon overflow 8.
            // Dividing rounds down: the mean of 10 and 13 is 11.
            glm::uvec4 sum(0);
            int count = 0;
            // The bound by the source's size matters when a side is shorter than the factor: 3
            // columns reduced by 10 become one pixel, the mean of those 3.
            for (int sy = y * factor; sy < std::min(source.Height(), (y + 1) * factor); ++sy)
                for (int sx = x * factor; sx < std::min(source.Width(), (x + 1) * factor); ++sx) {
                    sum += glm::uvec4(source.At(sx, sy));
                    ++count;
                }
            // A count of 0, from a source without pixels, must not become a division by zero.
            reduced.Set(x, y, glm::u8vec4(sum / static_cast<unsigned>(std::max(count, 1))));
        }
    return reduced;
}

// Ids arrive with the remote settings and links, and become a folder and a file name in the cache
// and parts of an address: one plain name each, so that none reaches outside its folder.
void CheckId(std::string_view kind, const std::string& id) {
    // The length 3 is given because the set itself contains a NUL, at which a plain C string would
    // end.
    bool plain =
        !id.empty() && id != "." && id != ".." && id.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
    if (!plain) throw std::invalid_argument(fmt::format("The {} id '{}' is not a plain name", kind, id));
}

}  // namespace

const PrintablesSettings* PrintablesSettingsHolder::TryGet() {
    // Without a record _settings stays null, so the next call asks the provider again.
    if (!_settings) _configs->TryGetConfig(PrintablesSettings::Key, _settings);
    return _settings.get();
}

const PrintablesSettings& PrintablesSettingsHolder::Get() {
    if (!_settings) _settings = _configs->GetConfig<PrintablesSettings>(PrintablesSettings::Key);
    return *_settings;
}

std::string PrintablesPackIdProvider::Get(const std::string& contentId) {
    std::string packId;
    for (const auto& mapping : _settings.Get().PrintablesContentIdToPackId)
        if (mapping.ContentId() == contentId) {
            packId = mapping.PackId();
            // The first match ends the search even when its pack id is empty; a later mapping of
            // the same content is not tried and the call throws.
            break;
        }
    if (packId.empty()) throw std::logic_error("packId");
    return packId;
}

std::vector<std::shared_ptr<PrintablesPack>> PrintablesProvider::Editions(const PrintablesSettings& settings,
                                                                          const std::string& packId) const {
    std::vector<std::shared_ptr<PrintablesPack>> editions;
    // Null entries are skipped. The order of the settings is kept, and it decides which edition
    // wins when several serve the same language.
    for (const auto& pack : settings.PrintablesPacks)
        if (pack && pack->PackId() == packId) editions.push_back(pack);
    if (editions.empty()) throw std::runtime_error("Pack for: " + packId + ", not found");
    return editions;
}

std::shared_ptr<const IPrintablesPack> PrintablesProvider::GetPack(const std::string& packId) {
    const PrintablesSettings* settings = _settings.TryGet();
    if (!settings) throw std::logic_error("PrintablesSettings");
    if (packId.empty()) throw std::logic_error("packId");
    Language current = _localization->GetLanguage();
    // The choice is remembered by pack and language together, so after a change of language the
    // pack is chosen anew. Failures are not remembered, as they throw before the entry is made.
    if (auto found = _chosen.find({packId, current}); found != _chosen.end()) return found->second;
    auto editions = Editions(*settings, packId);
    auto serving = [&](Language language) -> std::shared_ptr<PrintablesPack> {
        for (const auto& edition : editions)
            if (std::ranges::find(edition->Languages(), language) != edition->Languages().end()) return edition;
        return nullptr;
    };
    std::shared_ptr<PrintablesPack> chosen = serving(current);
    if (!chosen) chosen = serving(Language::English);
    if (!chosen)
        throw std::runtime_error(
            fmt::format("Pack for: {}, not found for language: {}", packId, LanguageName(Language::English)));
    // An English edition chosen for want of another is stored under the app's language, which is
    // the key the next lookup uses.
    _chosen[{packId, current}] = chosen;
    return chosen;
}

Language PrintablesProvider::GetPackLanguage(const std::string& packId) {
    Language current = _localization->GetLanguage();
    for (const auto& edition : Editions(_settings.Get(), packId))
        if (std::ranges::find(edition->Languages(), current) != edition->Languages().end()) return current;
    // English is returned without checking that an edition lists it; in that case it is GetPack
    // that throws.
    return Language::English;
}

engine::Task<TextureDownloader::Result> TextureDownloader::DownloadAsync(std::string url) {
    DevLog::LogMessage(DownloadTag(), "Started download texture: " + url);
    std::string error;
    // An address that is not valid throws to the awaiting caller, unlike a failed transfer, which
    // ends as an unsuccessful result.
    if (!services::web::HttpClient::IsValidUrl(url, error))
        throw std::invalid_argument(fmt::format("cannot request {}: {}", url, error));
    services::web::HttpAnswer answer;
    try {
        answer = co_await services::web::HttpClient::PerformAsync(services::web::HttpRequest{.url = url})
                     .WithCancellation(_inFlight.Token());
    } catch (const engine::TaskCancelledError&) {
        // The answer was never assigned, so an aborted download goes on into the branch for no
        // answer received and is logged as a warning.
        answer.error = "the download was aborted";
    }
    if (!answer.received) {
        // No server answered (offline, or the backend is down) or the download was given up: the
        // network's state, not a fault.
        DevLog::LogWarning(DownloadTag(), "Failed download texture: " + url + ", Error: " + answer.error);
        co_return Result(false, {});
    }
    // Any status outside 200 to 299 is a failure: the server did answer, so it is logged as an
    // error, not as a warning.
    if (answer.status < 200 || answer.status >= 300) {
        DevLog::LogError(DownloadTag(), fmt::format("Failed download texture: {}, Error: HTTP/1.1 {} {}", url,
                                                    answer.status, answer.reason));
        co_return Result(false, {});
    }
    engine::Image image;
    try {
        image = engine::Image::Decode(
            std::span(reinterpret_cast<const uint8_t*>(answer.body.data()), answer.body.size()), url);
    } catch (const engine::ImageError& undecodable) {
        DevLog::LogError(DownloadTag(), "Failed download texture: " + url + ", Error: " + undecodable.what());
        co_return Result(false, {});
    }
    DevLog::LogMessage(DownloadTag(), "Complete download texture: " + url);
    // Overwritten only after decoding, which reads straight from this buffer; the PNG below is
    // encoded from the decoded image.
    std::fill(answer.body.begin(), answer.body.end(), '\0');
    co_return Result(true, image.EncodePng());
}

void TextureDownloader::Dispose() {
    _inFlight.Cancel();
    // A cancelled source stays cancelled, so without a new one later downloads would be aborted at
    // once.
    _inFlight = engine::CancellationSource();
}

// The images' address itself serves as the cache's version. A cache folder found with no address
// stored is compared with "0.0.0" and so is cleared too. Without a settings record Get() throws
// and no loader is made.
PrintablesLoader::PrintablesLoader(std::shared_ptr<services::remote_configs::IConfigsProvider> configs,
                                   engine::Ref<services::web::IConnectionChecker> connection,
                                   const std::filesystem::path& dataFolder)
    : _settings(std::move(configs)), _connection(std::move(connection)), _savePath(dataFolder / "Printables") {
    foundation::PlayerPrefsString version(VersionKey, "0.0.0");
    std::string address = _settings.Get().PrintablesPacksEndpoint->Url();
    std::error_code ignored;
    if (std::filesystem::exists(_savePath, ignored) && version.Value() != address)
        std::filesystem::remove_all(_savePath, ignored);
    // Stored after the removal: if the app ends in between, the old address is still there and the
    // next start clears the cache again.
    version.SetValue(address);
}

std::filesystem::path PrintablesLoader::CachePath(const std::string& packId, const std::string& printableId,
                                                  Language language) const {
    // Both ids are checked before the path is built, because joining with an absolute path would
    // discard the folders before it. For example, English, "animals" and "cat" give
    // Printables/English/animals/cat.png.
    CheckId("pack", packId);
    CheckId("printable", printableId);
    return _savePath / LanguageName(language) / packId / (printableId + ".png");
}

bool PrintablesLoader::IsDownloaded(const std::string& packId, const std::string& printableId,
                                    Language language) const {
    std::error_code ignored;
    // An error from the file system counts as not downloaded. A file that is there counts as
    // downloaded even if it does not decode; that shows only on loading.
    return std::filesystem::exists(CachePath(packId, printableId, language), ignored);
}

engine::Task<bool> PrintablesLoader::DownloadAsync(std::string packId, std::string printableId, Language language) {
    // This comes first for two reasons: a cached image needs no connection, and CachePath, called
    // within, refuses bad ids before they get into the address.
    if (IsDownloaded(packId, printableId, language)) co_return true;
    if (!_connection->IsConnectionReachable()) co_return false;
    // The address has the same layout as the cache: language, pack, then the printable's file
    // name.
    std::string url =
        JoinUrl(JoinUrl(JoinUrl(_settings.Get().PrintablesPacksEndpoint->Url(), LanguageName(language)), packId),
                printableId + ".png");
    auto result = co_await _downloader->DownloadAsync(url);
    if (!result.IsSuccess) co_return false;
    auto target = CachePath(packId, printableId, language);
    // Folders are made only once there is an image to put in them, so a failed download leaves
    // none behind. IsDownloaded goes by the file's presence alone, so it must appear under its
    // final name only when whole.
    std::filesystem::create_directories(target.parent_path());
    engine::AtomicFile::Write(
        target, std::string_view(reinterpret_cast<const char*>(result.TextureRaw.data()), result.TextureRaw.size()));
    // Overwritten after the write, which still reads these bytes through the view.
    std::fill(result.TextureRaw.begin(), result.TextureRaw.end(), uint8_t{0});
    co_return true;
}

std::optional<engine::Image> PrintablesLoader::ReadCached(const std::filesystem::path& path,
                                                          const std::string& printableId, Language language) const {
    auto bytes = engine::AtomicFile::Read(path);
    // A missing file and a damaged one are kept apart: the first throws, as the caller should have
    // downloaded it, while the second returns nothing, so that ReadCachedAsync can replace it.
    if (!bytes)
        throw std::runtime_error(fmt::format("Texture for printable item: {}, language: {} not found in cache",
                                             printableId, LanguageName(language)));
    try {
        return engine::Image::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                                     path.string());
    } catch (const engine::ImageError& damaged) {
        DevLog::LogWarning(DownloadTag(),
                           fmt::format("Cached printable {} does not decode: {}", path.string(), damaged.what()));
        return std::nullopt;
    }
}

engine::Task<engine::Image> PrintablesLoader::ReadCachedAsync(std::string packId, std::string printableId,
                                                              Language language) {
    auto path = CachePath(packId, printableId, language);
    if (auto image = ReadCached(path, printableId, language)) co_return std::move(*image);
    // A damaged sheet would show blank: it goes, and the sheet is fetched again.
    std::error_code ignored;
    // The removal has to come before DownloadAsync, which returns true at once while a file is in
    // place and would leave the damaged one there.
    std::filesystem::remove(path, ignored);
    if (!co_await DownloadAsync(packId, printableId, language))
        throw std::runtime_error(fmt::format(
            "Texture for printable item: {}, language: {} was damaged in cache and could not be downloaded again",
            printableId, LanguageName(language)));
    // There is only one new attempt: if the fresh file does not decode either, this throws instead
    // of fetching again.
    auto image = ReadCached(path, printableId, language);
    if (!image)
        throw std::runtime_error(fmt::format("Texture for printable item: {}, language: {} does not decode",
                                             printableId, LanguageName(language)));
    co_return std::move(*image);
}

engine::Task<engine::Ref<engine::Texture>> PrintablesLoader::LoadAsync(std::string packId, std::string printableId,
                                                                       Language language) {
    co_return engine::Texture::FromImage(co_await ReadCachedAsync(packId, printableId, language));
}

engine::Task<engine::Ref<engine::Texture>> PrintablesLoader::LoadAsync(std::string packId, std::string printableId,
                                                                       Language language, int downSizeCoef) {
    // Checked before the file is read; a factor of 0 would divide by zero in Reduce. With 4, a
    // sheet of 2480 by 3508 pixels becomes 620 by 877.
    if (downSizeCoef < 1) throw std::out_of_range("downSizeCoef");
    co_return engine::Texture::FromImage(Reduce(co_await ReadCachedAsync(packId, printableId, language), downSizeCoef));
}

// Permission is asked for before any image is looked at, and an empty list then gives Success.
// Images saved before a failure stay in the gallery, since nothing here takes them back.
engine::Task<Result> PrintablesGallery::SaveAsync(std::string packId, std::vector<std::string> printablesIds,
                                                  Language language) {
    if (_gallery->RequestPermission() != gallery::GalleryPermission::Authorized) co_return Result::PermissionDenied;
    for (const auto& printableId : printablesIds) {
        if (!_loader->IsDownloaded(packId, printableId, language)) co_return Result::Failed;
        auto texture = co_await _loader->LoadAsync(packId, printableId, language);
        // Turns the gallery's callback into something the coroutine can await; each image gets its
        // own.
        engine::CompletionSource<Result> saved;
        _gallery->Save(texture, AlbumName, printableId, [saved, texture](bool success, const std::string&) mutable {
            texture.Reset();
            saved.TrySetResult(success ? Result::Success : Result::Failed);
        });
        // The coroutine gives up its reference before waiting. The one captured by the callback
        // keeps the texture alive until the gallery reports, and is dropped there.
        texture.Reset();
        // Waiting inside the loop keeps the saves one after another, with one full-size texture
        // loaded here at a time.
        if (co_await saved.GetTask() == Result::Failed) co_return Result::Failed;
    }
    co_return Result::Success;
}

}  // namespace core::printables
