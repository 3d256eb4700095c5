#pragma once
// The home screen of this machine, standing in for the phone's: it keeps the app's published
// actions in "quick_actions.json" in the data folder (so they outlive a run, as a launcher's do),
// remembers the action the app was launched by (`--quick-action`) until reset, and calls the
// registered callback when an action is picked while the app runs (the driver's `quick`).
//
// `QuickActionsBridge` is the Android bridge over it, described in the Android bridge module so
// that the facade finds it by name.

#include "integrations/quick_actions/quick_actions.hpp"

#include <functional>

namespace integrations {

class LocalQuickActionsPlatform final {
public:
    static constexpr std::string_view FileName = "quick_actions.json";
    using Callback = std::function<void(const std::string& id)>;

    static void SetLaunchAction(std::string id);
    static void SetIsAppOpened(bool opened);
    static bool IsAppOpened();
    static void SetQuickActionCallback(Callback callback);
    static std::optional<std::string> GetLastPerformedQuickActionId();
    static void ResetLastPerformedQuickActionId();
    // False for an item that is not a JSON object with an id, or whose id is published.
    static bool AddQuickAction(const std::string& itemJson);
    static bool RemoveQuickAction(const std::string& id);
    static void RemoveAllQuickActions();
    static std::string GetAllQuickActions();
    // The user picks a published action while the app runs (any thread): the callback hears it on
    // the calling thread. An id that is not published is ignored, as the system would show no such action.
    static bool Pick(const std::string& id);
    static void Reset();
};

class QuickActionsBridge final : public IQuickActionsBridge {
public:
    // Marks the app opened and registers the callback, which hands picks to the main thread's
    // queue of the running frame loop. Main thread only.
    QuickActionsBridge();
    ~QuickActionsBridge() override;

    std::optional<std::string> LastPerformedQuickActionId() override;
    engine::Event<const std::string&>& QuickActionPerformed() override { return *_performed; }
    void ResetLastPerformedQuickActionId() override;
    bool AddQuickAction(const std::string& json) override;
    bool RemoveQuickAction(const std::string& id) override;
    void RemoveAllQuickActions() override;
    std::string GetAllQuickActions() override;

    // Describes the bridge in the Android bridge module.
    static void Describe();

private:
    // Shared with the picks queued for the main thread, which may outlive the bridge.
    std::shared_ptr<engine::Event<const std::string&>> _performed =
        std::make_shared<engine::Event<const std::string&>>();
};

}  // namespace integrations
