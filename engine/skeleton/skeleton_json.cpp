/*
 * Turns a rig's JSON text into a checked SkeletonRig and, for ReadSkeletonData, wraps that in a
 * shared object. ParseSkeletonRig sets up a block pool for the thread, parses the text into a tree
 * and lets a Reader walk it. The sections are read in a fixed order (bones, slots, skins, events,
 * animations), because later ones turn names into indices of earlier ones. What the rig keeps is
 * copied out of the tree, which is gone when the call returns. Faults in the document come out as
 * std::runtime_error, starting with the source's name.
 */
#include <nlohmann/json.hpp>

#include "engine/core/stable_sort.hpp"
#include "engine/skeleton/skeleton_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// A rig's document is a tree of small blocks (Tibo's, some hundred thousand) that lives only while
// the rig is read from it: its blocks come from a pool of this thread's, given back whole once the
// read ends, rather than each from the heap, whose lock every other thread shares. Outside a read
// (no pool in use) they come from the heap; a document lives within one pool or none.
thread_local std::pmr::memory_resource* documentBlocks = nullptr;

// Holds no state: each allocation and each release asks for the thread's current pool at that
// moment. A block must therefore be released while the pool it came from is still the current one,
// on the same thread.
template <class T>
struct DocumentAllocator {
    using value_type = T;
    DocumentAllocator() noexcept = default;
    // Containers convert the allocator to the types of their own blocks; there is nothing to carry
    // over.
    template <class U>
    DocumentAllocator(const DocumentAllocator<U>&) noexcept {}
    static std::pmr::memory_resource& Source() noexcept {
        return documentBlocks ? *documentBlocks : *std::pmr::new_delete_resource();
    }
    T* allocate(size_t count) { return static_cast<T*>(Source().allocate(count * sizeof(T), alignof(T))); }
    void deallocate(T* block, size_t count) noexcept { Source().deallocate(block, count * sizeof(T), alignof(T)); }
    // Always equal, so containers hand storage to each other instead of copying element by
    // element; this holds because a document stays within one pool.
    friend bool operator==(const DocumentAllocator&, const DocumentAllocator&) noexcept { return true; }
};

// The blocks of every document made on this thread while it lives come from its own pool.
class DocumentPool {
public:
    // Remembers the pool that was current, so a pool made inside another one's lifetime puts the
    // outer one back when it ends.
    DocumentPool() : _previous(std::exchange(documentBlocks, &_pool)) {}
    // This body runs before the members are destroyed, so the thread stops pointing at _pool
    // before its blocks are given back.
    ~DocumentPool() { documentBlocks = _previous; }
    DocumentPool(const DocumentPool&) = delete;
    DocumentPool& operator=(const DocumentPool&) = delete;

private:
    // Takes no lock, which suffices because only the thread that made it reaches it through
    // documentBlocks.
    std::pmr::unsynchronized_pool_resource _pool;
    std::pmr::memory_resource* _previous;
};

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t,
                                  double, DocumentAllocator>;

