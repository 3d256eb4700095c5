#pragma once
// The recipe of each of Tibo's composite poses, authored as data (the "TiboAnimationRecipes"
// record of this module's shipped settings): the base animations for the tracks, track 0 first,
// and the items, controller pulls, skin and slot changes that go with them. A composite without a
// recipe plays no track.
//
// The scenarios read the installed table (Install); the app installs it from its content pack.

#include "engine/data/data_value.hpp"
#include "engine/data/field_table.hpp"
#include "games/elements/mascot/animation_tibo.hpp"
#include "games/elements/mascot/tibo_enums.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace games::mascot {

struct TiboRecipeItem {
    TiboItemSlotType slot = TiboItemSlotType::ITEMS_1;
    TiboItemAttachmentType item = TiboItemAttachmentType::ITEMS_bean;
    float delay = 0;  // seconds after the start; 0: at once

    static void Fields(engine::FieldTable<TiboRecipeItem>& t);
};

struct TiboRecipeOverride {
    // Seconds of the pull's fades, and of those marked slow.
    static constexpr float FadeDuration = 0.3f;
    static constexpr float SlowFadeDuration = 0.5f;

    SkeletonControllerType controller = SkeletonControllerType::Eyes;
    glm::vec2 point{0};  // the controller bone's local position
    bool slow = false;

    static void Fields(engine::FieldTable<TiboRecipeOverride>& t);
};

struct TiboAnimationRecipe {
    std::vector<AnimationTiboBase> tracks;
    std::vector<TiboRecipeItem> items;
    std::vector<TiboRecipeOverride> overrides;
    std::optional<TiboSkinType> skin;
    float skinDelay = 0;  // seconds after the start the skin is worn
    std::optional<int> primary;
    // Made fully visible while the recipe is built.
    std::vector<TiboItemSlotType> slotsShown;

    static void Fields(engine::FieldTable<TiboAnimationRecipe>& t);
};

class TiboAnimationRecipes final {
public:
    // The settings record's key.
    static constexpr const char* SettingsKey = "TiboAnimationRecipes";

    // From the record (a map of composite names to recipes). Throws engine::DataError naming the
    // place of an unknown composite, field or name.
    static TiboAnimationRecipes Read(const engine::DataValue& record);
    // From a content pack's shipped settings file.
    static TiboAnimationRecipes FromSettingsFile(const std::filesystem::path& file);

    // Null for a composite without recipe.
    const TiboAnimationRecipe* Find(AnimationTibo animation) const;
    size_t Count() const noexcept { return _recipes.size(); }

    // The table the scenarios use. Installed throws std::logic_error when none is.
    static void Install(std::shared_ptr<const TiboAnimationRecipes> recipes);
    static const TiboAnimationRecipes& Installed();
    static bool IsInstalled() noexcept;
    static void Uninstall() noexcept;

private:
    std::map<AnimationTibo, TiboAnimationRecipe> _recipes;
};

}  // namespace games::mascot
