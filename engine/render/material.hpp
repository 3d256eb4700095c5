#pragma once
// How a drawn item is coloured beyond its texture and tint, with the values of one renderer.
//
// Default, Fill and Silhouette share one shader and batch together; Shine, Wave, CutOutHole,
// DistanceField and Ripple have their own, and items batch only while their values are equal.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include "engine/data/enum_table.hpp"

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(MaterialKind, int, Default, Fill, Silhouette, Shine, Wave, CutOutHole, DistanceField, Ripple)

// Where a cut-out hole's centre and radius are measured: target pixels from the bottom left, or world units.
PELLO_ENUM(HoleSpace, int, Screen, World)

struct Material {
    MaterialKind kind = MaterialKind::Default;
    // Fill: the overlay colour; Silhouette: the flat colour; Shine: the highlight's colour.
    glm::vec4 color{1};
    // Fill: 0 shows the texture, 1 the overlay colour (keeping the texture's alpha).
    float amount = 0;

    // Shine: a band across the item, at `shinePosition` (0..1 across it) plus `shineSpeed` per second, wrapping.
    float shineWidth = 0.25f;  // fraction of the item
    float shineAngle = 1.2f;   // radians from the x axis that the band moves along
    float shinePosition = 0;
    float shineSpeed = 0;

    // Wave: y moves by amplitude * sin(2 pi (frequency * x + speed * t)), in world units.
    float waveAmplitude = 0.1f;
    float waveFrequency = 1;  // waves per unit
    float waveSpeed = 1;      // waves per second

    // CutOutHole: transparent within `holeRadius` of `holeCenter`, fading over `holeSoftness`.
    glm::vec2 holeCenter{0};
    float holeRadius = 0;
    float holeSoftness = 0;
    HoleSpace holeSpace = HoleSpace::World;

    // DistanceField (text): the texture's alpha holds a distance d, 0.5 on the edge. The distance in
    // output pixels, (d - 0.5) * fieldRange + fieldOffset, gives coverage clamp(distance + 0.5, 0, 1),
    // or a smooth step over fieldSoftness pixels when that is positive. A positive offset grows the
    // shape (an outline drawn beneath).
    float fieldRange = 1;
    float fieldOffset = 0;
    float fieldSoftness = 0;

    // Ripple (an item showing its whole texture, such as a camera's picture): a ring spreading from
    // `rippleCenter` (0..1 across the item) that bends the picture outwards where it passes. At
    // `rippleProgress` 0 it starts at the centre, at 1 it has reached the farthest corner and faded
    // out. `rippleStrength` is the largest shift and `rippleWidth` the ring's half width, both as
    // fractions of the item's height; `rippleAspect` is the item's width over its height.
    glm::vec2 rippleCenter{0.5f};
    float rippleProgress = 0;
    float rippleStrength = 0.03f;
    float rippleWidth = 0.1f;
    float rippleAspect = 1;

    static Material Fill(glm::vec4 color, float amount) {
        return {.kind = MaterialKind::Fill, .color = color, .amount = amount};
    }
    static Material Silhouette(glm::vec4 color) { return {.kind = MaterialKind::Silhouette, .color = color}; }
    static Material Shine(glm::vec4 color, float position, float width = 0.25f, float speed = 0) {
        return {.kind = MaterialKind::Shine,
                .color = color,
                .shineWidth = width,
                .shinePosition = position,
                .shineSpeed = speed};
    }
    static Material Wave(float amplitude, float frequency, float speed) {
        return {.kind = MaterialKind::Wave, .waveAmplitude = amplitude, .waveFrequency = frequency, .waveSpeed = speed};
    }
    static Material CutOutHole(glm::vec2 center, float radius, HoleSpace space, float softness = 0) {
        return {.kind = MaterialKind::CutOutHole,
                .holeCenter = center,
                .holeRadius = radius,
                .holeSoftness = softness,
                .holeSpace = space};
    }

    static Material DistanceField(float range, float offset = 0, float softness = 0) {
        return {
            .kind = MaterialKind::DistanceField, .fieldRange = range, .fieldOffset = offset, .fieldSoftness = softness};
    }

    static Material Ripple(glm::vec2 center, float progress, float aspect, float strength = 0.03f, float width = 0.1f) {
        return {.kind = MaterialKind::Ripple,
                .rippleCenter = center,
                .rippleProgress = progress,
                .rippleStrength = strength,
                .rippleWidth = width,
                .rippleAspect = aspect};
    }

    static void Fields(FieldTable<Material>& t);

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
