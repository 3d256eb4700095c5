/*
 * Computes the shape of animation curves, finds rig parts by name and checks that a rig's indices
 * and orders hold. The lookups scan the lists in order and answer with an index, or with a pointer
 * into the rig's own vector that dies when that vector grows. Validate throws at the first fault
 * it meets; the JSON reader calls it last, when the rig is complete.
 */
#include "engine/skeleton/skeleton_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

template <class List>
int IndexByName(const List& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

// One axis of a cubic curve whose end points are fixed at 0 and 1: the first point's term vanishes
// and the last one's is t * t * t.
float CubicBezier(float t, float p1, float p2) {
    float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

float Curve::Apply(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            // Holds the earlier key's value over the whole span and jumps only at its end.
            return t >= 1 ? 1.0f : 0.0f;
        case CurveType::Bezier: {
            // Find the curve parameter whose x is t by bisection (x is monotonic for 0 <= x1, x2 <= 1).
            float low = 0, high = 1, s = t;
            // 24 halvings narrow the span of s to about 6e-8, roughly what a float can tell apart
            // below 1.
            for (int i = 0; i < 24; ++i) {
                s = (low + high) / 2;
                if (CubicBezier(s, bezier.x, bezier.z) < t)
                    low = s;
                else
                    high = s;
            }
            // For (0.5, 0, 1, 1) at t = 0.5 the search settles at s of about 0.347, and the y
            // there is about 0.28: an ease in.
            return CubicBezier(s, bezier.y, bezier.w);
        }
    }
    return t;
}

int SkeletonRig::FindBone(std::string_view boneName) const { return IndexByName(bones, boneName); }
int SkeletonRig::FindSlot(std::string_view slotName) const { return IndexByName(slots, slotName); }
int SkeletonRig::FindEvent(std::string_view eventName) const { return IndexByName(events, eventName); }

const SkinData* SkeletonRig::FindSkin(std::string_view skinName) const {
    int index = IndexByName(skins, skinName);
    return index < 0 ? nullptr : &skins[static_cast<size_t>(index)];
}

const AnimationData* SkeletonRig::FindAnimation(std::string_view animationName) const {
    int index = IndexByName(animations, animationName);
    return index < 0 ? nullptr : &animations[static_cast<size_t>(index)];
}

void SkeletonRig::Validate() const {
    auto fail = [&](const std::string& message) {
        throw std::runtime_error(fmt::format("skeleton '{}': {}", name, message));
    };
    if (bones.empty()) fail("has no bones");
    for (size_t i = 0; i < bones.size(); ++i) {
        int parent = bones[i].parent;
        // The root comes first and is the only bone without a parent; any other bone's parent has
        // a smaller index, so a walk in list order meets parents before children.
        if (i == 0 ? parent != -1 : (parent < 0 || parent >= static_cast<int>(i)))
            fail(fmt::format("bone '{}' must come after its parent", bones[i].name));
    }
    for (auto& slot : slots)
        if (slot.bone < 0 || slot.bone >= static_cast<int>(bones.size()))
            fail(fmt::format("slot '{}' names no bone", slot.name));
    if (skins.empty() || skins.front().name != "default") fail("the first skin must be 'default'");
    for (auto& skin : skins)
        for (auto& [key, attachment] : skin.attachments)
            if (key.first < 0 || key.first >= static_cast<int>(slots.size()))
                fail(fmt::format("skin '{}' has an attachment for no slot", skin.name));
    for (auto& animation : animations) {
        auto keysSorted = [&](const auto& keys) {
            // Equal times pass; only a step back in time fails.
            for (size_t k = 1; k < keys.size(); ++k)
                if (keys[k].time < keys[k - 1].time)
                    fail(fmt::format("animation '{}' has keys out of order", animation.name));
            for (auto& key : keys)
                if (key.time < 0 || key.time > animation.duration + 1e-4f)
                    fail(fmt::format("animation '{}' has a key outside 0..{}", animation.name, animation.duration));
        };
        for (auto& timeline : animation.bones) {
            if (timeline.bone < 0 || timeline.bone >= static_cast<int>(bones.size()))
                fail(fmt::format("animation '{}' keys no bone", animation.name));
            keysSorted(timeline.keys);
        }
        for (auto& timeline : animation.colors) keysSorted(timeline.keys);
        for (auto& timeline : animation.attachments) keysSorted(timeline.keys);
        keysSorted(animation.events);
        for (auto& key : animation.events)
            if (key.event < 0 || key.event >= static_cast<int>(events.size()))
                fail(fmt::format("animation '{}' fires an unknown event", animation.name));
    }
}

}  // namespace engine
