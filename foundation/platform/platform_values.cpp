#include "foundation/platform/platform_values.hpp"

#include <fmt/format.h>
#include <atomic>
#include <charconv>

namespace foundation {
namespace {

std::atomic<RuntimePlatform>& Platform() {
    static std::atomic<RuntimePlatform> platform{RuntimePlatform::Android};
    return platform;
}

std::optional<float> Hex(std::string_view digits) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    float max = digits.size() == 1 ? 15.0f : 255.0f;
    return static_cast<float>(value) / max;
}

}  // namespace

RuntimePlatform PlatformMappingUtils::Current() noexcept { return Platform().load(); }
void PlatformMappingUtils::SetCurrent(RuntimePlatform platform) noexcept { Platform().store(platform); }

const std::map<RuntimePlatform, std::string_view>& PlatformMappingUtils::RuntimeMapping() {
    static const std::map<RuntimePlatform, std::string_view> mapping{
        {RuntimePlatform::IPhonePlayer, "iOS"},
        {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::tvOS, "tvOS"},
        {RuntimePlatform::OSXEditor, "OSX"},
        {RuntimePlatform::OSXPlayer, "OSX"},
        {RuntimePlatform::WindowsEditor, "Windows"},
        {RuntimePlatform::WindowsPlayer, "Windows"},
        {RuntimePlatform::LinuxEditor, "Linux"},
        {RuntimePlatform::LinuxPlayer, "Linux"},
    };
    return mapping;
}

std::string PlatformMappingUtils::PlatformRuntime() {
    const RuntimePlatform current = Current();
    if (auto found = RuntimeMapping().find(current); found != RuntimeMapping().end()) return std::string(found->second);
    return std::string(engine::EnumName(current));
}

std::string DirectoryUtility::GetBuildSettingsPlatformDirectoryName() { return GetRuntimePlatformDirectoryName(); }
std::string DirectoryUtility::GetRuntimePlatformDirectoryName() { return PlatformMappingUtils::PlatformRuntime(); }

glm::vec4 ColorHelper::MakeColorFromHtml(std::string_view html, glm::vec4 fallback) {
    static const std::pair<std::string_view, glm::vec4> Named[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"gray", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
    };
    if (html.empty()) return fallback;
    if (html.front() != '#') {
        std::string lower(html);
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const auto& [name, color] : Named)
            if (name == lower) return color;
        return fallback;
    }
    std::string_view digits = html.substr(1);
    size_t width = digits.size() == 3 || digits.size() == 4 ? 1 : digits.size() == 6 || digits.size() == 8 ? 2 : 0;
    if (width == 0) return fallback;
    glm::vec4 color{0, 0, 0, 1};
    for (size_t i = 0; i * width < digits.size(); ++i) {
        auto channel = Hex(digits.substr(i * width, width));
        if (!channel) return fallback;
        color[static_cast<int>(i)] = *channel;
    }
    return color;
}

std::string SerializableVector2::ToString() const { return fmt::format("[{}, {}]", x, y); }
std::string SerializableVector2Int::ToString() const { return fmt::format("[{}, {}]", x, y); }
std::string SerializableVector3::ToString() const { return fmt::format("[{}, {}, {}]", x, y, z); }

}  // namespace foundation
