/*
 * Gives each letter name a fixed number, so that scenes and data can name a spoken letter by an
 * enumeration value. RegisterTracingCommonTypes adds the enumeration to the type registry and to
 * the audio converter under the scope games::tracing. The numbers run without gaps: 1 to 26 for
 * Latin, 27 for Ñ, 28 to 60 for Russian and 61 to 93 for Ukrainian, with 0 for no letter.
 */
#pragma once
// The letters' names, voice lines of the vocabulary, by which the tracing games name a traced
// letter: the Latin alphabet with Ñ, then the Russian and the Ukrainian alphabets.

#include "engine/data/enum_table.hpp"

#include <cstdint>

namespace games::tracing {

// Inside each alphabet the order is alphabetical, so Latin x is 'x' - 'a' + 1 = 24; Ñ alone stands
// apart, after z. The two Cyrillic alphabets have separate entries even for letters they share,
// and the distance between such a pair varies: a goes from 28 to 61, which is 33, but de goes from
// 32 to 66, which is 34, because the Ukrainian block has both he and ge before it. One language's
// value therefore can't be reached from the other's by a fixed offset.
PELLO_ENUM(TraceLettersVoiceEnum, int32_t, None = 0, Letter_a_name = 1, Letter_b_name = 2, Letter_c_name = 3,
           Letter_d_name = 4, Letter_e_name = 5, Letter_f_name = 6, Letter_g_name = 7, Letter_h_name = 8,
           Letter_i_name = 9, Letter_j_name = 10, Letter_k_name = 11, Letter_l_name = 12, Letter_m_name = 13,
           Letter_n_name = 14, Letter_o_name = 15, Letter_p_name = 16, Letter_q_name = 17, Letter_r_name = 18,
           Letter_s_name = 19, Letter_t_name = 20, Letter_u_name = 21, Letter_v_name = 22, Letter_w_name = 23,
           Letter_x_name = 24, Letter_y_name = 25, Letter_z_name = 26, Letter_enye_name = 27, Letter_ru_a_name = 28,
           Letter_ru_be_name = 29, Letter_ru_ve_name = 30, Letter_ru_ge_name = 31, Letter_ru_de_name = 32,
           Letter_ru_ye_name = 33, Letter_ru_yo_name = 34, Letter_ru_zhe_name = 35, Letter_ru_ze_name = 36,
           Letter_ru_i_name = 37, Letter_ru_short_i_name = 38, Letter_ru_ka_name = 39, Letter_ru_el_name = 40,
           Letter_ru_em_name = 41, Letter_ru_en_name = 42, Letter_ru_o_name = 43, Letter_ru_pe_name = 44,
           Letter_ru_er_name = 45, Letter_ru_es_name = 46, Letter_ru_te_name = 47, Letter_ru_u_name = 48,
           Letter_ru_ef_name = 49, Letter_ru_kha_name = 50, Letter_ru_tse_name = 51, Letter_ru_che_name = 52,
           Letter_ru_sha_name = 53, Letter_ru_shcha_name = 54, Letter_ru_hard_sign_name = 55, Letter_ru_yery_name = 56,
           Letter_ru_soft_sign_name = 57, Letter_ru_e_name = 58, Letter_ru_yu_name = 59, Letter_ru_ya_name = 60,
           Letter_uk_a_name = 61, Letter_uk_be_name = 62, Letter_uk_ve_name = 63, Letter_uk_he_name = 64,
           Letter_uk_ge_name = 65, Letter_uk_de_name = 66, Letter_uk_e_name = 67, Letter_uk_ye_name = 68,
           Letter_uk_zhe_name = 69, Letter_uk_ze_name = 70, Letter_uk_y_name = 71, Letter_uk_i_name = 72,
           Letter_uk_yi_name = 73, Letter_uk_yot_name = 74, Letter_uk_ka_name = 75, Letter_uk_el_name = 76,
           Letter_uk_em_name = 77, Letter_uk_en_name = 78, Letter_uk_o_name = 79, Letter_uk_pe_name = 80,
           Letter_uk_er_name = 81, Letter_uk_es_name = 82, Letter_uk_te_name = 83, Letter_uk_u_name = 84,
           Letter_uk_ef_name = 85, Letter_uk_kha_name = 86, Letter_uk_tse_name = 87, Letter_uk_che_name = 88,
           Letter_uk_sha_name = 89, Letter_uk_shcha_name = 90, Letter_uk_soft_sign_name = 91, Letter_uk_yu_name = 92,
           Letter_uk_ya_name = 93)

}  // namespace games::tracing
