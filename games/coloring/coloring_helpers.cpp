/*
 * Plays the hints of the two screens: a hand that mimes a tap, items that pulse, and a tutorial
 * that dims the screen around one button and then selects it. The base controller holds one
 * animation sequence and one voice stream, which the hints of a controller share, so starting an
 * animation ends the one before it. The two derived controllers choose the targets from their own
 * screen and pass them to the base as points or objects. Tutorials make the selection themselves
 * through a callback, while the imitations and pulses select nothing.
 */
#include "games/coloring/coloring_helpers.hpp"

#include "engine/core/random.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <stdexcept>

namespace games::coloring {
namespace {

// Gives an empty handle when there is nothing to pick from, so a caller that can meet an empty
// list has to test the result before using it.
template <class T>
engine::Handle<T> PickAtRandom(const std::vector<engine::Handle<T>>& candidates) {
    if (candidates.empty()) return {};
    return candidates[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(candidates.size())))];
}

// Where a button is drawn, in the world the game camera sees: the middle of its rectangle, with its
// canvas fitted to the screen first. A canvas is fitted as it is drawn or touched, so a screen shown
// since the last frame drawn still stands where it was made, and its buttons with it.
glm::vec3 PointOf(const engine::Component& button) {
    // This position stands only for an object without a rectangle; otherwise the middle of the
    // corners replaces it.
    glm::vec3 at = button.GetTransform().Position();
    if (const auto* rect = button.Owner().GetComponent<engine::RectTransform>()) {
        // Starts at the button itself and goes up to the root, fitting the canvases that are not
        // nested. Without an event system there is no screen size to fit to, so the layout is
        // taken as it stands.
        for (engine::SceneObject* up = &button.Owner(); up; up = up->Parent())
            if (auto* canvas = up->GetComponent<engine::Canvas>();
                canvas && !canvas->IsNested() && engine::EventSystem::Exists()) {
                canvas->Fit(engine::EventSystem::Current().ScreenSize());
                canvas->UpdateLayout();
            }
        const auto corners = rect->WorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the middle: (2, 1) and (6, 3)
        // give (4, 2).
        at = (corners[0] + corners[2]) * 0.5f;
    }
    at.z = 0;
    return at;
}

}  // namespace

// Input is off for as long as this object lives. Held as a local of a coroutine, it gives input
// back when the coroutine returns, throws or is destroyed half way.
EventSystemPause::EventSystemPause() {
    if (engine::EventSystem::Exists()) engine::EventSystem::Current().SetEnabled(false);
}

// Pauses are not counted: the first one to end turns input on, so two should not overlap.
EventSystemPause::~EventSystemPause() {
    if (engine::EventSystem::Exists()) engine::EventSystem::Current().SetEnabled(true);
}

// ---- the base

ColoringBaseHelperController::ColoringBaseHelperController(GamePartHost& game, engine::Handle<engine::SceneObject> hand)
    : ScopedObject(engine::Ref<engine::TaskScope>(&game.Tasks())), _game(&game), _helpHand(std::move(hand)) {
    // The hand starts at scale zero because its animation grows it from whatever scale it has.
    if (auto* alive = _helpHand.TryGet()) alive->GetTransform().SetLocalScale(glm::vec3(0));
}

// Completes the running sequence before a new, empty one takes its place. Callers rely on the
// member being non-null afterwards and append to it straight away.
void ColoringBaseHelperController::ResetAnimations() {
    if (_helpSequence) _helpSequence->Complete();
    _helpSequence = engine::New<engine::Sequence>();
}

void ColoringBaseHelperController::PlayVoice(ColoringAudioEnum key) {
    _audioStream = _game ? _game->PlayVoice(engine::EnumKey(key)) : engine::Ref<services::audio::IAudioStream>();
}

// The member is read anew at each poll, so a voice started during the wait is waited for as well.
engine::Task<> ColoringBaseHelperController::VoiceEndAsync() {
    co_await engine::Until([this] { return !_audioStream.IsPlaying(); });
}

