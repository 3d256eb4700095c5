#pragma once
// One story a level: every slide of the story is made from its template at the level's start, in
// story order and each drawn above the one before, and handed to the scenario runner as one step;
// each step starts its slide and waits until the child has seen it through. A progress bar shows
// how far the child has come through the story's middle. The story's end raises GameFinished.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/ui/slider.hpp"
#include "games/framework/scenario/game_scenario_controller.hpp"
#include "games/short_stories/base_slide.hpp"
#include "games/short_stories/short_stories_data.hpp"

#include <string>
#include <vector>

namespace games::short_stories {

class StoriesGamePart final : public engine::Component {
public:
    static constexpr float ProgressStartDelay = 0.5f;
    static constexpr float ProgressSeconds = 0.5f;
    static constexpr float ProgressPoll = 0.1f;
    static constexpr int FirstSlideOrder = 10;
    static constexpr int SlideOrderStep = 5;

    static void Fields(engine::FieldTable<StoriesGamePart>& t);

    // From the game: what the story's slides reach of it, handed to each slide as it is made, and
    // what only the story has.
    void Construct(engine::Handle<GamePartHost> host, engine::Handle<SlideHints> hintTargets,
                   std::shared_ptr<const StoryTimings> timings);
    // Sets the story of the level up and starts it; done once the story runs. Throws
    // std::invalid_argument "Story with id ID not found" before anything is made.
    engine::Task<> StartGameAsync(std::string levelId, Language language, bool isFirstLevelInSession,
                                  engine::Handle<GameHints> hints);
    // Ends the level's progress bar and hides it.
    void ResetData();
    // The story's slides go.
    void ResetSlides();
    // The slides' pictures go once nothing shows them: after the frame that destroyed the slides.
    engine::Task<> ReleasePicturesAsync();
    // A slide of the named template, made at the slides' root and not yet started; null for an
    // unknown template. A choice opens its answer's slide over itself through it.
    BaseSlide* CreateSlide(const std::string& slidePrefab);
    // Which running slide answers each of the stories' hints; null once the game has gone.
    SlideHints* HintTargets() const noexcept { return _hintTargets.TryGet(); }
    // The word times of the stories' voice lines.
    const StoryTimings& Timings() const { return *_timings; }

    // The camera the slides lie before, so that they sort among the scene's sprites.
    void SetCamera(engine::Handle<engine::SceneCamera> camera) { _camera = std::move(camera); }

    engine::Event<>& GameFinished() { return _gameFinished; }

    // For the player and tests.
    const std::vector<engine::Handle<BaseSlide>>& Slides() const noexcept { return _instantiatedSlides; }
    GameScenarioController& ScenarioController() const { return _gameScenarioController.Get(); }
    const LevelsDataStorage& Stories() const { return *_levelsDataStorage; }
    // The level id of the story told last.
    const std::string& StoryId() const noexcept { return _storyId; }

protected:
    void OnDestroyed() override;

private:
    void OnScenarioFinished();
    engine::Task<> CheckStoryProgressAsync();

    std::vector<engine::Handle<BaseSlide>> _instantiatedSlides;
    engine::AssetRef<LevelsDataStorage> _levelsDataStorage;
    engine::Handle<GameScenarioController> _gameScenarioController;
    engine::Handle<engine::Slider> _progressSlider;
    std::vector<engine::Handle<engine::SceneObject>> _slideTemplates;
    engine::Handle<engine::SceneObject> _slidesParent;

    engine::Handle<GamePartHost> _host;
    engine::Handle<SlideHints> _hintTargets;
    std::shared_ptr<const StoryTimings> _timings = std::make_shared<StoryTimings>();
    engine::Handle<engine::SceneCamera> _camera;
    std::string _storyId;
    engine::Task<> _progress;
    engine::Handle<GameHints> _hints;
    bool _isFirstLevelInSession = false;
    engine::ListenerId _scenarioListener = 0;
    engine::Event<> _gameFinished;
};

}  // namespace games::short_stories
