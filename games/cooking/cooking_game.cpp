/*
 * Runs a recipe level as a chain of tasks. Starting a level picks the recipe and the task list,
 * then initializes and starts the first task; its finished event leads to the next task, or after
 * the last one to the win. The task index ties this together: the hints, the analytics scene
 * number and the finished handler all find the playing task through it, so it changes only between
 * tasks.
 */
#include "games/cooking/cooking_game.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/cooking/eating_tasks.hpp"
#include "games/cooking/meal_creation_tasks.hpp"
#include "ui/tools/fader.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace games::cooking {

namespace {

// The hints of each kind of task, a group a kind: only the running task's are offered.
constexpr std::string_view MealCreationHints = "meal_creation";
constexpr std::string_view EatingHints = "eating";
constexpr std::string_view CleaningHints = "face_cleaning";

const std::vector<HintId>& MealCreationHintIds() {
    // Built on the first call and kept, so InitializeHelpers can take the address of the list.
    static const std::vector<HintId> ids{MealCreationTaskBase::TutorialHint, MealCreationTaskBase::IntroHint,
                                         MealCreationTaskBase::IdleHint, MealCreationTaskBase::ErrorHint};
    return ids;
}
std::vector<HintId> HintIdsOf(const DragCookingTask::HintNames& names) {
    return {names.Tutorial, names.Intro, names.Idle, names.Error};
}
const std::vector<HintId>& EatingHintIds() {
    static const std::vector<HintId> ids = HintIdsOf(EatingCookingTask::Hints);
    return ids;
}
const std::vector<HintId>& CleaningHintIds() {
    static const std::vector<HintId> ids = HintIdsOf(FaceCleaningCookingTask::Hints);
    return ids;
}

}  // namespace

void CookingLevelTasks::Fields(engine::FieldTable<CookingLevelTasks>& t) {
    t.Add("difficulties", &CookingLevelTasks::Difficulties).Required();
    t.Add("tasks", &CookingLevelTasks::Tasks).Required();
}

void CookingGame::Fields(engine::FieldTable<CookingGame>& t) {
    t.Add("cookingTasks", &CookingGame::_cookingTasks).Required();
    t.Add("levelTasks", &CookingGame::_levelTaskLists);
    t.Add("recipeDataStorage", &CookingGame::_recipeDataStorage).Required();
    t.Add("foodItemDataStorage", &CookingGame::_foodItemDataStorage).Required();
    t.Add("winParticles", &CookingGame::_winParticles);
}

std::optional<std::string> CookingGame::BackgroundMusicKey() const {
    return engine::EnumKey(CookingAudioEnum::Background_music_7).ToString();
}

void CookingGame::SetHandHelper(engine::Handle<engine::SceneObject> hand) {
    auto give = [&hand](const engine::Handle<BaseCookingTask>& task) {
        // TryGet gives null for a task that is gone, and a dynamic_cast of null is null, so such a
        // task is passed over.
        if (auto* making = dynamic_cast<MealCreationTaskBase*>(task.TryGet())) making->SetHandHelper(hand);
        if (auto* dragging = dynamic_cast<DragCookingTask*>(task.TryGet())) dragging->SetHandHelper(hand);
    };
    // The hand goes to the tasks of all lists, not just the running one, because a later level may
    // switch to another list.
    for (const auto& task : _cookingTasks) give(task);
    for (const auto& list : _levelTaskLists)
        for (const auto& task : list.Tasks) give(task);
}

// Standing food asks for at most three ingredients a round among two foods outside the recipe.
void CookingGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    CheckCookingData(*_recipeDataStorage, *_foodItemDataStorage, 2);
}

void CookingGame::InitializeHelpers() {
    Game::InitializeHelpers();
    Hints().SetEnabled(true);
    for (const auto* ids : {&MealCreationHintIds(), &EatingHintIds(), &CleaningHintIds()})
        for (HintId id : *ids) Hints().Register(id, *this, &CookingGame::ShowHintAsync, &CookingGame::HideHintAsync);
    Hints().DefineGroup(MealCreationHints, MealCreationHintIds());
    Hints().DefineGroup(EatingHints, EatingHintIds());
    Hints().DefineGroup(CleaningHints, CleaningHintIds());
}

