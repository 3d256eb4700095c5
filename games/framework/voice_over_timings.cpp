/*
 * Turns JSON word timings into typed records and hands them out by voice-over name. The text is
 * parsed on the first request for a name and then served from a cache, so errors in it surface at
 * that request.
 */
#include "games/framework/voice_over_timings.hpp"

#include "engine/data/data_value.hpp"
#include "engine/data/json_data.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace games {

namespace {
// An explicit null counts as absent. The reference points into the parsed document and is valid
// only as long as that is.
const engine::DataValue& Required(const engine::DataValue& object, std::string_view name) {
    auto* value = object.Find(name);
    if (!value || value->IsNull()) throw std::invalid_argument("A word timing lacks \"" + std::string(name) + "\"");
    return *value;
}
// JSON may write whole seconds as 1, which is held as Int, or as 1.5; both end up as float.
float Seconds(const engine::DataValue& value) {
    return static_cast<float>(value.GetType() == engine::DataValue::Type::Int ? static_cast<double>(value.AsInt())
                                                                              : value.AsFloat());
}
// Sizes are compared first, as std::equal would otherwise read past a shorter b. The unsigned char
// parameters matter because std::tolower is undefined for negative values.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}
}  // namespace

VoiceOverTimingData::VoiceOverTimingData(const std::string& json) {
    auto document = engine::JsonData::Parse(json);
    for (const auto& word : document.AsList())
        _words.push_back({Required(word, "word").AsString(), Seconds(Required(word, "start_time")),
                          Seconds(Required(word, "end_time"))});
}

const VoiceOverTimingData& VoiceOversTimingsTextDataStorage::GetVoiceOverData(const std::string& voiceOverName) {
    // The key is the name exactly as asked for, so "Story_1" and "story_1" get separate entries.
    if (auto cached = _cachedVoiceOverData.find(voiceOverName); cached != _cachedVoiceOverData.end())
        return cached->second;
    auto found = std::find_if(_textData.begin(), _textData.end(),
                              [&](const VoiceOverText& t) { return SameIgnoringCase(t.Name, voiceOverName); });
    if (found == _textData.end())
        throw std::invalid_argument("VoiceOver '" + voiceOverName + "' not found in _textData.");
    // Parsing comes before the insertion, so text that throws leaves nothing in the cache.
    return _cachedVoiceOverData.emplace(voiceOverName, VoiceOverTimingData(found->Text)).first->second;
}

}  // namespace games
