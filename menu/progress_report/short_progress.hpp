#pragma once
// The short progress report that a transition may show the parent between scenes: how the child's
// completed activities spread over the skills (a column per skill at a level), where today lies on
// the learning-days track, a word that follows the number of active days, an idle hand that nudges
// the parent, and the report's analytics. Each feature is bound into the container of the report's
// screen by its installer and follows that screen's Shown and Completed.

#include "core/activity_report/activity_report.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/bridge/bridge_installer.hpp"
#include "flows/screens/screen_controller.hpp"
#include "flows/transitions/transition_context.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/buttons/ui_button.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace menu::progress_report {

using core::activity_report::SkillType;

std::string SkillName(SkillType skill);

// Shows the hand at `scale` and pulses it towards `scale` × `scalar` and back, `loops` times (-1:
// without end), then hides it.
engine::Ref<engine::Sequence> PulseHand(engine::SceneObject& hand, glm::vec3 scale, float scalar, float seconds,
                                        int loops);

// Completed activities per skill, every skill from Reading to SocialSkills present (0 when none).
std::map<SkillType, int32_t> CompletedSkillActivities(core::activity_report::IActivityReportProvider& provider);

// Each skill's share of the most practised one, in whole percents rounded up; 0 for every skill
// when nothing was completed.
int32_t SkillPercent(int32_t count, int32_t most);

// "<no activities text>", or "<number text> activity|activities" with the total in place of {0},
// its digits in reading order in every language (the text layout keeps them so in Arabic).
std::string ActivitiesText(core::activity_report::IActivityReportProvider& provider,
                           services::localization::ILocalizationSystem& localization);

// The skill counts in the given order, 0 for a skill that is missing.
integrations::EventData SkillCounts(const std::vector<SkillType>& order, const std::map<SkillType, int32_t>& counts);

struct PercentRange {
    int32_t MinPercent = 0;
    int32_t MaxPercent = 0;
    int32_t Level = 0;
};

// The level of the first range holding the percent, ends included; none when no range does.
std::optional<int32_t> FindLevel(const std::vector<PercentRange>& ranges, float percent);
// The percent as the report's messages write it: whole ones without decimals.
std::string PercentText(float percent);

struct SkillLevelConfig {
    std::vector<PercentRange> _levels;
    // The level of the first range holding the percent, ends included. Throws std::out_of_range
    // "No skill level configured for <percent>%".
    int32_t GetLevel(float percent) const;
};

struct SliderSegment {
    int32_t MaxDay = 0;
    float SliderValueAtEnd = 0;
};

struct KidsTimelineSliderConfig {
    int32_t _totalDays = 29;
    float _dayZeroSliderValue = 2.3f;
    std::vector<SliderSegment> _segments;
    // Piecewise linear over the segments; days past the track stay at its end.
    float DayToSliderValue(int32_t day) const;
};

// One skill column: the object of its level on, the captions shown when there is a level, and the
// singular or plural word by the count.
class ProgressColumView final : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> _progressLevels;
    engine::Handle<engine::SceneObject> _viewTextes;
    engine::Handle<engine::SceneObject> _activitiesText;
    engine::Handle<engine::SceneObject> _activityText;
    engine::Handle<engine::UiText> _activityNumberText;

    void Initialize(int32_t activeLevel, int32_t activitiesCount);
};

struct SkillEntry {
    int32_t Level = 0;
    int32_t ActivitiesCompleted = 0;
    bool operator==(const SkillEntry&) const = default;
};
using SkillData = std::map<SkillType, SkillEntry>;

struct SkillColumnEntry {
    SkillType Type = SkillType::None;
    engine::Handle<ProgressColumView> Column;
};

class ShortProgressSkillBalanceView final : public engine::Component {
public:
    std::vector<SkillColumnEntry> _columns;
    engine::Handle<engine::UiText> _activitiesText;

    // The text becomes the authored prefix, a space and `activitiesText`; each skill's column shows
    // its level and count. Throws std::out_of_range "No column entry for <skill>".
    void Initialize(const SkillData& data, const std::string& activitiesText);

protected:
    void OnCreated() override;

private:
    std::string _activitiesTextPrefix;
};

class ShortProgressSkillBalancePresenter final : public virtual engine::Object,
                                                 public engine::IInitializable,
                                                 public engine::IDisposable {
public:
    using Contracts =
        engine::ContractList<ShortProgressSkillBalancePresenter, engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen,
                   engine::Ref<ShortProgressSkillBalanceView> view, SkillLevelConfig levels,
                   std::shared_ptr<core::activity_report::IActivityReportProvider> activityReport,
                   std::shared_ptr<services::localization::ILocalizationSystem> localization);
    // Counts the skills as they are now; the columns show them when the screen is shown.
    void Initialize() override;
    void Dispose() override;
    const SkillData& Data() const noexcept { return _skillData; }

private:
    void OnShown();

    engine::Ref<flows::screens::IScreenController> _screen;
    engine::Ref<ShortProgressSkillBalanceView> _view;
    SkillLevelConfig _levels;
    std::shared_ptr<core::activity_report::IActivityReportProvider> _activityReport;
    std::shared_ptr<services::localization::ILocalizationSystem> _localization;
    SkillData _skillData;
    engine::ListenerId _listener = 0;
};

