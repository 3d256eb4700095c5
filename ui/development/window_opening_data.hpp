#pragma once
// What the window invoker panel opens: the screens to show one after another with test data, and
// the in-app surveys the settings define, each an entry with its flow's name and its orientation.

#include "core/conditions/condition_enums.hpp"
#include "engine/data/enum_key.hpp"
#include "services/remote_configs/config_source.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/core/screen_data.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::development {

struct WindowOpeningData {
    engine::EnumKey ScreenKey;
    core::ScreenDataPtr ScreenData;
    std::string CurrentFlowId;
    ::core::conditions::ScreenOrientation ScreenOrientation = ::core::conditions::ScreenOrientation::Unknown;
};

class WindowOpeningDataProvider {
public:
    virtual ~WindowOpeningDataProvider() = default;

    std::vector<WindowOpeningData> WindowsOpeningData;

    bool HasScreenData() const noexcept { return !WindowsOpeningData.empty(); }
    bool HasMultipleScreensData() const noexcept { return WindowsOpeningData.size() >= 2; }
    // Each moves the index and gives the entry there: the last opened (the first when none was),
    // the next (the first after the last) and the previous (the last before the first). Throws
    // std::out_of_range without entries.
    const WindowOpeningData& GetLastOpenedWindowData();
    const WindowOpeningData& GetNextWindowData();
    const WindowOpeningData& GetPreviousWindowData();
    std::optional<size_t> CurrentIndex() const noexcept { return _currentInvokerIndex; }

private:
    const WindowOpeningData& At(size_t index);
    std::optional<size_t> _currentInvokerIndex;
};

// The surveys of the flows "SurveySettings" lists, in its order, from "SurveyFlowSettings".
class SurveyWindowOpeningDataProvider final : public WindowOpeningDataProvider {
public:
    static constexpr std::string_view From = "dev_panel";
    explicit SurveyWindowOpeningDataProvider(services::remote_configs::IConfigsProvider& configs);
    explicit SurveyWindowOpeningDataProvider(services::remote_configs::IConfigSource& configs);

private:
    using Read =
        std::function<std::shared_ptr<void>(const std::string& key, const services::remote_configs::ConfigType& type)>;
    explicit SurveyWindowOpeningDataProvider(const Read& read);
};

}  // namespace ui::development
