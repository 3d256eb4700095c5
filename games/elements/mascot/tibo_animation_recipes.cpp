/*
 * Reads the recipe table from settings data, checks it and keeps one table installed for the whole
 * process. Data goes from a file through FromSettingsFile to Read, which returns a finished table
 * or throws, so a partly valid one never gets out. Install has to come before the first call of
 * Installed, which throws while there is no table.
 */
#include "games/elements/mascot/tibo_animation_recipes.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/field_walker.hpp"
#include "engine/data/json_data.hpp"
#include "engine/skeleton/animation_state.hpp"

#include <stdexcept>

namespace games::mascot {
namespace {

// Created on first use and returned by reference, so that Install and Uninstall can replace the
// pointer itself.
std::shared_ptr<const TiboAnimationRecipes>& InstalledTable() {
    static std::shared_ptr<const TiboAnimationRecipes> table;
    return table;
}

}  // namespace

void TiboRecipeItem::Fields(engine::FieldTable<TiboRecipeItem>& t) {
    t.Add("slot", &TiboRecipeItem::slot).Required();
    t.Add("item", &TiboRecipeItem::item).Required();
    t.Add("delay", &TiboRecipeItem::delay);
}

void TiboRecipeOverride::Fields(engine::FieldTable<TiboRecipeOverride>& t) {
    t.Add("controller", &TiboRecipeOverride::controller).Required();
    t.Add("point", &TiboRecipeOverride::point).Required();
    t.Add("slow", &TiboRecipeOverride::slow);
}

void TiboAnimationRecipe::Fields(engine::FieldTable<TiboAnimationRecipe>& t) {
    // The one required field; the others keep the defaults of the struct when the record leaves
    // them out.
    t.Add("tracks", &TiboAnimationRecipe::tracks).Required();
    t.Add("items", &TiboAnimationRecipe::items);
    t.Add("overrides", &TiboAnimationRecipe::overrides);
    t.Add("skin", &TiboAnimationRecipe::skin);
    t.Add("skinDelay", &TiboAnimationRecipe::skinDelay);
    t.Add("primary", &TiboAnimationRecipe::primary);
    t.Add("slotsShown", &TiboAnimationRecipe::slotsShown);
}

TiboAnimationRecipes TiboAnimationRecipes::Read(const engine::DataValue& record) {
    engine::OrderedMap<std::string, TiboAnimationRecipe> byName;
    engine::RecordReader reader;
    reader.ReadValue(engine::ValueTypeOf<engine::OrderedMap<std::string, TiboAnimationRecipe>>(), &byName, record,
                     SettingsKey);
    TiboAnimationRecipes recipes;
    const auto& entries = record.AsMap();
    for (size_t i = 0; i < byName.Size(); ++i) {
        const auto& [name, recipe] = byName.EntryAt(i);
        // The reader's result carries no positions, so the entry is looked up again in the raw
        // record to let an error point at it.
        const auto* source = entries.Find(name);
        auto place = source ? source->Place() : record.Place();
        auto path = std::string("/") + name;
        auto value = engine::TryParseEnum<AnimationTibo>(name);
        if (!value) throw engine::DataError(place, path, "not a composite of AnimationTibo");
        if (recipe.tracks.empty() || recipe.tracks.size() > engine::AnimationState::MaxTracks)
            throw engine::DataError(place, path, "a recipe has 1 to 6 tracks");
        // The index counts from 0: with two tracks 0 and 1 pass, while 2 and -1 throw. A recipe
        // may also name no primary.
        if (recipe.primary && (*recipe.primary < 0 || *recipe.primary >= static_cast<int>(recipe.tracks.size())))
            throw engine::DataError(place, path, "the primary track is not one of the recipe's tracks");
        // Should two names parse to the same composite, emplace keeps the first.
        recipes._recipes.emplace(*value, recipe);
    }
    return recipes;
}

TiboAnimationRecipes TiboAnimationRecipes::FromSettingsFile(const std::filesystem::path& file) {
    auto document = engine::JsonData::LoadFile(file.string());
    const auto* settings = document.Find("settings");
    // Once a "settings" object exists, the record is looked for only inside it; the top level
    // serves documents without one.
    const auto* record = settings ? settings->Find(SettingsKey) : document.Find(SettingsKey);
    if (!record) throw engine::DataError(document.Place(), "", std::string("no ") + SettingsKey + " record");
    return Read(*record);
}

const TiboAnimationRecipe* TiboAnimationRecipes::Find(AnimationTibo animation) const {
    auto found = _recipes.find(animation);
    // Points into the table, so it is valid only as long as that table lives; replacing the
    // installed table may end it.
    return found == _recipes.end() ? nullptr : &found->second;
}

void TiboAnimationRecipes::Install(std::shared_ptr<const TiboAnimationRecipes> recipes) {
    InstalledTable() = std::move(recipes);
}

const TiboAnimationRecipes& TiboAnimationRecipes::Installed() {
    if (!InstalledTable()) throw std::logic_error("no table of Tibo's animation recipes is installed");
    return *InstalledTable();
}

bool TiboAnimationRecipes::IsInstalled() noexcept { return static_cast<bool>(InstalledTable()); }

void TiboAnimationRecipes::Uninstall() noexcept { InstalledTable().reset(); }

}  // namespace games::mascot