// Keeps only a reference to the source's name, so the string must outlive the reader. The `where`
// passed around names the place in the rig for messages.
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}

    // Builds messages such as "broken.json: slot 's': names an unknown bone". Being noreturn, it
    // may end a function that returns a value, as in ReadCurve.
    [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
        throw std::runtime_error(fmt::format("{}: {}: {}", _source, where, message));
    }

    glm::vec4 Color(const Json& value, const std::string& where) const {
        // "RRGGBB" or "RRGGBBAA"
        if (!value.is_string()) Fail(where, "a colour is a hex string");
        std::string text = value.get<std::string>();
        if (text.size() != 6 && text.size() != 8) Fail(where, fmt::format("'{}' is not RRGGBB or RRGGBBAA", text));
        // Alpha starts at 1, so six digits give an opaque colour; "ffffff00" gives (1, 1, 1, 0).
        glm::vec4 color{1};
        for (size_t i = 0; i < text.size() / 2; ++i) {
            try {
                size_t used = 0;
                int byte = std::stoi(text.substr(i * 2, 2), &used, 16);
                // stoi stops quietly at the first bad character: "0g" would read as 0 with one
                // character used. The throw joins stoi's own failures in the handler below.
                if (used != 2) throw std::invalid_argument(text);
                color[static_cast<int>(i)] = static_cast<float>(byte) / 255.0f;
            } catch (const std::exception&) {
                Fail(where, fmt::format("'{}' is not a hex colour", text));
            }
        }
        return color;
    }

    // Only a missing key gives the fallback; a key that is present with another type, null
    // included, is a fault.
    float Number(const Json& object, const char* key, float fallback, const std::string& where) const {
        if (!object.contains(key)) return fallback;
        if (!object[key].is_number()) Fail(where, fmt::format("'{}' must be a number", key));
        return object[key].get<float>();
    }

    Curve ReadCurve(const Json& key, const std::string& where) const {
        Curve curve;
        if (!key.contains("curve")) return curve;
        const Json& value = key["curve"];
        if (value == "linear") return curve;
        if (value == "stepped") {
            curve.type = CurveType::Stepped;
            return curve;
        }
        if (value.is_array() && value.size() == 4) {
            curve.type = CurveType::Bezier;
            for (int i = 0; i < 4; ++i) curve.bezier[i] = value[static_cast<size_t>(i)].get<float>();
            // With both x values in 0..1 the curve's x never runs backwards, which the bisection
            // in Curve::Apply relies on. The y values are not limited, so a curve may overshoot
            // its keys.
            if (curve.bezier.x < 0 || curve.bezier.x > 1 || curve.bezier.z < 0 || curve.bezier.z > 1)
                Fail(where, "a curve's x control values lie in 0..1");
            return curve;
        }
        Fail(where, "a curve is \"linear\", \"stepped\" or [x1, y1, x2, y2]");
    }

    SkeletonRig Read(const Json& root) {
        SkeletonRig rig;
        SkeletonRig* data = &rig;
        data->name = root.value("name", std::string("skeleton"));
        for (auto& bone : Array(root, "bones", "skeleton")) {
            // Made before the name is checked, so that a bone without a name still gets a message,
            // as "bone ''".
            std::string where = fmt::format("bone '{}'", bone.value("name", ""));
            BoneData b;
            b.name = Text(bone, "name", where);
            if (bone.contains("parent")) {
                // Only the bones read so far are searched, so a parent listed later, an unknown
                // one and the bone itself all fail here.
                b.parent = data->FindBone(Text(bone, "parent", where));
                if (b.parent < 0) Fail(where, "its parent must be listed before it");
            }
            b.position = {Number(bone, "x", 0, where), Number(bone, "y", 0, where)};
            b.rotation = Number(bone, "rotation", 0, where);
            b.scale = {Number(bone, "scaleX", 1, where), Number(bone, "scaleY", 1, where)};
            b.length = Number(bone, "length", 0, where);
            // Must come before the push, or the bone would find itself.
            if (data->FindBone(b.name) >= 0) Fail(where, "is listed twice");
            data->bones.push_back(b);
        }
        for (auto& slot : Array(root, "slots", "skeleton")) {
            std::string where = fmt::format("slot '{}'", slot.value("name", ""));
            SlotData s;
            s.name = Text(slot, "name", where);
            s.bone = data->FindBone(Text(slot, "bone", where));
            if (s.bone < 0) Fail(where, "names an unknown bone");
            if (slot.contains("color")) s.color = Color(slot["color"], where);
            // Kept as a bare name for now; it can be checked only once the skins are read, near
            // the end.
            s.attachment = slot.value("attachment", std::string());
            if (data->FindSlot(s.name) >= 0) Fail(where, "is listed twice");
            data->slots.push_back(s);
        }
        for (auto& skin : Array(root, "skins", "skeleton")) {
            SkinData k;
            k.name = Text(skin, "name", "skin");
            std::string where = fmt::format("skin '{}'", k.name);
            if (skin.contains("attachments"))
                for (auto& [slotName, attachments] : skin["attachments"].items()) {
                    int slot = data->FindSlot(slotName);
                    if (slot < 0) Fail(where, fmt::format("names an unknown slot '{}'", slotName));
                    for (auto& [name, value] : attachments.items()) {
                        std::string at = fmt::format("{} attachment '{}'", where, name);
                        Attachment a;
                        a.name = name;
                        a.picture = Text(value, "picture", at);
                        a.offset = {Number(value, "x", 0, at), Number(value, "y", 0, at)};
                        a.rotation = Number(value, "rotation", 0, at);
                        a.size = {Number(value, "width", 1, at), Number(value, "height", 1, at)};
                        k.attachments[{slot, name}] = a;
                    }
                }
            data->skins.push_back(std::move(k));
        }
        if (root.contains("events"))
            for (auto& [name, value] : root["events"].items()) {
                EventData e;
                e.name = name;
                e.intValue = value.value("int", 0);
                e.floatValue = value.value("float", 0.0f);
                e.stringValue = value.value("string", std::string());
                data->events.push_back(e);
            }
        // Read after the events, since the keys of an animation refer to events by index.
        if (root.contains("animations"))
            for (auto& [name, value] : root["animations"].items())
                data->animations.push_back(ReadAnimation(*data, name, value));
        // A slot may show an attachment that only some skins have (a hat of an outfit): with the
        // other skins it is empty.
        for (auto& slot : data->slots) {
            // Without skins there is nothing to search; Validate then reports the missing default
            // skin instead.
            if (slot.attachment.empty() || data->skins.empty()) continue;
            std::pair<int, std::string> key{data->FindSlot(slot.name), slot.attachment};
            if (std::none_of(data->skins.begin(), data->skins.end(),
                             [&](const SkinData& skin) { return skin.attachments.contains(key); }))
                Fail(fmt::format("slot '{}'", slot.name),
                     fmt::format("shows '{}', which no skin has", slot.attachment));
        }
        try {
            data->Validate();
        } catch (const std::exception& error) {
            // Validate's message names the rig but not where it was read from, so the source goes
            // in front.
            throw std::runtime_error(fmt::format("{}: {}", _source, error.what()));
        }
        return rig;
    }

