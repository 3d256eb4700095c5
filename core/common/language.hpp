#pragma once
// The languages the app can speak and show; stored data keeps their numbers.

#include "engine/data/enum_table.hpp"

namespace core {

PELLO_ENUM(Language, int32_t, None = -1, English = 0, Portuguese = 1, Russian = 2, German = 3, Spanish = 4, Chinese = 5,
           Japanese = 6, Korean = 7, Arabic = 8, French = 9, Italian = 10, Ukrainian = 11, Turkish = 12, Dutch = 13,
           Swedish = 14, Finnish = 15, Norwegian = 16, Danish = 17, Polish = 18)

}  // namespace core
