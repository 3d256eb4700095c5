/*
 * Runs one story for a level. StartGameAsync checks that a template exists for each slide record,
 * clones the slides, and gives the scenario controller one ShortStoryAction per slide.
 * CheckStoryProgressAsync then polls the same slide list to move the progress bar, until it is
 * cancelled. When the controller reports its end, OnScenarioFinished passes it on as GameFinished.
 * Construct has to run before a story starts, because each slide is attached to the host as it is
 * made.
 */
#include "games/short_stories/stories_game_part.hpp"

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>

namespace games::short_stories {

namespace {

// The pictures that slides destroyed in this frame showed, once the slides are freed.
engine::Task<> ReleasePicturesLater(engine::Ref<engine::ContentPack> pack, std::vector<std::string> names) {
    // Works from its own arguments alone, since the part that started it is being destroyed and
    // must not be touched after the wait.
    co_await engine::Frames(2);
    for (const auto& name : names) pack->ReleasePicture(name);
}

// An empty or finished task is only dropped, so calling this twice, or before any task was
// started, does nothing more.
void CancelTask(engine::Task<>& task) {
    if (task.IsValid() && !task.IsDone()) task.Cancel();
    task = {};
}

}  // namespace

void StoriesGamePart::Fields(engine::FieldTable<StoriesGamePart>& t) {
    // The scenario controller is the one field here that is not required: StartGameAsync adds one
    // to the owner when the scene names none.
    t.Add("levelsDataStorage", &StoriesGamePart::_levelsDataStorage).Required();
    t.Add("gameScenarioController", &StoriesGamePart::_gameScenarioController);
    t.Add("progressSlider", &StoriesGamePart::_progressSlider).Required();
    t.Add("slideTemplates", &StoriesGamePart::_slideTemplates).Required();
    t.Add("slidesParent", &StoriesGamePart::_slidesParent).Required();
}

void StoriesGamePart::Construct(engine::Handle<GamePartHost> host, engine::Handle<SlideHints> hintTargets,
                                std::shared_ptr<const StoryTimings> timings) {
    _host = std::move(host);
    _hintTargets = std::move(hintTargets);
    // A null argument keeps the empty table made with the member, so Timings() has something to
    // dereference either way.
    if (timings) _timings = std::move(timings);
}

BaseSlide* StoriesGamePart::CreateSlide(const std::string& slidePrefab) {
    // The first template of that name wins, and empty entries in the list are passed over.
    auto found = std::find_if(_slideTemplates.begin(), _slideTemplates.end(),
                              [&slidePrefab](const auto& slide) { return slide && slide->Name() == slidePrefab; });
    if (found == _slideTemplates.end()) return nullptr;
    auto& copy = engine::CloneSceneObject(found->Get(), &_slidesParent.Get());
    copy.SetActive(true);
    auto* slide = copy.GetComponent<BaseSlide>();
    if (!slide) {
        // The copy was already placed under the slides' root, so it is removed before the failure
        // is reported as null.
        copy.DestroyImmediate();
        return nullptr;
    }
    slide->Attach(_host, engine::Handle<StoriesGamePart>(this));
    // Read only here: a camera set after a slide was made does not reach that slide.
    if (_camera) slide->SlideCanvas().camera = _camera;
    // A slide waits invisible, letting touches through, until its step starts it.
    slide->Group().alpha = 0;
    slide->Group().blocksRaycasts = false;
    SetScale(slide->HelperHand(), 0);
    return slide;
}

engine::Task<> StoriesGamePart::StartGameAsync(std::string levelId, Language language, bool isFirstLevelInSession,
                                               engine::Handle<GameHints> hints) {
    // The bar's loop of an earlier story would otherwise go on and count the new slides.
    CancelTask(_progress);
    _isFirstLevelInSession = isFirstLevelInSession;
    _hints = std::move(hints);
    const auto& story = _levelsDataStorage->GetStoryData(levelId);
    // The whole story is checked before the first clone, so a missing template or an empty record
    // throws without leaving half a story in the scene.
    for (const auto& record : story.SlidesData)
        if (!record || std::none_of(_slideTemplates.begin(), _slideTemplates.end(), [&record](const auto& slide) {
                return slide && slide->Name() == record->SlidePrefab;
            }))
            throw std::invalid_argument("The story " + levelId + " names a slide template the scene lacks");
    // Each slide takes its pictures as its step starts; they are decoded meanwhile.
    story.PrefetchPictures();
    _storyId = levelId;

    ScenarioData scenario;
    scenario.ActionDatas.emplace_back();
    for (size_t i = 0; i < story.SlidesData.size(); ++i) {
        const auto& record = story.SlidesData[i];
        auto* slide = CreateSlide(record->SlidePrefab);
        // Slides are added to whatever the list still holds, and the progress bar counts all of
        // them. ResetSlides therefore belongs between two stories.
        _instantiatedSlides.emplace_back(slide);
        // The first three slides get the orders 10, 15 and 20, which leaves four free orders
        // between neighbours.
        slide->SlideCanvas().sort.order = static_cast<int>(i) * SlideOrderStep + FirstSlideOrder;
        auto action = engine::New<ShortStoryAction>(engine::Handle<IStorySlide>(slide), record, _hints,
                                                    isFirstLevelInSession, true, language, false, nullptr);
        scenario.ActionDatas.front().Actions.emplace_back(action, true, 0.0f);
    }
    if (!_gameScenarioController) _gameScenarioController = &Owner().AddComponent<GameScenarioController>();
    auto& controller = _gameScenarioController.Get();
    controller.Construct(_host);
    controller.InitializeScenario(std::move(scenario), language);
    // The controller is reused from story to story. Without this removal a second start would
    // leave two listeners, and one ending would be reported twice.
    if (_scenarioListener) controller.ScenarioFinished().Remove(_scenarioListener);
    _scenarioListener = controller.ScenarioFinished().Add(this, &StoriesGamePart::OnScenarioFinished);
    // Run without being awaited, so this task completes while the story goes on.
    foundation::FrameTaskExtensions::Run(controller.StartScenarioAsync());
    // Started after the loop above, because its counts come from the filled slide list.
    _progress = CheckStoryProgressAsync();
    _progress.Forget();
    co_return;
}

void StoriesGamePart::OnScenarioFinished() {
    // The listener goes before the event is raised, so a handler of GameFinished that starts the
    // next story finds no old registration. The id 0 stands for none.
    if (auto* controller = _gameScenarioController.TryGet(); controller && _scenarioListener)
        controller->ScenarioFinished().Remove(_scenarioListener);
    _scenarioListener = 0;
    _gameFinished.Raise();
}

engine::Task<> StoriesGamePart::CheckStoryProgressAsync() {
    auto& slider = _progressSlider.Get();
    co_await engine::Delay(ProgressStartDelay);
    slider.SetValue(0, false);
    // Has no exit of its own: StartGameAsync, ResetData and OnDestroyed end it by cancelling the
    // task.
    while (true) {
        const int total = static_cast<int>(_instantiatedSlides.size());
        // A destroyed slide still counts in the total but not as done.
        const int done =
            static_cast<int>(std::count_if(_instantiatedSlides.begin(), _instantiatedSlides.end(),
                                           [](const auto& slide) { return slide && slide->IsSlideDone(); }));
        slider.Owner().SetActive(IsStoryProgressShown(done, total));
        const float target = StoryProgress(done, total);
        // The bar only ever rises here. The tween is awaited, so two of them never pull at the
        // slider together.
        if (slider.Value() < target) {
            engine::Handle<engine::Slider> handle(&slider);
            auto rise =
                engine::Tween::To([handle] { return handle->Value(); },
                                  [handle](float value) { handle->SetValue(value, false); }, target, ProgressSeconds);
            rise->SetTarget(slider.Owner());
            co_await *rise;
        }
        co_await engine::Delay(ProgressPoll);
    }
}

void StoriesGamePart::ResetData() {
    // Cancelled first, or the next poll could show the bar again after it was hidden.
    CancelTask(_progress);
    if (auto* slider = _progressSlider.TryGet()) {
        slider->SetValue(0, false);
        slider->Owner().SetActive(false);
    }
}

void StoriesGamePart::ResetSlides() {
    // A handle may have outlived its slide, hence the test. A scenario step still waiting on one
    // of these slides sees its handle go empty and ends its script as cancelled.
    for (auto& slide : _instantiatedSlides)
        if (auto* alive = slide.TryGet()) alive->Owner().DestroyImmediate();
    _instantiatedSlides.clear();
}

engine::Task<> StoriesGamePart::ReleasePicturesAsync() {
    // The slides are freed at the end of the frame that destroyed them, an answer's slide, which
    // its question takes with it, at the end of the next.
    co_await engine::Frames(2);
    _levelsDataStorage->ReleasePictures();
}

void StoriesGamePart::OnDestroyed() {
    CancelTask(_progress);
    // Left in the middle of a story: the shared stories hold none of its pictures on, and the pack
    // lets them go once the slides showing them are freed.
    if (_levelsDataStorage) {
        // The names are gathered before ReleasePictures, while the references still tell which
        // pictures are loaded.
        std::vector<std::string> held;
        for (const auto& story : _levelsDataStorage->_storyData)
            story.ForEachPicture([&held](const engine::LazyAssetRef<engine::Sprite>& picture) {
                if (picture.IsLoaded()) held.push_back(picture.Name());
            });
        _levelsDataStorage->ReleasePictures();
        if (!held.empty() && core::scene_tools::SceneContent::IsInstalled())
            foundation::FrameTaskExtensions::Run(ReleasePicturesLater(
                engine::Ref<engine::ContentPack>(&core::scene_tools::SceneContent::Pack()), std::move(held)));
    }
    // The controller can sit on another object and outlive this part, so it must not keep a
    // listener that points here.
    if (auto* controller = _gameScenarioController.TryGet(); controller && _scenarioListener)
        controller->ScenarioFinished().Remove(_scenarioListener);
}

}  // namespace games::short_stories