// Grows the hand at the point, pulses it the given number of times and shrinks it to zero. The
// hand object stays active afterwards, until HideHandHelperAsync switches it off.
engine::Task<> ColoringBaseHelperController::PlayHandAnimationAsync(glm::vec3 world, int pulseCycles) {
    ResetAnimations();
    auto* hand = _helpHand.TryGet();
    if (!hand) co_return;
    auto& transform = hand->GetTransform();
    transform.SetPosition(world);
    hand->SetActive(true);
    // A reference of its own keeps this sequence alive through the wait, since another hint may
    // replace the member meanwhile.
    auto sequence = _helpSequence;
    sequence->Append(engine::DoScale(transform, 1.0f, HandScaleSeconds));
    sequence->AppendInterval(HandPause);
    sequence->Append(
        foundation::TweenExtensions::DoPulsation(transform, glm::vec2(PulseSize), HandPulseCycle, pulseCycles));
    sequence->AppendInterval(HandPause);
    sequence->Append(engine::DoScale(transform, 0.0f, HandScaleSeconds));
    sequence->SetTarget(*hand);
    co_await *sequence;
}

// The pulses are appended, not joined, so items pulse one after another: three targets take three
// times ItemPulseCycle. Targets already destroyed are skipped.
engine::Task<> ColoringBaseHelperController::PlayPulsationAnimationAsync(
    std::vector<engine::Handle<engine::SceneObject>> targets) {
    ResetAnimations();
    auto sequence = _helpSequence;
    for (const auto& target : targets)
        if (auto* alive = target.TryGet())
            sequence->Append(foundation::TweenExtensions::DoPulsation(alive->GetTransform(), glm::vec2(PulseSize),
                                                                      ItemPulseCycle, 1));
    co_await *sequence;
}

// Puts the hand away at once, wherever its animation stands. With stopAudio false the voice is
// left to finish.
engine::Task<> ColoringBaseHelperController::HideHandHelperAsync(bool stopAudio) {
    ResetAnimations();
    if (stopAudio) _audioStream.Stop(true);
    if (auto* hand = _helpHand.TryGet()) {
        hand->GetTransform().SetLocalScale(glm::vec3(0));
        hand->SetActive(false);
    }
    co_return;
}

// Dims the screen, opens a circle on the button, mimes the tap, selects, then closes in reverse.
// The point is computed by the caller before the first wait, so the button is expected to stay in
// place throughout.
engine::Task<> ColoringBaseHelperController::TutorialAtAsync(glm::vec3 button, ColoringAudioEnum voice,
                                                             std::function<void()> select) {
    auto& fader = _game->Fader();
    auto& camera = _game->Camera();
    // A tutorial cut short (its screen left for the other, the game paused) takes its dim with it,
    // which would otherwise lie over the screen and its menu button for good.
    struct DimLift {
        // A handle and not a reference, because the fader may be destroyed before this coroutine's
        // frame is.
        engine::Handle<TutorialFader> fader;
        bool lifted = false;
        ~DimLift() {
            if (auto* live = fader.TryGet(); live && !lifted) live->Hide(TutorialFader::FadeSeconds);
        }
    } lift{engine::Handle<TutorialFader>(&fader)};
    co_await fader.ShowAsync(TutorialFader::FadeSeconds, TutorialFader::DimAlpha);
    fader.PlaceCircleAtWorldPoint(button, camera);
    PlayVoice(voice);
    auto open = engine::New<engine::Sequence>();
    open->Append(fader.OpenCircle(CircleSeconds));
    open->AppendInterval(CirclePause);
    co_await *open;
    co_await PlayHandAnimationAsync(button, 1);
    // Selects once the hand has finished its tap, possibly with the voice still speaking. Several
    // waits lie behind, so the callback has to check for itself that its target still exists.
    select();
    co_await VoiceEndAsync();
    foundation::FrameTaskExtensions::Run(HideHandHelperAsync(false));
    auto close = engine::New<engine::Sequence>();
    close->AppendInterval(CirclePause);
    close->Append(fader.CloseCircle(CircleSeconds));
    co_await *close;
    co_await fader.HideAsync(TutorialFader::FadeSeconds);
    // Set after the last wait, so leaving at any earlier point, by cancellation or exception,
    // makes the destructor hide the dim.
    lift.lifted = true;
}

// ---- the drawing screen

