#pragma once
// The process-wide switch of development mode. While it is on, the developer log and the web
// request log are on and the registered configurators are initialized. The mode persists across
// launches until it is switched off.

#include "engine/core/event.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core::development {

// A page or tool of the developer panel; the panel registers them.
class IDevelopmentConfigurator {
public:
    virtual ~IDevelopmentConfigurator() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Complete() = 0;
};

// A way to switch the mode, such as the hidden unlock gesture; it raises a request with the mode.
class IDevelopmentUnLocker {
public:
    virtual ~IDevelopmentUnLocker() = default;
    engine::Event<bool> UnlockRequested;
};

// Receives the bug-report handler; the debug console registers it.
using BugReporterSink = std::function<void(std::function<void()> handler)>;

class Development final {
public:
    static constexpr std::string_view Key = "RBN3YOjdzX6cmsKueA8rPN";
    static constexpr bool IsDevelopmentBuild = false;

    static bool Enabled();
    static void SetEnabled(bool enabled);
    // The stored mode: the preference exists only while the mode is on.
    static bool SavedState();
    static void SetSavedState(bool state);
    static const std::string& CurrentDeviceId();
    // Raised after every change of the mode.
    static engine::Event<bool>& OnEnableChanged();

    static void SetDeviceId(std::string_view deviceId);
    // A listed device switches the mode on; the list never switches it off.
    static void SetTestDevices(const std::vector<std::string>& ids);
    // The handler reaches the console now when the mode is on, else at its first switch on.
    static void SetBugReporterHandler(std::function<void()> handler);
    static void SetBugReporterSink(BugReporterSink sink);

    static void AddConfigurator(IDevelopmentConfigurator& configurator);
    static void RemoveConfigurator(IDevelopmentConfigurator& configurator);
    static void AddDevelopmentModeUnLocker(IDevelopmentUnLocker& unlocker);
    static void RemoveDevelopmentModeUnLocker(IDevelopmentUnLocker& unlocker);

    // Applies the mode's effects; run once the app has loaded, before the first scene.
    static void Initialize();
    static void Dispose();
    static void InitializeOnLoad() { Initialize(); }
    // Forgets everything held in memory; the next use reads the saved state again.
    static void Reset();
};

}  // namespace core::development
