#pragma once
// How loud the device's media stream is, as a fraction, so that analytics can report the level at
// which a sound was heard. The reading is made by a plugin object kept across scene loads
// ("SystemVolumePlugin") through its platform reader; on this machine the Android reader asks the
// stand-in audio service, whose media stream a test or the driver sets.

#include "engine/scene/component.hpp"

#include <memory>
#include <string_view>

namespace integrations {

class ISystemVolume {
public:
    virtual ~ISystemVolume() = default;
    // A fraction from 0 to 1; readings up to the threshold count as silence.
    virtual float Volume() const = 0;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;
    virtual float GetSystemVolume() = 0;
};

// The media stream's current level over its maximum, read anew at every call.
class SystemVolumeForAndroid final : public IPlatform {
public:
    float GetSystemVolume() override;
    // The stand-in audio service's media stream, as the device counts it.
    static void SetMediaStream(int level, int maximum);
    static void Reset();
};

class SystemVolumePlugin final : public engine::Component {
public:
    static constexpr std::string_view ObjectName = "SystemVolumePlugin";
    std::string TypeName() const override { return std::string(ObjectName); }

    // The one in the loaded scenes, or a new one on a persistent object of its name.
    static SystemVolumePlugin& Instance();
    float GetSystemVolume();

private:
    std::unique_ptr<IPlatform> _platform;
};

class SystemVolumeController final : public ISystemVolume {
public:
    static constexpr float SilenceThreshold = 0.055f;
    float Volume() const override;

private:
    mutable engine::Handle<SystemVolumePlugin> _plugin;
};

}  // namespace integrations
