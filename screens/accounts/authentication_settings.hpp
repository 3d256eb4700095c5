#pragma once
// Which view each account screen uses and which texts it shows: "AuthenticationFlowSettings" holds
// one list of entries for portrait and one for every other orientation, each naming a screen, its
// view's template and the localization keys of the view's texts.

#include "services/remote_configs/config_source.hpp"
#include "ui/core/screen_type.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace screens::accounts {

struct AuthenticationViewSettings {
    std::string PrefabId;
    ui::core::ScreenType ScreenType = ui::core::ScreenType::None;
    // Absent leaves the view's texts as they are; in the record's order.
    std::optional<std::vector<std::pair<std::string, std::string>>> TextLocalizationKeys;
};

class AuthenticationFlowSettings final : public services::remote_configs::ISplitTest {
public:
    static constexpr std::string_view Key = "AuthenticationFlowSettings";
    std::vector<AuthenticationViewSettings> VerticalAuthenticationViewSettings;
    std::vector<AuthenticationViewSettings> HorizontalAuthenticationViewSettings;
    std::string Group;
    std::string Name;
    const std::string& SplitGroup() const override { return Group; }
    const std::string& SplitName() const override { return Name; }
};

// Throws the JSON library's error for members of the wrong kind; a screen type is a name or a number.
void from_json(const nlohmann::ordered_json& json, AuthenticationViewSettings& settings);
void from_json(const nlohmann::ordered_json& json, AuthenticationFlowSettings& settings);

}  // namespace screens::accounts
