#pragma once
// The mixer: five groups with a volume in decibels each. A source plays into one group; Master
// also scales every other group. -80 dB and below is silence.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include "engine/data/enum_table.hpp"

namespace engine {

PELLO_ENUM(MixerGroup, uint8_t, Master, Music, Effects, Actions, Voice)
inline constexpr size_t MixerGroupCount = 5;

class AudioMixer final {
public:
    static constexpr float SilentDecibels = -80.0f;
    static constexpr float MaxDecibels = 20.0f;

    // Decibels, clamped to [SilentDecibels, MaxDecibels]. Every group starts at 0.
    float Volume(MixerGroup group) const { return _decibels[Index(group)]; }
    void SetVolume(MixerGroup group, float decibels);

    // The group's volume as exposed by name: "MasterVolume", "MusicVolume", "EffectsVolume",
    // "ActionsVolume", "VoiceVolume". Unknown names give nothing / return false.
    std::optional<float> Parameter(std::string_view name) const;
    bool SetParameter(std::string_view name, float decibels);

    // The linear factor a source in `group` is scaled by: its group's and Master's.
    float Gain(MixerGroup group) const;

    static float DecibelsToGain(float decibels);
    static std::optional<MixerGroup> ParseGroup(std::string_view name);

private:
    static size_t Index(MixerGroup group) { return static_cast<size_t>(group); }
    std::array<float, MixerGroupCount> _decibels{};
};

}  // namespace engine