const std::vector<engine::Handle<BaseCookingTask>>& CookingGame::TasksOf(DifficultyType difficulty) const {
    // The first list naming the difficulty wins, so a difficulty named in two lists plays the
    // earlier one.
    for (const auto& list : _levelTaskLists)
        if (std::ranges::find(list.Difficulties, difficulty) != list.Difficulties.end()) return list.Tasks;
    return _cookingTasks;
}

BaseCookingTask* CookingGame::CurrentTask() const {
    // The pointer starts at the game's own list, so this can be asked before the first level; an
    // empty list then gives null.
    if (_currentTaskIndex < 0 || _currentTaskIndex >= static_cast<int>(_levelTasks->size())) return nullptr;
    return (*_levelTasks)[static_cast<size_t>(_currentTaskIndex)].TryGet();
}

AnalyticsParameters CookingGame::GetBaseAnalyticsData() const {
    auto parameters = Game::GetBaseAnalyticsData();
    // Scenes count from one: index 0 is reported as scene_1.
    parameters.Set("scene", fmt::format("scene_{}", _currentTaskIndex + 1));
    return parameters;
}

// A level is the recipe of its id; every level after the session's first comes under the
// cross-level transition.
engine::Task<> CookingGame::StartLevelAsync(LevelRef levelData) {
    // Looked up before the prologue, so an unknown id throws before any transition runs. The
    // pointer reaches into the storage, which must keep its recipes unchanged while the level
    // plays.
    _currentRecipeData = &_recipeDataStorage->GetRecipe(levelData->Id());
    const auto& tasks = TasksOf(CurrentDifficulty());
    // InitializeTask indexes the list without a check of its own, so an empty list has to stop
    // here.
    if (tasks.empty()) throw std::invalid_argument(fmt::format("The level {} has no cooking task", levelData->Id()));
    if (co_await LevelPrologueAsync()) co_await engine::Delay(TransitionPause);
    // Switched only after the prologue; until then CurrentTask still answers from the former
    // level's list. The reference stays good across the waits because it names a member's list,
    // not a copy.
    _levelTasks = &tasks;
    co_await StartProcessAsync(std::move(levelData));
}

engine::Task<> CookingGame::StartProcessAsync(LevelRef levelData) {
    PlayBackgroundMusic(MusicFadeSeconds);
    co_await Game::StartLevelAsync(std::move(levelData));
    InitializeTask(_currentTaskIndex);
    // Run without being awaited, so starting the level ends here while the task plays on; the way
    // forward is its TaskFinished event.
    foundation::FrameTaskExtensions::Run(CurrentTask()->StartTaskAsync());
}

void CookingGame::InitializeTask(int index) {
    auto* task = (*_levelTasks)[static_cast<size_t>(index)].TryGet();
    if (!task) throw std::logic_error(fmt::format("The cooking task {} of the level is gone", index));
    // The task gets its recipe before the game listens for its end, and both come before
    // StartTaskAsync in either caller.
    task->Initialize(engine::Handle<GamePartHost>(this), *_currentRecipeData, IsFirstLevelInSession());
    task->TaskFinished().Add(this, &CookingGame::OnTaskFinished);
    // Entering the group matches the hints to the task. A task that is neither meal making nor
    // eating is given the cleaning hints.
    if (dynamic_cast<MealCreationTaskBase*>(task))
        Hints().EnterGroup(MealCreationHints);
    else if (dynamic_cast<EatingCookingTask*>(task))
        Hints().EnterGroup(EatingHints);
    else
        Hints().EnterGroup(CleaningHints);
}

void CookingGame::OnTaskFinished() {
    // Tasks outlive a level and are initialized again when replayed. Without this removal a second
    // listener would be added, and one finish would advance the game twice.
    if (auto* task = CurrentTask()) task->TaskFinished().RemoveAll(this);
    foundation::FrameTaskExtensions::Run(NextTaskAsync());
}

