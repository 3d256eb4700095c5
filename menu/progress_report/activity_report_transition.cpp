/*
 * Runs a short paged report as a transition screen: an ordered list of slides fades in and out one
 * at a time, under a shared strip of paging controls. ShowAsync builds that list, subscribes to
 * the views' events, fills the slides with data and shows the first one. The controls start
 * working only after the first slide's intro has raised its event; from then on button events go
 * through Page to ShowModule. Reaching the last slide, after a delay, or closing early sets
 * _isCompleteRequested, the one flag WaitAsync polls. HideAsync then leaves the menu its next
 * screen, and Dispose drops the listeners and cancels the delayed tasks.
 */
#include "menu/progress_report/activity_report_transition.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/app_state/app_state.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"

#include <stdexcept>

namespace menu::progress_report {

namespace {
constexpr std::string_view LogTag = "ActivityReport";

// A handle whose object is gone or was never assigned is skipped, so a layout may leave out
// optional parts.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (auto* found = object.TryGet()) found->SetActive(active);
}

// The tween reads its start through a getter instead of being given one, so a fade begun halfway
// continues from the alpha reached. The lambdas hold a handle by value because they outlive this
// call.
engine::Ref<engine::Tweener> FadeGroup(engine::CanvasGroup& group, float alpha, float seconds, engine::Ease ease) {
    engine::Handle<engine::CanvasGroup> handle(&group);
    auto tween = engine::Tween::To([handle] { return handle->alpha; }, [handle](float value) { handle->alpha = value; },
                                   alpha, seconds);
    tween->SetTarget(group).SetEase(ease);
    return tween;
}

// Replaces the first occurrence only; a format without the placeholder comes back unchanged. "Day
// {0}" with "{0}" and "5" gives "Day 5".
std::string Replace(std::string format, std::string_view placeholder, const std::string& value) {
    if (auto at = format.find(placeholder); at != std::string::npos) format.replace(at, placeholder.size(), value);
    return format;
}
}  // namespace

void ActivityReportModuleView::Show() {
    // The object is switched on before the base class and the animation run, so both work on an
    // active object.
    Owner().SetActive(true);
    BaseScreenView::Show();
    ShowAnimation();
}

void ActivityReportModuleView::Hide() {
    BaseScreenView::Hide();
    // Kill(true) jumps a running animation to its end, so the fade-out starts from a finished
    // state. The object itself is not switched off here; the slide is left at alpha 0.
    if (Sequence) Sequence->Kill(true);
    Sequence = Fade(0);
}

void ActivityReportModuleView::ShowAnimation() {
    // Killed without completing, unlike in Hide: a slide shown again during its fade-out brightens
    // from the alpha it had reached instead of jumping to 0.
    if (Sequence) Sequence->Kill();
    Sequence = Fade(1);
}

// Without a canvas group the result is an empty sequence, not null, so callers can store it and
// kill it like any other.
engine::Ref<engine::Sequence> ActivityReportModuleView::Fade(float alpha) {
    auto sequence = engine::New<engine::Sequence>();
    if (auto* group = CanvasGroup()) sequence->Append(FadeGroup(*group, alpha, ShowViewDuration, ShowEase));
    return sequence;
}

void ActivityReportModuleView::OnDestroyed() {
    // The fade is stopped before the base class tears down, since its setter writes to the canvas
    // group.
    if (Sequence) Sequence->Kill();
    Sequence = nullptr;
    BaseScreenView::OnDestroyed();
}

// One day selects the first-day header and the singular word, five days the later header and the
// plural. Zero or less turns off both pairs, while the number is still written.
void ActivityReportLearningDaysModuleView::SetDays(int32_t days) {
    SetActive(_firstDayHeader, days == 1);
    SetActive(_learningDayText, days == 1);
    SetActive(_nonFirtDayHeader, days > 1);
    SetActive(_learningDaysText, days > 1);
    if (auto* count = _daysCountText.TryGet()) count->SetText(std::to_string(days));
}