class ShortProgressKidsTimelineView final : public engine::Component {
public:
    engine::Handle<engine::Slider> _slider;
    float _animationDelay = 0;
    float _animationDuration = 0.8f;
    engine::Ease _ease = engine::Ease::OutCubic;

    // Jumps to `fromValue`, then moves to `toValue`; a running move stops where it is.
    void AnimateTo(float fromValue, float toValue);

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _tween;
};

class ShortProgressKidsTimelinePresenter final : public virtual engine::Object,
                                                 public engine::IInitializable,
                                                 public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen,
                   engine::Ref<ShortProgressKidsTimelineView> view, KidsTimelineSliderConfig track);
    void Initialize() override;
    void Dispose() override;

private:
    void OnShown();

    engine::Ref<flows::screens::IScreenController> _screen;
    engine::Ref<ShortProgressKidsTimelineView> _view;
    KidsTimelineSliderConfig _track;
    engine::ListenerId _listener = 0;
};

// Singular on one active day, plural on more.
class ActiveDaysStateSwitcher final : public engine::Component {
public:
    engine::Handle<engine::SceneObject> _singularObject;
    engine::Handle<engine::SceneObject> _pluralObject;

protected:
    void OnCreated() override { Apply(); }
    void OnEnabled() override { Apply(); }

private:
    void Apply();
};

// Shows a pulsing hand after the parent did nothing for a while; the reset buttons restart the wait.
class IdleHelperTrigger final : public engine::Component {
public:
    float _idleDelay = 2;
    engine::Handle<engine::SceneObject> _helperHand;
    float _helperScalar = 1.15f;
    float _helperAnimationDuration = 0.5f;
    int _helperAnimationLoops = -1;
    bool _oneShot = false;
    std::vector<engine::Handle<ui::buttons::UIButton>> _resetButtons;

    void Begin();
    void Stop();
    void Reset();
    bool IsWaiting() const noexcept { return _cts.has_value(); }

protected:
    void OnCreated() override;
    void OnEnabled() override { Begin(); }
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override;

private:
    engine::Task<> WaitAsync(engine::CancellationToken token);
    void ShowHand();
    void HideHand();
    void StopWait();

    glm::vec3 _helperHandInitialScale{1};
    engine::Ref<engine::Sequence> _helperSequence;
    std::optional<engine::CancellationSource> _cts;
    std::vector<std::pair<engine::Handle<ui::buttons::UIButton>, engine::ListenerId>> _listeners;
};

class ShortProgressAnalyticsHandler : public virtual engine::Object,
                                      public engine::IInitializable,
                                      public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen, std::string pageTopic,
                   flows::transitions::TransitionContext context);
    void Initialize() override;
    void Dispose() override;

protected:
    virtual void OnShown();
    virtual void OnCompleted();
    virtual integrations::EventData BuildShownData() const;
    virtual integrations::EventData BuildCompletedData() const;
    // "page_topic", and "from" when the transition has an origin.
    virtual integrations::EventData BuildBaseAnalyticsData() const;

private:
    engine::Ref<flows::screens::IScreenController> _screen;
    std::string _pageTopic;
    flows::transitions::TransitionContext _context;
    bool _isShown = false;
    engine::ListenerId _shownListener = 0;
    engine::ListenerId _completedListener = 0;
};

// Also reports the skill counts, from the skill-balance presenter of the same screen.
class ShortProgressSkillsAnalyticsHandler final : public ShortProgressAnalyticsHandler {
public:
    using ConstructBase = ShortProgressAnalyticsHandler;
    void Construct(engine::Ref<ShortProgressSkillBalancePresenter> skillBalance, std::vector<SkillType> order);

protected:
    integrations::EventData BuildShownData() const override;

private:
    engine::Ref<ShortProgressSkillBalancePresenter> _skillBalancePresenter;
    std::vector<SkillType> _skillActivitiesOrder;
};

class ShortProgressAnalyticsHandlerInstaller final : public flows::BridgeInstaller {
public:
    std::string _pageTopic;

protected:
    void InstallBindings() override;
};

class ShortProgressSkillsAnalyticsHandlerInstaller final : public flows::BridgeInstaller {
public:
    std::string _pageTopic;
    std::vector<SkillType> _skillActivitiesOrder{SkillType::Speech, SkillType::Logic, SkillType::Reading,
                                                 SkillType::BasicMath, SkillType::SocialSkills};

protected:
    void InstallBindings() override;
};

class ShortProgressSkillBalancePresenterInstaller final : public flows::BridgeInstaller {
public:
    engine::Handle<ShortProgressSkillBalanceView> _view;
    SkillLevelConfig _skillLevelConfig;

protected:
    // Throws std::logic_error without a view.
    void InstallBindings() override;
};

class ShortProgressKidsTimelinePresenterInstaller final : public flows::BridgeInstaller {
public:
    engine::Handle<ShortProgressKidsTimelineView> _view;
    KidsTimelineSliderConfig _sliderConfig;

protected:
    // Throws std::logic_error without a view.
    void InstallBindings() override;
};

}  // namespace menu::progress_report
