#pragma once
// The records every part of a colour fish level reads: swim points, the castle's three tones, the
// colour table with its stored place, the units' templates and sizes, and the settings of one
// level.

#include "core/audio/audio_enums.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/color_fish/color_fish_enums.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace games::color_fish {

using core::audio::ColorsAudioEnum;

struct SwarmPoint {
    glm::vec3 WayPoint{0};
    SwarmPointType PointType = SwarmPointType::None;
    bool IsEmpty = true;
};

struct CastleColors {
    glm::vec4 LightColor{1};
    glm::vec4 MediumColor{1};
    glm::vec4 DarkColor{1};
    static void Fields(engine::FieldTable<CastleColors>& t);
};

struct ColorHolder {
    std::string LocalizationKey;
    GameUnitColor UnitColor = GameUnitColor::None;
    CastleColors Castle;
    glm::vec4 OctopusInkCloudColor{1};
    GameUnitColor OctopusUnitColor = GameUnitColor::None;
    ColorsAudioEnum ColorAudioEnum = ColorsAudioEnum::None;
    static void Fields(engine::FieldTable<ColorHolder>& t);
};

// The colour table, walked one entry per completed level, its place kept across runs.
class AvailableColors {
public:
    static constexpr const char* IndexKey = "color_fish_color";

    static void Fields(engine::FieldTable<AvailableColors>& t);

    // The entry at the stored index. An index the table does not reach (a table shortened since it
    // was stored) gives the first entry and is stored as such. Throws std::logic_error for an
    // empty table.
    const ColorHolder& GetColorHolder();
    // The next entry's index is stored at once, wrapping to the first after the last.
    void SelectNextColor();
    int CurrentIndex();
    const std::vector<ColorHolder>& Colors() const noexcept { return _colorsHolder; }
    void SetColors(std::vector<ColorHolder> colors) { _colorsHolder = std::move(colors); }

private:
    foundation::PlayerPrefsInt& Index();

    std::vector<ColorHolder> _colorsHolder;
    std::shared_ptr<foundation::PlayerPrefsInt> _currentColorIndex;
};

struct GameUnit {
    GameUnitType Type = GameUnitType::Fish;
    engine::Handle<engine::SceneObject> Template;
    static void Fields(engine::FieldTable<GameUnit>& t);
};

struct GameUnitsDatabase {
    std::vector<GameUnit> GameUnits;
    static void Fields(engine::FieldTable<GameUnitsDatabase>& t);
    // The first unit of the type; null when there is none.
    const GameUnit* GetGameUnit(GameUnitType type) const;
};

struct FishSettings {
    float SpeedModificator = 1;
    glm::vec3 ColliderSize{0};
    glm::vec3 ColliderOffset{0};
    // The fixed row of a unit type; none for the castle.
    static std::optional<FishSettings> Of(GameUnitType type);
};

// The colours of fish that swim beside the level's colour: every colour but none, the level's own
// and those too near it to tell apart.
std::vector<GameUnitColor> GetAvailableUnitColors(GameUnitColor levelColor);
// The skin that dresses a unit of the colour: its name in lower case, "purple" for violet; empty
// for none.
std::string SkinName(GameUnitColor color);

// The settings of one level, shared by everything of the level.
class MiniGameSettings final {
public:
    MiniGameSettings(int targetUnitsCount, GameUnitColor targetUnitColor, CastleColors castleColors,
                     ColorsAudioEnum colorAudioEnum, const GameUnitsDatabase* gameUnitsDatabase,
                     GameUnitType targetUnitType, float delayBeforeStart,
                     engine::Handle<engine::SceneObject> tapParticles,
                     engine::Handle<engine::SceneObject> successParticles,
                     engine::Handle<engine::SceneObject> idleParticles, glm::vec4 inkCloudColor,
                     GameUnitColor octopusUnitColor, std::string targetUnitColorLocalizationKey);

    int TargetUnitsCount;
    GameUnitType TargetUnitType;
    GameUnitColor TargetUnitColor;
    std::string TargetUnitColorLocalizationKey;
    CastleColors Castle;
    const GameUnitsDatabase* UnitsDatabase;
    float DelayBeforeStart;
    float MiniGameDuration = 0;
    engine::Handle<engine::SceneObject> TapParticles;
    engine::Handle<engine::SceneObject> SuccessParticles;
    engine::Handle<engine::SceneObject> IdleParticles;
    bool InputEnabled = false;
    ColorsAudioEnum ColorAudioEnum;
    glm::vec4 InkCloudColor;
    GameUnitColor OctopusUnitColor;

    // 1 for the level's first unit, then 2, 3...
    int GetCurrentFreeId() { return ++_currentFreeId; }
    void SetInputActive(bool active) { InputEnabled = active; }
    void UpdateSettings(float frameSeconds) { MiniGameDuration += frameSeconds; }

private:
    int _currentFreeId = 0;
};

}  // namespace games::color_fish
