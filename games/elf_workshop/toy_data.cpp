/*
 * Binds the workshop's authored records to their field names, then builds and orders decoration
 * catalogues. Each record supplies its own table of keys, so a decoration's icon and pieces are
 * described by their own types rather than by the decoration. Authoring first runs CreateData,
 * which turns laid-out set-ups into records, and then Sort, which works on whatever
 * DecorationsData holds at that moment.
 */
#include "games/elf_workshop/toy_data.hpp"

#include "engine/core/stable_sort.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>

namespace games::elf_workshop {

void ToyData::Fields(engine::FieldTable<ToyData>& t) {
    t.Add("sprite", &ToyData::Sprite).Required();
    t.Add("toyType", &ToyData::ToyType).Required();
    // Not marked Required, since the member's default of None is already a valid toy.
    t.Add("decorationType", &ToyData::DecorationType);
}

void DecorationPart::Fields(engine::FieldTable<DecorationPart>& t) {
    t.Add("view", &DecorationPart::View).Required();
    t.Add("color", &DecorationPart::Color).AsColor();
    t.Add("flipX", &DecorationPart::FlipX);
    t.Add("flipY", &DecorationPart::FlipY);
    t.Add("sortingOrder", &DecorationPart::SortingOrder);
    t.Add("position", &DecorationPart::Position);
    t.Add("rotation", &DecorationPart::Rotation);
    t.Add("scale", &DecorationPart::Scale);
}

void DecorationIconData::Fields(engine::FieldTable<DecorationIconData>& t) {
    t.Add("decorationPoint", &DecorationIconData::DecorationPoint).Required();
    t.Add("decorationParts", &DecorationIconData::DecorationParts);
}

int DecorationIconData::CompareTo(const DecorationIconData& other) const {
    const auto mine = DecorationPoint;
    const auto theirs = other.DecorationPoint;
    if (mine == theirs) return 0;
    if (theirs == DecorationPoint::Middle && mine == DecorationPoint::Top) return -1;
    if (theirs == DecorationPoint::Bottom) return -1;
    if (theirs == DecorationPoint::Middle && mine == DecorationPoint::Bottom) return 1;
    if (theirs == DecorationPoint::Top) return 1;
    // Reached when theirs is None, or when mine is None and theirs is Middle. Middle and None thus
    // answer -1 to each other whichever is asked, so a sort should not rely on one direction
    // alone.
    return -1;
}

void DecorationData::Fields(engine::FieldTable<DecorationData>& t) {
    t.Add("decorationType", &DecorationData::DecorationType).Required();
    t.Add("decorationParts", &DecorationData::DecorationParts).Required();
    t.Add("iconData", &DecorationData::IconData).Required();
}

void ToysStorage::Fields(engine::FieldTable<ToysStorage>& t) { t.Add("toysData", &ToysStorage::ToysData).Required(); }

void DecorationsStorage::Fields(engine::FieldTable<DecorationsStorage>& t) {
    t.Add("decorationsData", &DecorationsStorage::DecorationsData).Required();
    t.Add("iconScaleMult", &DecorationsStorage::IconScaleMult);
}

DecorationPoint PointFromName(std::string_view name) {
    if (name.starts_with('T')) return DecorationPoint::Top;
    if (name.starts_with('M')) return DecorationPoint::Middle;
    if (name.starts_with('B')) return DecorationPoint::Bottom;
    return DecorationPoint::None;
}

void DecorationsStorage::CreateData(const std::vector<DecorationSetUp>& setups,
                                    const std::vector<AdditionalIconSetUp>* additional) {
    DecorationsData.clear();
    if (additional)
        for (const auto& extra : *additional)
            if (extra.TiedTargets.empty()) foundation::DevLog::LogError("Not found tied targets for " + extra.Name);
    // Ties are matched by address: TiedTargets must point at the elements of this very vector,
    // because a copy of a set-up would match nothing.
    for (const auto& setup : setups) {
        std::vector<DecorationPart> icon;
        if (additional)
            for (const auto& extra : *additional)
                if (std::ranges::find(extra.TiedTargets, &setup) != extra.TiedTargets.end())
                    icon.push_back(extra.Piece);
        if (icon.empty()) {
            // A group without pieces has nothing to enlarge, so its record is still added, with an
            // empty icon.
            const DecorationPart* first =
                setup.IsRoot() ? (setup.Pieces.empty() ? nullptr : &setup.Pieces.front()) : &*setup.Own;
            if (first) {
                // Works on a copy, so the piece in setup.Pieces keeps its place on the toy. With
                // the default multiplier of 2, a scale of 0.5 becomes 1 in the icon.
                DecorationPart enlarged = *first;
                enlarged.Position = glm::vec3(0);
                enlarged.Rotation = glm::vec3(0);
                enlarged.Scale = first->Scale * IconScaleMult;
                icon.push_back(std::move(enlarged));
            }
        }
        // Filled by position, so the order of members in DecorationData and DecorationIconData
        // matters here.
        DecorationsData.push_back({setup.DecorationType, setup.Pieces, {PointFromName(setup.Name), std::move(icon)}});
    }
}

// The order of CompareTo as a rank, which sorts without asking two points both ways: None answers
// "after" to Top and "before" to the others.
static int PointRank(DecorationPoint point) {
    switch (point) {
        case DecorationPoint::Top:
            return 0;
        case DecorationPoint::None:
            return 1;
        case DecorationPoint::Middle:
            return 2;
        case DecorationPoint::Bottom:
            return 3;
    }
    return 1;
}

void DecorationsStorage::Sort() {
    // The lesser key goes first; the second pass is stable and keeps this order among equal types.
    // Types 2 Top, 1 Bottom, 1 Top become 2 Top, 1 Top, 1 Bottom, and then 1 Top, 1 Bottom, 2 Top.
    engine::StableSort(DecorationsData, [](const DecorationData& a, const DecorationData& b) {
        return PointRank(a.IconData.DecorationPoint) < PointRank(b.IconData.DecorationPoint);
    });
    engine::StableSort(DecorationsData, [](const DecorationData& a, const DecorationData& b) {
        return static_cast<int32_t>(a.DecorationType) < static_cast<int32_t>(b.DecorationType);
    });
}

}  // namespace games::elf_workshop