// The first showing plays the intro; later ones, such as paging back to this slide, use the plain
// fade of the base class.
void ActivityReportLearningDaysModuleView::ShowAnimation() {
    if (!_isShownFirstTime) {
        ActivityReportModuleView::ShowAnimation();
        return;
    }
    _isShownFirstTime = false;
    // The slide itself is opaque at once. The header starts invisible and the overlay covers the
    // content, so the two can appear in turn.
    if (auto* group = CanvasGroup()) group->alpha = 1;
    if (auto* header = _headerCanvasGroup.TryGet()) header->alpha = 0;
    if (auto* overlay = _mainContentOverlayCanvasGroup.TryGet()) overlay->alpha = 1;
    if (Sequence) Sequence->Kill(true);
    Sequence = engine::New<engine::Sequence>();
    if (auto* header = _headerCanvasGroup.TryGet()) Sequence->Append(FadeGroup(*header, 1, _showHeaderDuration, _ease));
    // With the default values the intro lasts 0.5 s for the header, 0.3 s of pause and 0.5 s for
    // uncovering the content, 1.3 s in all.
    Sequence->AppendInterval(_delayBetweenShows);
    if (auto* overlay = _mainContentOverlayCanvasGroup.TryGet())
        Sequence->Append(FadeGroup(*overlay, 0, _showContentDuration, _ease));
    // The completion callback can run after the view is gone, so it holds a handle and checks it
    // instead of capturing this.
    engine::Handle<ActivityReportLearningDaysModuleView> self(this);
    Sequence->OnComplete([self] {
        if (self.IsAlive()) self->ShownFirstTime.Raise();
    });
}

void ActivityReportKidsTimelineView::Initialize(int32_t days, const std::string& currentDayText,
                                                const std::string& maximumDayText, int32_t maxDays) {
    // Bad counts are logged, not thrown, so the report still opens.
    if (days < 1 || maxDays < 1)
        foundation::DevLog::LogException(
            LogTag, std::make_exception_ptr(std::invalid_argument("learningDaysCount (Parameter 'maxDays')")));
    if (auto* text = _currentDayText.TryGet()) text->SetText(currentDayText);
    if (auto* text = _maximumDayText.TryGet()) text->SetText(maximumDayText);
    auto* progress = _progressView.TryGet();
    auto* container = _currentProgressContainer.TryGet();
    // The texts are already set here. A maxDays below 1 must stop before the division below, and
    // the marker then stays where it was authored.
    if (!progress || !container || maxDays < 1) return;
    float width = container->Rect().Size().x;
    glm::vec2 at = progress->AnchoredPosition();
    // Day 1 adds nothing and each further day adds one maxDays-th of the width: day 8 of 14 in a
    // container 700 wide moves it 7 / 14 * 700 = 350. The offset is added to the present position,
    // so the marker has to stand at its authored start; a second call would add to the first.
    at.x += static_cast<float>(days - 1) / static_cast<float>(maxDays) * width;
    progress->SetAnchoredPosition(at);
}

void ActivityReportKidsTimelineView::Show() {
    ActivityReportModuleView::Show();
    // Runs after the base Show because that switches the object on; the layout then takes in the
    // new texts at once instead of at a later layout pass.
    if (auto* progress = _progressView.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*progress);
}

void ActivityReportSkillBalanceView::Initialize(const std::map<SkillType, int32_t>& counts,
                                                const std::string& activitiesText) {
    // The authored prefix is read only once. Show overwrites this same label, so reading it again
    // on a later Initialize would take the composed text for the prefix.
    if (!_completedActivitiesPrefix) {
        auto* text = _completedActivitesText.TryGet();
        _completedActivitiesPrefix = text ? text->Text() : std::string();
    }
    _completedActivitiesText = activitiesText;
    // The highest count is the yardstick for the other skills' percents. It stays 0 when there are
    // no counts or they are all zero, and SkillPercent receives that 0.
    int32_t most = 0;
    for (const auto& [skill, count] : counts) most = std::max(most, count);
    for (const auto& [skill, count] : counts) {
        // A counted skill without a column throws, and columns handled before it keep their new
        // values. A column whose skill is absent from the counts is not touched.
        auto entry = std::find_if(_skillBalanceMap.begin(), _skillBalanceMap.end(),
                                  [skill](const SkillBalanceMap& candidate) { return candidate.Type == skill; });
        if (entry == _skillBalanceMap.end())
            throw std::out_of_range("Cannot progress colum view for " + SkillName(skill));
        auto percent = static_cast<float>(SkillPercent(count, most));
        auto level = FindLevel(_percentToSkillLevels, percent);
        if (!level) throw std::out_of_range("Cannot find skill level for " + PercentText(percent) + "%");
        // A dead column handle is passed over quietly, but only after its percent has been matched
        // to a level.
        if (auto* column = entry->Column.TryGet()) column->Initialize(*level, count);
    }
}

