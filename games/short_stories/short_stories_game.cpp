/*
 * Connects the game framework's level cycle to the part that tells the slides. Initialization
 * subscribes to the part's finished event and gives it the camera, the hints and the word times;
 * each level start then passes it the story's id. When the part reports its end, its data is reset
 * and the level completed, and before the next level the slides and pictures are let go.
 */
#include "games/short_stories/short_stories_game.hpp"

#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/short_stories/choice_slides.hpp"
#include "games/short_stories/right_letter_slide.hpp"
#include "games/short_stories/short_stories_enums.hpp"

#include <stdexcept>

namespace games::short_stories {

void ShortStoriesGame::Fields(engine::FieldTable<ShortStoriesGame>& t) {
    t.Add("storiesGamePart", &ShortStoriesGame::_storiesGamePart).Required();
}

void ShortStoriesGame::SetTimings(TimingsOf timings) { _timingsOf = std::move(timings); }

std::optional<std::string> ShortStoriesGame::BackgroundMusicKey() const {
    return engine::EnumKey(ShortStoriesAudioEnum::Background_music_11).ToString();
}

// Builds the table once, when the helpers are initialized, so SetTimings must have been called by
// then. A voice without word times gets no entry, and with no source set the table stays empty.
std::shared_ptr<const StoryTimings> ShortStoriesGame::MakeTimings() const {
    auto timings = std::make_shared<StoryTimings>();
    for (const auto& member : engine::TableOfEnum<ShortStoriesAudioEnum>().Members())
        if (auto words = _timingsOf ? _timingsOf(member.name) : std::nullopt) timings->emplace(member.name, *words);
    return timings;
}

void ShortStoriesGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    // The listener id is kept so that OnDestroyed can unsubscribe.
    _finished = _storiesGamePart->GameFinished().Add(this, &ShortStoriesGame::OnShortStoriesGameFinished);
    _storiesGamePart->SetCamera(Parts().Camera);
}

void ShortStoriesGame::InitializeHelpers() {
    Game::InitializeHelpers();
    // The game owns the hints; the story part gets only a handle, so they must be made before
    // Construct.
    _slideHints = engine::New<SlideHints>(engine::Handle<GameHints>(&Hints()));
    _slideHints->RegisterHints();
    // The slides reach the game as their host, and the story for its hints' targets and word times.
    _storiesGamePart->Construct(engine::Handle<GamePartHost>(this), engine::Handle<SlideHints>(_slideHints),
                                MakeTimings());
}

engine::Task<> ShortStoriesGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::logic_error("The short stories need their level");
    co_await LevelPrologueAsync();
    PlayBackgroundMusic(MusicFadeSeconds);
    const bool isFirstLevelInSession = IsFirstLevelInSession();
    // The id is copied out here because levelData is moved from in the base call below and can't
    // be read after it.
    const std::string id = levelData->Id();
    co_await Game::StartLevelAsync(std::move(levelData));
    co_await _storiesGamePart->StartGameAsync(id, GameLanguage(), isFirstLevelInSession,
                                              engine::Handle<GameHints>(&Hints()));
}

engine::Task<> ShortStoriesGame::PrepareNextLevelAsync() {
    _storiesGamePart->ResetSlides();
    // The last story's pictures go before the next one's are read.
    co_await _storiesGamePart->ReleasePicturesAsync();
    co_await Game::PrepareNextLevelAsync();
}

void ShortStoriesGame::OnShortStoriesGameFinished() {
    _storiesGamePart->ResetData();
    // An event listener can't await, so the completion is started as a task of its own.
    foundation::FrameTaskExtensions::Run(Game::CompleteLevelAsync());
}

AnalyticsParameters ShortStoriesGame::GetLevelCompletedEventData(double levelTime) const {
    auto parameters = Game::GetLevelCompletedEventData(levelTime);
    parameters.Set("answer_1", foundation::PlayerPrefsInt(ThreeChoicesSlideActionsKey, 0).Value());
    parameters.Set("answer_2", foundation::PlayerPrefsInt(ChoseRightLetterSlideWrongActionsKey, 0).Value());
    parameters.Set("answer_3", foundation::PlayerPrefsString(ChoiceWithConsequenceSlideChoiceKey, "").Value());
    return parameters;
}

void ShortStoriesGame::OnDestroyed() {
    // The part may be destroyed before the game, hence TryGet; a zero _finished means the
    // subscription was never made.
    if (auto* part = _storiesGamePart.TryGet(); part && _finished) part->GameFinished().Remove(_finished);
    Game::OnDestroyed();
}

}  // namespace games::short_stories
