/*
 * Drives the short progress screens: skill columns, a timeline of active days, an idle hint and
 * the analytics of showing and completing. Presenters and analytics handlers receive their parts
 * in Construct, subscribe to the screen's events in Initialize and unsubscribe in Dispose, so the
 * three must run in that order. When the screen is shown, presenters pass levels or slider
 * positions to their views, which tolerate scene objects that have gone. The installers at the end
 * bind these classes and hand them their configured values.
 */
#include "menu/progress_report/short_progress.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace menu::progress_report {

namespace loc = services::localization;
using core::activity_report::IActivityReportProvider;

namespace {
constexpr std::string_view ShortProgressTag = "ShortProgress";

// Replaces every occurrence. The search resumes behind the inserted value, so a value that
// contains the placeholder cannot loop forever; the placeholder itself must not be empty.
std::string ReplacePlaceholder(std::string format, std::string_view placeholder, const std::string& value) {
    for (size_t at = format.find(placeholder); at != std::string::npos;
         at = format.find(placeholder, at + value.size()))
        format.replace(at, placeholder.size(), value);
    return format;
}

void SetActiveIfPresent(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (auto* found = object.TryGet()) found->SetActive(active);
}

// A missing authored reference does not stop the screen; it is reported as the fault it is.
void LogMissing(std::string_view message) {
    foundation::DevLog::LogException(ShortProgressTag, std::make_exception_ptr(std::logic_error(std::string(message))));
}
}  // namespace

// Starts from the given scale, not the current one, so a pulse cut short does not distort the
// next. Each loop is one way: with scalar 1.2 and 2 loops the hand grows to 1.2 times its scale,
// returns and is then hidden.
engine::Ref<engine::Sequence> PulseHand(engine::SceneObject& hand, glm::vec3 scale, float scalar, float seconds,
                                        int loops) {
    hand.GetTransform().SetLocalScale(scale);
    hand.SetActive(true);
    auto pulse = engine::DoScale(hand.GetTransform(), scale * scalar, seconds);
    pulse->SetLoops(loops, engine::LoopType::Yoyo);
    auto sequence = engine::New<engine::Sequence>();
    // A handle and not a reference, because the hand can be destroyed before the callback runs.
    engine::Handle<engine::SceneObject> handle(&hand);
    sequence->Append(pulse).AppendCallback([handle] {
        if (handle.IsAlive()) handle->SetActive(false);
    });
    sequence->SetTarget(engine::Handle<engine::Object>(handle));
    return sequence;
}

std::string SkillName(SkillType skill) { return EnumTableOf(SkillType{}).NameOf(static_cast<int64_t>(skill)); }

// Gives each skill an entry, with 0 for those the provider leaves out. The second pass cannot
// overwrite a real count, since emplace keeps an existing key. It walks the enum's numeric values,
// so the skills must stay contiguous from Reading to SocialSkills.
std::map<SkillType, int32_t> CompletedSkillActivities(IActivityReportProvider& provider) {
    std::map<SkillType, int32_t> counts;
    for (const auto& [skill, count] : provider.GetCompletedSkillTypes()) counts.emplace(skill, count);
    for (auto skill = static_cast<int32_t>(SkillType::Reading); skill <= static_cast<int32_t>(SkillType::SocialSkills);
         ++skill)
        counts.emplace(static_cast<SkillType>(skill), 0);
    return counts;
}

// Share of the most practised skill, rounded up so that any activity counts: 1 of 300 gives (100 +
// 299) / 300 = 1, not 0, and so leaves the lowest level. The result stays within 100 only while
// `count` is no more than `most`.
int32_t SkillPercent(int32_t count, int32_t most) {
    if (most <= 0 || count <= 0) return 0;
    // In whole numbers, so that a share like 57 of 100 does not round up to 58.
    int64_t scaled = static_cast<int64_t>(count) * 100;
    return static_cast<int32_t>((scaled + most - 1) / most);
}

std::string ActivitiesText(IActivityReportProvider& provider, loc::ILocalizationSystem& localization) {
    int32_t total = provider.GetTotalActivitiesCompleted();
    // Zero has a sentence of its own, with no number to fill in.
    if (total == 0) return localization.GetText("progress_view-skill_balance_description_0_activities");
    std::string format = localization.GetText("progress_view-skill_balance_description_number_activities") + " " +
                         localization.GetText(total == 1 ? "activity" : "activities");
    // As digits in their reading order: the text layout places a number left to right inside
    // Arabic, so reversing them here would show 21 as 12.
    return ReplacePlaceholder(std::move(format), "{0}", std::to_string(total));
}

