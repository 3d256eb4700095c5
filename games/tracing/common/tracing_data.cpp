/*
 * Binds the tracing data types to their named fields and answers the lookups on them. Each Fields
 * function lists the names its members go by, and the two level storages also take in the fill
 * picture fields of FillSprites. Lookups walk their vectors from the front, so of two entries with
 * the same key the first wins. A missing level, fill picture or listed environment throws, while
 * GetEnvironmentData returns null. TracingEnvironmentCycle keeps its place in a stored preference
 * and wraps round at the end of its list.
 */
#include "games/tracing/common/tracing_data.hpp"

#include "foundation/collections/collection_extensions.hpp"
#include "games/tracing/common/tracing_players.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::tracing {

void TracingSymbolData::Fields(engine::FieldTable<TracingSymbolData>& t) {
    t.Add("set", &TracingSymbolData::Set).Required();
    t.Add("character", &TracingSymbolData::Character).Required();
    t.Add("audioKey", &TracingSymbolData::AudioKey);
}

// Looks at the voice entries alone: a set or character that names no glyph is not noticed here.
void TracingSymbolData::Validate() const {
    for (const auto& entry : AudioKey._localizedKeys) entry.Validate();
}

void PositionedTraceSymbol::Fields(engine::FieldTable<PositionedTraceSymbol>& t) {
    t.Add("symbol", &PositionedTraceSymbol::Symbol).Required();
    t.Add("position", &PositionedTraceSymbol::Position);
    t.Add("sizeModificator", &PositionedTraceSymbol::SizeModificator);
    t.Add("upperCase", &PositionedTraceSymbol::UpperCase);
    t.Add("descender", &PositionedTraceSymbol::Descender);
}

void FillSpriteData::Fields(engine::FieldTable<FillSpriteData>& t) {
    t.Add("environment", &FillSpriteData::Environment).Required();
    t.Add("fillSprite", &FillSpriteData::FillSprite).Required();
}

void FillSprites::Fields(engine::FieldTable<FillSprites>& t) {
    t.Add("fillSprites", &FillSprites::_fillSprites);
    t.Add("fillSpriteDataByEnvironmentType", &FillSprites::_fillSpriteDataByEnvironmentType);
}

namespace {
// An unset asset reference gives an empty result before Get is reached. The cast is needed because
// the sprite is reached through a const reference while Ref takes a mutable one; the caller gets
// that same sprite, not a copy.
engine::Ref<engine::Sprite> Shared(const engine::AssetRef<engine::Sprite>& sprite) {
    if (!sprite) return {};
    return engine::Ref<engine::Sprite>(const_cast<engine::Sprite*>(&sprite.Get()));
}
}  // namespace

engine::Ref<engine::Sprite> FillSprites::GetRandomFillSprite() const {
    if (_fillSprites.empty()) return {};
    return Shared(foundation::ListExtensions::RandomOrDefault(_fillSprites));
}

// An entry whose own picture is unset still counts as found and gives an empty reference; the
// throw is for a type without an entry.
engine::Ref<engine::Sprite> FillSprites::GetFillSpriteByEnvironmentType(EnvironmentType type) const {
    for (const auto& data : _fillSpriteDataByEnvironmentType)
        if (data.Environment == type) return Shared(data.FillSprite);
    throw std::runtime_error(fmt::format("There is no fill sprite with environment type: {}", engine::EnumName(type)));
}

void MultipleTraceShapesLevelsStorage::LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("id", &LevelData::Id).Required();
    t.Add("data", &LevelData::Data).Required();
}

void MultipleTraceShapesLevelsStorage::Fields(engine::FieldTable<MultipleTraceShapesLevelsStorage>& t) {
    t.Inherit<FillSprites>();
    t.Add("lettersLessons", &MultipleTraceShapesLevelsStorage::_lettersLessons).Required();
}

// The result refers into _lettersLessons, so it holds only as long as that vector is left
// unchanged. A level with no symbols is returned as an empty list, not treated as missing.
const std::vector<PositionedTraceSymbol>& MultipleTraceShapesLevelsStorage::GetTracingLettersData(
    const std::string& id) const {
    for (const auto& level : _lettersLessons)
        if (level.Id == id) return level.Data;
    throw std::runtime_error("There is no letter data with id: " + id);
}

