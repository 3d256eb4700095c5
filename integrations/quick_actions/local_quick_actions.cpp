/*
 * Keeps a launcher's action list and launch state for the whole process behind one mutex, and
 * mirrors the list in a JSON file. The public static methods take the lock; the helpers that read
 * and publish the list expect it to be held already. A change copies the list, edits the copy and
 * publishes it whole. The bridge at the end forwards to these methods and carries picks from the
 * calling thread to the main thread.
 */
#include "integrations/quick_actions/local_quick_actions.hpp"

#include "engine/runtime/runtime.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/storage/file_writer.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/reflection/reflection.hpp"
#include "foundation/storage/persistent_data.hpp"

#include <mutex>

namespace integrations {
namespace {

// The mutex guards every other member. It is not recursive, so code that holds it must not call a
// public method of LocalQuickActionsPlatform.
struct Platform {
    std::mutex lock;
    // Reading the id leaves it in place; it goes when it is reset.
    std::optional<std::string> launchId;
    bool opened = false;
    LocalQuickActionsPlatform::Callback callback;
    // The published list as last read or written, and the file it belongs to.
    std::optional<std::pair<std::filesystem::path, nlohmann::ordered_json>> published;
};

// Never destroyed, for the bridges that still reach it while the process ends.
Platform& Shelf() {
    static auto* platform = new Platform;
    return *platform;
}

std::filesystem::path StorePath() { return foundation::PersistentData::Folder() / LocalQuickActionsPlatform::FileName; }

// The published actions; a damaged file reads as none, as a launcher drops what it cannot show.
// Read once; later calls see what this process last published.
const nlohmann::ordered_json& Published() {
    auto path = StorePath();
    auto& published = Shelf().published;
    // The cache counts for one path alone, so a changed data folder leads to a fresh read. The
    // returned reference points into the cache and ends with the next Publish, which is why the
    // methods that change the list copy it first.
    if (published && published->first == path) return published->second;
    std::optional<std::string> text;
    // A write may still be waiting on the writer's thread, so its pending content takes precedence
    // over the file. A pending removal counts as no text.
    if (auto latest = engine::FileWriter::Shared().LatestOf(path))
        text = latest->removed ? std::nullopt : std::optional(std::move(latest->bytes));
    else
        text = engine::AtomicFile::Read(path);
    auto list = text ? foundation::ParseOutsideJsonOrDiscarded(*text) : nlohmann::ordered_json::array();
    published.emplace(path, list.is_array() ? std::move(list) : nlohmann::ordered_json::array());
    return published->second;
}

// The file is written on the writer's thread, off the frame.
void Publish(nlohmann::ordered_json list) {
    auto path = StorePath();
    std::filesystem::create_directories(path.parent_path());
    engine::FileWriter::Shared().Write(path, list.dump());
    // The list is moved away here, so it has to be dumped to text before this line. Updating the
    // cache at once lets the next read see the change before the file is written.
    Shelf().published.emplace(path, std::move(list));
}

bool IsPublished(const nlohmann::ordered_json& list, const std::string& id) {
    // The object check comes first because value() throws on other JSON kinds. An item without an
    // id yields null, which equals no string.
    for (const auto& item : list)
        if (item.is_object() && item.value("id", nlohmann::ordered_json()) == id) return true;
    return false;
}

}  // namespace

void LocalQuickActionsPlatform::SetLaunchAction(std::string id) {
    std::lock_guard lock(Shelf().lock);
    Shelf().launchId = std::move(id);
}

void LocalQuickActionsPlatform::SetIsAppOpened(bool opened) {
    std::lock_guard lock(Shelf().lock);
    Shelf().opened = opened;
}

bool LocalQuickActionsPlatform::IsAppOpened() {
    std::lock_guard lock(Shelf().lock);
    return Shelf().opened;
}

void LocalQuickActionsPlatform::SetQuickActionCallback(Callback callback) {
    std::lock_guard lock(Shelf().lock);
    Shelf().callback = std::move(callback);
}

std::optional<std::string> LocalQuickActionsPlatform::GetLastPerformedQuickActionId() {
    std::lock_guard lock(Shelf().lock);
    return Shelf().launchId;
}

void LocalQuickActionsPlatform::ResetLastPerformedQuickActionId() {
    std::lock_guard lock(Shelf().lock);
    Shelf().launchId.reset();
}

bool LocalQuickActionsPlatform::AddQuickAction(const std::string& itemJson) {
    auto item = foundation::ParseOutsideJsonOrDiscarded(itemJson);
    if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) return false;
    std::lock_guard lock(Shelf().lock);
    // A copy, so the cached list stays as it was when the id turns out to be taken.
    auto list = Published();
    if (IsPublished(list, item["id"].get<std::string>())) return false;
    list.push_back(item);
    Publish(list);
    return true;
}

