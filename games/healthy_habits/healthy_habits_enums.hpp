#pragma once
// The bedtime routine's enumerations: its sounds and voice lines, the bath toys and the side of
// Tibo that the hair dryer blows from.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::healthy_habits {

// Tibo's own sounds (1 to 9), the effects and the music play as they are; the remarks, prompts and
// questions (20 and 22 to 27, 36 to 64) are voice lines in the game's language.
PELLO_ENUM(HealthyHabitsAudioEnum, uint8_t, None = 0, Laughter_1 = 1, Hiccup = 2, Hair_Straightening = 3, Yawns = 4,
           Surprise_0 = 5, Relief = 6, Ygu = 7, Disgust = 8, Yay_0 = 9, Background_music_14 = 10,
           grab_a_bar_of_soap_and_wash_your_friend_with_it = 11, Shower_0 = 12, Brush_teeth = 13, Rinsing = 14,
           Hair_Dryer_Start = 15, Hair_Drying = 16, Hair_Dryer_Finish = 17, Dressed = 18, Correct_4 = 19,
           Healthy_Habits_intro = 20, turn_on_the_shower_to_wash_away_the_bubbles = 22,
           get_a_toothbrush_and_brush_teeth = 23, great_job_lets_rinse_out_the_mouth_with_water = 24,
           use_a_hair_dryer_to_make_sure_they_are_nice_and_dry = 25,
           help_your_friend_put_on_his_pajamas_to_have_a_good_nights_sleep = 26, Great_Job = 27, Helicopter = 28,
           Submarine_Diving = 29, Submarine_Emersion = 30, Whale_fountain = 31, Duck_voice = 32, Motor_Ship = 33,
           Fire_Boat = 34, Soap_bubbles = 35, All_done_thank_you = 36, Are_the_bubbles_gone = 37,
           Are_your_friends_teeth_clean = 38, Did_we_brush_all_the_teeth = 39, Do_you_have_your_favorite_pajamas = 40,
           Do_you_like_brushing_your_teeth = 41, Do_you_like_bubbles = 42, Do_you_like_taking_baths = 43,
           Do_you_like_your_friends_pajamas = 44, Do_you_use_a_hair_dryer = 45, Grab_the_soap_and_wash_your_friend = 46,
           Grab_the_toothbrush = 47, Hello_look_whos_in_the_bathroom = 48, Is_your_buddy_ready_to_get_dressed = 49,
           Is_your_buddys_hair_dry = 50, Is_your_little_cutie_ready_for_bed = 51, Lets_put_on_the_pajamas = 52,
           Look_at_all_those_bubbles = 53, Now_lets_rinse = 54, Oh_no_your_buddy_is_wet = 55,
           Pick_up_the_hair_dryer = 56, Say_sweet_dreams = 57, Take_the_glass_to_wash_it_all_away = 58,
           Time_to_brush_the_teeth = 59, Use_the_shower_to_wash_them_away = 60, Your_friend_is_clean_and_dry = 61,
           Youre_brushing_brushing_brushing = 62, Youre_drying_drying_drying = 63, Youre_washing_washing_washing = 64,
           Win_7 = 65)

PELLO_ENUM(FunItemType, uint8_t, None = 0, FireBoat = 1, Boat = 2, Whale = 3, Duck = 4, Helicopter = 5, Submarine = 6)

// Which side of Tibo the dryer blows from while it is held.
PELLO_ENUM(HairAnimationState, uint8_t, None = 0, FromLeft = 1, FromRight = 2)

}  // namespace games::healthy_habits
