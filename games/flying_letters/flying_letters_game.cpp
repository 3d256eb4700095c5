/*
 * Runs a level as a chain of events: StartLevelAsync looks up the word and starts the flight, the
 * flight's GameFinished leads to the spelling part, and the spelling part's WordFinished completes
 * the level. PlayedDied loops back to a new flight instead. The changes between parts run as tasks
 * behind the cover, so a part is reset and the next one set up while nothing of it shows. The
 * location is worked out from the saved one, which is written only in CompleteLevelAsync.
 */
#include "games/flying_letters/flying_letters_game.hpp"

#include "engine/runtime/resource_wait.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::flying_letters {

void RoruduRireGame::Fields(engine::FieldTable<RoruduRireGame>& t) {
    t.Add("poopWordsDataStorageData", &RoruduRireGame::_poopWordsDataStorageData).Required();
    t.Add("difficultySettingsStorage", &RoruduRireGame::_difficultySettingsStorage).Required();
    t.Add("flappyGame", &RoruduRireGame::_flappyGame).Required();
    t.Add("spelling", &RoruduRireGame::_spelling).Required();
    t.Add("cameraWidthMultiplayer", &RoruduRireGame::_cameraWidthMultiplayer);
    t.Add("cover", &RoruduRireGame::_cover).Required();
}

// Until a word is chosen the base class's id stands; after that word and location are joined, so
// Cat flown in Space gives "Cat_Space".
std::string RoruduRireGame::LevelId() const {
    if (!_currentWordData) return Game::LevelId();
    return fmt::format("{}_{}", engine::EnumName(_currentWordData->Word), engine::EnumName(_currentLocationType));
}

void RoruduRireGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    auto& camera = Camera();
    float size = camera.OrthographicSize();
    float y = camera.GetTransform().Position().y;
    // The span ahead is made for the widest screen the game is shown on.
    float aspect = 21.0f / 9.0f;
    // A screen wider than 21:9 raises the aspect and a narrower one leaves it as it is. A height
    // of zero is passed over, so it never becomes a divisor.
    if (engine::EventSystem::Exists()) {
        glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
        if (screen.y > 0) aspect = std::max(aspect, static_cast<float>(screen.x) / static_cast<float>(screen.y));
    }
    // The orthographic size is half the view's height, so this is the view's top edge: size 5 with
    // the camera at y 1 gives 6.
    _cameraMaxPosY = (size + size) * 0.5f + y;
    // Half the view's width, stretched by the authored factor: size 5, aspect 21/9 and a factor of
    // 1.5 give 10 * 2.333 * 1.5 * 0.5 = 17.5.
    _generationWidth = (size + size) * aspect * _cameraWidthMultiplayer * 0.5f;
    _flappyGame->Setup(engine::Handle<GamePartHost>(this), _generationWidth, _cameraMaxPosY);
    _flappyGame->GameFinished.Add(this, &RoruduRireGame::OnFlightFinished);
    _flappyGame->PlayedDied.Add(this, &RoruduRireGame::OnPlayerDied);
    // This list and the saved value must both be in place before the prefetch below, because
    // NextLocationType reads them.
    _availableLocations = _flappyGame->LocationTypes();
    _lastPlayedLocationType =
        std::make_unique<foundation::PlayerPrefsString>(LocationKey, engine::EnumName(LocationType::None));
    // The first flight's location is read and decoded while the scene comes up.
    _flappyGame->PrefetchLocation(NextLocationType());
    _spelling->Setup(engine::Handle<GamePartHost>(this), _flappyGame->LettersData());
    _spelling->WordFinished.Add(this, &RoruduRireGame::OnWordFinished);
}

void RoruduRireGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(FlappyGamePart::FlyHint, *_flappyGame, &FlappyGamePart::ShowHintAsync, &FlappyGamePart::HideHintAsync);
    RegisterHint(SpellingGamePart::SpellHint, *_spelling, &SpellingGamePart::ShowHelpAsync,
                 &SpellingGamePart::HideHelpAsync);
    // Both hands run on rules of their parts, set while that part runs; neither is the settings'.
    for (HintId id : {FlappyGamePart::FlyHint, SpellingGamePart::SpellHint}) {
        Hints().ShowAfterIdle(id, FlappyGamePart::CasualHelpDelay);
        Hints().WithdrawRules(id);
    }
}

// Turns the stored name back into an enum value. A name that does not parse counts as None, and so
// does a call made before InitializeGamePlay has created the property.
LocationType RoruduRireGame::SavedLocation() const {
    if (!_lastPlayedLocationType) return LocationType::None;
    auto parsed = engine::TryParseEnum<LocationType>(_lastPlayedLocationType->Value());
    return parsed ? *parsed : LocationType::None;
}

LocationType RoruduRireGame::NextLocationType() const { return GetNextLocation(SavedLocation(), _availableLocations); }

engine::Task<> RoruduRireGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::logic_error("levelData");
    _isCompleting = false;
    // Set before the flight starts: StartFlappyGame takes its letters from here, and LevelId its
    // word.
    _currentWordData = _poopWordsDataStorageData->GetWordData(levelData->Id());
    co_await LevelPrologueAsync();
    co_await LevelProcessAsync(std::move(levelData));
}