void ActivityReportSkillBalanceView::Show() {
    ActivityReportModuleView::Show();
    // The label is composed here from what Initialize stored, so Initialize has to come first;
    // otherwise the label would hold a single space.
    if (auto* text = _completedActivitesText.TryGet())
        text->SetText(_completedActivitiesPrefix.value_or("") + " " + _completedActivitiesText);
}

void ActivityReportOutroView::ShowAnimation() {
    auto* image = _tiboImage.TryGet();
    // The resting place must be read before the image is put at the start marker, because it is
    // the end point of the move.
    if (image) _targetTiboImagePosition = image->GetTransform().Position();
    if (auto* content = _contentCanvasGroup.TryGet()) content->alpha = 0;
    if (_showSequence) _showSequence->Kill();
    // A second sequence beside the inherited one: the whole slide's fade, started at the end of
    // this method, runs at the same time as this content animation.
    _showSequence = engine::New<engine::Sequence>();
    if (image && _startTiboImagePosition.IsAlive())
        image->GetTransform().SetPosition(_startTiboImagePosition->GetTransform().Position());
    if (auto* content = _contentCanvasGroup.TryGet())
        _showSequence->Append(FadeGroup(*content, 1, _animationDuration, _ease));
    if (image) {
        auto move = engine::DoMove(image->GetTransform(), _targetTiboImagePosition, _animationDuration);
        move->SetEase(_ease);
        // Append puts the move after the content fade, so by default they take 0.5 s each, one
        // after the other. The default OutBack ease carries the image a little past its place
        // before it settles.
        _showSequence->Append(move);
    }
    ActivityReportModuleView::ShowAnimation();
}

void ActivityReportOutroView::OnDestroyed() {
    if (_showSequence) _showSequence->Kill();
    _showSequence = nullptr;
    ActivityReportModuleView::OnDestroyed();
}

void ActivityReportInteractionScreenView::OnCreated() {
    ActivityReportModuleView::OnCreated();
    // Ties a button's click to one of this view's own events. The listener id is kept with the
    // button's handle so that OnDestroyed can remove it; a missing button is skipped.
    auto listen = [this](const engine::Handle<ui::buttons::UIButton>& button, engine::Event<>& raised) {
        if (auto* found = button.TryGet())
            _listeners.emplace_back(button, found->Clicked.Add(this, [&raised] { raised.Raise(); }));
    };
    listen(_buttonNext, NextModuleRequested);
    // The green tick raises the same event as the next button, so the controller sees no
    // difference between them.
    listen(_buttonGreenTick, NextModuleRequested);
    listen(_buttonPrevious, PreviousModuleRequested);
    listen(_buttonClose, CloseRequested);
    SetGreenTickVisible(false);
    if (auto* hand = _helperHand.TryGet()) {
        // Recorded before any pulse has changed the scale; ShowHand starts from this value.
        _helperHandInitialScale = hand->GetTransform().LocalScale();
        hand->SetActive(false);
    }
}

void ActivityReportInteractionScreenView::OnDestroyed() {
    // The click callbacks refer to events that are members of this view, so they must be removed
    // from buttons that are still alive.
    for (auto& [button, listener] : _listeners)
        if (auto* found = button.TryGet()) found->Clicked.Remove(listener);
    _listeners.clear();
    if (_helperAnimationSequence) _helperAnimationSequence->Kill();
    _helperAnimationSequence = nullptr;
    ActivityReportModuleView::OnDestroyed();
}

