#pragma once
// The app's access to the device's photo gallery: write permission and saving images into albums.
// The last known permission is kept and every change announced; it is checked again whenever the
// app comes back, since the user may have changed it in the system settings.

#include "core/common/analytics_events.hpp"
#include "engine/core/event.hpp"
#include "engine/render/picture_strips.hpp"
#include "engine/render/texture.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/time_tracking/application_state.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace core::gallery {

// NotAuthorized: not decided yet, the app may ask.
PELLO_ENUM(GalleryPermission, int32_t, NotAuthorized = 0, Authorized = 1, Denied = 2)

// The native gallery plugin's answers.
enum class PluginPermission { Granted, Denied, ShouldAsk };

using SaveCallback = std::function<void(bool success, const std::string& path)>;
// The picture the user picked, or none when the pick was cancelled.
using PickCallback = std::function<void(std::optional<std::filesystem::path> picked)>;

// The native gallery plugin; the platform layer registers it.
class IGalleryPlugin {
public:
    virtual ~IGalleryPlugin() = default;
    virtual PluginPermission CheckWritePermission() = 0;
    virtual PluginPermission RequestWritePermission() = 0;
    // Answers at once with the permission found; the save completes later through `done`.
    virtual PluginPermission SaveImage(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                       const std::string& fileName, SaveCallback done) = 0;
    // The same for a picture held on the CPU alone (one read back from the GPU), which a plugin
    // that writes pixels saves with no texture made of it; by default it is made a texture.
    virtual PluginPermission SavePixels(engine::Image pixels, const std::string& albumName, const std::string& fileName,
                                        SaveCallback done);
    // The same for a picture that comes in strips as it is read back: a plugin that writes files
    // writes each strip as it comes, so that the picture is never held whole. By default the
    // strips are gathered over the frames into the picture, saved as SavePixels saves it. Without
    // the permission the strips are abandoned at once, so that no more are read.
    virtual PluginPermission SaveStrips(std::shared_ptr<engine::PictureStrips> strips, const std::string& albumName,
                                        const std::string& fileName, SaveCallback done);
    // Lets the user pick a picture of the gallery, under `title`, among files of the MIME type
    // pattern `typeFilter` ("image/*"); `done` comes once, later.
    virtual void PickImage(const std::string& title, const std::string& typeFilter, PickCallback done) = 0;
};

class IGalleryProvider {
public:
    virtual ~IGalleryProvider() = default;
    virtual GalleryPermission Permission() const = 0;
    engine::Event<> PermissionChanged;
    // Asks only while undecided.
    virtual GalleryPermission RequestPermission() = 0;
    virtual GalleryPermission Save(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                   const std::string& fileName, SaveCallback callback = {}) = 0;
    // The same for a picture held on the CPU alone, handed to the plugin as it is; by default it
    // is made a texture.
    virtual GalleryPermission SavePixels(engine::Image pixels, const std::string& albumName,
                                         const std::string& fileName, SaveCallback callback = {});
    // The same for a picture that comes in strips as it is read back; by default they are gathered
    // over the frames into the picture, saved as SavePixels saves it (a save that fails when the
    // strips stop before the picture is whole).
    virtual GalleryPermission SaveStrips(std::shared_ptr<engine::PictureStrips> strips, const std::string& albumName,
                                         const std::string& fileName, SaveCallback callback = {});
};

class GalleryProvider final : public IGalleryProvider {
public:
    GalleryProvider(IGalleryPlugin& plugin, foundation::IApplicationPauseHandler& pauseHandler);
    ~GalleryProvider() override { Dispose(); }
    GalleryProvider(const GalleryProvider&) = delete;
    GalleryProvider& operator=(const GalleryProvider&) = delete;

    GalleryPermission Permission() const override { return _permission; }
    GalleryPermission RequestPermission() override;
    GalleryPermission Save(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                           const std::string& fileName, SaveCallback callback = {}) override;
    GalleryPermission SavePixels(engine::Image pixels, const std::string& albumName, const std::string& fileName,
                                 SaveCallback callback = {}) override;
    GalleryPermission SaveStrips(std::shared_ptr<engine::PictureStrips> strips, const std::string& albumName,
                                 const std::string& fileName, SaveCallback callback = {}) override;
    void Dispose();

    static GalleryPermission Map(PluginPermission answer);

private:
    void SetPermission(GalleryPermission permission);

    IGalleryPlugin& _plugin;
    foundation::IApplicationPauseHandler& _pauseHandler;
    std::optional<engine::ListenerId> _pauseListener;
    GalleryPermission _permission;
};

// Reports the gallery permission to analytics whenever it differs from the last one reported.
class GalleryPermissionSender final {
public:
    static constexpr std::string_view StoredKey = "gallery_permission";
    static constexpr std::string_view EventName = "gallery_permission_status";

    GalleryPermissionSender(IGalleryProvider& provider, IAnalyticsEvents& analytics);
    ~GalleryPermissionSender() { Dispose(); }
    GalleryPermissionSender(const GalleryPermissionSender&) = delete;
    GalleryPermissionSender& operator=(const GalleryPermissionSender&) = delete;

    void Initialize();
    void Dispose();

private:
    void Report();

    IGalleryProvider& _provider;
    IAnalyticsEvents& _analytics;
    std::unique_ptr<foundation::PlayerPrefsString> _reported;
    std::optional<engine::ListenerId> _listener;
};

}  // namespace core::gallery