ColoringDrawingHelperController::ColoringDrawingHelperController(GamePartHost& game,
                                                                 engine::Handle<engine::SceneObject> hand,
                                                                 engine::Handle<BrushSelectionController> brushes,
                                                                 engine::Handle<BrushSettingsController> palette)
    : ColoringBaseHelperController(game, std::move(hand)),
      _brushSelectionController(std::move(brushes)),
      _brushSettingsController(std::move(palette)) {}

// Leaves out the selected tool, since tapping it would show no change, and the eraser unless asked
// for. The list is empty when the bar is gone or nothing else is left.
std::vector<engine::Handle<BrushView>> ColoringDrawingHelperController::Candidates(bool withEraser) const {
    std::vector<engine::Handle<BrushView>> candidates;
    auto* bar = _brushSelectionController.TryGet();
    if (!bar) return candidates;
    for (const auto& [id, view] : bar->ActiveBrushViews())
        if (view.IsAlive() && id != bar->SelectedBrushId() && (withEraser || id != EraserToolKey))
            candidates.push_back(view);
    return candidates;
}

engine::Task<> ColoringDrawingHelperController::ShowTutorialAsync() {
    // Declared before the pick, so that input is off from the start and returns on the early exit
    // too.
    EventSystemPause paused;
    auto button = PickAtRandom(Candidates(false));
    if (!button) co_return;
    // The name of the button's object serves as the brush id, so the two must stay equal. It is
    // copied now because the button may be gone when the callback runs.
    const std::string id = button->Owner().Name();
    engine::Handle<BrushSelectionController> bar = _brushSelectionController;
    co_await TutorialAtAsync(PointOf(*button), ColoringAudioEnum::Choose_Tool, [bar, id] {
        if (bar) bar->SelectBrush(id);
    });
}

// Unlike the palette's pulse, this one takes in the selected tool too.
engine::Task<> ColoringDrawingHelperController::ShowPulsateItemsAsync() {
    auto* bar = _brushSelectionController.TryGet();
    if (!bar) co_return;
    std::vector<engine::Handle<engine::SceneObject>> targets;
    for (const auto& view : bar->OrderedBrushViews()) targets.emplace_back(&view->Owner());
    if (targets.empty()) co_return;
    co_await PlayPulsationAnimationAsync(std::move(targets));
}

// The eraser may be pointed at here, as nothing gets selected. The voice starts after the pick, so
// a bar with no candidate stays silent.
engine::Task<> ColoringDrawingHelperController::ShowTapOnRandomItemImitationAsync() {
    auto button = PickAtRandom(Candidates(true));
    if (!button) co_return;
    PlayVoice(ColoringAudioEnum::Choose_Tool);
    co_await PlayHandAnimationAsync(PointOf(*button), 2);
    co_await VoiceEndAsync();
}

engine::Task<> ColoringDrawingHelperController::ShowPulsateColourPaletteAsync() {
    auto* palette = _brushSettingsController.TryGet();
    if (!palette) co_return;
    const auto selected = palette->SelectedColor();
    std::vector<engine::Handle<engine::SceneObject>> targets;
    for (const auto& view : palette->OrderedViews()) {
        // The ordered views do not tell their colour, so it is looked up by view among the active
        // ones. The selected colour is left out; a view not found there still pulses.
        auto found = std::find_if(palette->ActiveViews().begin(), palette->ActiveViews().end(),
                                  [&](const auto& entry) { return entry.second == view; });
        if (found != palette->ActiveViews().end() && found->first == selected) continue;
        targets.emplace_back(&view->Owner());
    }
    if (targets.empty()) co_return;
    co_await PlayPulsationAnimationAsync(std::move(targets));
}

// A pulse may be stopped part way, so the scales are set back to one by hand, for colours and
// tools alike.
engine::Task<> ColoringDrawingHelperController::CancelAllPulsationsAsync() {
    ResetAnimations();
    if (auto* palette = _brushSettingsController.TryGet())
        for (const auto& [variant, view] : palette->ActiveViews())
            if (auto* alive = view.TryGet()) alive->GetTransform().SetLocalScale(glm::vec3(1));
    if (auto* bar = _brushSelectionController.TryGet())
        for (const auto& [id, view] : bar->ActiveBrushViews())
            if (auto* alive = view.TryGet()) alive->GetTransform().SetLocalScale(glm::vec3(1));
    co_return;
}

// ---- the category screen

