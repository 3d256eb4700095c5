#pragma once
// The sticker pack's enumerations: its sounds and Tibo's voice lines, and the kinds of sticker.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::christmas_sticker_pack {

// The effects play on the effects group; the lines from 12 on are Tibo's, in the game language.
PELLO_ENUM(ChristmasStickerPackAudioEnum, int32_t, None = 0, Background_music_29 = 1, Box_explode = 2, Tap_13 = 3,
           Tap_14 = 4, Click_wheel = 5, Tap_8 = 6, Tap_9 = 7, Ho_ho_ho = 8, Sneezing_1 = 9, Wow = 10, Garbage_01 = 11,
           Keep_playing_to_unlock_a_new_gift = 12, A_new_gift_is_coming_tomorrow = 13,
           Come_play_every_day_to_get_more_toys_for_my_room = 14,
           Im_so_happy_youre_here_lets_make_my_room_super_fun_for_the_holidays = 15,
           Yay_you_got_a_new_toy_for_my_room_lets_find_a_place_for_it = 16,
           Awesome_you_got_the_very_first_gift_for_my_room = 17, But_you_can_help_me = 18,
           Hi_im_so_happy_to_see_you_lets_play_together = 19, Hi_there_im_tibo = 20,
           Hi_there_im_tibo_and_i_m_feeling_sad_today = 21, I_wish_i_had_lots_of_toys_here_but_i_dont = 22,
           Im_sad_because_my_room_is_empty_and_i_have_no_toys_here = 23,
           Play_games_every_day_to_get_more_toys_for_my_room = 24,
           Play_games_get_awesome_gift_with_toys_inside_and_come_back_here_to_play_with_me = 25,
           Some_of_my_toys_are_still_missing_and_it_makes_me_a_bit_sad = 26, Tap_the_button_and_lets_start_playing = 27,
           Thank_you_for_getting_a_toy_for_my_room = 28,
           The_holidays_are_coming_but_my_room_is_empty_and_i_dont_have_anything_to_play_with = 29,
           Will_you_help_me_when_you_play_you_get_little_presents_with_toys_for_my_room = 30,
           Woohoo_you_unlocked_a_new_gift_for_my_room = 31, Woohoo_you_unlocked_a_new_gift_tap_to_open_it = 32,
           Yay_the_gift_is_almost_ready_keep_playing = 33)

// A sticker in the bar or in the present, on the board, or a locked gift slot of the bar.
PELLO_ENUM(StickerType, int32_t, None = 0, Bar = 1, Game = 2, Closed = 3)

}  // namespace games::christmas_sticker_pack
