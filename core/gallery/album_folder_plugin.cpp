#include "core/gallery/album_folder_plugin.hpp"

#include "engine/runtime/main_thread_queue.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <future>

namespace core::gallery {
namespace {

engine::Task<> CompleteNextFrame(SaveCallback done, bool success, std::string path) {
    co_await engine::NextFrame();
    done(success, path);
}

// A name neither on disk nor taken by a save still being written.
std::filesystem::path FreeName(const std::filesystem::path& album, const std::string& fileName,
                               const std::set<std::filesystem::path>& writing) {
    auto path = album / (fileName + ".png");
    for (int copy = 2; std::filesystem::exists(path) || writing.contains(path); ++copy)
        path = album / fmt::format("{} ({}).png", fileName, copy);
    return path;
}

// The picture is encoded and written on a thread of its own by `write`, from its pixels as they
// are (or as they come): nothing of the picture's size is copied for it. What holds the pixels (a
// texture, the pixels alone, or the strips they come in) is held by `write`, here on the main
// thread, until the writing is over, also when the task is cancelled (the future waits).
engine::Task<> WriteOffTheMainThread(std::function<void(const std::filesystem::path&)> write,
                                     std::function<void()> stop, std::filesystem::path path,
                                     std::shared_ptr<std::set<std::filesystem::path>> writing, SaveCallback done) {
    // What went wrong, or nothing.
    auto written = std::async(std::launch::async, [&write, path] {
        std::string failure;
        try {
            write(path);
        } catch (const std::exception& error) {
            failure = error.what();
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        engine::WakeFrameLoop();
        return failure;
    });
    // Ended before the writing is (cancelled), a writing that waits for what is still to come is
    // told to stop first: waiting for it then ends.
    struct StopFirst {
        const std::function<void()>& stop;
        ~StopFirst() {
            if (stop) stop();
        }
    } stopFirst{stop};
    struct Release {
        std::set<std::filesystem::path>& names;
        const std::filesystem::path& name;
        ~Release() { names.erase(name); }
    };
    bool saved = false;
    {
        Release release{*writing, path};
        co_await engine::Until(
            [&written] { return written.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        const std::string failure = written.get();
        if (!failure.empty()) foundation::DevLog::LogError("Gallery", failure);
        saved = failure.empty();
    }
    done(saved, saved ? path.string() : std::string());
}

engine::Task<> CancelNextFrame(PickCallback done) {
    co_await engine::NextFrame();
    done(std::nullopt);
}

// The extensions of the picture types a MIME pattern names ("image/*", "image/png").
std::vector<std::string> ExtensionsOf(const std::string& typeFilter) {
    if (typeFilter == "image/*" || typeFilter == "*/*" || typeFilter.empty()) return {".png", ".jpg", ".jpeg"};
    if (typeFilter == "image/png") return {".png"};
    if (typeFilter == "image/jpeg") return {".jpg", ".jpeg"};
    return {};
}

}  // namespace

std::vector<std::filesystem::path> AlbumFolderPlugin::Pictures(const std::string& typeFilter) const {
    const auto extensions = ExtensionsOf(typeFilter);
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(_pictures, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        auto extension = it->path().extension().string();
        std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::ranges::find(extensions, extension) == extensions.end()) continue;
        found.emplace_back(it->last_write_time(error), it->path());
    }
    std::ranges::sort(found, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::vector<std::filesystem::path> pictures;
    for (auto& [time, path] : found) pictures.push_back(std::move(path));
    return pictures;
}

void AlbumFolderPlugin::PickImage(const std::string& title, const std::string& typeFilter, PickCallback done) {
    if (!done) done = [](std::optional<std::filesystem::path>) {};
    auto pictures = Pictures(typeFilter);
    if (!_chooser || pictures.empty()) {
        foundation::DevLog::LogError("Gallery", !_chooser
                                                    ? std::string("There is no way to choose a picture on this screen")
                                                    : fmt::format("There are no pictures in {}", _pictures.string()));
        CancelNextFrame(std::move(done)).Forget();
        return;
    }
    _chooser(title, std::move(pictures), std::move(done));
}

std::filesystem::path AlbumFolderPlugin::UserPicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures";
    return std::filesystem::temp_directory_path() / "pello-pictures";
}

PluginPermission AlbumFolderPlugin::RequestWritePermission() {
    if (_permission == PluginPermission::ShouldAsk) _permission = _promptAnswer;
    return _permission;
}

PluginPermission AlbumFolderPlugin::SaveStrips(std::shared_ptr<engine::PictureStrips> strips,
                                               const std::string& albumName, const std::string& fileName,
                                               SaveCallback done) {
    if (!strips) return Write(nullptr, albumName, fileName, std::move(done));
    // Once the writing is over, or when it never starts (refused, or no name could be found), the
    // strips are abandoned, so that no more of them are read for it.
    struct AbandonWhenDone {
        std::shared_ptr<engine::PictureStrips> strips;
        ~AbandonWhenDone() { strips->Abandon(); }
    };
    auto held = std::make_shared<AbandonWhenDone>(std::move(strips));
    return Write([held](const std::filesystem::path& path) { engine::SavePng(*held->strips, path); }, albumName,
                 fileName, std::move(done), [strips = held->strips] { strips->Abandon(); });
}

PluginPermission AlbumFolderPlugin::SaveImage(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                              const std::string& fileName, SaveCallback done) {
    if (!texture) return Write(nullptr, albumName, fileName, std::move(done));
    // The texture's own pixels, held with it.
    return Write([texture](const std::filesystem::path& path) { texture->Pixels().SavePng(path); }, albumName, fileName,
                 std::move(done));
}

PluginPermission AlbumFolderPlugin::SavePixels(engine::Image pixels, const std::string& albumName,
                                               const std::string& fileName, SaveCallback done) {
    auto held = std::make_shared<const engine::Image>(std::move(pixels));
    return Write([held](const std::filesystem::path& path) { held->SavePng(path); }, albumName, fileName,
                 std::move(done));
}

PluginPermission AlbumFolderPlugin::Write(std::function<void(const std::filesystem::path&)> write,
                                          const std::string& albumName, const std::string& fileName, SaveCallback done,
                                          std::function<void()> stop) {
    if (!done) done = [](bool, const std::string&) {};
    if (_permission != PluginPermission::Granted || !write) {
        CompleteNextFrame(std::move(done), false, {}).Forget();
        return _permission;
    }
    std::filesystem::path path;
    try {
        auto album = _pictures / albumName;
        std::filesystem::create_directories(album);
        path = FreeName(album, fileName, *_writing);
    } catch (const std::exception& error) {
        foundation::DevLog::LogError("Gallery", error.what());
        CompleteNextFrame(std::move(done), false, {}).Forget();
        return _permission;
    }
    _writing->insert(path);
    WriteOffTheMainThread(std::move(write), std::move(stop), std::move(path), _writing, std::move(done)).Forget();
    return _permission;
}

}  // namespace core::gallery
