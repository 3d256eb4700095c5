#pragma once
// The app review requests that remote settings schedule: each entry pairs a window condition with
// the request to make (the store's own prompt or the app's custom review popup), and an invoker per
// entry opens the rate-me popup on a fitting window change.

#include "core/conditions/condition.hpp"
#include "services/remote_configs/config_source.hpp"
#include "ui/core/screen_data.hpp"
#include "ui/invokers/screen_invokers.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::rate_me {

PELLO_ENUM(RateMeViewType, int32_t, None = 0, Store = 1, CustomReview = 2)

struct RateMeViewSettings {
    virtual ~RateMeViewSettings() = default;
    RateMeViewType ViewType = RateMeViewType::None;
    std::optional<float> ShowDelaySeconds;
};

struct CustomReviewViewSettings final : RateMeViewSettings {
    std::string PrefabId;
    std::string ReviewUrl;
    std::map<std::string, std::string> TextLocalizationKeys;
};

struct RateMeSetting {
    std::shared_ptr<const ::core::conditions::WindowCondition> Condition;
    std::shared_ptr<const RateMeViewSettings> RateMeViewSettings;
};

struct RateMeSettings {
    static constexpr std::string_view Key = "RateMeSettings";
    std::vector<RateMeSetting> Settings;
    std::optional<std::string> SplitGroup;
    std::optional<std::string> SplitName;

    // Faults are std::runtime_error naming the property; unknown properties are refused.
    static RateMeSettings Read(const nlohmann::ordered_json& json);
    static const services::remote_configs::ConfigType& Type();
};

class RateMeScreenData final : public core::ScreenData {
public:
    RateMeScreenData(std::string from, std::shared_ptr<const RateMeViewSettings> viewSettings,
                     engine::EnumKey transitionScreenKey)
        : ScreenData(std::move(from)),
          _viewSettings(std::move(viewSettings)),
          _transitionScreenKey(transitionScreenKey) {}
    const std::shared_ptr<const RateMeViewSettings>& ViewSettings() const noexcept { return _viewSettings; }
    const engine::EnumKey& TransitionScreenKey() const noexcept { return _transitionScreenKey; }

private:
    std::shared_ptr<const RateMeViewSettings> _viewSettings;
    engine::EnumKey _transitionScreenKey;
};

class RateMeScreenInvoker final : public invokers::BaseScreenInvoker, public invokers::ITransitionScreenInvoker {
public:
    // Throws std::invalid_argument "viewSettings" for none.
    RateMeScreenInvoker(engine::EnumKey invokeScreenKey, std::shared_ptr<core::IUIContext> uiContext,
                        std::shared_ptr<::core::condition_checker::IWindowConditionChecker> windowConditionChecker,
                        WindowConditions windowConditions, std::shared_ptr<const RateMeViewSettings> viewSettings);
    bool TryToInvoke(const core::OptionalScreenKey& previousScreenKey, const engine::EnumKey& nextScreenKey) override;

private:
    std::shared_ptr<const RateMeViewSettings> _viewSettings;
};

}  // namespace ui::rate_me
