/*
 * Shows a question whose content depends on the child's age and a level, and runs the ending after
 * an answer. The controller looks up the age and hands it with the level to the view, which picks
 * one content object from its groups. Showing the view then moves the indicators on and plays the
 * video found in that object, so the view's Initialize has to come before Show. On an answer the
 * base controller acts first; after that the view hides at once or goes through a spinner and
 * confetti.
 */
#include "screens/questions/general_question.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "screens/questions/learning_profile_questions.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/video_controllers.hpp"

#include <algorithm>

namespace screens::questions {

// Ages and Views are not paired by index: a match with one of the ages brings in the group's whole
// list of views.
void ChildAgeBasedView::Fields(engine::FieldTable<ChildAgeBasedView>& t) {
    t.Add("Ages", &ChildAgeBasedView::Ages);
    t.Add("Views", &ChildAgeBasedView::Views);
}

void GeneralQuestionView::Fields(engine::FieldTable<GeneralQuestionView>& t) {
    t.Inherit<QuestionView>();
    t.Add("ageBasedViews", &GeneralQuestionView::_ageBasedViews);
    t.Add("indicators", &GeneralQuestionView::_indicators);
    t.Add("mainContent", &GeneralQuestionView::_mainContent);
    t.Add("loadingSpinner", &GeneralQuestionView::_loadingSpinner);
    t.Add("confettiParticles", &GeneralQuestionView::_confettiParticles);
}

// The views of the groups that match the age are joined in order, and `viewNumber` indexes the
// joined list. If two groups of two views both list age 4, number 2 picks the first view of the
// second group. With no match or a number out of range, the active view is empty and Show brings
// up no age-based content.
void GeneralQuestionView::Initialize(int childAge, int viewNumber) {
    _viewNumber = viewNumber;
    std::vector<engine::Handle<engine::SceneObject>> views;
    for (auto& group : _ageBasedViews) {
        // Views of groups that don't match are hidden too, so one left active for another age or
        // number does not stay beside the new one.
        for (auto& view : group.Views)
            if (auto* live = view.TryGet()) live->SetActive(false);
        if (std::find(group.Ages.begin(), group.Ages.end(), childAge) != group.Ages.end())
            views.insert(views.end(), group.Views.begin(), group.Views.end());
    }
    _activeView = viewNumber >= 0 && static_cast<size_t>(viewNumber) < views.size()
                      ? views[static_cast<size_t>(viewNumber)]
                      : engine::Handle<engine::SceneObject>();
    for (auto& indicator : _indicators)
        if (auto* live = indicator.TryGet()) live->SetState(false, 0, true);
    // Lights the previous step's indicator as the starting point for ShowAsync, which turns it off
    // and the current one on. For number 2, indicator 1 is lit here and gives way to indicator 2.
    if (viewNumber > 0 && static_cast<size_t>(viewNumber - 1) < _indicators.size())
        if (auto* before = _indicators[static_cast<size_t>(viewNumber - 1)].TryGet()) before->SetState(true, 0, true);
}

// Nothing waits for the coroutine, so a caller can't take the video to be playing when Show
// returns.
void GeneralQuestionView::Show() { ShowAsync().Forget(); }

engine::Task<> GeneralQuestionView::ShowAsync() {
    QuestionView::Show();
    // The completion sequence leaves the main content hidden and the confetti object active; both
    // are put back so that the view can be shown again.
    if (auto* content = _mainContent.TryGet()) content->SetActive(true);
    if (auto* confetti = _confettiParticles.TryGet()) confetti->Owner().SetActive(false);
    HideLoadingSpinner();
    auto indicator = [this](int index) -> ui::tools::ScrollIndicator* {
        if (index < 0 || static_cast<size_t>(index) >= _indicators.size()) return nullptr;
        return _indicators[static_cast<size_t>(index)].TryGet();
    };
    if (_viewNumber > 0) {
        if (auto* before = indicator(_viewNumber - 1)) before->SetState(false, IndicatorAnimationSpeed, true);
        if (auto* current = indicator(_viewNumber)) current->SetState(true, IndicatorAnimationSpeed, true);
    }
    auto* active = _activeView.TryGet();
    if (active == nullptr) co_return;
    active->SetActive(true);
    auto* video = active->GetComponentInChildren<ui::tools::VideoControllerBase>(true);
    // Stored even when null, so that Hide does not stop a video belonging to content shown
    // earlier, and before the wait, so that Hide can reach this one while it prepares.
    _videoController = engine::Handle<ui::tools::VideoControllerBase>(video);
    if (video == nullptr) co_return;
    engine::Handle<ui::tools::VideoControllerBase> controller(video);
    // The still image stands in while the video prepares and is taken away just before playback.
    video->SetFirstFrameImageActive(true);
    co_await video->PrepareAsync();
    controller->SetFirstFrameImageActive(false);
    controller->Play(false);
}

void GeneralQuestionView::Hide() {
    QuestionView::Hide();
    if (auto* video = _videoController.TryGet()) video->Stop();
}

void GeneralQuestionView::HideMainContent() {
    if (auto* content = _mainContent.TryGet()) content->SetActive(false);
}

void GeneralQuestionView::ShowLoadingSpinner() {
    if (auto* spinner = _loadingSpinner.TryGet()) spinner->SetActive(true);
}

void GeneralQuestionView::HideLoadingSpinner() {
    if (auto* spinner = _loadingSpinner.TryGet()) spinner->SetActive(false);
}

void GeneralQuestionView::PlayConfettiParticles() {
    if (auto* confetti = _confettiParticles.TryGet()) {
        // ShowAsync switched this object off, so it is activated before playing. Stopping first
        // makes a repeated call start the effect over.
        confetti->Owner().SetActive(true);
        confetti->Stop(true);
        confetti->Play();
    }
}

// Each row pairs a set of ages with block names indexed by level. Age 4 at level 2 gives
// "sort_things", age 6 at level 2 "count_things". An age belongs to one row only, which lets the
// lookup stop at its first match.
const std::vector<std::pair<std::vector<int>, std::vector<std::string>>>& GeneralQuestionController::BlockNames() {
    static const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> names{
        {{0, 1, 2}, {"say_word", "find_thing", "match_seen"}},
        {{-1, 3, 4}, {"know_sounds", "trace_letters", "sort_things"}},
        {{5, 6, 7, 8, 9, 10, 11, 12, 13}, {"know_letters", "trace_letters", "count_things"}}};
    return names;
}

GeneralQuestionController::GeneralQuestionController(
    GeneralQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
    std::shared_ptr<core::web_onboarding::IUserMetaDataProvider> metaData, ui::core::IUIContext* uiContext,
    std::string from)
    : QuestionController(view, std::move(format)),
      _metaData(std::move(metaData)),
      _uiContext(uiContext),
      _from(std::move(from)) {}

void GeneralQuestionController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    int age = KidAgeOf(_metaData.get());
    if (auto typed = std::dynamic_pointer_cast<SkillBarsSettings>(settings))
        if (auto* view = View()) view->Initialize(age, typed->SkillLevel);
    QuestionController::Initialize(settings);
    // Both start as empty objects, so a block name from earlier settings is not reported again
    // when this age or level has none.
    _shown = Parameters::object();
    _completed = Parameters::object();
    // Ages or levels past the table report no block.
    for (const auto& [ages, names] : BlockNames()) {
        if (std::find(ages.begin(), ages.end(), age) == ages.end()) continue;
        int level = Settings().SkillLevel;
        if (level >= 0 && static_cast<size_t>(level) < names.size()) {
            _shown["block_name"] = names[static_cast<size_t>(level)];
            _completed["block_name"] = names[static_cast<size_t>(level)];
        }
        break;
    }
}

