#pragma once
// The printables area's settings records: which tab layouts exist and when each applies, the
// speech redirect offer and its test, the sheets tab's packs and the tests tab's tests. All are strict: a
// property a record does not declare fails the read.

#include "core/conditions/condition.hpp"
#include "core/printables/printables_data.hpp"
#include "engine/data/enum_table.hpp"
#include "services/remote_configs/config_source.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace screens::printables {

using services::remote_configs::ConfigJson;

// The stored values of the settings.
PELLO_ENUM(TabType, int32_t, None = 0, Progress = 2, Sheets = 3, Tests = 4)

// One tab layout; a layout without a condition always applies.
struct TabsSettings {
    TabType MainTab = TabType::None;
    std::vector<TabType> AvailableTabs;
    std::shared_ptr<core::conditions::Condition> Condition;
};

// "PrintablesViewSettings": the candidate layouts in priority order and the bar's view.
struct PrintablesViewSettings final : services::remote_configs::ISplitTest {
    static constexpr const char* Key = "PrintablesViewSettings";
    std::vector<TabsSettings> Tabs;
    std::string NavigationViewId;
    std::string Group;
    std::string Name;
    const std::string& SplitGroup() const override { return Group; }
    const std::string& SplitName() const override { return Name; }
};

// "PrintablesPopupSpeechRedirectSettings".
struct PrintablesPopupSpeechRedirectSettings {
    static constexpr const char* Key = "PrintablesPopupSpeechRedirectSettings";
    bool IsEnabled = false;
    std::shared_ptr<core::conditions::Condition> Condition;
};

// "PrintablesSpeechTestSettings": where the speech redirect offer's test is taken, as a test of the
// tests tab is: the form service's address, to which the form parameters are appended, and the form.
struct PrintablesSpeechTestSettings {
    static constexpr const char* Key = "PrintablesSpeechTestSettings";
    std::string FormUrl;
    std::string FormId;
};

// "PrintablesSheetsTabSettings": the packs of the catalogue, in display order.
struct PrintablesSheetsTabSettings {
    static constexpr const char* Key = "PrintablesSheetsTabSettings";
    std::vector<core::printables::PackSettings> PacksSettings;
};

// What the test screen shows of one test, and its form.
struct TestSettings {
    std::string IconId;
    std::string TitleLocalizationKey;
    std::string DescriptionLocalizationKey;
    std::string TimeToPassLocalizationKey;
    std::string FirstPointLocalizationKey;
    std::string SecondPointLocalizationKey;
    std::optional<std::string> AdditionalDescriptionLocalizationKey;
    // The form parameters are appended to it as they stand.
    std::string FormUrl;
    std::string FormId;
};

// One button of the tests tab.
struct TestStepSettings {
    std::string TopicId;
    std::string IconId;
    std::string TitleLocalizationKey;
    std::string DescriptionLocalizationKey;
    TestSettings Test;
};

// "PrintablesTestsTabSettings": the tests listed, in display order.
struct PrintablesTestsTabSettings {
    static constexpr const char* Key = "PrintablesTestsTabSettings";
    std::vector<TestStepSettings> StepsSettings;
};

void from_json(const ConfigJson& json, TabsSettings& settings);
void from_json(const ConfigJson& json, PrintablesViewSettings& settings);
void from_json(const ConfigJson& json, PrintablesPopupSpeechRedirectSettings& settings);
void from_json(const ConfigJson& json, PrintablesSpeechTestSettings& settings);
void from_json(const ConfigJson& json, PrintablesSheetsTabSettings& settings);
void from_json(const ConfigJson& json, TestSettings& settings);
void from_json(const ConfigJson& json, TestStepSettings& settings);
void from_json(const ConfigJson& json, PrintablesTestsTabSettings& settings);

}  // namespace screens::printables
