#pragma once
// What the pages coordinator sees of a page: its start with arguments, its end, what it reports for
// analytics, and the events by which it moves the questionnaire on.

#include "engine/core/event.hpp"
#include "engine/data/enum_key.hpp"
#include "screens/onboarding/page_records.hpp"
#include "ui/core/screen_data.hpp"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}

namespace screens::onboarding {

// The arguments a page is started with, by key; the first pair with a key counts.
using PageArguments = std::vector<std::pair<std::string, std::any>>;

struct PageArgumentKeys {
    // nlohmann::json: the view's "Data".
    static constexpr const char* ViewDataKey = "data";
    // std::map<std::string, std::string>: the view's texts by text-bind id.
    static constexpr const char* LocalizationKey = "localization";
    // std::shared_ptr<PageProgressData>.
    static constexpr const char* PageProgressDataKey = "progress";
    // PageDataPtr.
    static constexpr const char* PageDataKey = "page_data";
};

class IPageController {
public:
    virtual ~IPageController() = default;

    virtual engine::Event<>& Completed() = 0;
    virtual engine::Event<>& Skipped() = 0;
    virtual engine::Event<>& Revoked() = 0;
    virtual engine::Event<engine::EnumKey, ui::core::ScreenDataPtr>& ScreenRequested() = 0;

    // Starts (or starts again) the page; Back is offered only when `canBeRevoked`.
    virtual void Initialize(bool canBeRevoked, const PageArguments& arguments) = 0;
    // Hides the page and drops its view subscriptions.
    virtual void Complete() = 0;
    // The answers, for the page-completed event; may be null.
    virtual AnalyticsMap GetInteractionData() = 0;
    // Sent with every event of the page; may be null.
    virtual AnalyticsMap GetBaseAnalyticsData() = 0;
};

// Builds a page's controller and view from its view settings.
class IPageFactory {
public:
    virtual ~IPageFactory() = default;
    // Throws std::invalid_argument for view settings that are not an engine view's.
    virtual std::shared_ptr<IPageController> Create(const std::shared_ptr<IOnBoardingViewSettings>& viewSettings,
                                                    engine::SceneObject* parent) = 0;
    // Releases every view it made.
    virtual void Dispose() = 0;
};

}  // namespace screens::onboarding
