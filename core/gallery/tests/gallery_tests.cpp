/*
 * Drives the permission provider, its analytics sender and the save path with fakes in place of
 * the plugin, the pause events and analytics. Each test sets the plugin's answers, acts through
 * the provider and checks what was announced, recorded or called back.
 */
#include "core/common/testing/core_test.hpp"
#include "core/gallery/gallery_provider.hpp"

namespace core::gallery {
namespace {

// Keeps the callback of the latest save instead of calling it, so a test chooses when the save
// completes. A prompt's answer also becomes the current permission, so later checks agree with it.
class FakePlugin final : public IGalleryPlugin {
public:
    PluginPermission current = PluginPermission::ShouldAsk;
    PluginPermission promptAnswer = PluginPermission::Granted;
    int prompts = 0;
    SaveCallback pendingSave;
    PluginPermission CheckWritePermission() override { return current; }
    PluginPermission RequestWritePermission() override {
        ++prompts;
        current = promptAnswer;
        return current;
    }
    PluginPermission SaveImage(const engine::Ref<engine::Texture>&, const std::string&, const std::string&,
                               SaveCallback done) override {
        pendingSave = std::move(done);
        return current;
    }
    void PickImage(const std::string&, const std::string&, PickCallback done) override { done(std::nullopt); }
};

class FakePause final : public foundation::IApplicationPauseHandler {
public:
    engine::Event<bool> changed;
    engine::Event<bool>& OnPauseChanged() override { return changed; }
};

class RecordedEvents final : public IAnalyticsEvents {
public:
    std::vector<std::string> states;
    void Send(std::string_view, const AnalyticsParameters& parameters) override {
        // Takes the first parameter's value, which must hold a string, or std::get throws.
        states.push_back(std::get<std::string>(parameters.at(0).second));
    }
    void SetUserProperty(std::string_view, const AnalyticsValue&) override {}
};

using GalleryTest = testing::CoreTest;

TEST_F(GalleryTest, ThePermissionIsAskedWhileUndecidedAndReportedWhenItChanges) {
    FakePlugin plugin;
    FakePause pause;
    RecordedEvents events;
    {
        GalleryProvider provider(plugin, pause);
        GalleryPermissionSender sender(provider, events);
        sender.Initialize();
        EXPECT_EQ(events.states, std::vector<std::string>{"NotAuthorized"});
    }
    // A second pair over the same stored preferences acts as a relaunch: the state is still
    // NotAuthorized, so nothing more is sent.
    GalleryProvider provider(plugin, pause);
    GalleryPermissionSender sender(provider, events);
    sender.Initialize();
    EXPECT_EQ(events.states.size(), 1u);

    int changes = 0;
    provider.PermissionChanged.Add([&] { ++changes; });
    plugin.promptAnswer = PluginPermission::Denied;
    EXPECT_EQ(provider.RequestPermission(), GalleryPermission::Denied);
    // The second request is answered from the kept denial, hence one prompt and one change.
    EXPECT_EQ(provider.RequestPermission(), GalleryPermission::Denied);
    EXPECT_EQ(plugin.prompts, 1);
    EXPECT_EQ(changes, 1);

    plugin.current = PluginPermission::Granted;  // allowed in the system settings while away
    // Both raises check the plugin again, but only the first finds a change, so "Authorized" is
    // recorded once.
    pause.changed.Raise(true);
    pause.changed.Raise(false);
    EXPECT_EQ(provider.Permission(), GalleryPermission::Authorized);
    EXPECT_EQ(events.states, (std::vector<std::string>{"NotAuthorized", "Denied", "Authorized"}));
}

TEST_F(GalleryTest, SavingForwardsTheLaterCompletion) {
    FakePlugin plugin;
    plugin.current = PluginPermission::Granted;
    FakePause pause;
    GalleryProvider provider(plugin, pause);
    std::string saved;
    EXPECT_EQ(provider.Save({}, "Printables", "sheet.png",
                            [&](bool ok, const std::string& path) {
                                if (ok) saved = path;
                            }),
              GalleryPermission::Authorized);
    EXPECT_TRUE(saved.empty());
    plugin.pendingSave(true, "/album/Printables/sheet.png");
    EXPECT_EQ(saved, "/album/Printables/sheet.png");
    // Saved without a callback: completing it must not call an empty function, which would throw.
    provider.Save({}, "Printables", "other.png");
    plugin.pendingSave(true, "/x");
}

}  // namespace
}  // namespace core::gallery
