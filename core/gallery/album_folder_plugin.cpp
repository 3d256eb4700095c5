#include "core/gallery/album_folder_plugin.hpp"

#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"

#include <fmt/format.h>

#include <cstdlib>

namespace core::gallery {
namespace {

engine::Task<> CompleteNextFrame(SaveCallback done, bool success, std::string path) {
    co_await engine::NextFrame();
    done(success, path);
}

std::filesystem::path FreeName(const std::filesystem::path& album, const std::string& fileName) {
    auto path = album / (fileName + ".png");
    for (int copy = 2; std::filesystem::exists(path); ++copy) path = album / fmt::format("{} ({}).png", fileName, copy);
    return path;
}

}  // namespace

std::filesystem::path AlbumFolderPlugin::UserPicturesFolder() {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / "Pictures";
    return std::filesystem::temp_directory_path() / "pello-pictures";
}

PluginPermission AlbumFolderPlugin::RequestWritePermission() {
    if (_permission == PluginPermission::ShouldAsk) _permission = _promptAnswer;
    return _permission;
}

PluginPermission AlbumFolderPlugin::SaveImage(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                              const std::string& fileName, SaveCallback done) {
    if (!done) done = [](bool, const std::string&) {};
    bool saved = false;
    std::string written;
    if (_permission == PluginPermission::Granted && texture) {
        try {
            auto album = _pictures / albumName;
            std::filesystem::create_directories(album);
            auto path = FreeName(album, fileName);
            texture->Pixels().SavePng(path);
            written = path.string();
            saved = true;
        } catch (const std::exception&) {
            saved = false;
        }
    }
    CompleteNextFrame(std::move(done), saved, written).Forget();
    return _permission;
}

}  // namespace core::gallery