void ActivityReportInteractionScreenView::SetDots(int count) {
    // Everything goes off first, so a smaller count leaves no dot lit from before. A count above
    // the number of dots lights just the dots there are.
    for (const auto& dot : _screenProgressDots) SetActive(dot, false);
    for (int index = 0; index < count && index < static_cast<int>(_screenProgressDots.size()); ++index)
        SetActive(_screenProgressDots[static_cast<size_t>(index)], true);
}

void ActivityReportInteractionScreenView::MoveMarker(int index) {
    // An index without a dot leaves the marker and both previous-button states as they were.
    if (index < 0 || index >= static_cast<int>(_screenProgressDots.size())) return;
    SetActive(_buttonPreviousInactive, index == 0);
    if (auto* previous = _buttonPrevious.TryGet()) previous->Owner().SetActive(index > 0);
    auto* marker = _currentScreenProgressDot.TryGet();
    auto* dot = _screenProgressDots[static_cast<size_t>(index)].TryGet();
    // The previous button has been switched by now, so it follows the slide even when the marker
    // or the dot is missing.
    if (!marker || !dot) return;
    auto move = engine::DoMove(marker->GetTransform(), dot->GetTransform().Position(), _moveDotDuration);
    move->SetEase(_moveDotEase);
}

void ActivityReportInteractionScreenView::SetGreenTickVisible(bool visible) {
    if (auto* tick = _buttonGreenTick.TryGet()) tick->Owner().SetActive(visible);
}

void ActivityReportInteractionScreenView::ShowHand() {
    if (!_helperHand.IsAlive()) return;
    // A pulse cut off here can leave the hand at an in-between scale, which is why the recorded
    // scale is passed below and not the current one.
    if (_helperAnimationSequence) _helperAnimationSequence->Kill();
    // The pulse grows from the hand's own scale: a hand under a scaled canvas keeps its size.
    _helperAnimationSequence = PulseHand(*_helperHand, _helperHandInitialScale, _helperScalar, _helperAnimationDuration,
                                         _helperAnimationLoops);
}

void ActivityReportInteractionScreenView::HideEffects() {
    SetActive(_helperHand, false);
    if (_helperAnimationSequence) _helperAnimationSequence->Kill(true);
    _helperAnimationSequence = nullptr;
    SetActive(_showParticles, false);
}

void ActivityReportTransitionScreenController::Construct(
    engine::Ref<ActivityReportTransitionScreenView> view,
    std::shared_ptr<core::activity_report::IActivityReportProvider> activityReportProvider,
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
    std::shared_ptr<MenuStorage> menuStorage, flows::transitions::TransitionContext context,
    engine::Ref<flows::transitions::ITransitionSplitTestService> splitTestService) {
    // Every check comes before the first assignment, so a throw leaves the members as they were.
    // The context is not checked here; its transition, flow and settings are tested for null where
    // they are read.
    if (!view) throw std::invalid_argument("view");
    if (!menuStorage) throw std::invalid_argument("menuStorage");
    if (!splitTestService) throw std::invalid_argument("splitTestService");
    if (!activityReportProvider) throw std::invalid_argument("activityReportProvider");
    if (!localizationSystem) throw std::invalid_argument("localizationSystem");
    _view = std::move(view);
    _activityReportProvider = std::move(activityReportProvider);
    _localizationSystem = std::move(localizationSystem);
    _menuStorage = std::move(menuStorage);
    _context = std::move(context);
    _splitTestService = std::move(splitTestService);
}