bool LocalQuickActionsPlatform::RemoveQuickAction(const std::string& id) {
    std::lock_guard lock(Shelf().lock);
    auto list = Published();
    auto kept = nlohmann::ordered_json::array();
    for (const auto& item : list)
        if (!(item.is_object() && item.value("id", nlohmann::ordered_json()) == id)) kept.push_back(item);
    // Equal sizes mean nothing matched, so the file is not written again.
    if (kept.size() == list.size()) return false;
    Publish(std::move(kept));
    return true;
}

void LocalQuickActionsPlatform::RemoveAllQuickActions() {
    std::lock_guard lock(Shelf().lock);
    Publish(nlohmann::ordered_json::array());
}

std::string LocalQuickActionsPlatform::GetAllQuickActions() {
    std::lock_guard lock(Shelf().lock);
    return Published().dump();
}

bool LocalQuickActionsPlatform::Pick(const std::string& id) {
    // Called under the lock, so that no callback runs once it has been replaced.
    std::lock_guard lock(Shelf().lock);
    if (!IsPublished(Published(), id)) return false;
    // The lock is still held, so a callback must not call back into this class. The bridge's own
    // callback keeps to this by just posting to a queue.
    if (Shelf().callback) Shelf().callback(id);
    return true;
}

// Forgets the state in memory but leaves the published file alone, so the next read loads the list
// again.
void LocalQuickActionsPlatform::Reset() {
    std::lock_guard lock(Shelf().lock);
    Shelf().launchId.reset();
    Shelf().opened = false;
    Shelf().callback = nullptr;
    Shelf().published.reset();
}

QuickActionsBridge::QuickActionsBridge() {
    LocalQuickActionsPlatform::SetIsAppOpened(true);
    // A weak reference, so the registered callback does not keep the event alive after the bridge
    // has gone.
    std::weak_ptr<engine::Event<const std::string&>> performed = _performed;
    engine::MainThreadQueue* mainThread = &engine::Runtime::Current().MainThread();
    LocalQuickActionsPlatform::SetQuickActionCallback([performed, mainThread](const std::string& id) {
        auto event = performed.lock();
        // A pick that nobody listens to is dropped here instead of being queued for a later
        // listener.
        if (!event || event->Count() == 0) return;
        mainThread->Post([performed, id] {
            // Checked again on the main thread, since the bridge may have been destroyed while the
            // pick was queued.
            if (auto live = performed.lock()) live->Raise(id);
        });
    });
}

// Taking the lock waits for a pick in progress, so no callback can start from this bridge
// afterwards. The platform holds one callback, so a successor must be created after this bridge is
// destroyed.
QuickActionsBridge::~QuickActionsBridge() { LocalQuickActionsPlatform::SetQuickActionCallback(nullptr); }

std::optional<std::string> QuickActionsBridge::LastPerformedQuickActionId() {
    return LocalQuickActionsPlatform::GetLastPerformedQuickActionId();
}

void QuickActionsBridge::ResetLastPerformedQuickActionId() {
    LocalQuickActionsPlatform::ResetLastPerformedQuickActionId();
}

bool QuickActionsBridge::AddQuickAction(const std::string& json) {
    return LocalQuickActionsPlatform::AddQuickAction(json);
}

bool QuickActionsBridge::RemoveQuickAction(const std::string& id) {
    return LocalQuickActionsPlatform::RemoveQuickAction(id);
}

void QuickActionsBridge::RemoveAllQuickActions() { LocalQuickActionsPlatform::RemoveAllQuickActions(); }

std::string QuickActionsBridge::GetAllQuickActions() { return LocalQuickActionsPlatform::GetAllQuickActions(); }

// The facade looks the bridge up by this full name, module and type joined by a dot, so this must
// run before the facade first needs its bridge.
void QuickActionsBridge::Describe() {
    auto module = std::string(QuickActionsConstants::AndroidQuickActionsAssembly);
    foundation::ReflectionRegistry::Describe<QuickActionsBridge, IQuickActionsBridge>(
        module + "." + std::string(QuickActionsConstants::AndroidQuickActionsBridgeType), module);
}

}  // namespace integrations
