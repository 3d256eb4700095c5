#pragma once
// Home-screen quick actions: the short menu the system shows on a long press of the app's icon.
// The facade publishes actions, reads them back, says which one launched the app and raises
// `Performed` on the main thread when one is picked while the app runs. It works through the
// platform's bridge; where there is none, a bridge that does nothing answers.

#include "engine/core/event.hpp"
#include "engine/data/enum_table.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace integrations {

PELLO_ENUM(IconType, int32_t, None = -1, Compose = 0, Play = 1, Pause = 2, Add = 3, Location = 4, Search = 5, Share = 6,
           Prohibit = 7, Contact = 8, Home = 9, MarkLocation = 10, Favorite = 11, Love = 12, Cloud = 13,
           Invitation = 14, Confirmation = 15, Mail = 16, Message = 17, Date = 18, Time = 19, CapturePhoto = 20,
           CaptureVideo = 21, Task = 22, TaskCompleted = 23, Alarm = 24, Bookmark = 25, Shuffle = 26, Audio = 27,
           Update = 28)

struct QuickActionsConstants {
    static constexpr std::string_view LogTag = "QuickActions";
    static constexpr std::string_view AndroidQuickActionsAssembly = "Zelk.QuickActionsAssets.Runtime.Android";
    static constexpr std::string_view IOSQuickActionsAssembly = "Zelk.QuickActionsAssets.Runtime.iOS";
    static constexpr std::string_view AndroidQuickActionsBridgeType = "QuickActionsBridge";
    static constexpr std::string_view IOSQuickActionsBridgeType = "QuickActionsBridge";
};

// An action as published. Made whole: the constructor checks the required values.
struct QuickActionItem {
    // Throws std::invalid_argument "id can`t be empty" or "title can`t be empty".
    QuickActionItem(std::string id, std::string title, std::optional<std::string> subTitle,
                    integrations::IconType iconType, std::optional<std::string> userInfo);

    std::string Id;
    std::string Title;
    std::optional<std::string> SubTitle;
    integrations::IconType IconType;
    // Free data for the app, a JSON object by convention.
    std::optional<std::string> UserInfo;

    bool operator==(const QuickActionItem&) const = default;
};

// The item's JSON object as the platform's side exchanges it: "id", "title", "subTitle",
// "iconType" (the icon's name) and "userInfo". Reading: a member that is not a string reads as
// none; an icon naming no value reads as None; a missing "id" or "title" throws
// std::invalid_argument ("id not exist in json", "title not exist in json").
class QuickActionsUtils final {
public:
    static nlohmann::ordered_json ItemToDictionary(const QuickActionItem& item);
    static std::string ItemToJson(const QuickActionItem& item);
    static std::string ItemsToJson(const std::vector<QuickActionItem>& items);
    static QuickActionItem CreateItemFromDictionary(const nlohmann::json& dictionary);
    // False for text that is not a JSON object; a read failure of the object reaches the caller.
    static bool TryToCreateItemFromJson(const std::string& json, std::optional<QuickActionItem>& item);
    // False for text that is not a non-empty JSON array; members that are not objects are passed over.
    static bool TryToCreateItemsFromJson(const std::string& json, std::vector<QuickActionItem>& items);
};

class IQuickActionsBridge {
public:
    virtual ~IQuickActionsBridge() = default;
    virtual std::optional<std::string> LastPerformedQuickActionId() = 0;
    // Raised on the main thread.
    virtual engine::Event<const std::string&>& QuickActionPerformed() = 0;
    virtual void ResetLastPerformedQuickActionId() = 0;
    virtual bool AddQuickAction(const std::string& json) = 0;
    virtual bool RemoveQuickAction(const std::string& id) = 0;
    virtual void RemoveAllQuickActions() = 0;
    // A JSON array of items.
    virtual std::string GetAllQuickActions() = 0;
};

class NullQuickActionsBridge final : public IQuickActionsBridge {
public:
    std::optional<std::string> LastPerformedQuickActionId() override { return std::nullopt; }
    engine::Event<const std::string&>& QuickActionPerformed() override { return _performed; }
    void ResetLastPerformedQuickActionId() override {}
    bool AddQuickAction(const std::string&) override { return false; }
    bool RemoveQuickAction(const std::string&) override { return false; }
    void RemoveAllQuickActions() override {}
    std::string GetAllQuickActions() override { return "[]"; }

private:
    engine::Event<const std::string&> _performed;
};

class QuickActions final {
public:
    // On first use: on Android (or iOS) the type "QuickActionsBridge" described in that platform's
    // bridge module (foundation's reflection registry), when it is an IQuickActionsBridge; else the
    // null bridge.
    static bool IsPlatformSupported();
    static void SetLoggingEnable(bool enable) noexcept;
    static std::optional<std::string> LastPerformedId();
    static engine::Event<const std::string&>& Performed();
    // Removes a listener of Performed; nothing when no bridge was chosen since the last Reset.
    static void RemovePerformedListener(engine::ListenerId listener);
    static void ResetLastPerformedQuickActionId();

    // False (and logged) when the id is published already or the platform refuses.
    static bool Add(const QuickActionItem& item);
    // Throws std::invalid_argument "items can`t be null or empty".
    static void Add(const std::vector<QuickActionItem>& items);
    static std::vector<QuickActionItem> GetAll();
    static std::optional<QuickActionItem> Get(const std::string& id);
    static bool Remove(const QuickActionItem& item) { return Remove(item.Id); }
    // Throws std::invalid_argument "id can`t be empty".
    static bool Remove(const std::string& id);
    static void RemoveAll();
    static bool IsAdded(const QuickActionItem& item) { return IsAdded(item.Id); }
    // Throws std::invalid_argument "id can`t be empty".
    static bool IsAdded(const std::string& id);

    // Forgets the bridge; the next use chooses again.
    static void Reset();

private:
    static IQuickActionsBridge& Bridge();
};

}  // namespace integrations
