/*
 * Answers questions about the authored records and the stored creations, keeping no state of its
 * own. The record lookups scan from the front, so the first match wins when records overlap, and
 * the pointers they return lead into the caller's vector. The remaining functions name a
 * character's level, choose a place for a tutorial and check a stored creation before it is shown.
 */
#include "games/halloween_creativity/halloween_creativity_data.hpp"

#include "engine/data/enum_table.hpp"
#include "foundation/collections/pello_random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::halloween_creativity {

void PlaceholderData::Fields(engine::FieldTable<PlaceholderData>& t) {
    t.Add("characterType", &PlaceholderData::CharacterType).Required();
    t.Add("scale", &PlaceholderData::Scale);
    t.Add("offset", &PlaceholderData::Offset);
}

// The pointer is good only while the vector lives and isn't resized.
const PlaceholderData* FindPlaceholderData(const std::vector<PlaceholderData>& data, CharacterType type) {
    auto found = std::ranges::find(data, type, &PlaceholderData::CharacterType);
    return found == data.end() ? nullptr : &*found;
}

void CauldronSkinData::Fields(engine::FieldTable<CauldronSkinData>& t) {
    // A skin without types loads, but FindCauldronSkin can never choose it.
    t.Add("types", &CauldronSkinData::Types);
    t.Add("skinName", &CauldronSkinData::SkinName).Required();
}

bool CauldronSkinData::HasType(CauldronItemType type) const { return std::ranges::find(Types, type) != Types.end(); }

const CauldronSkinData* FindCauldronSkin(const std::vector<CauldronSkinData>& skins, CauldronItemType type) {
    auto found = std::ranges::find_if(skins, [type](const CauldronSkinData& skin) { return skin.HasType(type); });
    return found == skins.end() ? nullptr : &*found;
}

void AnimationAudioPair::Fields(engine::FieldTable<AnimationAudioPair>& t) {
    t.Add("animation", &AnimationAudioPair::Animation).Required();
    // A pair may leave its sound out, so a None from ReactionAudioKey means either no such
    // reaction or a silent one.
    t.Add("audio", &AnimationAudioPair::Audio);
}

HalloweenCreativityAudioEnum ReactionAudioKey(const std::vector<AnimationAudioPair>& reactions,
                                              std::string_view reaction) {
    auto found = std::ranges::find(reactions, reaction, &AnimationAudioPair::Animation);
    return found == reactions.end() ? HalloweenCreativityAudioEnum::None : found->Audio;
}

std::string_view AnalyticLevelId(CharacterType type) {
    switch (type) {
        case CharacterType::Pumpkin:
            return PumpkinLevelId;
        case CharacterType::Monster:
            return MonsterLevelId;
        case CharacterType::Cauldron:
            return CauldronLevelId;
        // None lands here too, as does a number cast to the enum that names no member.
        default:
            throw std::invalid_argument(
                fmt::format("The Halloween creator builds no character of type {}", engine::EnumName(type)));
    }
}

std::string LevelIdOf(CharacterType type, size_t placeIndex) {
    return fmt::format("{}_{}", AnalyticLevelId(type), placeIndex);
}

// For places {full, empty, full, empty} the candidates are 1 and 3; for {full, full} they are 0
// and 1.
size_t PickGhostIndex(const std::vector<bool>& occupied) {
    if (occupied.empty()) throw std::invalid_argument("The ghost house has no places");
    std::vector<size_t> candidates;
    for (size_t i = 0; i < occupied.size(); ++i)
        if (!occupied[i]) candidates.push_back(i);
    if (candidates.empty())
        for (size_t i = 0; i < occupied.size(); ++i) candidates.push_back(i);
    // Relies on Range leaving its upper bound out, as the candidate count is one past the last
    // index.
    return candidates[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int32_t>(candidates.size())))];
}

bool IsKnownCreation(const decor::SavedCreation& creation) {
    // Relies on the item enums running without gaps from 1. A pumpkin's 15 passes, while 0 and 16
    // are refused. An empty list passes, so a character without decor is accepted.
    const auto within = [&](int last) {
        return std::ranges::all_of(
            creation.Items, [last](const decor::SavedDecor& item) { return item.Type >= 1 && item.Type <= last; });
    };
    // The enum is one byte wide, so a Kind of 259 would turn into 3, the pumpkin. Each case
    // therefore compares the full number again.
    switch (static_cast<CharacterType>(creation.Kind)) {
        case CharacterType::Pumpkin:
            return creation.Kind == static_cast<int>(CharacterType::Pumpkin) &&
                   within(static_cast<int>(PumpkinItemType::Crown));
        case CharacterType::Monster:
            return creation.Kind == static_cast<int>(CharacterType::Monster) &&
                   within(static_cast<int>(MonsterItemType::Horns2R));
        case CharacterType::Cauldron:
            return creation.Kind == static_cast<int>(CharacterType::Cauldron) && creation.Items.empty();
        default:
            return false;
    }
}

}  // namespace games::halloween_creativity