void GeneralQuestionController::OnAnswerSelected(AnswerSelector& selector) {
    // The view and the loading choice are taken before the base call, so whatever the answer sets
    // off there can't change which ending this view gets. The handle is tested afterwards because
    // the view may be gone by then. An unset choice counts as false.
    engine::Handle<GeneralQuestionView> view(View());
    bool loading = Settings().ShowLoadingOnComplete.value_or(false);
    QuestionController::OnAnswerSelected(selector);
    if (!view) return;
    if (loading)
        CompletionSequenceAsync(view).Forget();
    else
        view->Hide();
}

// The handle is passed by value because the coroutine runs on after OnAnswerSelected has returned;
// a reference to that method's local would dangle. The view stays up for SpinnerSeconds plus
// ConfettiSeconds before it hides.
engine::Task<> GeneralQuestionController::CompletionSequenceAsync(engine::Handle<GeneralQuestionView> view) {
    ReopenCurrentWindow(_uiContext, _from, *view);
    view->HideMainContent();
    view->ShowLoadingSpinner();
    co_await engine::Delay(SpinnerSeconds);
    view->HideLoadingSpinner();
    view->PlayConfettiParticles();
    co_await engine::Delay(ConfettiSeconds);
    view->Hide();
}

void RegisterGeneralQuestionTypes(engine::TypeRegistry& registry) {
    registry.Add<ChildAgeBasedView>("ChildAgeBasedView");
    registry.Add<GeneralQuestionView>("GeneralQuestionView");
}

}  // namespace screens::questions
