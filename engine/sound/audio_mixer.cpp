/*
 * Keeps one clamped decibel value per group and turns it into a linear gain. Access by parameter
 * name resolves to a group first and then uses the same getter and setter, so both routes share
 * one range.
 */
#include "engine/sound/audio_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// In the order of MixerGroup: ParseGroup casts a position in this table to the enum.
constexpr std::array<std::string_view, MixerGroupCount> GroupNames = {"Master", "Music", "Effects", "Actions", "Voice"};
constexpr std::string_view ParameterSuffix = "Volume";

std::optional<MixerGroup> GroupOfParameter(std::string_view name) {
    // "MusicVolume" leaves "Music"; "Volume" alone leaves an empty name, which matches no group.
    if (!name.ends_with(ParameterSuffix)) return std::nullopt;
    return AudioMixer::ParseGroup(name.substr(0, name.size() - ParameterSuffix.size()));
}

}  // namespace

void AudioMixer::SetVolume(MixerGroup group, float decibels) {
    // NaN compares false with both bounds, so the clamp below would store it.
    if (std::isnan(decibels)) throw std::invalid_argument("mixer volume is not a number");
    _decibels[Index(group)] = std::clamp(decibels, SilentDecibels, MaxDecibels);
}

std::optional<float> AudioMixer::Parameter(std::string_view name) const {
    auto group = GroupOfParameter(name);
    if (!group) return std::nullopt;
    return Volume(*group);
}

bool AudioMixer::SetParameter(std::string_view name, float decibels) {
    auto group = GroupOfParameter(name);
    if (!group) return false;
    SetVolume(*group, decibels);
    return true;
}

float AudioMixer::Gain(MixerGroup group) const {
    float gain = DecibelsToGain(Volume(MixerGroup::Master));
    // Master at -20 dB and the group at -6 dB give 0.1 * 0.501, about 0.05.
    if (group != MixerGroup::Master) gain *= DecibelsToGain(Volume(group));
    return gain;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula would still give 0.0001 at -80 dB, so the floor is made an exact zero.
    if (decibels <= SilentDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

std::optional<MixerGroup> AudioMixer::ParseGroup(std::string_view name) {
    for (size_t i = 0; i < GroupNames.size(); ++i)
        if (GroupNames[i] == name) return static_cast<MixerGroup>(i);
    return std::nullopt;
}

}  // namespace engine