private:
    const Json& Array(const Json& object, const char* key, const std::string& where) const {
        // The contains check must come first: indexing a const object with a missing key is
        // undefined in this library. The reference returned points into the document.
        if (!object.contains(key) || !object[key].is_array()) Fail(where, fmt::format("'{}' must be a list", key));
        return object[key];
    }
    std::string Text(const Json& object, const char* key, const std::string& where) const {
        if (!object.contains(key) || !object[key].is_string()) Fail(where, fmt::format("'{}' must be a text", key));
        return object[key].get<std::string>();
    }

    AnimationData ReadAnimation(const SkeletonRig& data, const std::string& name, const Json& value) {
        AnimationData animation;
        animation.name = name;
        std::string where = fmt::format("animation '{}'", name);
        float end = 0;
        // Every key's time is read through this, which also notes the latest one for the duration
        // below.
        auto time = [&](const Json& key) {
            float t = Number(key, "time", 0, where);
            end = std::max(end, t);
            return t;
        };
        if (value.contains("bones"))
            for (auto& [boneName, timelines] : value["bones"].items()) {
                int bone = data.FindBone(boneName);
                if (bone < 0) Fail(where, fmt::format("keys an unknown bone '{}'", boneName));
                for (auto& [property, keys] : timelines.items()) {
                    BoneTimeline timeline{bone, BoneProperty::Rotate, {}};
                    if (property == "rotate")
                        timeline.property = BoneProperty::Rotate;
                    else if (property == "translate")
                        timeline.property = BoneProperty::Translate;
                    else if (property == "scale")
                        timeline.property = BoneProperty::Scale;
                    else
                        Fail(where, fmt::format("unknown bone timeline '{}'", property));
                    // An axis left out keeps its neutral value: {"x": 2} means (2, 1) as a scale
                    // factor but (2, 0) as an offset.
                    float fallback = timeline.property == BoneProperty::Scale ? 1.0f : 0.0f;
                    for (auto& key : keys) {
                        glm::vec2 v =
                            timeline.property == BoneProperty::Rotate
                                ? glm::vec2(Number(key, "value", 0, where), 0)
                                : glm::vec2(Number(key, "x", fallback, where), Number(key, "y", fallback, where));
                        timeline.keys.push_back({time(key), v, ReadCurve(key, where)});
                    }
                    animation.bones.push_back(std::move(timeline));
                }
            }
        if (value.contains("slots"))
            for (auto& [slotName, timelines] : value["slots"].items()) {
                int slot = data.FindSlot(slotName);
                if (slot < 0) Fail(where, fmt::format("keys an unknown slot '{}'", slotName));
                for (auto& [property, keys] : timelines.items()) {
                    if (property == "color") {
                        SlotColorTimeline timeline{slot, {}};
                        // The colour is required: at() throws when it is missing, and
                        // ParseSkeletonRig turns that into a runtime_error.
                        for (auto& key : keys)
                            timeline.keys.push_back({time(key), Color(key.at("color"), where), ReadCurve(key, where)});
                        animation.colors.push_back(std::move(timeline));
                    } else if (property == "attachment") {
                        SlotAttachmentTimeline timeline{slot, {}};
                        for (auto& key : keys)
                            timeline.keys.push_back({time(key), key.value("name", std::string()), {}});
                        animation.attachments.push_back(std::move(timeline));
                    } else {
                        Fail(where, fmt::format("unknown slot timeline '{}'", property));
                    }
                }
            }
        if (value.contains("events"))
            for (auto& key : value["events"]) {
                EventKey e;
                e.time = time(key);
                e.event = data.FindEvent(Text(key, "name", where));
                if (e.event < 0)
                    Fail(where, fmt::format("fires an unknown event '{}'", key["name"].get<std::string>()));
                // Set only when the key gives its own values, so an unset one can be told from a
                // given 0 or empty text.
                if (key.contains("int")) e.intValue = key["int"].get<int>();
                if (key.contains("float")) e.floatValue = key["float"].get<float>();
                if (key.contains("string")) e.stringValue = key["string"].get<std::string>();
                animation.events.push_back(e);
            }
        // Events may be written in any order, and those at the same time keep the order they were
        // written in. Timeline keys are not sorted; Validate refuses them out of order.
        StableSort(animation.events, [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
        // The duration never ends before the last key: keys up to 0.1 with a "duration" of 0.2
        // give 0.2, and keys up to 1 without one give 1.
        animation.duration = std::max(Number(value, "duration", 0, where), end);
        return animation;
    }

    const std::string& _source;
};

}  // namespace

Ref<SkeletonData> ReadSkeletonData(const std::string& json, const std::string& source) {
    return New<SkeletonData>(ParseSkeletonRig(json, source));
}

SkeletonRig ParseSkeletonRig(const std::string& json, const std::string& source) {
    // Made before the document and so gone after it.
    DocumentPool pool;
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(fmt::format("{}: not valid JSON: {}", source, error.what()));
    }
    try {
        // Reader's own runtime_error passes through, already naming the source; only the library's
        // errors, such as a wrong type, are caught and given the name.
        return Reader(source).Read(root);
    } catch (const Json::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", source, error.what()));
    }
}

}  // namespace engine