// The list carries no skill names, so position is the only key: a skill without a count is sent as
// 0 to keep the later ones in place.
integrations::EventData SkillCounts(const std::vector<SkillType>& order, const std::map<SkillType, int32_t>& counts) {
    integrations::EventData list = integrations::EventData::array();
    for (SkillType skill : order) {
        auto found = counts.find(skill);
        list.push_back(found == counts.end() ? 0 : found->second);
    }
    return list;
}

// Both ends are inclusive and the first matching range wins where ranges overlap. A percent in a
// gap, such as 33.5 between 1-33 and 34-66, finds nothing.
std::optional<int32_t> FindLevel(const std::vector<PercentRange>& ranges, float percent) {
    for (const auto& range : ranges)
        if (static_cast<float>(range.MinPercent) <= percent && percent <= static_cast<float>(range.MaxPercent))
            return range.Level;
    return std::nullopt;
}

// Whole values print without decimals, 50 as "50"; others keep six, 33.5 as "33.500000".
std::string PercentText(float percent) {
    if (percent == std::floor(percent)) return std::to_string(static_cast<int64_t>(percent));
    return std::to_string(percent);
}

// An uncovered percent throws instead of falling back to a level, so the configured ranges must
// cover each whole number from 0 to 100.
int32_t SkillLevelConfig::GetLevel(float percent) const {
    if (auto level = FindLevel(_levels, percent)) return *level;
    throw std::out_of_range("No skill level configured for " + PercentText(percent) + "%");
}

// Interpolates linearly inside the segment that holds the day; segments must be sorted by rising
// MaxDay. With day zero at 0, 30 days in total and segments ending at day 7 with 0.5 and day 30
// with 1, day 10 is 3/23 into the second: 0.5 + 0.13 * 0.5, or about 0.57.
float KidsTimelineSliderConfig::DayToSliderValue(int32_t day) const {
    // A negative total is raised to 0 first, as std::clamp needs its upper bound not to lie below
    // the lower one.
    int32_t d = std::clamp(day, 0, std::max(_totalDays, 0));
    int32_t previousDay = 0;
    float previousValue = _dayZeroSliderValue;
    for (const auto& segment : _segments) {
        // A day equal to MaxDay still belongs to this segment and gets exactly its end value.
        if (d > segment.MaxDay) {
            previousDay = segment.MaxDay;
            previousValue = segment.SliderValueAtEnd;
            continue;
        }
        float span = static_cast<float>(segment.MaxDay - previousDay);
        // A first segment that ends on day 0 has no length; day 0 then takes its end value instead
        // of dividing by zero.
        float t = span == 0 ? 1.0f : std::clamp(static_cast<float>(d - previousDay) / span, 0.0f, 1.0f);
        return previousValue + t * (segment.SliderValueAtEnd - previousValue);
    }
    // Days beyond the last segment hold its end value.
    return _segments.empty() ? _dayZeroSliderValue : _segments.back().SliderValueAtEnd;
}

// Hides every level first, so the column can be filled again with another one. A level outside the
// list leaves all bars hidden.
void ProgressColumView::Initialize(int32_t activeLevel, int32_t activitiesCount) {
    for (const auto& level : _progressLevels) SetActiveIfPresent(level, false);
    if (activeLevel >= 0 && activeLevel < static_cast<int32_t>(_progressLevels.size()))
        SetActiveIfPresent(_progressLevels[static_cast<size_t>(activeLevel)], true);
    // Level 0 has no caption, and a count of 0 shows neither the singular nor the plural word.
    SetActiveIfPresent(_viewTextes, activeLevel != 0);
    SetActiveIfPresent(_activitiesText, activitiesCount > 1);
    SetActiveIfPresent(_activityText, activitiesCount == 1);
    if (auto* number = _activityNumberText.TryGet()) number->SetText(std::to_string(activitiesCount));
}

void ShortProgressSkillBalanceView::OnCreated() {
    // Keeps the authored text before Initialize overwrites it. Reading it there instead would make
    // the text longer each time the screen is shown.
    if (auto* text = _activitiesText.TryGet()) _activitiesTextPrefix = text->Text();
}

