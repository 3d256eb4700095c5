#pragma once
// Shared, immutable description of a rigged character: bones, slots, skins with their attachments,
// animations and events. Loaded once from the baked content and shared by every instance.

#include "engine/core/object.hpp"

#include <glm/glm.hpp>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for the root
    glm::vec2 position{0};
    float rotation = 0;  // degrees, counter-clockwise
    glm::vec2 scale{1};
    float length = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    glm::vec4 color{1};
    std::string attachment;  // shown in the setup pose; empty for none
};

// A picture placed on a bone: a region of the content's pictures, centred on `offset`.
struct Attachment {
    std::string name;
    std::string picture;  // the picture key in the content
    glm::vec2 offset{0};
    float rotation = 0;
    glm::vec2 size{1};
};

struct SkinData {
    std::string name;
    // (slot index, attachment name) -> attachment
    std::map<std::pair<int, std::string>, Attachment> attachments;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

enum class CurveType : uint8_t { Linear, Stepped, Bezier };

struct Curve {
    CurveType type = CurveType::Linear;
    glm::vec4 bezier{0.25f, 0.25f, 0.75f, 0.75f};  // control points (x1, y1, x2, y2) in 0..1
    float Apply(float t) const;
};

template <class V>
struct Key {
    float time;
    V value;
    Curve curve;  // towards the next key
};

enum class BoneProperty : uint8_t { Rotate, Translate, Scale };
enum class SlotProperty : uint8_t { Color, Attachment };

struct BoneTimeline {
    int bone;
    BoneProperty property;
    // Rotation keys use x only. Values are offsets from (or, for scale, factors of) the setup pose.
    std::vector<Key<glm::vec2>> keys;
};

struct SlotColorTimeline {
    int slot;
    std::vector<Key<glm::vec4>> keys;
};

struct SlotAttachmentTimeline {
    int slot;
    std::vector<Key<std::string>> keys;  // curves unused: attachments switch at a key
};

struct EventKey {
    float time;
    int event;  // index into SkeletonData::events
    std::optional<int> intValue;
    std::optional<float> floatValue;
    std::optional<std::string> stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<EventKey> events;  // sorted by time
};

// What a rig is made of, as plain data: read on any thread (a decoder thread reads a rig ahead)
// and made into the shared SkeletonData on the main one.
struct SkeletonRig {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // in setup draw order
    std::vector<SkinData> skins;  // "default" first
    std::vector<EventData> events;
    std::vector<AnimationData> animations;

    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
    const SkinData* FindSkin(std::string_view skinName) const;
    const AnimationData* FindAnimation(std::string_view animationName) const;
    int FindEvent(std::string_view eventName) const;

    // Checks indices and orders; throws naming the first fault.
    void Validate() const;
};

class SkeletonData final : public Object, public SkeletonRig {
public:
    SkeletonData() = default;
    explicit SkeletonData(SkeletonRig rig) : SkeletonRig(std::move(rig)) {}
};

// Reads the baked JSON form (see docs/content.md). Errors name `source`.
Ref<SkeletonData> ReadSkeletonData(const std::string& json, const std::string& source);
// The same as plain data, safe on any thread; throws std::runtime_error naming `source`.
SkeletonRig ParseSkeletonRig(const std::string& json, const std::string& source);

}  // namespace engine