void SingleTraceShapeLevelsStorage::LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("id", &LevelData::Id).Required();
    t.Add("data", &LevelData::Data).Required();
}

void SingleTraceShapeLevelsStorage::Fields(engine::FieldTable<SingleTraceShapeLevelsStorage>& t) {
    t.Inherit<FillSprites>();
    t.Add("lettersLessons", &SingleTraceShapeLevelsStorage::_lettersLessons).Required();
    t.Add("playersData", &SingleTraceShapeLevelsStorage::PlayersData);
}

const TracingSymbolData& SingleTraceShapeLevelsStorage::GetTracingLettersData(const std::string& id) const {
    for (const auto& level : _lettersLessons)
        if (level.Id == id) return level.Data;
    throw std::runtime_error("There is no letter data with id: " + id);
}

void PlayerData::Fields(engine::FieldTable<PlayerData>& t) {
    t.Add("type", &PlayerData::Type).Required();
    t.Add("player", &PlayerData::PlayerView).Required();
}

void TracingEnvironmentData::Fields(engine::FieldTable<TracingEnvironmentData>& t) {
    t.Add("environment", &TracingEnvironmentData::Environment).Required();
    t.Add("backgroundScene", &TracingEnvironmentData::BackgroundScene).Required();
    t.Add("playersData", &TracingEnvironmentData::PlayersData);
    t.Add("trackColor", &TracingEnvironmentData::TrackColor);
}

void TracingEnvironmentsStorage::Fields(engine::FieldTable<TracingEnvironmentsStorage>& t) {
    t.Add("tracingEnvironmentData", &TracingEnvironmentsStorage::_tracingEnvironmentData).Required();
}

// The pointer leads into the storage's own vector: changes through it alter the stored
// environment, and adding environments can leave it dangling.
TracingEnvironmentData* TracingEnvironmentsStorage::GetEnvironmentData(EnvironmentType type) {
    for (auto& data : _tracingEnvironmentData)
        if (data.Environment == type) return &data;
    return nullptr;
}

// Copies the guides in the order of `types`. A type listed twice adds its guides twice, and an
// environment without guides adds nothing.
std::vector<PlayerData> TracingEnvironmentsStorage::GetAllAvailablePlayersData(
    const std::vector<EnvironmentType>& types) {
    std::vector<PlayerData> players;
    for (auto type : types) {
        auto* data = GetEnvironmentData(type);
        if (!data) throw std::runtime_error(fmt::format("There is no environment {}", engine::EnumName(type)));
        players.insert(players.end(), data->PlayersData.begin(), data->PlayersData.end());
    }
    return players;
}

TracingEnvironmentCycle::TracingEnvironmentCycle(std::string gameClass, std::vector<EnvironmentType> types)
    : _types(std::move(types)), _stored(KeyOf(gameClass), EnvironmentType::None) {
    // Tests the member, since the parameter has been moved from. Both front() calls in this class
    // rely on the list not being empty.
    if (_types.empty()) throw std::invalid_argument("A tracing game needs an environment to show");
    // None is the default given to the preference, so it means that nothing is stored yet and the
    // first type is written. A stale type is left as it is; Current deals with it.
    if (_stored.Value() == EnvironmentType::None) _stored.SetValue(_types.front());
}

// Writes nothing: a stale type stays in the preference until Advance replaces it.
EnvironmentType TracingEnvironmentCycle::Current() const {
    auto stored = _stored.Value();
    if (std::find(_types.begin(), _types.end(), stored) == _types.end()) return _types.front();
    return stored;
}

void TracingEnvironmentCycle::Advance() {
    // From the environment shown: a stale one was shown as the first.
    auto at = std::find(_types.begin(), _types.end(), Current());
    // Current returns a member of the list, so the search finds it. With Space, Beach, Meadow:
    // Meadow is at 2, next is 3, and 3 % 3 = 0 stores Space. A stale type counts as Space at 0, so
    // Beach is stored.
    size_t next = static_cast<size_t>(at - _types.begin()) + 1;
    _stored.SetValue(_types[next % _types.size()]);
}

}  // namespace games::tracing
