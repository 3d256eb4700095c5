#pragma once
// What the page sequence, the pages coordinator, the onboarding screen and the pages hand to each
// other: one page of the sequence, its place in its group's progress bar, what a page reports, and
// how the questionnaire ended.

#include "engine/data/enum_key.hpp"
#include "screens/onboarding/onboarding_settings.hpp"
#include "ui/core/screen_data.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace screens::onboarding {

// A page's analytics parameters, name to value.
using AnalyticsMap = std::shared_ptr<const nlohmann::json>;

// A negative current and maximum together mean no progress.
struct PageProgressData {
    PageProgressData(int32_t current, int32_t maximum) : CurrentProgress(current), MaxProgress(maximum) {}
    // 1-based place among the pages of the group.
    int32_t CurrentProgress = 0;
    // The CurrentProgress of the page shown before this one; 0 until the page is entered.
    int32_t PreviousProgress = 0;
    int32_t MaxProgress = 0;
    bool HasProgress() const noexcept { return !(CurrentProgress < 0 && MaxProgress < 0); }
};

class PageData final {
public:
    // Throws std::invalid_argument unless the view is an engine view.
    PageData(std::string groupId, std::shared_ptr<const OnBoardingFlow> flow,
             std::shared_ptr<const core::conditions::Condition> condition,
             std::shared_ptr<IOnBoardingViewSettings> viewSettings,
             std::shared_ptr<const std::vector<std::string>> groupsToSkip,
             std::shared_ptr<PageProgressData> progressData);

    // The view's id.
    const std::string& Key() const noexcept { return _viewSettings->Id(); }
    const std::string& GroupId() const noexcept { return _groupId; }
    const OnBoardingFlow& Flow() const noexcept { return *_flow; }
    // Null when the page has no condition.
    const std::shared_ptr<const core::conditions::Condition>& Condition() const noexcept { return _condition; }
    IOnBoardingViewSettings& ViewSettings() const noexcept { return *_viewSettings; }
    const std::shared_ptr<IOnBoardingViewSettings>& ViewSettingsPtr() const noexcept { return _viewSettings; }
    // Shared with the group's record and its other pages.
    const std::shared_ptr<const std::vector<std::string>>& GroupsToSkip() const noexcept { return _groupsToSkip; }
    PageProgressData& Progress() const noexcept { return *_progress; }
    const std::shared_ptr<PageProgressData>& ProgressPtr() const noexcept { return _progress; }

private:
    std::string _groupId;
    std::shared_ptr<const OnBoardingFlow> _flow;
    std::shared_ptr<const core::conditions::Condition> _condition;
    std::shared_ptr<IOnBoardingViewSettings> _viewSettings;
    std::shared_ptr<const std::vector<std::string>> _groupsToSkip;
    std::shared_ptr<PageProgressData> _progress;
};

using PageDataPtr = std::shared_ptr<const PageData>;

// What the coordinator reports about the current page.
struct PageResult {
    PageDataPtr PageData;
    // From the page; may be null.
    AnalyticsMap InteractionData;
    AnalyticsMap BaseAnalyticsData;
    bool IsSkipped = false;
    // How many pages the parent has passed through, this one included.
    int32_t PageOrder = 0;
};

struct PagesGroupResult {
    std::string GroupId;
    bool IsSkipped = false;
};

struct OnBoardingResult {
    // The coordinator's list of skipped groups, in skip order.
    std::vector<std::string> SkippedGroups;
    // The questionnaire ended while its current page was the first of the sequence.
    bool AreAllPagesSkipped = false;
};

// Opens the questionnaire and names the screen to open when it ends.
class OnBoardingScreenData final : public ui::core::ScreenData {
public:
    // Throws std::invalid_argument without a transition key.
    OnBoardingScreenData(std::string from, std::optional<engine::EnumKey> transitionScreenKey);
    const engine::EnumKey& TransitionScreenKey() const noexcept { return _transitionScreenKey; }

private:
    engine::EnumKey _transitionScreenKey;
};

// Answer keys that other parts of the app share with the onboarding pages.
struct OnboardingKeys {
    static constexpr const char* LearningExpectations = "LearningExpectation";
    static constexpr const char* ParentStruggles = "ParentStruggles";
    static constexpr const char* AdhdSaveKey = "onboarding_does_child_have_adhd";
};

}  // namespace screens::onboarding