engine::Task<> RoruduRireGame::LevelProcessAsync(LevelRef levelData) {
    StartFlappyGame();
    co_await Game::StartLevelAsync(std::move(levelData));
}

void RoruduRireGame::StartFlappyGame() {
    const auto& settings = _difficultySettingsStorage->GetDifficultySettings(CurrentDifficulty());
    std::vector<LetterDataStorage> letters;
    const auto& storage = _flappyGame->LettersData();
    for (char character : _currentWordData->Letters())
        letters.push_back(storage.GetLetterData(std::string(1, character), Language::English));
    // The saved location has not moved since the last completed level, so a flight after a death
    // gets the same place again.
    _currentLocationType = NextLocationType();
    _flappyGame->StartFlappyGame(_currentLocationType, std::move(letters), settings);
}

// The mistake is reported at once, while the restart runs as a task of its own, since an event
// handler cannot wait for a fade.
void RoruduRireGame::OnPlayerDied() {
    ReportMistake();
    foundation::FrameTaskExtensions::Run(DeathFadeWorkAsync());
}

engine::Task<> RoruduRireGame::CoverAsync(float alpha) {
    auto& cover = *_cover;
    cover.Owner().SetActive(true);
    // The tween's callbacks go through a handle, so a cover destroyed during the fade reads as 0
    // and is not written to.
    engine::Handle<engine::UiImage> image(&cover);
    auto fade = engine::Tween::To([image] { return image ? image->color.a : 0.0f; },
                                  [image](float value) {
                                      if (image) image->color.a = value;
                                  },
                                  alpha, FadeDuration);
    fade->SetTarget(cover.Owner());
    co_await *fade;
    // Only a fade to clear switches the cover off; after a fade to 1 it stays up until the next
    // call.
    if (alpha <= 0) cover.Owner().SetActive(false);
}

engine::Task<> RoruduRireGame::DeathFadeWorkAsync() {
    co_await CoverAsync(1);
    co_await engine::Delay(FadeWorkSeconds);
    // Reset waits for the full cover, so the pieces are not seen to vanish. The new flight is also
    // set up before the cover clears.
    _flappyGame->Reset();
    co_await engine::Delay(FadeWorkSeconds);
    co_await engine::NextFrame();
    StartFlappyGame();
    co_await CoverAsync(0);
}

void RoruduRireGame::OnFlightFinished() { foundation::FrameTaskExtensions::Run(FlightFinishedFadeWorkAsync()); }

engine::Task<> RoruduRireGame::FlightFinishedFadeWorkAsync() {
    engine::LazyAssetRef<engine::Sprite> picture = _currentWordData->Sprite;
    // Asked for before the fade, so the picture loads during the fade and the covered waits, not
    // after them.
    picture.Prefetch();
    co_await CoverAsync(1);
    co_await engine::Delay(FadeWorkSeconds);
    _flappyGame->Reset();
    co_await engine::Delay(FadeWorkSeconds);
    co_await engine::NextFrame();
    // The cover stays up for as long as the picture takes, so the spelling part never opens
    // without it.
    co_await engine::WaitForResource({[picture] { return picture.IsReady(); }, [picture] { picture.WaitReady(); }});
    _spelling->StartWord(*_currentWordData);
    co_await CoverAsync(0);
}

void RoruduRireGame::OnWordFinished() { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); }

engine::Task<> RoruduRireGame::CompleteLevelAsync() {
    // Set before the first wait, as FlyingLettersPlayer ends its loop on this flag and makes no
    // more touches.
    _isCompleting = true;
    ReportRatePoint(RateType::CompleteLevel);
    // This write moves the rotation on: from here NextLocationType gives the following place,
    // which PrepareNextLevelAsync makes ready. A level left earlier keeps its place for the next
    // run.
    _lastPlayedLocationType->SetValue(engine::EnumName(_currentLocationType));
    co_await Game::CompleteLevelAsync();
}

engine::Task<> RoruduRireGame::PrepareNextLevelAsync() {
    co_await engine::Delay(FadeWorkSeconds);
    _flappyGame->Reset();
    _spelling->Reset();
    co_await _flappyGame->ReadyLocationAsync(NextLocationType());
    co_await engine::Delay(FadeWorkSeconds);
}

void RoruduRireGame::ResetInput() {
    Game::ResetInput();
    if (_spelling) _spelling->ResetInput();
}

void RoruduRireGame::MenuButtonClicked() {
    Game::MenuButtonClicked();
    if (_flappyGame) _flappyGame->StopMovement();
}

void RoruduRireGame::OnDestroyed() {
    Game::OnDestroyed();
    // Each handle is tested, as a part may be destroyed before the game. Listeners come off before
    // Dispose, so nothing raised while a part is disposed of reaches this object.
    if (_flappyGame) {
        _flappyGame->GameFinished.RemoveAll(this);
        _flappyGame->PlayedDied.RemoveAll(this);
        _flappyGame->Dispose();
    }
    if (_spelling) {
        _spelling->WordFinished.RemoveAll(this);
        _spelling->Dispose();
    }
}

}  // namespace games::flying_letters