engine::Task<> ActivityReportTransitionScreenController::ShowAsync() {
    _splitTestService->SendSplitTestEvent();
    ActivityReportTransitionScreenView& view = *_view;
    // The order of insertion is the paging order, and an index into this list is what Page,
    // ShowModule and SlideName work with.
    _modules.clear();
    _modules.emplace_back(view.LearningDaysModuleView.Raw());
    // With 13 active days the report has four slides; from 14 on the timeline is switched off and
    // three remain, so a slide's index is not fixed.
    if (foundation::AppState::ActiveDays() < MaxDaysForTimeLine)
        _modules.emplace_back(view.KidsTimelineView.Raw());
    else if (auto* timeline = view.KidsTimelineView.TryGet())
        timeline->Owner().SetActive(false);
    _modules.emplace_back(view.SkillBalanceView.Raw());
    _modules.emplace_back(view.OutroView.Raw());
    // A missing slide throws before anything is subscribed or shown.
    for (const auto& module : _modules)
        if (!module.IsAlive()) throw std::invalid_argument("The activity report's view lacks one of its slides");
    if (!view.InteractionScreenView.IsAlive()) throw std::invalid_argument("interactionScreenView");

    auto& interaction = *view.InteractionScreenView;
    // The event's address is stored with the listener id so that Dispose can undo the
    // subscription.
    auto subscribe = [this](engine::Event<>& event, std::function<void()> handler) {
        _subscriptions.emplace_back(&event, event.Add(this, std::move(handler)));
    };
    subscribe(interaction.NextModuleRequested, [this] { Page(_activeModuleIndex + 1); });
    subscribe(interaction.PreviousModuleRequested, [this] { Page(_activeModuleIndex - 1); });
    subscribe(interaction.CloseRequested, [this] { OnClose(); });
    // Has to be in place before ShowModule(0) below starts the intro, since the end of the intro
    // is what brings in the controls.
    subscribe(view.LearningDaysModuleView->ShownFirstTime, [this] { OnShownFirstTime(); });
    // The slides are filled before the screen fades in, so no placeholder content is seen.
    InitializeModules();

    co_await _view->ShowAsync();
    // Called directly and not through Page, so the opening slide sends no swipe event and does not
    // start the idle countdown yet.
    ShowModule(0);
    integrations::EventData data = integrations::EventData::object();
    // An absent transition, flow or settings is sent as null, so the event has the same keys each
    // time.
    data["from"] = _context.Transition() ? integrations::EventData(_context.Transition()->From()) : nullptr;
    data["flow_id"] = _context.Flow() ? integrations::EventData(_context.Flow()->Id) : nullptr;
    data["view_id"] = _context.Settings() ? integrations::EventData(_context.Settings()->PrefabId) : nullptr;
    data["page_topic"] = PageTopic;
    data["day_number"] = foundation::AppState::ActiveDays();
    integrations::Statistic::Send("short_progress_report", data);
}

void ActivityReportTransitionScreenController::InitializeModules() {
    ActivityReportTransitionScreenView& view = *_view;
    int32_t days = foundation::AppState::ActiveDays();
    view.LearningDaysModuleView->SetDays(days);
    // Kept as a member because the swipe event for the skill slide sends the same counts later.
    _completedSkillActivities = CompletedSkillActivities(*_activityReportProvider);
    view.SkillBalanceView->Initialize(_completedSkillActivities,
                                      ActivitiesText(*_activityReportProvider, *_localizationSystem));
    // The outro gets no dot: four slides show three dots, three slides show two.
    view.InteractionScreenView->SetDots(static_cast<int>(_modules.size()) - 1);
    if (auto* timeline = view.KidsTimelineView.TryGet()) {
        // One localized format serves both labels, with today's number in the first and 14 in the
        // second. This runs even when the timeline has been left out of the slides.
        std::string format = _localizationSystem->GetText("progress_view-kids_progress_day");
        timeline->Initialize(days, Replace(format, "{0}", std::to_string(days)),
                             Replace(format, "{0}", std::to_string(MaxDaysForTimeLine)), MaxDaysForTimeLine);
    }
}

// Expects a valid index; Page checks it beforehand. The other slides are hidden, whichever was
// showing, so the caller need not name the previous one.
void ActivityReportTransitionScreenController::ShowModule(int index) {
    for (int other = 0; other < static_cast<int>(_modules.size()); ++other)
        if (other != index)
            if (auto* module = _modules[static_cast<size_t>(other)].TryGet()) module->Hide();
    if (auto* module = _modules[static_cast<size_t>(index)].TryGet()) module->Show();
    auto& interaction = *_view->InteractionScreenView;
    interaction.MoveMarker(index);
    int last = static_cast<int>(_modules.size()) - 1;
    // The tick belongs to the slide before the outro: index 2 of four slides, index 1 of three.
    interaction.SetGreenTickVisible(index == last - 1);
    if (index != last) return;
    // On the outro the controls go away and the report ends by itself after the delay.
    interaction.Hide();
    RunBound(CompleteLaterAsync());
    // The outro has no slide name, so the completion event names the slide before it.
    SendCompleted(index - 1);
}

