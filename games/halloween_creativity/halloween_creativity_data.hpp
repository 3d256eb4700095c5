#pragma once
// The Halloween creator's authored records and the rules that read them: where a character stands
// in a place of the ghost house and in the editor, the decor each character offers, the cauldron's
// skins and reactions, the level ids of its analytics, the helpers of each scene, which ghost a
// tutorial points at, and which stored creations the ghost house can show again.

#include "engine/data/field_table.hpp"
#include "games/elements/decor/item_configs.hpp"
#include "games/elements/decor/place_store.hpp"
#include "games/halloween_creativity/halloween_creativity_enums.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace games::halloween_creativity {

// The character types' level ids, and the game's own action keys.
inline constexpr std::string_view PumpkinLevelId = "pumpkin";
inline constexpr std::string_view MonsterLevelId = "monster";
inline constexpr std::string_view CauldronLevelId = "cauldron";
inline constexpr std::string_view PickPanelOpenedAction = "pick_panel_opened";
inline constexpr std::string_view TimeWithoutAction = "time_without_action";
inline constexpr std::string_view IntroTutorialFirstSceneAction = "intro_tutorial_first_scene";
inline constexpr std::string_view IntroTutorialSecondSceneAction = "intro_tutorial_second_scene";
inline constexpr std::string_view GameSelectionAction = "on_game_selection";
inline constexpr std::string_view ItemPlacedAction = "item_placed";

// The helpers of the ghost house and of the editor, in the order they are registered.
inline constexpr std::array<std::string_view, 4> GhostHouseHelpers = {
    "helper_tutorial_first_scene", "helper_tap_imitation_first_scene", "helper_pulsation_first_scene",
    "helper_tap_imitation_first_scene_intro"};
inline constexpr std::array<std::string_view, 5> EditorHelpers = {
    "helper_tutorial_second_scene", "helper_drag_imitation_item_not_placed_second_scene",
    "helper_drag_imitation_item_placed_second_scene", "helper_tap_imitation_item_placed_second_scene",
    "helper_drag_imitation_second_scene_intro"};

// The ghost house's stores: one for each place ("HalloweenCreativityPlace0", ...).
inline constexpr std::string_view PlaceStoreName = "HalloweenCreativity";

// Where (local offset) and how large (local scale) a character of a type stands in a place.
struct PlaceholderData {
    games::halloween_creativity::CharacterType CharacterType = CharacterType::None;
    glm::vec2 Scale{1};
    glm::vec2 Offset{0};
    static void Fields(engine::FieldTable<PlaceholderData>& t);
};

// The first record of the type; none when no record has it.
const PlaceholderData* FindPlaceholderData(const std::vector<PlaceholderData>& data, CharacterType type);

using PumpkinItemConfig = decor::DecorItemConfig<PumpkinItemType>;
using MonsterItemConfig = decor::DecorItemConfig<MonsterItemType>;
using CauldronItemConfig = decor::DecorItemConfig<CauldronItemType>;

// The looks each character's bar offers, one record per item type. A config needs five records of
// distinct types at least: a new bar item excludes the three staying in the bar and its own last.
template <class Config>
struct CharacterItemsConfig {
    std::vector<Config> Items;
    static void Fields(engine::FieldTable<CharacterItemsConfig>& t) { t.Add("items", &CharacterItemsConfig::Items); }
};
using PumpkinConfig = CharacterItemsConfig<PumpkinItemConfig>;
using MonsterConfig = CharacterItemsConfig<MonsterItemConfig>;
using CauldronConfig = CharacterItemsConfig<CauldronItemConfig>;
inline constexpr size_t MinItemConfigs = 5;

// A skin of the cauldron's skeleton and the items that give it.
struct CauldronSkinData {
    std::vector<CauldronItemType> Types;
    std::string SkinName;
    static void Fields(engine::FieldTable<CauldronSkinData>& t);
    bool HasType(CauldronItemType type) const;
};

// The skin of the first record that lists the type; none when no record does.
const CauldronSkinData* FindCauldronSkin(const std::vector<CauldronSkinData>& skins, CauldronItemType type);

// A reaction of the cauldron: its skeleton's animation and the sound played with it.
struct AnimationAudioPair {
    std::string Animation;
    HalloweenCreativityAudioEnum Audio = HalloweenCreativityAudioEnum::None;
    static void Fields(engine::FieldTable<AnimationAudioPair>& t);
};

// The sound of the first pair whose animation is `reaction`; None when no pair is.
HalloweenCreativityAudioEnum ReactionAudioKey(const std::vector<AnimationAudioPair>& reactions,
                                              std::string_view reaction);

// "pumpkin", "monster" or "cauldron"; throws std::invalid_argument naming any other type.
std::string_view AnalyticLevelId(CharacterType type);
// The level of a character built on the place at `placeIndex` (from 0): "monster_2".
std::string LevelIdOf(CharacterType type, size_t placeIndex);

// The place a tutorial points at: a random empty one, every one equally likely, or any place when
// all hold a character. Throws std::invalid_argument for a house without places.
size_t PickGhostIndex(const std::vector<bool>& occupied);

// Whether the ghost house can show a stored creation again: a character of the game with decor of
// its own kind (a pumpkin's or a monster's items; none in a cauldron, which swallows them).
bool IsKnownCreation(const decor::SavedCreation& creation);

}  // namespace games::halloween_creativity
