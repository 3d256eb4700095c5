/*
 * Converts quick actions to and from JSON and offers a static facade that passes them to the
 * platform's bridge. The first call that needs a bridge looks one up by name and keeps it, falling
 * back to a null bridge, so callers need no platform checks. Queries fetch the full list from the
 * bridge and parse it each time; the facade holds no copy of the actions. Its state is shared
 * without a lock.
 */
#include "integrations/quick_actions/quick_actions.hpp"

#include "engine/core/log.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/platform/platform_values.hpp"
#include "foundation/reflection/reflection.hpp"

#include <stdexcept>

namespace integrations {
namespace {

// The bridge is null until first needed. The supported flag means something only after that
// lookup, as it tells a real bridge from the null one.
struct Facade {
    std::shared_ptr<IQuickActionsBridge> bridge;
    bool supported = false;
    bool logging = true;
};

// Never destroyed: its bridge talks to the local platform's state, which a process ending by
// exit() (Xlib does, when the X server goes away) may already have destroyed.
Facade& State() {
    static auto* facade = new Facade;
    return *facade;
}

void Write(engine::LogLevel level, std::string_view text) {
    if (State().logging) engine::Log::Write(level, fmt::format("{}: {}", QuickActionsConstants::LogTag, text));
}

void RequireId(const std::string& id) {
    if (id.empty()) throw std::invalid_argument("id can`t be empty");
}

// A string member, or none when it is missing or not a string.
std::optional<std::string> StringMember(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// The platform's bridge module's "QuickActionsBridge", when it is described as a bridge.
std::shared_ptr<IQuickActionsBridge> PlatformBridge() {
    auto platform = foundation::PlatformMappingUtils::Current();
    std::string_view module;
    std::string_view type;
    if (platform == foundation::RuntimePlatform::Android) {
        module = QuickActionsConstants::AndroidQuickActionsAssembly;
        type = QuickActionsConstants::AndroidQuickActionsBridgeType;
    } else if (platform == foundation::RuntimePlatform::IPhonePlayer) {
        module = QuickActionsConstants::IOSQuickActionsAssembly;
        type = QuickActionsConstants::IOSQuickActionsBridgeType;
    } else {
        return nullptr;
    }
    const auto* description = foundation::ReflectionUtility::FindType(fmt::format("{}.{}", module, type));
    // The base type must match exactly, because the cast below goes through an untyped pointer and
    // could not detect a wrong one.
    if (!description || description->Module() != module || !description->create ||
        description->Base() != std::type_index(typeid(IQuickActionsBridge)))
        return nullptr;
    auto instance = description->create();
    // Shares ownership with the created instance while pointing at its interface part, so the
    // whole object lives as long as the bridge is held. ToBase supplies the pointer because the
    // interface need not lie at the object's start.
    return {instance, static_cast<IQuickActionsBridge*>(description->ToBase(instance.get()))};
}

}  // namespace

QuickActionItem::QuickActionItem(std::string id, std::string title, std::optional<std::string> subTitle,
                                 integrations::IconType iconType, std::optional<std::string> userInfo)
    : Id(std::move(id)),
      Title(std::move(title)),
      SubTitle(std::move(subTitle)),
      IconType(iconType),
      UserInfo(std::move(userInfo)) {
    // Checks the members and not the parameters, which have been moved from by now.
    if (Id.empty()) throw std::invalid_argument("id can`t be empty");
    if (Title.empty()) throw std::invalid_argument("title can`t be empty");
}

// Absent optional values are written as null, so all five keys are present, in this order.
nlohmann::ordered_json QuickActionsUtils::ItemToDictionary(const QuickActionItem& item) {
    auto optional = [](const std::optional<std::string>& value) {
        return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
    };
    return {{"id", item.Id},
            {"title", item.Title},
            {"subTitle", optional(item.SubTitle)},
            {"iconType", engine::EnumName(item.IconType)},
            {"userInfo", optional(item.UserInfo)}};
}

std::string QuickActionsUtils::ItemToJson(const QuickActionItem& item) { return ItemToDictionary(item).dump(); }

std::string QuickActionsUtils::ItemsToJson(const std::vector<QuickActionItem>& items) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& item : items) list.push_back(ItemToDictionary(item));
    return list.dump();
}

// Throws when id or title is missing. One that is present but not a string becomes empty text,
// which the item's constructor then refuses, so no item comes out without both. The other members
// are lenient and fall back to none.
QuickActionItem QuickActionsUtils::CreateItemFromDictionary(const nlohmann::json& dictionary) {
    if (!dictionary.contains("id")) throw std::invalid_argument("id not exist in json");
    if (!dictionary.contains("title")) throw std::invalid_argument("title not exist in json");
    auto icon = IconType::None;
    // The icon may be a name or a number; the number 3 is parsed as the text "3". Whatever does
    // not parse leaves None.
    if (auto found = dictionary.find("iconType"); found != dictionary.end()) {
        std::optional<IconType> parsed;
        if (found->is_string())
            parsed = engine::TryParseEnum<IconType>(found->get<std::string>());
        else if (found->is_number_integer())
            parsed = engine::TryParseEnum<IconType>(std::to_string(found->get<int64_t>()));
        if (parsed) icon = *parsed;
    }
    return {StringMember(dictionary, "id").value_or(""), StringMember(dictionary, "title").value_or(""),
            StringMember(dictionary, "subTitle"), icon, StringMember(dictionary, "userInfo")};
}

