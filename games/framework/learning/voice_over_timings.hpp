#pragma once
// When each word of a narrated sentence starts and ends in its voice-over, for the games that
// highlight the words as they are spoken. One JSON document per voice-over, parsed on first use.

#include <map>
#include <string>
#include <vector>

namespace games {

struct SingleWordData {
    std::string Word;
    float StartTime = 0;  // seconds from the start of the voice-over
    float EndTime = 0;
};

class VoiceOverTimingData final {
public:
    // A JSON array of {"word", "start_time", "end_time"} objects; every member is required.
    explicit VoiceOverTimingData(const std::string& json);
    explicit VoiceOverTimingData(std::vector<SingleWordData> words) : _words(std::move(words)) {}
    const std::vector<SingleWordData>& WordsData() const noexcept { return _words; }

private:
    std::vector<SingleWordData> _words;
};

struct VoiceOverText {
    std::string Name;
    std::string Text;
};

class VoiceOversTimingsTextDataStorage final {
public:
    explicit VoiceOversTimingsTextDataStorage(std::vector<VoiceOverText> textData) : _textData(std::move(textData)) {}

    // Found by name ignoring case, cached under the name as asked.
    const VoiceOverTimingData& GetVoiceOverData(const std::string& voiceOverName);

private:
    std::vector<VoiceOverText> _textData;
    std::map<std::string, VoiceOverTimingData> _cachedVoiceOverData;
};

}  // namespace games