void ActivityReportTransitionScreenController::Page(int index) {
    // The buttons of the first and last slides lead nowhere further.
    if (index < 0 || index >= static_cast<int>(_modules.size()) || _isCompleteRequested) return;
    _activeModuleIndex = index;
    // The hand and particles go off before the new slide appears; the countdown restarted below
    // decides when the hand returns.
    _view->InteractionScreenView->HideEffects();
    ShowModule(index);
    RestartHelper();
    // The outro sends no swipe event, since ShowModule has already sent the completion event for
    // it.
    if (index == static_cast<int>(_modules.size()) - 1) return;
    integrations::EventData data = integrations::EventData::object();
    data["page_topic"] = PageTopic;
    data["view_id"] = _context.Settings() ? integrations::EventData(_context.Settings()->PrefabId) : nullptr;
    data["flow_id"] = _context.Flow() ? integrations::EventData(_context.Flow()->Id) : nullptr;
    std::string slide = SlideName(index);
    data["slide"] = slide;
    // The slide's name decides the extra fields: the two day slides carry the day number, the
    // skill slide its counts in the order of _skillActivitiesOrder.
    if (slide == "LearningDay" || slide == "DaysProgressBar") data["day_number"] = foundation::AppState::ActiveDays();
    if (slide == "SkillBalanceGraph")
        data["skill_activities_completed"] = SkillCounts(_skillActivitiesOrder, _completedSkillActivities);
    integrations::Statistic::Send("swipe", data);
}

void ActivityReportTransitionScreenController::OnClose() {
    if (_isCompleteRequested) return;
    // Set before SendCompleted, which reads it for the "skipped" field. The complete flag set at
    // the end makes further close and paging clicks do nothing.
    _isSkipped = true;
    SendCompleted(_activeModuleIndex);
    _isCompleteRequested = true;
}

void ActivityReportTransitionScreenController::OnShownFirstTime() { RunBound(ShowControlsLaterAsync()); }

engine::Task<> ActivityReportTransitionScreenController::ShowControlsLaterAsync() {
    // With the default intro of 1.3 s, the controls appear about 2.3 s after the first slide does.
    // The idle countdown starts only then, so the hand cannot come before the buttons.
    co_await engine::Delay(1);
    auto& interaction = *_view->InteractionScreenView;
    interaction.MoveMarker(0);
    interaction.Show();
    RestartHelper();
}

engine::Task<> ActivityReportTransitionScreenController::CompleteLaterAsync() {
    co_await engine::Delay(DelayToCompleteFlowAtLastModule);
    _isCompleteRequested = true;
}

// Cancels the pending countdown and starts a new one with its own token. A parent who turns the
// page after 1.5 s gets the full two seconds again before the hand shows.
void ActivityReportTransitionScreenController::RestartHelper() {
    if (_helperCts) _helperCts->Cancel();
    _helperCts.emplace();
    auto token = _helperCts->Token();
    RunBound(HelperAsync(token), token);
}

engine::Task<> ActivityReportTransitionScreenController::HelperAsync(engine::CancellationToken token) {
    co_await engine::Delay(2);
    // The page may have been turned during the delay, in which case a newer countdown has taken
    // over.
    if (token.IsCancelled()) co_return;
    _view->InteractionScreenView->ShowHand();
}

// The delayed tasks use this controller and its view when they resume, so they go through here to
// be tied to _lifetime, which Dispose cancels. The extra token lets one task be cancelled alone,
// as RestartHelper does.
void ActivityReportTransitionScreenController::RunBound(engine::Task<> task,
                                                        std::optional<engine::CancellationToken> extra) {
    auto quit = foundation::ApplicationQuitCancellationToken::Token();
    auto life = _lifetime.Token();
    foundation::FrameTaskExtensions::Run(
        extra ? foundation::FrameTaskExtensions::AttachExternalCancellations(std::move(task), {quit, life, *extra})
              : foundation::FrameTaskExtensions::AttachExternalCancellations(std::move(task), {quit, life}));
}

