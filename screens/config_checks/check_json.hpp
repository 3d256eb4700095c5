#pragma once
// What the checks ask of a record's JSON: lists that count as empty when missing, texts that count
// as blank when missing or not a text, repeated values in the order of their first occurrence.

#include "services/remote_configs/config_source.hpp"

#include <string>
#include <vector>

namespace screens::config_checks::detail {

using Json = services::remote_configs::ConfigJson;

// The array under `key`, or an empty one when it is missing or no array.
const Json& ListAt(const Json& record, const char* key);
// Whether the member is an array with at least one element.
bool HasItems(const Json& record, const char* key);
// The text under `key`; empty when missing or no text.
std::string TextAt(const Json& record, const char* key);
// Missing, not a text, empty or white space only.
bool IsBlankAt(const Json& record, const char* key);
// Each value that occurs more than once, once, in the order of its first occurrence.
std::vector<std::string> Repeated(const std::vector<std::string>& values);
// The onboarding's page views: the list the app reads, "Engine", and any further "Settings".
std::vector<Json> OnBoardingViewEntries(const Json& config);

}  // namespace screens::config_checks::detail
