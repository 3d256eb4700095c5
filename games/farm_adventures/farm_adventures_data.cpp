/*
 * Ties the authored settings and colours to their names in the assets, checks them once, and draws
 * each level's colours. The game runs CheckFarmData before it makes a FarmColorDraw, so the draw
 * can count on amounts the colour set is able to fill. A draw leaves its result in the session
 * list and the right colour. GetNotUsedColor answers from that same list, including whatever a
 * caller has added to it since.
 */
#include "games/farm_adventures/farm_adventures_data.hpp"

#include "engine/core/random.hpp"
#include "engine/data/field_table.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::farm_adventures {

void FarmDifficultyData::Fields(engine::FieldTable<FarmDifficultyData>& t) {
    t.Add("EggsAmount", &FarmDifficultyData::EggsAmount).Required();
    t.Add("ChickenIntervalBetweenEggs", &FarmDifficultyData::ChickenIntervalBetweenEggs).Required();
    t.Add("OverallTimeToMove", &FarmDifficultyData::OverallTimeToMove).Required();
    t.Add("MinimalIntervalBetweenEggs", &FarmDifficultyData::MinimalIntervalBetweenEggs).Required();
    t.Add("MaximumIntervalBetweenEggs", &FarmDifficultyData::MaximumIntervalBetweenEggs).Required();
}

void FarmDifficultyEntry::Fields(engine::FieldTable<FarmDifficultyEntry>& t) {
    t.Add("Difficulty", &FarmDifficultyEntry::Difficulty).Required();
    t.Add("Data", &FarmDifficultyEntry::Data).Required();
}

void FarmDifficultyConfig::Fields(engine::FieldTable<FarmDifficultyConfig>& t) {
    t.Add("DifficultyData", &FarmDifficultyConfig::DifficultyData);
}

// Searches in authored order, so the first of two entries for one difficulty wins. The reference
// points into the config and holds only while its list stays unchanged.
const FarmDifficultyData& FarmDifficultyConfig::Get(games::DifficultyType difficulty) const {
    for (const auto& entry : DifficultyData)
        if (entry.Difficulty == difficulty) return entry.Data;
    throw std::out_of_range(
        fmt::format("There is no difficulty data for difficulty: {}", engine::EnumName(difficulty)));
}

void FarmColorHolder::Fields(engine::FieldTable<FarmColorHolder>& t) {
    t.Add("EggsColorLocalizationKey", &FarmColorHolder::EggsColorLocalizationKey).Required();
    t.Add("EggsColor", &FarmColorHolder::EggsColor).AsColor().Required();
    // The bucket and wheelbarrow colours are not marked required, unlike the eggs' own; the struct
    // starts them as opaque white.
    t.Add("BucketLightColor", &FarmColorHolder::BucketLightColor).AsColor();
    t.Add("BucketDarkColor", &FarmColorHolder::BucketDarkColor).AsColor();
    t.Add("WheelBarrowLightColor", &FarmColorHolder::WheelBarrowLightColor).AsColor();
    t.Add("WheelBarrowDarkColor", &FarmColorHolder::WheelBarrowDarkColor).AsColor();
    t.Add("WheelBarrowWheelColor", &FarmColorHolder::WheelBarrowWheelColor).AsColor();
    t.Add("ColorAudioEnum", &FarmColorHolder::ColorAudioEnum).Required();
}

void FarmColorsConfig::Fields(engine::FieldTable<FarmColorsConfig>& t) {
    t.Add("ColorHolders", &FarmColorsConfig::ColorHolders);
}

// Goes through every entry, whether or not a level uses it, and throws at the first problem found.
// With five colours and three rabbits, an EggsAmount of 4 passes the colour check and is refused
// by the rabbit check.
void CheckFarmData(const FarmDifficultyConfig& difficulties, const FarmColorsConfig& colors) {
    const int colorCount = static_cast<int>(colors.ColorHolders.size());
    for (const auto& entry : difficulties.DifficultyData) {
        const auto& data = entry.Data;
        auto refuse = [&entry](const std::string& problem) {
            throw std::invalid_argument(
                fmt::format("FarmDifficultyConfig, {}: {}", engine::EnumName(entry.Difficulty), problem));
        };
        if (data.EggsAmount < 1) refuse(fmt::format("EggsAmount {} is below one", data.EggsAmount));
        if (data.EggsAmount > colorCount)
            refuse(
                fmt::format("EggsAmount {} is above the {} colours of FarmColorsConfig", data.EggsAmount, colorCount));
        if (data.EggsAmount > RabbitsCount)
            refuse(fmt::format("EggsAmount {} is above the {} rabbits", data.EggsAmount, RabbitsCount));
        // Written as a negation so that a NaN is refused too, since NaN > 0 is false.
        if (!(data.OverallTimeToMove > 0))
            refuse(fmt::format("OverallTimeToMove {} is not positive", data.OverallTimeToMove));
        if (data.MinimalIntervalBetweenEggs > data.MaximumIntervalBetweenEggs)
            refuse(fmt::format("MinimalIntervalBetweenEggs {} is above MaximumIntervalBetweenEggs {}",
                               data.MinimalIntervalBetweenEggs, data.MaximumIntervalBetweenEggs));
    }
}

// Hands out the session list itself, not a copy: the next draw overwrites it, and so does any
// change made through CurrentSessionColorHolders.
const std::vector<const FarmColorHolder*>& FarmColorDraw::GetColorHolders(int amount) {
    const int colorCount = static_cast<int>(_config->ColorHolders.size());
    if (amount < 1 || amount > colorCount)
        throw std::invalid_argument(fmt::format("{} colours asked of a colour set of {}", amount, colorCount));
    // Cleared only after the amount has been accepted, so a refused call leaves the previous
    // level's colours and right colour as they were.
    _session.clear();
    // Made at the first draw and kept for later ones, which is what carries the rotation from
    // level to level. It holds addresses of the config's records, so ColorHolders must not be
    // resized afterwards.
    if (!_dealer) {
        std::vector<const FarmColorHolder*> all;
        for (const auto& color : _config->ColorHolders) all.push_back(&color);
        _dealer.emplace(std::move(all));
    }
    // Chooses a place in the list rather than a colour: whichever colour lands there becomes the
    // right one. A single colour takes place 0 without a random draw.
    const int rightIndex = amount > 1 ? engine::Random::Shared().Range(0, amount - 1) : 0;
    while (static_cast<int>(_session.size()) < amount) {
        const FarmColorHolder* color = _dealer->Get();
        // A repeated colour is dropped without growing the list, so the places keep counting
        // distinct colours.
        if (std::ranges::find(_session, color) != _session.end()) continue;
        // Tested before the push, when the size equals the place this colour is about to take: for
        // rightIndex 1 it matches the second distinct colour.
        if (static_cast<int>(_session.size()) == rightIndex) _right = color;
        _session.push_back(color);
    }
    return _session;
}

const FarmColorHolder* FarmColorDraw::GetNotUsedColor() const {
    // Bound by reference because the session holds addresses of these very records; the address of
    // a copy would match none of them.
    for (const auto& color : _config->ColorHolders)
        if (std::ranges::find(_session, &color) == _session.end()) return &color;
    throw std::logic_error("All colors are already used. Add new colors or check logic");
}

}  // namespace games::farm_adventures
