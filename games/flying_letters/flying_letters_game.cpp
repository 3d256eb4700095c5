#include "games/flying_letters/flying_letters_game.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::flying_letters {

void FlyingLettersGame::Fields(engine::FieldTable<FlyingLettersGame>& t) {
    t.Add("poopWordsDataStorageData", &FlyingLettersGame::_poopWordsDataStorageData).Required();
    t.Add("difficultySettingsStorage", &FlyingLettersGame::_difficultySettingsStorage).Required();
    t.Add("flappyGame", &FlyingLettersGame::_flappyGame).Required();
    t.Add("spelling", &FlyingLettersGame::_spelling).Required();
    t.Add("cameraWidthMultiplayer", &FlyingLettersGame::_cameraWidthMultiplayer);
    t.Add("cover", &FlyingLettersGame::_cover).Required();
}

std::string FlyingLettersGame::LevelId() const {
    if (!_currentWordData) return Game::LevelId();
    return fmt::format("{}_{}", engine::EnumName(_currentWordData->Word), engine::EnumName(_currentLocationType));
}

void FlyingLettersGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    auto& camera = Camera();
    float size = camera.OrthographicSize();
    float y = camera.GetTransform().Position().y;
    // The span ahead is made for the widest screen the game is shown on.
    float aspect = 21.0f / 9.0f;
    if (engine::EventSystem::Exists()) {
        glm::ivec2 screen = engine::EventSystem::Current().ScreenSize();
        if (screen.y > 0) aspect = std::max(aspect, static_cast<float>(screen.x) / static_cast<float>(screen.y));
    }
    _cameraMaxPosY = (size + size) * 0.5f + y;
    _generationWidth = (size + size) * aspect * _cameraWidthMultiplayer * 0.5f;
    _flappyGame->Setup(engine::Handle<GamePartHost>(this), _generationWidth, _cameraMaxPosY);
    _flappyGame->GameFinished.Add(this, &FlyingLettersGame::OnFlightFinished);
    _flappyGame->PlayedDied.Add(this, &FlyingLettersGame::OnPlayerDied);
    _availableLocations = _flappyGame->LocationTypes();
    _lastPlayedLocationType =
        std::make_unique<foundation::PlayerPrefsString>(LocationKey, engine::EnumName(LocationType::None));
    _spelling->Setup(engine::Handle<GamePartHost>(this), _flappyGame->LettersData());
    _spelling->WordFinished.Add(this, &FlyingLettersGame::OnWordFinished);
}

void FlyingLettersGame::InitializeHelpers() {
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

LocationType FlyingLettersGame::SavedLocation() const {
    if (!_lastPlayedLocationType) return LocationType::None;
    auto parsed = engine::TryParseEnum<LocationType>(_lastPlayedLocationType->Value());
    return parsed ? *parsed : LocationType::None;
}

LocationType FlyingLettersGame::NextLocationType() const { return NextLocation(SavedLocation(), _availableLocations); }

engine::Task<> FlyingLettersGame::StartLevelAsync(LevelRef levelData) {
    if (!levelData) throw std::logic_error("levelData");
    _isCompleting = false;
    _spellingStarted = false;
    _currentWordData = _poopWordsDataStorageData->GetWordData(levelData->Id());
    if (!IsFirstLevelInSession()) {
        engine::Handle<FlyingLettersGame> self(this);
        co_await ShowTransitionAsync(
            [self] { return self ? self->PrepareNextLevelAsync() : engine::Task<>::Completed(); });
    }
    co_await LevelProcessAsync(std::move(levelData));
}

engine::Task<> FlyingLettersGame::LevelProcessAsync(LevelRef levelData) {
    StartFlappyGame();
    co_await Game::StartLevelAsync(std::move(levelData));
}

void FlyingLettersGame::StartFlappyGame() {
    const auto& settings = _difficultySettingsStorage->GetDifficultySettings(CurrentDifficulty());
    std::vector<LetterDataStorage> letters;
    const auto& storage = _flappyGame->LettersData();
    for (char character : _currentWordData->Letters())
        letters.push_back(storage.GetLetterData(std::string(1, character), Language::English));
    _currentLocationType = NextLocationType();
    _flappyGame->StartFlappyGame(_currentLocationType, std::move(letters), settings);
}

void FlyingLettersGame::OnPlayerDied() {
    _ratePointReached.Raise(RateType::DoMistake);
    foundation::FrameTaskExtensions::Run(DeathFadeWorkAsync());
}

engine::Task<> FlyingLettersGame::CoverAsync(float alpha) {
    auto& cover = *_cover;
    cover.Owner().SetActive(true);
    engine::Handle<engine::UiImage> image(&cover);
    auto fade = engine::Tween::To([image] { return image ? image->color.a : 0.0f; },
                                  [image](float value) {
                                      if (image) image->color.a = value;
                                  },
                                  alpha, FadeDuration);
    fade->SetTarget(cover.Owner());
    co_await *fade;
    if (alpha <= 0) cover.Owner().SetActive(false);
}

engine::Task<> FlyingLettersGame::DeathFadeWorkAsync() {
    co_await CoverAsync(1);
    co_await engine::Delay(FadeWorkSeconds);
    _flappyGame->Reset();
    co_await engine::Delay(FadeWorkSeconds);
    co_await engine::NextFrame();
    StartFlappyGame();
    co_await CoverAsync(0);
}

void FlyingLettersGame::OnFlightFinished() { foundation::FrameTaskExtensions::Run(FlightFinishedFadeWorkAsync()); }

engine::Task<> FlyingLettersGame::FlightFinishedFadeWorkAsync() {
    co_await CoverAsync(1);
    co_await engine::Delay(FadeWorkSeconds);
    _flappyGame->Reset();
    co_await engine::Delay(FadeWorkSeconds);
    co_await engine::NextFrame();
    _spellingStarted = true;
    _spelling->StartWord(*_currentWordData);
    co_await CoverAsync(0);
}

void FlyingLettersGame::OnWordFinished() { foundation::FrameTaskExtensions::Run(CompleteLevelAsync()); }

engine::Task<> FlyingLettersGame::CompleteLevelAsync() {
    _isCompleting = true;
    _ratePointReached.Raise(RateType::CompleteLevel);
    _lastPlayedLocationType->SetValue(engine::EnumName(_currentLocationType));
    co_await Game::CompleteLevelAsync();
}

engine::Task<> FlyingLettersGame::PrepareNextLevelAsync() {
    co_await engine::Delay(FadeWorkSeconds);
    _flappyGame->Reset();
    _spelling->Reset();
    co_await engine::Delay(FadeWorkSeconds);
}

void FlyingLettersGame::ResetInput() {
    Game::ResetInput();
    if (_spelling) _spelling->ResetInput();
}

void FlyingLettersGame::MenuButtonClicked() {
    Game::MenuButtonClicked();
    if (_flappyGame) _flappyGame->StopMovement();
}

AnalyticsParameters FlyingLettersGame::GetBaseAnalyticsData() const {
    AnalyticsParameters parameters;
    parameters.Set("difficulty", engine::EnumName(CurrentDifficulty()));
    return parameters;
}

void FlyingLettersGame::OnDestroyed() {
    Game::OnDestroyed();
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
