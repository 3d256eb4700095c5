/*
 * Turns the plugin's permission answers into the app's own, keeps the last one and raises an event
 * when it changes, and passes saves on to the plugin. The answer to a save updates the kept
 * permission too, so a change found while saving is announced like one found by asking. The
 * interfaces' default methods form a chain: strips are gathered into an image, the image is made a
 * texture, and the texture goes to the one save an implementation must supply. A sender listens to
 * the permission event and sends analytics a state that differs from the stored one.
 */
#include "core/gallery/gallery_provider.hpp"

#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"

#include <algorithm>

namespace core::gallery {

// ShouldAsk leaves the switch and shares the last return, so an answer that is neither granted nor
// denied counts as undecided and may still be asked for.
GalleryPermission GalleryProvider::Map(PluginPermission answer) {
    switch (answer) {
        case PluginPermission::Granted:
            return GalleryPermission::Authorized;
        case PluginPermission::Denied:
            return GalleryPermission::Denied;
        case PluginPermission::ShouldAsk:
            break;
    }
    return GalleryPermission::NotAuthorized;
}

GalleryProvider::GalleryProvider(IGalleryPlugin& plugin, foundation::IApplicationPauseHandler& pauseHandler)
    : _plugin(plugin), _pauseHandler(pauseHandler), _permission(Map(plugin.CheckWritePermission())) {
    // The flag is ignored: the permission is checked both when the app pauses and when it returns.
    // The listener captures this object, so it must be removed before the object goes, which
    // Dispose does from the destructor.
    _pauseListener =
        _pauseHandler.OnPauseChanged().Add([this](bool) { SetPermission(Map(_plugin.CheckWritePermission())); });
}

// Can be called more than once: the emptied id makes a later call, such as the destructor's, do
// nothing.
void GalleryProvider::Dispose() {
    if (!_pauseListener) return;
    _pauseHandler.OnPauseChanged().Remove(*_pauseListener);
    _pauseListener.reset();
}

// The new value is stored before the event is raised, so listeners that read Permission() see it.
// An unchanged answer raises nothing.
void GalleryProvider::SetPermission(GalleryPermission permission) {
    if (permission == _permission) return;
    _permission = permission;
    PermissionChanged.Raise();
}

// Once denied, the user is not prompted again; only a pause change or a save that finds another
// answer moves the permission on.
GalleryPermission GalleryProvider::RequestPermission() {
    if (_permission == GalleryPermission::Authorized || _permission == GalleryPermission::Denied) return _permission;
    SetPermission(Map(_plugin.RequestWritePermission()));
    return _permission;
}

GalleryPermission GalleryProvider::Save(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                        const std::string& fileName, SaveCallback callback) {
    // The callback may be empty, as it is by default, and calling an empty std::function throws,
    // so the plugin is given a wrapper that tests it first.
    auto found = _plugin.SaveImage(texture, albumName, fileName, [callback](bool success, const std::string& path) {
        if (callback) callback(success, path);
    });
    SetPermission(Map(found));
    return _permission;
}

GalleryPermission GalleryProvider::SavePixels(engine::Image pixels, const std::string& albumName,
                                              const std::string& fileName, SaveCallback callback) {
    auto found =
        _plugin.SavePixels(std::move(pixels), albumName, fileName, [callback](bool success, const std::string& path) {
            if (callback) callback(success, path);
        });
    SetPermission(Map(found));
    return _permission;
}

GalleryPermission GalleryProvider::SaveStrips(std::shared_ptr<engine::PictureStrips> strips,
                                              const std::string& albumName, const std::string& fileName,
                                              SaveCallback callback) {
    auto found =
        _plugin.SaveStrips(std::move(strips), albumName, fileName, [callback](bool success, const std::string& path) {
            if (callback) callback(success, path);
        });
    SetPermission(Map(found));
    return _permission;
}

namespace {

// Gathers the strips into the picture as they come, a frame at a time, and hands it to `save`;
// `failed` is called instead when the strips stop before the picture is whole.
engine::Task<> GatherStrips(std::shared_ptr<engine::PictureStrips> strips, std::function<void(engine::Image)> save,
                            std::function<void()> failed) {
    const glm::ivec2 size = strips->Size();
    engine::Image whole(size.x, size.y);
    const size_t stride = size_t(size.x) * 4;
    // The first row already filled: strips come from the top of the picture, while row 0 is its
    // bottom. For 30 by 20 pixels in strips of 10 rows, top goes 20, 10, 0 and the copies start at
    // bytes 1200 and 0.
    int top = size.y;
    while (top > 0) {
        while (auto strip = strips->TryTake()) {
            top -= strip->Height();
            std::ranges::copy(strip->Bytes(), whole.Bytes().begin() + ptrdiff_t(size_t(top) * stride));
        }
        // Tested before failure, so a picture that is already whole is saved even if the strips
        // report a stop afterwards.
        if (top == 0) break;
        if (strips->Failed() || strips->Abandoned()) {
            // A later frame, as a save that fails tells.
            co_await engine::NextFrame();
            failed();
            co_return;
        }
        co_await engine::NextFrame();
    }
    save(std::move(whole));
}

}  // namespace

PluginPermission IGalleryPlugin::SaveStrips(std::shared_ptr<engine::PictureStrips> strips, const std::string& albumName,
                                            const std::string& fileName, SaveCallback done) {
    // Replaced by a function that does nothing, so the failure path below can call it untested.
    if (!done) done = [](bool, const std::string&) {};
    const PluginPermission permission = CheckWritePermission();
    // The gathering still starts: it finds the strips abandoned and reports the failure through
    // `done` a frame later.
    if (permission != PluginPermission::Granted) strips->Abandon();
    GatherStrips(
        strips,
        [this, albumName, fileName, done](engine::Image whole) {
            SavePixels(std::move(whole), albumName, fileName, done);
        },
        [done] { done(false, {}); })
        .Forget();
    return permission;
}

GalleryPermission IGalleryProvider::SaveStrips(std::shared_ptr<engine::PictureStrips> strips,
                                               const std::string& albumName, const std::string& fileName,
                                               SaveCallback callback) {
    GatherStrips(
        strips,
        [this, albumName, fileName, callback](engine::Image whole) {
            SavePixels(std::move(whole), albumName, fileName, callback);
        },
        [callback] {
            if (callback) callback(false, {});
        })
        .Forget();
    // The permission known now, not the save's answer, since SavePixels runs only once the picture
    // is whole.
    return Permission();
}

PluginPermission IGalleryPlugin::SavePixels(engine::Image pixels, const std::string& albumName,
                                            const std::string& fileName, SaveCallback done) {
    return SaveImage(engine::Texture::FromImage(std::move(pixels), {.mipmaps = false}), albumName, fileName,
                     std::move(done));
}

GalleryPermission IGalleryProvider::SavePixels(engine::Image pixels, const std::string& albumName,
                                               const std::string& fileName, SaveCallback callback) {
    return Save(engine::Texture::FromImage(std::move(pixels), {.mipmaps = false}), albumName, fileName,
                std::move(callback));
}

GalleryPermissionSender::GalleryPermissionSender(IGalleryProvider& provider, IAnalyticsEvents& analytics)
    : _provider(provider), _analytics(analytics) {}

// A second call adds neither a second store nor a second listener. The store must exist before
// Report reads it.
void GalleryPermissionSender::Initialize() {
    if (!_reported) _reported = std::make_unique<foundation::PlayerPrefsString>(std::string(StoredKey), "");
    if (!_listener) _listener = _provider.PermissionChanged.Add([this] { Report(); });
    Report();
}

void GalleryPermissionSender::Dispose() {
    if (!_listener) return;
    _provider.PermissionChanged.Remove(*_listener);
    _listener.reset();
}

// The stored name outlives the run, so a relaunch in the same state sends nothing.
void GalleryPermissionSender::Report() {
    auto name = engine::EnumName(_provider.Permission());
    if (_reported->Value() == name) return;
    _analytics.Send(EventName, {{"state", AnalyticsValue(name)}});
    _reported->SetValue(name);
}

}  // namespace core::gallery