// A skill without a column entry throws, while an entry whose view is gone is passed over. Columns
// for skills absent from `data` keep their state.
void ShortProgressSkillBalanceView::Initialize(const SkillData& data, const std::string& activitiesText) {
    if (auto* text = _activitiesText.TryGet()) text->SetText(_activitiesTextPrefix + " " + activitiesText);
    for (const auto& [skill, entry] : data) {
        auto column = std::find_if(_columns.begin(), _columns.end(),
                                   [skill](const SkillColumnEntry& candidate) { return candidate.Type == skill; });
        if (column == _columns.end()) throw std::out_of_range("No column entry for " + SkillName(skill));
        if (auto* view = column->Column.TryGet()) view->Initialize(entry.Level, entry.ActivitiesCompleted);
    }
}

void ShortProgressSkillBalancePresenter::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                                   engine::Ref<ShortProgressSkillBalanceView> view,
                                                   SkillLevelConfig levels,
                                                   std::shared_ptr<IActivityReportProvider> activityReport,
                                                   std::shared_ptr<loc::ILocalizationSystem> localization) {
    // All arguments are checked before the first is stored, so a failed call leaves the presenter
    // as it was.
    if (!screen) throw std::invalid_argument("screenController");
    if (!view) throw std::invalid_argument("view");
    if (!activityReport) throw std::invalid_argument("activityReportProvider");
    if (!localization) throw std::invalid_argument("localizationSystem");
    _screen = std::move(screen);
    _view = std::move(view);
    _levels = std::move(levels);
    _activityReport = std::move(activityReport);
    _localization = std::move(localization);
}

// Levels are fixed here, not when the screen is shown. With Reading at 10 and Logic at 3 the
// percents are 100 and 30, which the ranges of SkillLevelRanges turn into levels 3 and 1. A
// percent without a level throws before the listener is added.
void ShortProgressSkillBalancePresenter::Initialize() {
    auto counts = CompletedSkillActivities(*_activityReport);
    int32_t most = 0;
    for (const auto& [skill, count] : counts) most = std::max(most, count);
    _skillData.clear();
    for (const auto& [skill, count] : counts) {
        auto percent = static_cast<float>(SkillPercent(count, std::max(most, 1)));
        _skillData[skill] = {_levels.GetLevel(percent), count};
    }
    // The callback holds a plain `this`, so Dispose has to remove it before the presenter goes.
    _listener = _screen->Shown.Add(this, [this] { OnShown(); });
}

void ShortProgressSkillBalancePresenter::Dispose() {
    if (_screen) _screen->Shown.Remove(_listener);
    _listener = 0;
}

void ShortProgressSkillBalancePresenter::OnShown() {
    // The columns use the data gathered in Initialize, but the total in the text is asked from the
    // provider at this moment.
    _view->Initialize(_skillData, ActivitiesText(*_activityReport, *_localization));
}

void ShortProgressKidsTimelineView::AnimateTo(float fromValue, float toValue) {
    auto* slider = _slider.TryGet();
    if (!slider) return;
    // Set at once, so that the slider already rests at the start value during the delay, and the
    // tween's getter reads it from there.
    slider->SetValue(fromValue);
    // Two running tweens would pull the same slider in different directions.
    if (_tween) _tween->Kill();
    // The tween's callbacks take this copy, so they refer neither to the view nor to a slider that
    // has been destroyed.
    engine::Handle<engine::Slider> handle = _slider;
    _tween = engine::Tween::To([handle] { return handle.IsAlive() ? handle->Value() : 0.0f; },
                               [handle](float value) {
                                   if (handle.IsAlive()) handle->SetValue(value);
                               },
                               toValue, _animationDuration);
    _tween->SetDelay(_animationDelay).SetEase(_ease).SetTarget(engine::Handle<engine::Object>(handle));
}

void ShortProgressKidsTimelineView::OnDestroyed() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

void ShortProgressKidsTimelinePresenter::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                                   engine::Ref<ShortProgressKidsTimelineView> view,
                                                   KidsTimelineSliderConfig track) {
    if (!screen) throw std::invalid_argument("screenController");
    if (!view) throw std::invalid_argument("view");
    _screen = std::move(screen);
    _view = std::move(view);
    _track = std::move(track);
}

void ShortProgressKidsTimelinePresenter::Initialize() {
    _listener = _screen->Shown.Add(this, [this] { OnShown(); });
}

void ShortProgressKidsTimelinePresenter::Dispose() {
    if (_screen) _screen->Shown.Remove(_listener);
    _listener = 0;
}

// Moves the slider from yesterday's place to today's. On day 0 both ends are day 0, and past the
// configured total both are clamped to the same day, so it stays still.
void ShortProgressKidsTimelinePresenter::OnShown() {
    int32_t days = foundation::AppState::ActiveDays();
    _view->AnimateTo(_track.DayToSliderValue(std::max(days - 1, 0)), _track.DayToSliderValue(days));
}

