#pragma once
// The short stories' sounds: the music and effects every story shares, then the stories' own voice
// lines (titles, what the characters say, the questions and the letter tasks), each read in the
// game's language and named by its member.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::short_stories {

PELLO_ENUM(ShortStoriesAudioEnum, int32_t, None = 0, Background_music_11 = 45, Tap_13 = 46, Tap_5 = 47, Tap_14 = 48,
           Mistake_4 = 49, Point_2 = 50, Win_7 = 51, Press_the_button = 52,
           // Mia's red kite.
           Kite_title = 60, Kite_mia_look = 61, Kite_tibo_high = 62, Kite_mia_tree = 63, Kite_question = 64,
           Kite_tibo_help = 65, Kite_mia_thanks = 66,
           // Leo's big apple.
           Apple_title = 70, Apple_leo_have = 71, Apple_tibo_tasty = 72, Apple_question = 73, Apple_leo_share = 74,
           Apple_tibo_share = 75, Apple_leo_keep = 76, Apple_tibo_keep = 77,
           // A rainy day.
           Rain_title = 80, Rain_sam_rain = 81, Rain_tibo_umbrella = 82, Rain_sam_boots = 83, Rain_question = 84,
           Rain_sam_fun = 85, Rain_tibo_fun = 86,
           // The letter tasks.
           Letter_task_a = 90, Letter_task_e = 91, Letter_task_i = 92, Letter_task_u = 93)

}  // namespace games::short_stories
