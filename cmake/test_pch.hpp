// The test programs' precompiled header: the shared one, the test framework and the few other
// headers that many tests include.
#pragma once

#include "cmake/pch.hpp"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
