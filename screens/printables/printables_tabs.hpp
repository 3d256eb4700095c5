#pragma once
// What every tab of the printables area is to its coordinator, the selections a tab hands on, and
// the area's fixed identifiers.

#include "core/printables/printables_data.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "screens/printables/printables_settings.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace screens::printables {

// A tab's settings record of whatever type, as the coordinator read it.
class TabSettingsRef {
public:
    TabSettingsRef() = default;
    template <class T>
    TabSettingsRef(std::shared_ptr<const T> record)  // NOLINT(google-explicit-constructor)
        : _record(std::move(record)), _type(_record ? &typeid(T) : nullptr) {}

    // The record when it is a T; throws std::invalid_argument "Expected settings of type T, but got
    // U" ("null" for none) otherwise.
    template <class T>
    std::shared_ptr<const T> As(std::string_view expectedName) const {
        if (_type && *_type == typeid(T)) return std::static_pointer_cast<const T>(_record);
        throw std::invalid_argument("Expected settings of type " + std::string(expectedName) + ", but got " +
                                    (_type ? std::string(_type->name()) : std::string("null")));
    }

private:
    std::shared_ptr<const void> _record;
    const std::type_info* _type = nullptr;
};

class ITabController : public virtual engine::Object {
public:
    // Fills and shows the tab and sends its analytics; settings of another type throw.
    virtual void Activate(const std::string& from, const TabSettingsRef& settings) = 0;
    // Hides the tab and lets go of what Activate made.
    virtual void Deactivate() = 0;
    virtual void Dispose() = 0;
};

class IPackSelector {
public:
    virtual ~IPackSelector() = default;
    virtual engine::Event<const core::printables::PackSettings&>& PackSelected() = 0;
};

class ITestSelector {
public:
    virtual ~ITestSelector() = default;
    // The test's settings and its topic.
    virtual engine::Event<const TestSettings&, const std::string&>& TestSelected() = 0;
};

// The area's asset keys and text keys. Content keys are file names, so the views' folder is written
// into the key with a dash.
struct PrintablesConstants {
    static constexpr std::string_view PackScreenViewId = "window-printables_pack";
    static constexpr std::string_view TabProgressScreenViewId = "window-printables_tab_progress";
    static constexpr std::string_view TabSheetsScreenViewId = "window-printables_tab_sheets";
    static constexpr std::string_view TabTestsScreenViewId = "window-printables_tab_tests";
    static constexpr std::string_view TestScreenViewId = "window-printables_test";
    static constexpr std::string_view PackCategorySelectionScreenViewId = "window-printables_pack_category_selection";
    static constexpr std::string_view NewPackOpenedScreenViewId = "window-printables_new_pack_opened";
    static constexpr std::string_view WelcomePackOpenedScreenViewId = "window-printables_welcome_pack_opened";
    static constexpr std::string_view PackCategoryViewId = "printables-button-pack_category";
    static constexpr std::string_view PackStepViewId = "printables-button-pack_step";
    static constexpr std::string_view PackSheetsViewId = "printables-button-pack_sheets";
    static constexpr std::string_view BadgeTextId = "printables-text-badge";
    static constexpr std::string_view WorksheetsCountLocalizationKey = "printables_worksheets_count_formatter";
    static constexpr std::string_view StepPackTitleLocalizationKey = "printables_week_pack_formatter";
    static constexpr std::string_view StepTimeTitleLocalizationKey = "printables_week_time_formatter";
    static constexpr std::string_view LockedStepTitleLocalizationKey = "printables_week_formatter";
    static constexpr std::string_view UnlockDaysLocalizationKey = "printables_days_formatter";
    static constexpr std::string_view UnlockHoursLocalizationKey = "printables_hours_formatter";
};

}  // namespace screens::printables
