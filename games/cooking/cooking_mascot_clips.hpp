#pragma once
// The clips of Tibo's rig that the kitchen plays, each alone on his first track, and the events
// they fire for their sounds.

#include <string_view>

namespace games::cooking::clips {

// Cooking.
inline constexpr std::string_view CookingIdle = "Tibo_cooking_idle_1";
inline constexpr std::string_view CookingYes = "Tibo_cooking_yes";
inline constexpr std::string_view BeatsHead = "Tibo_beats_head";
inline constexpr std::string_view BeatsSpoon = "Tibo_beats_spoon";
inline constexpr std::string_view Squats = "Tibo_squats";
inline constexpr std::string_view CookIntro = "Tibo_cook_intro";
inline constexpr std::string_view CookIntro2 = "Tibo_cook_intro_2";
inline constexpr std::string_view CookAsk = "Tibo_cook_ask";
inline constexpr std::string_view CookNo = "Tibo_cook_no";
inline constexpr std::string_view CookFinish = "Tibo_cook_finish";
// Eating.
inline constexpr std::string_view EatingIdle = "Tibo_cooking_idle_2";
inline constexpr std::string_view OpenMouth = "Tibo_cooking_idle_3";
inline constexpr std::string_view Chew = "Tibo_chew";
inline constexpr std::string_view Sneezes = "Tibo_sneezes";
inline constexpr std::string_view TastesSour = "Tibo_tastes_sour";
inline constexpr std::string_view TastesSpicy = "Tibo_tastes_spicy";
inline constexpr std::string_view Thirst = "Tibo_thirst";

// The clips of each controller: over cooking every event but the kick's sounds a punch.
inline constexpr std::string_view Cooking[] = {CookingIdle, CookingYes, BeatsHead, BeatsSpoon, Squats,
                                               CookIntro,   CookIntro2, CookAsk,   CookNo,     CookFinish};
inline constexpr std::string_view Eating[] = {EatingIdle, OpenMouth, Chew, Sneezes, TastesSour, TastesSpicy, Thirst};

// Events: the kick's shout as a food is knocked away, and the sneeze, the fiery burp and the drink.
inline constexpr std::string_view KickEvent = "kiaaa";
inline constexpr std::string_view SneezeEvent = "sneezing_1";
inline constexpr std::string_view BurpEvent = "eructation";
inline constexpr std::string_view DrinkEvent = "drinking";

}  // namespace games::cooking::clips