// False means the text is not a JSON object. An object without a usable id or title throws
// instead, and the item is then left empty.
bool QuickActionsUtils::TryToCreateItemFromJson(const std::string& json, std::optional<QuickActionItem>& item) {
    item.reset();
    auto parsed = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(json);
    if (!parsed.is_object()) return false;
    item = CreateItemFromDictionary(parsed);
    return true;
}

// An empty text, another JSON kind or an empty array gives false. Members that are not objects are
// skipped, so [1, 2] gives true with no items. An object without a usable id or title throws,
// leaving the items read before it in the list.
bool QuickActionsUtils::TryToCreateItemsFromJson(const std::string& json, std::vector<QuickActionItem>& items) {
    items.clear();
    if (json.empty()) return false;
    auto parsed = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(json);
    if (!parsed.is_array() || parsed.empty()) return false;
    for (const auto& member : parsed)
        if (member.is_object()) items.push_back(CreateItemFromDictionary(member));
    return true;
}

// The platform is looked at once, on first use; a later switch has no effect until Reset.
IQuickActionsBridge& QuickActions::Bridge() {
    auto& facade = State();
    if (!facade.bridge) {
        facade.bridge = PlatformBridge();
        // Must be set before the null bridge takes the empty place, or each platform would count
        // as supported.
        facade.supported = facade.bridge != nullptr;
        if (!facade.bridge) facade.bridge = std::make_shared<NullQuickActionsBridge>();
    }
    return *facade.bridge;
}

bool QuickActions::IsPlatformSupported() {
    // Called for its side effect: without the lookup the flag would still hold its initial false.
    Bridge();
    return State().supported;
}

void QuickActions::SetLoggingEnable(bool enable) noexcept { State().logging = enable; }

std::optional<std::string> QuickActions::LastPerformedId() { return Bridge().LastPerformedQuickActionId(); }

// The event belongs to the bridge, so the reference must not be kept beyond Reset.
engine::Event<const std::string&>& QuickActions::Performed() { return Bridge().QuickActionPerformed(); }

// Goes to the stored bridge directly, so that removing a listener late does not create a bridge
// just for that.
void QuickActions::RemovePerformedListener(engine::ListenerId listener) {
    if (auto& bridge = State().bridge) bridge->QuickActionPerformed().Remove(listener);
}

void QuickActions::ResetLastPerformedQuickActionId() { Bridge().ResetLastPerformedQuickActionId(); }

// Reports failure by a log line and false, and lets no standard exception out, including those
// raised while the published list is parsed for the duplicate check.
bool QuickActions::Add(const QuickActionItem& item) {
    try {
        if (IsAdded(item.Id)) {
            Write(engine::LogLevel::Exception, "Quick action with id: '" + item.Id + "' already exists");
            return false;
        }
        auto json = QuickActionsUtils::ItemToJson(item);
        bool added = Bridge().AddQuickAction(json);
        Write(engine::LogLevel::Message,
              "Item with id: '" + item.Id + "' " + (added ? "added successfully" : "add failed") + "\nJson: " + json);
        return added;
    } catch (const std::exception& error) {
        Write(engine::LogLevel::Exception, error.what());
        return false;
    }
}

// An item that fails is logged and the rest are still added, so the caller learns of a partial
// result just through the log or IsAdded. An empty list throws, unlike a failing item.
void QuickActions::Add(const std::vector<QuickActionItem>& items) {
    if (items.empty()) throw std::invalid_argument("items can`t be null or empty");
    for (const auto& item : items) Add(item);
}

std::vector<QuickActionItem> QuickActions::GetAll() {
    std::vector<QuickActionItem> items;
    // The result can be ignored because false leaves the list empty, which is the right answer for
    // no actions. A published object without a usable id or title makes this throw to the caller.
    QuickActionsUtils::TryToCreateItemsFromJson(Bridge().GetAllQuickActions(), items);
    return items;
}

std::optional<QuickActionItem> QuickActions::Get(const std::string& id) {
    // The list is a temporary owned by the loop, so the match can be moved out instead of copied.
    for (auto& item : GetAll())
        if (item.Id == id) return std::move(item);
    return std::nullopt;
}

// An empty id throws, while an unknown one is logged and gives false.
bool QuickActions::Remove(const std::string& id) {
    RequireId(id);
    bool removed = Bridge().RemoveQuickAction(id);
    Write(engine::LogLevel::Message, (removed ? "Removed item with id: " : "Failed to remove item with id: ") + id);
    return removed;
}

void QuickActions::RemoveAll() {
    Bridge().RemoveAllQuickActions();
    Write(engine::LogLevel::Message, "Removed all items");
}

bool QuickActions::IsAdded(const std::string& id) {
    RequireId(id);
    for (const auto& item : GetAll())
        if (item.Id == id) return true;
    return false;
}

// Lets go of the bridge, turns logging back on and makes the next call look up the platform again.
// Listeners registered on the old bridge's event are not carried over.
void QuickActions::Reset() { State() = Facade(); }

}  // namespace integrations
