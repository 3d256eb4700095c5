#pragma once
// What a controller override pulls its bone towards (a fixed point, or a scene object when no
// point is given) and how the pull fades in and out.

#include "engine/scene/transform.hpp"
#include "engine/tween/ease.hpp"
#include "games/elements/mascot/tibo_enums.hpp"

#include <glm/glm.hpp>

#include <optional>

namespace games::mascot {

struct ControlOverrideData {
    ControlOverrideData(engine::Handle<engine::Transform> target, BoneOverrideSpace overrideSpace, float fadeInDuration,
                        float fadeOutDuration, engine::Ease fadeInEase, engine::Ease fadeOutEase)
        : Target(std::move(target)),
          OverrideSpace(overrideSpace),
          FadeInDuration(fadeInDuration),
          FadeOutDuration(fadeOutDuration),
          FadeInEase(fadeInEase),
          FadeOutEase(fadeOutEase) {}
    ControlOverrideData(glm::vec3 targetPoint, BoneOverrideSpace overrideSpace, float fadeInDuration,
                        float fadeOutDuration, engine::Ease fadeInEase, engine::Ease fadeOutEase)
        : TargetPoint(targetPoint),
          OverrideSpace(overrideSpace),
          FadeInDuration(fadeInDuration),
          FadeOutDuration(fadeOutDuration),
          FadeInEase(fadeInEase),
          FadeOutEase(fadeOutEase) {}

    engine::Handle<engine::Transform> Target;
    std::optional<glm::vec3> TargetPoint;  // wins over Target
    BoneOverrideSpace OverrideSpace = BoneOverrideSpace::Local;
    float FadeInDuration = 0;   // seconds
    float FadeOutDuration = 0;  // seconds
    engine::Ease FadeInEase = engine::Ease::Unset;
    engine::Ease FadeOutEase = engine::Ease::Unset;
};

}  // namespace games::mascot
