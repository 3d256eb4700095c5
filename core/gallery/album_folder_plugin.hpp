#pragma once
// The gallery on this machine: each album is a folder of PNG files under a pictures folder (the
// user's, or one a test or the driver chose). The permission is asked once and granted, as a parent
// would; a test may set the answer. A save is encoded and written on a thread of its own, and
// completes in a later frame once written, as the phone's does. A pick offers the folder's pictures, newest first, to
// the chooser the app gives (its own list on screen); without one, or without pictures, it is cancelled with a log
// line.

#include "core/gallery/gallery_provider.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace core::gallery {

class AlbumFolderPlugin final : public IGalleryPlugin {
public:
    explicit AlbumFolderPlugin(std::filesystem::path picturesFolder) : _pictures(std::move(picturesFolder)) {}

    // $XDG_PICTURES_DIR, else ~/Pictures, else a folder in the temporary one.
    static std::filesystem::path UserPicturesFolder();

    PluginPermission CheckWritePermission() override { return _permission; }
    PluginPermission RequestWritePermission() override;
    // Writes albumName/fileName.png ("fileName (2).png" and on when the name is taken).
    PluginPermission SaveImage(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                               const std::string& fileName, SaveCallback done) override;
    // The same, written from the pixels as they are: no texture is made of them.
    PluginPermission SavePixels(engine::Image pixels, const std::string& albumName, const std::string& fileName,
                                SaveCallback done) override;
    // The same, each strip written as it comes and let go.
    PluginPermission SaveStrips(std::shared_ptr<engine::PictureStrips> strips, const std::string& albumName,
                                const std::string& fileName, SaveCallback done) override;

    void PickImage(const std::string& title, const std::string& typeFilter, PickCallback done) override;
    // Shows `pictures` under `title` and calls `done` with the one chosen, or none.
    using Chooser =
        std::function<void(const std::string& title, std::vector<std::filesystem::path> pictures, PickCallback done)>;
    void SetChooser(Chooser chooser) { _chooser = std::move(chooser); }
    // The pictures under the folder that the filter takes (by extension), newest first.
    std::vector<std::filesystem::path> Pictures(const std::string& typeFilter) const;

    // What the next permission prompt answers.
    void SetPromptAnswer(PluginPermission answer) { _promptAnswer = answer; }

private:
    // Writes the picture by `write` on a thread of its own; what `write` holds is kept until the
    // writing is over. `stop` makes a writing that waits for its picture give up (the save dropped
    // before it is written).
    PluginPermission Write(std::function<void(const std::filesystem::path&)> write, const std::string& albumName,
                           const std::string& fileName, SaveCallback done, std::function<void()> stop = {});

    std::filesystem::path _pictures;
    PluginPermission _permission = PluginPermission::ShouldAsk;
    PluginPermission _promptAnswer = PluginPermission::Granted;
    Chooser _chooser;
    // The files of saves still being written, shared with the tasks that write them.
    std::shared_ptr<std::set<std::filesystem::path>> _writing = std::make_shared<std::set<std::filesystem::path>>();
};

}  // namespace core::gallery
