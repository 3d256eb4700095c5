#pragma once
// The debug console's rewards panel: the stickers' state as the reward system sees it, beside the
// games' counts of completed levels. A tester moves every sticker a day into the past, to try the
// next day's limit, or makes the reward system weigh the progress again.

#include "core/rewards/reward_distributor.hpp"
#include "core/rewards/reward_settings.hpp"
#include "core/rewards/rewards_system.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "ui/development/progress_values_view.hpp"

#include <map>
#include <optional>

namespace ui::development {

class RewardSystemValuesDevelopmentView final : public ProgressValuesDevelopmentView {
public:
    static constexpr std::string_view PanelPath = "Development/RewardValues";
    static constexpr std::string_view LimitShownKey = "progress_bar_shown_before_limit_reached";
    // The fields, by name: the stickers collected, the points left and needed for the next one,
    // the day's limit reached, the flow's limit and overflow, today and the last sticker's day.
    static constexpr std::string_view Fields[] = {
        "RewardsCollected", "RemainingPoints",  "OverallPoints", "LimitReached",
        "RewardPerDay",     "ProgressOverflow", "Today",         "LastReceivedDay"};

    std::map<std::string, engine::Handle<engine::UiText>, std::less<>> fields;
    engine::Handle<engine::Button> goBackToPastButton;
    engine::Handle<engine::Button> updateDataButton;

    void Construct(engine::Container& container) override;
    void Show() override;
    void Hide() override;
    void RefreshFields();
    void GoBackToPast();
    void UpdateData();
    std::string FieldText(std::string_view name) const;

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

private:
    void SetField(std::string_view name, const std::string& text);
    void Unlisten();

    ::core::rewards::RewardsSystem* _rewardSystem = nullptr;
    ::core::rewards::RewardDistributor* _distributor = nullptr;
    std::shared_ptr<::core::rewards::IRewardSystem> _heldRewardSystem;
    std::shared_ptr<::core::rewards::IRewardDistributor> _heldDistributor;
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::shared_ptr<const ::core::rewards::RewardSettings> _rewardSettings;
    std::optional<::core::rewards::FlowSettings> _flow;
    bool _flowLookedUp = false;
    std::vector<std::function<void()>> _unlisten;
};

}  // namespace ui::development
