#pragma once
// The elf workshop's authored records: toys (a shape, and a pattern or none for the plain shape),
// decorations (the patterns they fit, their pieces as they sit on a toy, and their icon for the
// bar with the point of the toy they go to), and the catalogues that hold them. Also the
// authoring step that builds a decoration catalogue from pieces laid out by the artist, and the
// order in which a catalogue lists its decorations.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/elf_workshop/elf_workshop_enums.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace games::elf_workshop {

struct ToyData {
    engine::AssetRef<engine::Sprite> Sprite;
    games::elf_workshop::ToyType ToyType = ToyType::None;
    // The toy's pattern; None for the plain shape.
    games::elf_workshop::DecorationType DecorationType = DecorationType::None;

    static void Fields(engine::FieldTable<ToyData>& t);
    friend bool operator==(const ToyData&, const ToyData&) = default;
};

// One piece of a decoration as it is drawn: on a toy, relative to the toy; in an icon, relative to
// the icon. Rotation is in Euler degrees.
struct DecorationPart {
    engine::AssetRef<engine::Sprite> View;
    glm::vec4 Color{1};
    bool FlipX = false;
    bool FlipY = false;
    int SortingOrder = 0;
    glm::vec3 Position{0};
    glm::vec3 Rotation{0};
    glm::vec3 Scale{1};

    static void Fields(engine::FieldTable<DecorationPart>& t);
    friend bool operator==(const DecorationPart&, const DecorationPart&) = default;
};

struct DecorationIconData {
    games::elf_workshop::DecorationPoint DecorationPoint = DecorationPoint::None;
    std::vector<DecorationPart> DecorationParts;

    static void Fields(engine::FieldTable<DecorationIconData>& t);
    friend bool operator==(const DecorationIconData&, const DecorationIconData&) = default;
    // Top before Middle before Bottom: -1 when this one comes first, 1 when after, 0 at the same
    // point. None comes after Top and before the others.
    int CompareTo(const DecorationIconData& other) const;
};

struct DecorationData {
    // The patterns the decoration fits.
    games::elf_workshop::DecorationType DecorationType = DecorationType::None;
    std::vector<DecorationPart> DecorationParts;
    DecorationIconData IconData;

    static void Fields(engine::FieldTable<DecorationData>& t);
    // A copy (the factory's, the workshop's) equals its catalogue record; two decorations of a
    // catalogue differ in their pieces.
    friend bool operator==(const DecorationData&, const DecorationData&) = default;
    bool Fits(games::elf_workshop::DecorationType pattern) const { return ContainsPattern(DecorationType, pattern); }
};

// The toys of one shape: the plain shape and its patterned toys.
struct ToysStorage {
    std::vector<ToyData> ToysData;
    static void Fields(engine::FieldTable<ToysStorage>& t);
};

// The authoring input of a decoration catalogue: a decoration laid out as the artist arranged it.
// `Own` is the piece on the set-up's own object, none for a group of pieces (a root); `Pieces` are
// the pieces on its active objects (its own and its descendants') in hierarchy order.
struct DecorationSetUp {
    std::string Name;
    games::elf_workshop::DecorationType DecorationType = DecorationType::None;
    std::optional<DecorationPart> Own;
    std::vector<DecorationPart> Pieces;
    bool IsRoot() const { return !Own.has_value(); }
};

// An extra piece of the icons of the decorations it is tied to, with its placement in the icon.
struct AdditionalIconSetUp {
    std::string Name;
    DecorationPart Piece;
    std::vector<const DecorationSetUp*> TiedTargets;
};

struct DecorationsStorage {
    static constexpr float DefaultIconScaleMult = 2;

    std::vector<DecorationData> DecorationsData;
    // How much larger than on a toy a decoration's single icon piece is drawn.
    float IconScaleMult = DefaultIconScaleMult;

    static void Fields(engine::FieldTable<DecorationsStorage>& t);

    // Authoring: rebuilds the catalogue from the laid-out decorations, one record each in their
    // order. A decoration's icon is made of the extra icon pieces tied to it, or else of its first
    // piece enlarged by IconScaleMult; its point is read from its name's first letter (T, M or B).
    // An extra piece tied to nothing is skipped with an error line.
    void CreateData(const std::vector<DecorationSetUp>& setups, const std::vector<AdditionalIconSetUp>* additional);
    // Authoring: orders the catalogue by pattern set, then by point, then as it was.
    void Sort();
};

// The point a decoration laid out under `name` goes to: Top for a name starting with "T", Middle
// with "M", Bottom with "B", None otherwise (case-sensitive).
DecorationPoint PointFromName(std::string_view name);

}  // namespace games::elf_workshop