// Compares the slide itself and not its index: index 1 is "DaysProgressBar" with the timeline and
// "SkillBalanceGraph" without it. The outro and an index out of range give an empty string.
std::string ActivityReportTransitionScreenController::SlideName(int index) const {
    if (index < 0 || index >= static_cast<int>(_modules.size())) return {};
    const auto* module = _modules[static_cast<size_t>(index)].TryGet();
    if (module == _view->LearningDaysModuleView.TryGet()) return "LearningDay";
    if (module == _view->KidsTimelineView.TryGet()) return "DaysProgressBar";
    if (module == _view->SkillBalanceView.TryGet()) return "SkillBalanceGraph";
    return {};
}

// Sent from two places: OnClose with the slide on show and skipped true, ShowModule with the slide
// before the outro.
void ActivityReportTransitionScreenController::SendCompleted(int slideIndex) {
    integrations::EventData data = integrations::EventData::object();
    data["from"] = _context.Transition() ? integrations::EventData(_context.Transition()->From()) : nullptr;
    data["page_topic"] = PageTopic;
    data["slide"] = SlideName(slideIndex);
    data["skipped"] = _isSkipped;
    integrations::Statistic::Send("short_progress_report_completed", data);
}

engine::Task<> ActivityReportTransitionScreenController::WaitAsync() {
    // In batch mode nobody can press a button, so the wait ends at once. The flag is set as well,
    // which makes later paging and closing do nothing.
    if (foundation::AppInfo::IsBatchMode()) {
        _isCompleteRequested = true;
        co_return;
    }
    while (!_isCompleteRequested) co_await engine::NextFrame();
}

engine::Task<> ActivityReportTransitionScreenController::HideAsync() {
    // Stored before the fade-out, so the menu's choice is already in place when the screen is
    // gone. A report closed early and one seen to the end leave the same data.
    _menuStorage->SetSelectionData(std::make_shared<MenuSelectionData>(
        ui::core::ScreenType::GameSelection, MenuSelectionData::Parameters{{std::string(MenuSelectionData::FromKey),
                                                                            std::string("short_progress_report")}}));
    co_await _view->HideAsync();
}

void ActivityReportTransitionScreenController::Dispose() {
    // The subscriptions hold plain pointers to events inside the views, so Dispose must run while
    // those views still exist.
    for (auto& [event, listener] : _subscriptions) event->Remove(listener);
    _subscriptions.clear();
    if (_helperCts) _helperCts->Cancel();
    _helperCts.reset();
    // Stops the tasks started through RunBound, including a completion or controls delay still
    // running.
    _lifetime.Cancel();
}

void ActivityReportTransitionScreenControllerInstaller::InstallBindings() {
    // Checked before binding, so a missing view stops the installation with the installer's name
    // in the message. NonLazy creates the controller without waiting for someone to ask for it.
    if (!IsViewValid(_screenView))
        throw std::invalid_argument("[" + TypeName() + "] Contains invalid ActivityReportTransitionScreenView");
    RootContainer().BindInterfacesTo<ActivityReportTransitionScreenController>().AsSingle().NonLazy().WithArguments(
        engine::Ref<ActivityReportTransitionScreenView>(_screenView.Raw()));
}

void ProgressBlock::OnCreated() {
    // Starts invisible; Show takes an alpha of 0 to mean that the block has not appeared yet.
    if (auto* group = _canvasGroup.TryGet()) group->alpha = 0;
}

void ProgressBlock::SetProgressText(const std::string& text) {
    if (auto* label = _progressText.TryGet()) label->SetText(text);
}

void ProgressBlock::Show(float currentProgress) {
    auto* group = _canvasGroup.TryGet();
    // Can be called on each progress change: with a mark of 0.5, a progress of 0.4 does nothing
    // and 0.5 starts the fade. Once the alpha is above 0 further calls are ignored, and a falling
    // progress does not hide the block again.
    if (!group || currentProgress < _showWhenProgressReaches || group->alpha > 0) return;
    FadeGroup(*group, 1, _fadeDuration, engine::Ease::InOutSine);
}

}  // namespace menu::progress_report