// The ended task counts as a level won; the next one starts as its own after a fade to black.
engine::Task<> CookingGame::NextTaskAsync() {
    // With three tasks, indices 0 and 1 go on to the next one, and index 2 falls through to the
    // win.
    if (_currentTaskIndex < static_cast<int>(_levelTasks->size()) - 1) {
        // Sent before the index moves, so the scene number is still that of the ended task; the
        // started event below comes after the move and has the new one.
        SendLevelCompletedEvent();
        co_await ui::tools::Fader::ShowBlackAsync(TaskFadeSeconds);
        ++_currentTaskIndex;
        // Done while the screen is black, so the child does not see the next task being set up.
        InitializeTask(_currentTaskIndex);
        SendLevelStartedEvent();
        co_await ui::tools::Fader::HideAsync(TaskFadeSeconds);
        co_await CurrentTask()->StartTaskAsync();
        co_return;
    }
    Hints().LeaveGroups();
    co_await CompleteLevelAsync();
    // Reset after the win is over, so that during it the scene number and CurrentTask still belong
    // to the last task.
    _currentTaskIndex = 0;
}

// The win is celebrated and Tibo's praise heard before the level ends.
engine::Task<> CookingGame::CompleteLevelAsync() {
    ShowWinParticles(true);
    const auto praise =
        _winVoiceOvers[static_cast<size_t>(foundation::PelloRandom::Range(0, static_cast<int>(_winVoiceOvers.size())))];
    _praise = PlayVoice(praise);
    CelebrateWin();
    // A praise of 3 seconds holds the level for 5, since the pause is added to the sound's length.
    co_await engine::Delay(_praise.Length() + PraisePause);
    ReportRatePoint(RateType::CompleteLevel);
    co_await Game::CompleteLevelAsync();
}

engine::Task<> CookingGame::PrepareNextLevelAsync() {
    // Tasks of all difficulties are reset, as the next level may play a different list from the
    // one just ended.
    for (const auto& task : _cookingTasks)
        if (task) task->Reset();
    for (const auto& list : _levelTaskLists)
        for (const auto& task : list.Tasks)
            if (task) task->Reset();
    ShowWinParticles(false);
    co_await Game::PrepareNextLevelAsync();
}

void CookingGame::ShowWinParticles(bool shown) {
    for (const auto& particles : _winParticles)
        if (particles) particles->SetActive(shown);
}

// A tutorial keeps the idle count at nought while it plays, so that no idle hint comes over it.
engine::Task<> CookingGame::ShowHintAsync(HintId id) {
    // Held rather than awaited at once, so the loop below can clear the idle count on each frame
    // while the tutorial runs. Other hints skip the loop and are simply awaited.
    auto hint = ShowTaskHintAsync(id);
    const bool tutorial = id == MealCreationTaskBase::TutorialHint || id == EatingCookingTask::Hints.Tutorial ||
                          id == FaceCleaningCookingTask::Hints.Tutorial;
    while (tutorial && !hint.IsDone()) {
        Hints().Reset(HintTrigger::Idle);
        co_await engine::NextFrame();
    }
    co_await hint;
}

engine::Task<> CookingGame::ShowTaskHintAsync(HintId id) {
    // The hint goes to the task playing at this moment. With no task both casts fail, and the hint
    // ends without showing anything.
    auto* task = CurrentTask();
    if (auto* making = dynamic_cast<MealCreationTaskBase*>(task)) {
        if (id == MealCreationTaskBase::TutorialHint) co_return co_await making->ShowTutorialAsync();
        if (id == MealCreationTaskBase::ErrorHint) co_return co_await making->ShowTapHelperOnErrorAsync();
        // The idle and intro hints share this helper; only the tutorial and the error have their
        // own.
        co_return co_await making->ShowTapHelperAsync();
    }
    if (auto* dragging = dynamic_cast<DragCookingTask*>(task)) {
        if (id == EatingCookingTask::Hints.Tutorial || id == FaceCleaningCookingTask::Hints.Tutorial)
            co_return co_await dragging->ShowTutorialAsync();
        co_return co_await dragging->ShowDragHelperAsync();
    }
}

engine::Task<> CookingGame::HideHintAsync(HintId, bool) {
    auto* task = CurrentTask();
    if (auto* making = dynamic_cast<MealCreationTaskBase*>(task)) co_return co_await making->HideHelperAsync();
    if (auto* dragging = dynamic_cast<DragCookingTask*>(task)) co_return co_await dragging->HideHelperAsync();
}

}  // namespace games::cooking