// With 0 active days both objects are hidden. A missing one is logged and does not keep the other
// from being set.
void ActiveDaysStateSwitcher::Apply() {
    int32_t days = foundation::AppState::ActiveDays();
    if (_singularObject.IsAlive())
        _singularObject->SetActive(days == 1);
    else
        LogMissing("Singular object is not set");
    if (_pluralObject.IsAlive())
        _pluralObject->SetActive(days > 1);
    else
        LogMissing("Plural object is not set");
}

// The hand's scale is remembered before any pulse changes it; ShowHand starts each pulse from this
// value.
void IdleHelperTrigger::OnCreated() {
    if (auto* hand = _helperHand.TryGet()) {
        _helperHandInitialScale = hand->GetTransform().LocalScale();
        hand->SetActive(false);
    } else {
        LogMissing("Help object is not set");
    }
    for (const auto& button : _resetButtons)
        if (auto* found = button.TryGet())
            _listeners.emplace_back(button, found->Clicked.Add(this, [this] { Reset(); }));
}

void IdleHelperTrigger::OnDestroyed() {
    for (auto& [button, listener] : _listeners)
        if (auto* found = button.TryGet()) found->Clicked.Remove(listener);
    _listeners.clear();
    StopWait();
    HideHand();
}

// Also serves as a restart: the running wait is cancelled and the hand hidden before a new
// countdown starts, so two waits cannot both show it.
void IdleHelperTrigger::Begin() {
    StopWait();
    HideHand();
    _cts.emplace();
    // The wait ends with this trigger's own token or when the application quits.
    auto token = _cts->Token();
    foundation::FrameTaskExtensions::Run(foundation::FrameTaskExtensions::AttachExternalCancellations(
        WaitAsync(token), {token, foundation::ApplicationQuitCancellationToken::Token()}));
}

void IdleHelperTrigger::Stop() {
    StopWait();
    HideHand();
}

// Does nothing unless Begin has armed the trigger. The token source outlives the wait, so a press
// also counts once the hand is showing. A one-shot trigger then stays quiet until the next Begin;
// otherwise the countdown starts over.
void IdleHelperTrigger::Reset() {
    if (!_cts) return;
    HideHand();
    if (_oneShot)
        StopWait();
    else
        Begin();
}

engine::Task<> IdleHelperTrigger::WaitAsync(engine::CancellationToken token) {
    // Taken before the wait, because the trigger may be destroyed during it and `this` must not be
    // touched afterwards unchecked.
    engine::Handle<IdleHelperTrigger> self(this);
    co_await engine::Delay(_idleDelay);
    // Turns away a wait that Begin or Stop cancelled in the meantime.
    if (token.IsCancelled() || !self.IsAlive()) co_return;
    ShowHand();
}

void IdleHelperTrigger::ShowHand() {
    if (!_helperHand.IsAlive()) return;
    if (_helperSequence) _helperSequence->Kill();
    _helperSequence = PulseHand(*_helperHand, _helperHandInitialScale, _helperScalar, _helperAnimationDuration,
                                _helperAnimationLoops);
}

// Works without a pulse or a hand, since Begin, Stop, Reset and OnDestroyed call it in whatever
// state the trigger is.
void IdleHelperTrigger::HideHand() {
    // Completed at once while the hand is there; when its object went first, as the objects of an
    // unloading scene go, the pulse only stops.
    if (_helperSequence) _helperSequence->Kill(_helperHand.IsAlive() && !_helperHand->IsDestroyQueued());
    _helperSequence = nullptr;
    SetActiveIfPresent(_helperHand, false);
}

// Cancels before dropping the source, so the pending wait sees it through its own token. The empty
// source then tells Reset that nothing is armed.
void IdleHelperTrigger::StopWait() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

void ShortProgressAnalyticsHandler::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                              std::string pageTopic, flows::transitions::TransitionContext context) {
    if (!screen) throw std::invalid_argument("screenController");
    _screen = std::move(screen);
    _pageTopic = std::move(pageTopic);
    _context = std::move(context);
}

void ShortProgressAnalyticsHandler::Initialize() {
    _shownListener = _screen->Shown.Add(this, [this] { OnShown(); });
    _completedListener = _screen->Completed.Add(this, [this] { OnCompleted(); });
}

void ShortProgressAnalyticsHandler::Dispose() {
    if (!_screen) return;
    _screen->Shown.Remove(_shownListener);
    _screen->Completed.Remove(_completedListener);
    _shownListener = _completedListener = 0;
}

