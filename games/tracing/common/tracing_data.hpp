#pragma once
// What the tracing games trace and where: the symbols of a level (glyphs of the stroke file, placed
// and scaled, with the voice that names them), the pictures that show through a traced stroke, and
// the background environments with the guides that belong to each. The environment a game shows
// advances with every completed level and is kept in a preference of the game.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/tracing/engine/idle_scaling.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::tracing {

PELLO_ENUM(EnvironmentType, int32_t, None = 0, Space = 1, Beach = 2, Meadow = 3)
PELLO_ENUM(PlayerType, int32_t, None = 0, Ufo = 1, Hedgehog = 2, Crustacean = 3)
PELLO_ENUM(TraceSymbolsAudioEnum, int32_t, None = 0, Background_music_30 = 1, Follow_the_stars_and_trace_the_letter = 2,
           Rocket_1 = 4, Rocket_4 = 5, Rocket_3 = 6, Tap_5 = 7, Mistake_2 = 8, Mistake_3 = 9, Mistake_4 = 10,
           Mistake_5 = 11, Tracing_letters_finish_1 = 12, Tracing_letters_finish_2 = 13,
           You_are_doing_a_greate_job_lets_do_one_more = 14, Win_16 = 15, Point_7 = 16,
           Follow_the_stars_and_trace_the_numberes = 17, Fantastic_do_know_this_number = 18, Great_job = 19,
           Background_music_31 = 20, Good_job_lets_make_another_word = 21, Fantastik_you_are_doing_greate = 22,
           Repeat_after_me = 24, Crustacean = 25, Win_7 = 26, Hedgehog = 27, Adding_1 = 28, Tap_7 = 29, Win_3 = 30,
           Win_6 = 31, Oh_no_the_portal_closed_looks_like_i_need_your_help_again_to_go_to_the_next_level = 32,
           Hi_im_tibo_im_so_happy_youre_here_im_stuck_on_this_level = 33,
           Oh_you_did_it_thank_you_so_much_lets_go_and_see_whats_next = 34,
           Write_the_letters_to_open_the_next_portal = 35, Can_you_help_me_get_out = 36, Bell_2 = 37, Point_8 = 38)

class Player;

// One traceable symbol: a glyph of the stroke file and the voice that names it.
struct TracingSymbolData {
    std::string Set;
    std::string Character;
    LocalizedAudioKeyDescriptor AudioKey;
    static void Fields(engine::FieldTable<TracingSymbolData>& t);
    // Every voice entry names an audio value.
    void Validate() const;
};

struct PositionedTraceSymbol {
    TracingSymbolData Symbol;
    glm::vec2 Position{0};
    float SizeModificator = 1;
    bool UpperCase = false;
    bool Descender = false;
    static void Fields(engine::FieldTable<PositionedTraceSymbol>& t);
};

struct FillSpriteData {
    EnvironmentType Environment = EnvironmentType::None;
    engine::AssetRef<engine::Sprite> FillSprite;
    static void Fields(engine::FieldTable<FillSpriteData>& t);
};

// Fill pictures: one at random, or the one of an environment.
class FillSprites {
public:
    static void Fields(engine::FieldTable<FillSprites>& t);
    // None when there are no pictures.
    engine::Ref<engine::Sprite> GetRandomFillSprite() const;
    // Throws std::runtime_error "There is no fill sprite with environment type: {0}".
    engine::Ref<engine::Sprite> GetFillSpriteByEnvironmentType(EnvironmentType type) const;

    std::vector<engine::AssetRef<engine::Sprite>> _fillSprites;
    std::vector<FillSpriteData> _fillSpriteDataByEnvironmentType;
};

// A guide of an environment.
struct PlayerData {
    PlayerType Type = PlayerType::None;
    engine::Handle<Player> PlayerView;
    static void Fields(engine::FieldTable<PlayerData>& t);
};

// Levels whose shapes are traced one after another: letters, words, names.
class MultipleTraceShapesLevelsStorage : public FillSprites {
public:
    struct LevelData {
        std::string Id;
        std::vector<PositionedTraceSymbol> Data;
        static void Fields(engine::FieldTable<LevelData>& t);
    };
    static void Fields(engine::FieldTable<MultipleTraceShapesLevelsStorage>& t);
    // Exact match; throws std::runtime_error "There is no letter data with id: " and the id.
    const std::vector<PositionedTraceSymbol>& GetTracingLettersData(const std::string& id) const;

    std::vector<LevelData> _lettersLessons;
};

// Levels of one shape: digits.
class SingleTraceShapeLevelsStorage : public FillSprites {
public:
    struct LevelData {
        std::string Id;
        TracingSymbolData Data;
        static void Fields(engine::FieldTable<LevelData>& t);
    };
    static void Fields(engine::FieldTable<SingleTraceShapeLevelsStorage>& t);
    const TracingSymbolData& GetTracingLettersData(const std::string& id) const;

    std::vector<LevelData> _lettersLessons;
    // Carried with the levels; the games take their guides from the environments.
    std::vector<PlayerData> PlayersData;
};

struct TracingEnvironmentData {
    EnvironmentType Environment = EnvironmentType::None;
    // The key of the background's scene, a scene of its own read with the levels that show it.
    std::string BackgroundScene;
    std::vector<PlayerData> PlayersData;
    // The untraced glyph's tint over this background, where the game's own would not stand out.
    std::optional<glm::vec4> TrackColor;
    static void Fields(engine::FieldTable<TracingEnvironmentData>& t);
};

// The environments of a game's scene, with their backgrounds and guides.
class TracingEnvironmentsStorage {
public:
    static void Fields(engine::FieldTable<TracingEnvironmentsStorage>& t);
    // The first of that type, or none.
    TracingEnvironmentData* GetEnvironmentData(EnvironmentType type);
    // The guides of each listed environment, in order; throws for a type without an environment.
    std::vector<PlayerData> GetAllAvailablePlayersData(const std::vector<EnvironmentType>& types);

    std::vector<TracingEnvironmentData> _tracingEnvironmentData;
};

// The environment a game shows, kept under "{game class}EnvironmentType" and advanced in the order
// of the game's list with every completed level. A stored environment the list no longer has is
// taken as the list's first.
class TracingEnvironmentCycle {
public:
    TracingEnvironmentCycle(std::string gameClass, std::vector<EnvironmentType> types);
    EnvironmentType Current() const;
    void Advance();
    static std::string KeyOf(const std::string& gameClass) { return gameClass + "EnvironmentType"; }

private:
    std::vector<EnvironmentType> _types;
    mutable foundation::PlayerPrefsEnum<EnvironmentType> _stored;
};

}  // namespace games::tracing
