/*
 * Keeps a list of screens with a wrapping position in it, and fills that list with surveys from
 * the remote settings. The getters choose an index and go through At, which stores it as the
 * current one. The survey provider reads the settings once, in its constructor, so later changes
 * to them don't reach it.
 */
#include "ui/development/window_opening_data.hpp"

#include "ui/core/screen_type.hpp"
#include "ui/survey/survey_settings.hpp"

#include <stdexcept>

namespace ui::development {

// The empty check comes before the index is stored, so a throw leaves the position unchanged. The
// index itself isn't checked: callers must pass one inside the list.
const WindowOpeningData& WindowOpeningDataProvider::At(size_t index) {
    if (WindowsOpeningData.empty()) throw std::out_of_range("there is no window to open");
    _currentInvokerIndex = index;
    return WindowsOpeningData[index];
}

const WindowOpeningData& WindowOpeningDataProvider::GetLastOpenedWindowData() {
    return At(_currentInvokerIndex.value_or(0));
}

const WindowOpeningData& WindowOpeningDataProvider::GetNextWindowData() {
    // With three entries the index runs 0, 1, 2 and back to 0; with none opened yet it starts at
    // 0.
    size_t next = _currentInvokerIndex ? *_currentInvokerIndex + 1 : 0;
    return At(next >= WindowsOpeningData.size() ? 0 : next);
}

const WindowOpeningData& WindowOpeningDataProvider::GetPreviousWindowData() {
    // The empty case is handled apart because size() - 1 would wrap round to a huge number; At
    // then throws. With three entries, going back from 0 or from no position gives 2.
    size_t last = WindowsOpeningData.empty() ? 0 : WindowsOpeningData.size() - 1;
    return At(!_currentInvokerIndex || *_currentInvokerIndex == 0 ? last : *_currentInvokerIndex - 1);
}

// The reader lambda holds configs by reference, which is enough because it is used only during
// construction.
SurveyWindowOpeningDataProvider::SurveyWindowOpeningDataProvider(services::remote_configs::IConfigsProvider& configs)
    : SurveyWindowOpeningDataProvider(
          Read([&configs](const std::string& key, const auto& type) { return configs.TryGetConfigValue(key, type); })) {
}

SurveyWindowOpeningDataProvider::SurveyWindowOpeningDataProvider(services::remote_configs::IConfigSource& configs)
    : SurveyWindowOpeningDataProvider(
          Read([&configs](const std::string& key, const auto& type) { return configs.TryGetConfigValue(key, type); })) {
}

SurveyWindowOpeningDataProvider::SurveyWindowOpeningDataProvider(const Read& read) {
    using survey::SurveySettingsReader;
    // The cast from void is unchecked, so the type descriptor passed to read must describe the
    // very type named in the cast.
    auto settings = std::static_pointer_cast<survey::SurveySettings>(
        read(std::string(survey::SurveySettings::Key), SurveySettingsReader::SettingsType()));
    if (!settings || settings->Flows.empty()) return;
    auto flows = std::static_pointer_cast<survey::SurveyFlows>(
        read(std::string(SurveySettingsReader::FlowSettingsKey), SurveySettingsReader::FlowsType()));
    if (!flows || flows->empty()) return;
    // The first flow with a matching id wins, and an id without a flow is skipped. An id listed
    // twice adds its surveys twice.
    for (const auto& id : settings->Flows) {
        std::shared_ptr<const survey::SurveyFlow> flow;
        for (const auto& candidate : *flows)
            if (candidate && candidate->Id == id) {
                flow = candidate;
                break;
            }
        if (!flow) continue;
        for (const auto& entry : flow->Surveys) {
            if (!entry) continue;
            WindowsOpeningData.push_back({engine::EnumKey(core::ScreenType::Survey),
                                          std::make_shared<survey::SurveyScreenData>(std::string(From), entry),
                                          entry->Id, ::core::conditions::ScreenOrientation::LandscapeLeft});
        }
    }
}

}  // namespace ui::development
