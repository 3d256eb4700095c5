#pragma once
// The platform the app runs on, chosen at run time (default Android) so that both branches run
// here; its short names and folder names; and settings values that differ by platform or by
// build environment.

#include "engine/data/enum_table.hpp"

#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace foundation {

PELLO_ENUM(RuntimePlatform, int32_t, OSXEditor = 0, OSXPlayer = 1, WindowsPlayer = 2, WindowsEditor = 7,
           IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, LinuxEditor = 16, tvOS = 31)

class PlatformMappingUtils final {
public:
    static RuntimePlatform Current() noexcept;
    static void SetCurrent(RuntimePlatform platform) noexcept;
    // The short names of the platforms: "iOS", "Android", "tvOS", "OSX", "Windows", "Linux".
    static const std::map<RuntimePlatform, std::string_view>& RuntimeMapping();
    // The running platform's short name; a platform outside the mapping by its own name.
    static std::string PlatformRuntime();
    static bool IsPlatformSuitable(RuntimePlatform platform) noexcept { return platform == Current(); }
};

class DirectoryUtility final {
public:
    // The platform folder in resource paths ("Policies/" + name + "/PoliciesStorage").
    static std::string GetBuildSettingsPlatformDirectoryName();
    static std::string GetRuntimePlatformDirectoryName();
};

class ColorHelper final {
public:
    // "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a colour name; `fallback` otherwise.
    static glm::vec4 MakeColorFromHtml(std::string_view html, glm::vec4 fallback);
    static glm::vec4 MakeColorFromHtml(std::string_view html) { return MakeColorFromHtml(html, {1, 0, 1, 1}); }
};

// A value for one platform, as settings carry it ({"Platform": name or number, "Value": ...}).
template <class T>
struct PlatformValue {
    RuntimePlatform platform = RuntimePlatform::OSXEditor;
    std::optional<T> value;  // absent stands for a null string in settings
};

using PlatformValueBool = PlatformValue<bool>;
using PlatformValueInt = PlatformValue<int32_t>;
using PlatformValueString = PlatformValue<std::string>;

// A default and per-platform values; Data is the running platform's first entry, or the default.
template <class T>
class PlatformData {
public:
    PlatformData() : _values(std::vector<PlatformValue<T>>{}) {}
    explicit PlatformData(T defaultValue) : _defaultValue(std::move(defaultValue)) {}
    explicit PlatformData(std::vector<PlatformValue<T>> values) : _values(std::move(values)) {}
    PlatformData(std::optional<std::vector<PlatformValue<T>>> values, T defaultValue)
        : _values(std::move(values)), _defaultValue(std::move(defaultValue)) {}

    const T& Data() const {
        _data = _defaultValue;
        if (_values)
            for (const auto& entry : *_values)
                if (entry.platform == PlatformMappingUtils::Current()) {
                    if (entry.value) _data = *entry.value;
                    break;
                }
        return _data;
    }
    operator T() const { return Data(); }
    const std::optional<std::vector<PlatformValue<T>>>& Values() const noexcept { return _values; }
    const T& Default() const noexcept { return _defaultValue; }

private:
    std::optional<std::vector<PlatformValue<T>>> _values;
    T _defaultValue{};
    mutable T _data{};
};

using PlatformBool = PlatformData<bool>;
using PlatformInt = PlatformData<int32_t>;
using PlatformString = PlatformData<std::string>;

// A development and a production value; the app's environment is production, so Data is that.
template <class T>
class EnvironmentData {
public:
    EnvironmentData() = default;
    EnvironmentData(T development, T production)
        : _development(std::move(development)), _production(std::move(production)) {}
    // Production is the running platform's value in `byPlatform`, or `defaultValue`.
    EnvironmentData(T defaultValue, const std::map<RuntimePlatform, T>& byPlatform, T development)
        : _development(std::move(development)) {
        auto found = byPlatform.find(PlatformMappingUtils::Current());
        _production = found == byPlatform.end() ? std::move(defaultValue) : found->second;
    }
    const T& Data() const noexcept { return _production; }
    operator T() const { return Data(); }
    const T& Development() const noexcept { return _development; }

private:
    T _development{};
    T _production{};
};

using EnvironmentBool = EnvironmentData<bool>;
using EnvironmentInt = EnvironmentData<int32_t>;
using EnvironmentString = EnvironmentData<std::string>;

// Vectors as settings and records store them: {"x": .., "y": ..(, "z": ..)}, written "[1, 2, 3]".
struct SerializableVector2 {
    float x = 0, y = 0;
    SerializableVector2() = default;
    SerializableVector2(float x_, float y_) : x(x_), y(y_) {}
    SerializableVector2(glm::vec2 v) : x(v.x), y(v.y) {}
    operator glm::vec2() const { return {x, y}; }
    std::string ToString() const;
    bool operator==(const SerializableVector2&) const = default;
};
struct SerializableVector2Int {
    int32_t x = 0, y = 0;
    SerializableVector2Int() = default;
    SerializableVector2Int(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    SerializableVector2Int(glm::ivec2 v) : x(v.x), y(v.y) {}
    operator glm::ivec2() const { return {x, y}; }
    std::string ToString() const;
    bool operator==(const SerializableVector2Int&) const = default;
};
struct SerializableVector3 {
    float x = 0, y = 0, z = 0;
    SerializableVector3() = default;
    SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    SerializableVector3(glm::vec3 v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }
    std::string ToString() const;
    bool operator==(const SerializableVector3&) const = default;
};

}  // namespace foundation