// Records the showing, because OnCompleted reports nothing for a screen that was never shown.
void ShortProgressAnalyticsHandler::OnShown() {
    _isShown = true;
    integrations::Statistic::Send("short_progress_report", BuildShownData());
}

void ShortProgressAnalyticsHandler::OnCompleted() {
    if (!_isShown) return;
    integrations::Statistic::Send("short_progress_report_completed", BuildCompletedData());
}

// "from" is left out entirely when there is no transition or its origin is empty.
integrations::EventData ShortProgressAnalyticsHandler::BuildBaseAnalyticsData() const {
    integrations::EventData data = integrations::EventData::object();
    data["page_topic"] = _pageTopic;
    if (const auto& transition = _context.Transition(); transition && !transition->From().empty())
        data["from"] = transition->From();
    return data;
}

// Here absent values are sent as null under their key, so the shown event has the same fields each
// time apart from "from".
integrations::EventData ShortProgressAnalyticsHandler::BuildShownData() const {
    integrations::EventData data = BuildBaseAnalyticsData();
    const auto& flow = _context.Flow();
    data["flow_id"] = flow ? integrations::EventData(flow->Id) : nullptr;
    data["view_id"] = _context.Settings() ? integrations::EventData(_context.Settings()->PrefabId) : nullptr;
    data["view_condition"] =
        flow && flow->Condition ? integrations::EventData(flow->Condition->Id) : integrations::EventData(nullptr);
    data["day_number"] = foundation::AppState::ActiveDays();
    return data;
}

integrations::EventData ShortProgressAnalyticsHandler::BuildCompletedData() const { return BuildBaseAnalyticsData(); }

// Takes only what this handler adds; the screen, topic and context are stored by the base class's
// Construct.
void ShortProgressSkillsAnalyticsHandler::Construct(engine::Ref<ShortProgressSkillBalancePresenter> skillBalance,
                                                    std::vector<SkillType> order) {
    if (!skillBalance) throw std::invalid_argument("skillBalancePresenter");
    _skillBalancePresenter = std::move(skillBalance);
    _skillActivitiesOrder = std::move(order);
}

integrations::EventData ShortProgressSkillsAnalyticsHandler::BuildShownData() const {
    integrations::EventData data = ShortProgressAnalyticsHandler::BuildShownData();
    std::map<SkillType, int32_t> counts;
    // Uses the presenter's data, not a fresh query, so the event reports the counts behind the
    // columns. They exist once the presenter's Initialize has run; before that each skill is sent
    // as 0.
    for (const auto& [skill, entry] : _skillBalancePresenter->Data()) counts[skill] = entry.ActivitiesCompleted;
    data["skill_activities_completed"] = SkillCounts(_skillActivitiesOrder, counts);
    return data;
}

void ShortProgressAnalyticsHandlerInstaller::InstallBindings() {
    // Not lazy, because the handler works only by listening to the screen and has to exist before
    // the screen's events fire.
    RootContainer().BindInterfacesTo<ShortProgressAnalyticsHandler>().AsSingle().NonLazy().WithArguments(_pageTopic);
}

void ShortProgressSkillsAnalyticsHandlerInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<ShortProgressSkillsAnalyticsHandler>().AsSingle().NonLazy().WithArguments(
        _pageTopic, _skillActivitiesOrder);
}

// A missing view stops the installation with an exception, as the presenter cannot work without
// one. The view is bound as an instance for the presenter's Construct, and the level table is
// passed as an argument.
void ShortProgressSkillBalancePresenterInstaller::InstallBindings() {
    if (!_view.IsAlive()) throw std::logic_error(TypeName() + " requires a valid _view reference.");
    RootContainer().Bind<ShortProgressSkillBalanceView>().FromInstance(
        engine::Ref<ShortProgressSkillBalanceView>(_view.Raw()));
    RootContainer().BindInterfacesTo<ShortProgressSkillBalancePresenter>().AsSingle().NonLazy().WithArguments(
        _skillLevelConfig);
}

// Follows the same pattern as the skill balance installer, with the slider's day segments as the
// argument.
void ShortProgressKidsTimelinePresenterInstaller::InstallBindings() {
    if (!_view.IsAlive()) throw std::logic_error(TypeName() + " requires a valid _view reference.");
    RootContainer().Bind<ShortProgressKidsTimelineView>().FromInstance(
        engine::Ref<ShortProgressKidsTimelineView>(_view.Raw()));
    RootContainer().BindInterfacesTo<ShortProgressKidsTimelinePresenter>().AsSingle().NonLazy().WithArguments(
        _sliderConfig);
}

}  // namespace menu::progress_report
