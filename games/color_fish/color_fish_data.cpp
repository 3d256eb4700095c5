/*
 * Describes the level's data to the field tables and answers the look-ups made on it.
 * AvailableColors keeps its place in a stored index that goes through CurrentIndex, where a value
 * outside the table is repaired before use. The remaining functions map a unit type or colour to
 * fixed values, and MiniGameSettings gathers the choices for one level.
 */
#include "games/color_fish/color_fish_data.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::color_fish {

void CastleColors::Fields(engine::FieldTable<CastleColors>& t) {
    t.Add("lightColor", &CastleColors::LightColor);
    t.Add("mediumColor", &CastleColors::MediumColor);
    t.Add("darkColor", &CastleColors::DarkColor);
}

void ColorHolder::Fields(engine::FieldTable<ColorHolder>& t) {
    t.Add("localizationKey", &ColorHolder::LocalizationKey).Required();
    t.Add("unitColor", &ColorHolder::UnitColor).Required();
    t.Add("castleColors", &ColorHolder::Castle).Required();
    // This and the octopus colour below are not marked required; their defaults are white ink and
    // no unit colour.
    t.Add("octopusInkCloudColor", &ColorHolder::OctopusInkCloudColor);
    t.Add("octopusUnitColor", &ColorHolder::OctopusUnitColor);
    t.Add("colorAudioEnum", &ColorHolder::ColorAudioEnum).Required();
}

void AvailableColors::Fields(engine::FieldTable<AvailableColors>& t) {
    t.Add("colorsHolder", &AvailableColors::_colorsHolder).Required();
}

// The stored property is created on first use, not with the table. It is held by shared pointer,
// so a copy of the table made after that shares the same property.
foundation::PlayerPrefsInt& AvailableColors::Index() {
    if (!_currentColorIndex) _currentColorIndex = std::make_shared<foundation::PlayerPrefsInt>(IndexKey, 0);
    return *_currentColorIndex;
}

// A stored 7 in a table of 5 is rewritten as 0. An empty table also gives 0, which is no valid
// entry, so callers must check for emptiness before indexing.
int AvailableColors::CurrentIndex() {
    auto& index = Index();
    if (index.Value() < 0 || index.Value() >= static_cast<int>(_colorsHolder.size())) index.SetValue(0);
    return index.Value();
}

const ColorHolder& AvailableColors::GetColorHolder() {
    if (_colorsHolder.empty()) throw std::logic_error("The colour fish game has no colours to play");
    return _colorsHolder[static_cast<size_t>(CurrentIndex())];
}

// Starts from the repaired index, so a stale value cannot carry over. In a table of 3, index 2
// gives 3, which wraps to 0; a table of one entry stays at 0.
void AvailableColors::SelectNextColor() {
    int next = CurrentIndex() + 1;
    Index().SetValue(next >= static_cast<int>(_colorsHolder.size()) ? 0 : next);
}

void GameUnit::Fields(engine::FieldTable<GameUnit>& t) {
    t.Add("type", &GameUnit::Type).Required();
    t.Add("template", &GameUnit::Template).Required();
}

void GameUnitsDatabase::Fields(engine::FieldTable<GameUnitsDatabase>& t) {
    t.Add("gameUnits", &GameUnitsDatabase::GameUnits).Required();
}

// The pointer leads into the GameUnits vector, so it must not be kept across a change to that
// vector.
const GameUnit* GameUnitsDatabase::GetGameUnit(GameUnitType type) const {
    auto found =
        std::find_if(GameUnits.begin(), GameUnits.end(), [&](const GameUnit& unit) { return unit.Type == type; });
    return found == GameUnits.end() ? nullptr : &*found;
}

std::optional<FishSettings> FishSettings::Of(GameUnitType type) {
    switch (type) {
        case GameUnitType::Fish:
            return FishSettings{1, {4, 4, 0}, {0, 0, 0}};
        case GameUnitType::Octopus:
            return FishSettings{0.1f, {4, 7, 0}, {0, 3, 0}};
        case GameUnitType::PufferFish:
            return FishSettings{1, {1.5f, 1.5f, 0}, {0, 0, 0}};
        // The castle has no row and leaves the switch for the empty result, so callers must test
        // the optional before reading it.
        case GameUnitType::Castle:
            break;
    }
    return std::nullopt;
}

// Builds the list by elimination, in the fixed order of the loop below. For red, violet, pink and
// orange are left out and red itself is skipped, which leaves blue, yellow and green.
std::vector<GameUnitColor> GetAvailableUnitColors(GameUnitColor levelColor) {
    using C = GameUnitColor;
    // A row counts only for its own level colour and is not mirrored: red leaves out violet, yet a
    // violet level keeps red.
    std::vector<C> leftOut;
    switch (levelColor) {
        case C::Blue:
            leftOut = {C::Violet};
            break;
        case C::Red:
            leftOut = {C::Violet, C::Pink, C::Orange};
            break;
        case C::Orange:
            leftOut = {C::Yellow, C::Red, C::Pink};
            break;
        case C::Yellow:
            leftOut = {C::Orange};
            break;
        case C::Pink:
            leftOut = {C::Red, C::Violet, C::Orange};
            break;
        case C::Violet:
            leftOut = {C::Pink, C::Blue};
            break;
        // Nothing is near green, so it keeps the six other colours; none matches no entry of the
        // loop and keeps all seven.
        case C::Green:
        case C::None:
            break;
    }
    std::vector<C> colors;
    for (C color : {C::Blue, C::Red, C::Orange, C::Yellow, C::Green, C::Pink, C::Violet})
        if (color != levelColor && std::find(leftOut.begin(), leftOut.end(), color) == leftOut.end())
            colors.push_back(color);
    return colors;
}

std::string SkinName(GameUnitColor color) {
    if (color == GameUnitColor::None) return {};
    // Violet is the one colour whose skin name differs from its enum name, so it is answered
    // before the general conversion.
    if (color == GameUnitColor::Violet) return "purple";
    std::string name = engine::EnumName(color);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// The units database is kept as a plain pointer and not owned, so it must outlive the settings.
// Duration, input flag and id counter are not parameters: a level starts at 0 seconds with input
// off, and its first unit gets id 1.
MiniGameSettings::MiniGameSettings(int targetUnitsCount, GameUnitColor targetUnitColor, CastleColors castleColors,
                                   ColorsAudioEnum colorAudioEnum, const GameUnitsDatabase* gameUnitsDatabase,
                                   GameUnitType targetUnitType, float delayBeforeStart,
                                   engine::Handle<engine::SceneObject> tapParticles,
                                   engine::Handle<engine::SceneObject> successParticles,
                                   engine::Handle<engine::SceneObject> idleParticles, glm::vec4 inkCloudColor,
                                   GameUnitColor octopusUnitColor, std::string targetUnitColorLocalizationKey)
    : TargetUnitsCount(targetUnitsCount),
      TargetUnitType(targetUnitType),
      TargetUnitColor(targetUnitColor),
      TargetUnitColorLocalizationKey(std::move(targetUnitColorLocalizationKey)),
      Castle(castleColors),
      UnitsDatabase(gameUnitsDatabase),
      DelayBeforeStart(delayBeforeStart),
      TapParticles(std::move(tapParticles)),
      SuccessParticles(std::move(successParticles)),
      IdleParticles(std::move(idleParticles)),
      ColorAudioEnum(colorAudioEnum),
      InkCloudColor(inkCloudColor),
      OctopusUnitColor(octopusUnitColor) {}

}  // namespace games::color_fish
