/*
 * Turns the JSON timings of narrated words into lists and serves them by voice-over name. A lookup
 * tries the cache under the exact spelling first, then scans the texts ignoring case and parses
 * the one it finds. An unknown name, or a word entry with an absent or null member, throws
 * std::invalid_argument.
 */
#include "games/framework/learning/voice_over_timings.hpp"

#include "core/common/text_case.hpp"
#include "engine/data/data_value.hpp"
#include "engine/data/json_data.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

namespace {
const engine::DataValue& Required(const engine::DataValue& object, std::string_view name) {
    auto* value = object.Find(name);
    if (!value || value->IsNull()) throw std::invalid_argument("A word timing lacks \"" + std::string(name) + "\"");
    return *value;
}
// A whole number in the JSON, such as 2, arrives as Int and 2.5 does not, so both kinds are read.
float Seconds(const engine::DataValue& value) {
    return static_cast<float>(value.GetType() == engine::DataValue::Type::Int ? static_cast<double>(value.AsInt())
                                                                              : value.AsFloat());
}
}  // namespace

VoiceOverTimingData::VoiceOverTimingData(const std::string& json) {
    auto document = engine::JsonData::Parse(json);
    for (const auto& word : document.AsList())
        _words.push_back({Required(word, "word").AsString(), Seconds(Required(word, "start_time")),
                          Seconds(Required(word, "end_time"))});
}

const VoiceOverTimingData& VoiceOversTimingsTextDataStorage::GetVoiceOverData(const std::string& voiceOverName) {
    if (auto cached = _cachedVoiceOverData.find(voiceOverName); cached != _cachedVoiceOverData.end())
        return cached->second;
    auto found = std::find_if(_textData.begin(), _textData.end(),
                              [&](const VoiceOverText& t) { return ::core::EqualsIgnoreCase(t.Name, voiceOverName); });
    if (found == _textData.end())
        throw std::invalid_argument("VoiceOver '" + voiceOverName + "' not found in _textData.");
    // Parsing comes before the insert, so a text that throws leaves no entry behind. Map nodes do
    // not move, so references handed out earlier stay valid as the cache grows.
    return _cachedVoiceOverData.emplace(voiceOverName, VoiceOverTimingData(found->Text)).first->second;
}

}  // namespace games