ColoringSelectionHelperController::ColoringSelectionHelperController(GamePartHost& game,
                                                                     engine::Handle<engine::SceneObject> hand,
                                                                     CategoryLevelsScreenController& screen)
    : ColoringBaseHelperController(game, std::move(hand)), _categoryLevelsScreenController(&screen) {}

// Picks a category button other than the selected one, leaving out the last in order unless
// includeLast is set. With four buttons, the second selected and includeLast false, the choice is
// between the first and the third.
engine::Handle<CategoryView> ColoringSelectionHelperController::GetRandomCategoryView(bool includeLast) const {
    auto views = _categoryLevelsScreenController->OrderedCategoryViews();
    if (!includeLast && !views.empty()) views.pop_back();
    const auto* selected = _categoryLevelsScreenController->SelectedCategorySettings();
    std::vector<engine::Handle<CategoryView>> candidates;
    for (const auto& view : views) {
        auto found = std::find_if(_categoryLevelsScreenController->ActiveCategoriesViews().begin(),
                                  _categoryLevelsScreenController->ActiveCategoriesViews().end(),
                                  [&](const auto& entry) { return entry.second == view; });
        if (selected && found != _categoryLevelsScreenController->ActiveCategoriesViews().end() &&
            found->first == selected->Category())
            continue;
        candidates.push_back(view);
    }
    // Throws where PickAtRandom would give an empty handle, which lets the callers use the result
    // untested. Two buttons with the first selected and includeLast false end here.
    if (candidates.empty()) throw std::logic_error("No category button for the hint to point at");
    return PickAtRandom(candidates);
}

engine::Task<> ColoringSelectionHelperController::ShowTutorialAsync() {
    EventSystemPause paused;
    auto button = GetRandomCategoryView(false);
    CategoryType category = CategoryType::None;
    // Finds the category that belongs to the picked button, as the callback needs the type and not
    // the view.
    for (const auto& [type, view] : _categoryLevelsScreenController->ActiveCategoriesViews())
        if (view == button) category = type;
    // The screen is held as a bare pointer, so the callback tests the game's handle before it
    // touches the screen.
    auto* screen = _categoryLevelsScreenController;
    engine::Handle<GamePartHost> game = _game;
    // The category is selected directly: no click sound, and no CategorySelected, so the voice goes on.
    co_await TutorialAtAsync(PointOf(*button), ColoringAudioEnum::Pick_Image_To_Color, [screen, game, category] {
        if (game && screen->IsShown()) screen->SetCategorySelected(category);
    });
}

// What pulses here is the pages of the list, not the category buttons.
engine::Task<> ColoringSelectionHelperController::ShowPulsateItemsAsync() {
    std::vector<engine::Handle<engine::SceneObject>> targets;
    for (const auto& view : _categoryLevelsScreenController->OrderedLevelViews()) targets.emplace_back(&view->Owner());
    if (targets.empty()) co_return;
    co_await PlayPulsationAnimationAsync(std::move(targets));
}

// The voice starts before the pick, so it is heard even when the list has no page to point at; the
// hint then returns without waiting for it.
engine::Task<> ColoringSelectionHelperController::ShowTapOnRandomItemImitationAsync() {
    PlayVoice(ColoringAudioEnum::Pick_Image_To_Color);
    auto button = PickAtRandom(_categoryLevelsScreenController->OrderedLevelViews());
    if (!button) co_return;
    co_await PlayHandAnimationAsync(PointOf(*button), 2);
    co_await VoiceEndAsync();
}

// The last category may be chosen here, unlike in the tutorial, because the tap is only mimed.
engine::Task<> ColoringSelectionHelperController::ShowTapOnRandomCategoryImitationAsync() {
    PlayVoice(ColoringAudioEnum::Pick_Image_To_Color);
    auto button = GetRandomCategoryView(true);
    co_await PlayHandAnimationAsync(PointOf(*button), 2);
    co_await VoiceEndAsync();
}

// Resets the page views alone, since this controller never pulses the category buttons.
engine::Task<> ColoringSelectionHelperController::CancelAllPulsationsAsync() {
    ResetAnimations();
    for (const auto& [id, view] : _categoryLevelsScreenController->ActiveLevelViews())
        if (auto* alive = view.TryGet()) alive->GetTransform().SetLocalScale(glm::vec3(1));
    co_return;
}

}  // namespace games::coloring
