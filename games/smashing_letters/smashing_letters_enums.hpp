#pragma once
// The smashing letters game's enumerations: its sounds and voice lines, the shapes of its
// buildings, and the names of the letters it says.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::smashing_letters {

// Effects and music play as they are; the voice lines (2, 3 and 4) in the game's language.
PELLO_ENUM(SmashingLettersAudioEnum, int32_t, Background_Music_35 = 0, Running_engine_move = 1,
           Tap_letter_watch_house_crash = 2, Lets_give_another_shot = 3, Tap_matching_small_letter = 4,
           Hit_wooden_cubes = 5, Cactus_Laugh_1 = 6, Cactus_Laugh_2 = 7, Cactus_Laugh_3 = 8, Wooden_cubes_fall = 9,
           Win_2 = 10, Win_14 = 11, Win_13 = 12, Running_engine_idling = 13, Cactus_laugh_0 = 14, Holiday_pipe = 15)

// Three rows of blocks, three, four or five blocks wide.
PELLO_ENUM(BuildingType, int32_t, None = 0, ThreeByThree = 1, FourByThree = 2, FiveByThree = 3)

// The vocabulary's names of the letters, in each language's voice.
PELLO_ENUM(SmashingLettersLetterVoice, int32_t, None = 0, Letter_a_name = 1, Letter_b_name = 2, Letter_c_name = 3,
           Letter_d_name = 4, Letter_e_name = 5, Letter_f_name = 6, Letter_g_name = 7, Letter_h_name = 8,
           Letter_i_name = 9, Letter_j_name = 10, Letter_k_name = 11, Letter_l_name = 12, Letter_m_name = 13,
           Letter_n_name = 14, Letter_o_name = 15, Letter_p_name = 16, Letter_q_name = 17, Letter_r_name = 18,
           Letter_s_name = 19, Letter_t_name = 20, Letter_u_name = 21, Letter_v_name = 22, Letter_w_name = 23,
           Letter_x_name = 24, Letter_y_name = 25, Letter_z_name = 26, Letter_enye_name = 27)

}  // namespace games::smashing_letters
