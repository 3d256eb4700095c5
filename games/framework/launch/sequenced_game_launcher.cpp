/*
 * Chooses the level to launch from a stored level id and decides what follows each ended level.
 * LaunchGameAsync binds the stored id to the game type and source, and InitializeLauncherModel
 * then replaces the requested level with the one after it. LevelEnded updates the id and calls
 * StartNextLevel, which starts the next level or hands over to LevelsSequenceCompleted. Progress
 * is kept as an id, not an index, so it can be found again after the shared level list is
 * shuffled. The name-tracing launcher reuses this flow with a list of one level.
 */
#include "games/framework/launch/sequenced_game_launcher.hpp"

#include "foundation/collections/collection_extensions.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

SequencedGameLauncher::SequencedGameLauncher(GameLauncherServices services, SequenceFlags flags)
    : BaseGameLauncher(std::move(services)), _flags(flags) {}

std::string SequencedGameLauncher::ProgressKey(GameType type, GameSource source) {
    return "highest_level_" + engine::EnumName(type) + "_" + engine::EnumName(source);
}

engine::Task<> SequencedGameLauncher::LaunchGameAsync(std::shared_ptr<const ILauncherModel> launcherModel) {
    if (launcherModel && launcherModel->GameData())
        _levelIdInProgress.emplace(ProgressKey(launcherModel->GameData()->Type(), Source()), "");
    co_await BaseGameLauncher::LaunchGameAsync(std::move(launcherModel));
}

void SequencedGameLauncher::InitializeLauncherModel(std::shared_ptr<const ILauncherModel> launcherModel) {
    if (!launcherModel) throw std::logic_error("LauncherModel");
    auto level = InitializeLaunchLevelData(launcherModel);
    SetLauncherModel(std::make_shared<LauncherModel>(launcherModel->GameData(), std::move(level)));
}

LevelRef SequencedGameLauncher::InitializeLaunchLevelData(const std::shared_ptr<const ILauncherModel>& launcherModel) {
    // A relaunch asks for one exact level, so it skips shuffling and progress. The flag is cleared
    // here and serves a single launch.
    if (_isRelaunch) {
        _isRelaunch = false;
        return launcherModel->LaunchLevelData();
    }
    auto& levels = MutableAvailableLevels();
    if (levels.empty()) throw std::out_of_range("levelIndex");
    // Shuffles the launcher's own list in place, so the stored id is looked up below in the new
    // order.
    if (_flags.NeedShuffleLevelsOnStart) foundation::ListExtensions::Shuffle(levels);
    // With levels A, B, C and B stored, the index is 1 and C is launched; with no match it is -1
    // and A is launched. The check keeps index + 1 inside the list.
    if (!CheckAllLevelsPassed()) return levels[static_cast<size_t>(GetHighestPlayedLevelIndex() + 1)];
    if (_flags.NeedShuffle) foundation::ListExtensions::Shuffle(levels);
    return levels.front();
}

// The position of the stored id in the list's present order, so a shuffle changes the result
// although the stored id stays the same.
int SequencedGameLauncher::GetHighestPlayedLevelIndex() const {
    const auto& levels = AvailableLevelsData();
    auto stored = StoredLevelId();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->Id() == stored) return static_cast<int>(i);
    return -1;
}

bool SequencedGameLauncher::CheckAllLevelsPassed() const {
    // With three levels this holds once the stored one stands at index 2. An empty list also
    // counts as passed, since -1 >= -1.
    return GetHighestPlayedLevelIndex() >= static_cast<int>(AvailableLevelsData().size()) - 1;
}

int SequencedGameLauncher::GetNextSequenceLevelIndex() const {
    int next = CurrentLevelIndex() + 1;
    // With three levels, index 1 gives 2, and index 2 gives 3, which is past the end and becomes
    // -1.
    return next >= static_cast<int>(AvailableLevelsData().size()) ? -1 : next;
}

void SequencedGameLauncher::StartNextLevel() {
    int next = GetNextSequenceLevelIndex();
    if (next == -1)
        LevelsSequenceCompleted();
    else
        StartLevel(next);
}

void SequencedGameLauncher::LevelEnded() {
    if (_levelIdInProgress) {
        // Stored before StartNextLevel, which may reshuffle the list or change the current model.
        // Once the stored level is last in the list, replayed levels no longer overwrite it.
        if (!CheckAllLevelsPassed()) _levelIdInProgress->SetValue(CurrentLauncherModel()->LaunchLevelData()->Id());
        // Checked again because the line above may just have stored the last level: with A, B, C
        // and B stored, ending C stores C and then, if the flag is set, empties the id.
        if (CheckAllLevelsPassed() && _flags.SaveProgressAfterComplete) _levelIdInProgress->SetValue("");
    }
    StartNextLevel();
}

void SequencedGameLauncher::LevelsSequenceCompleted() {
    if (!_flags.Endless) {
        OnGameInterrupted(InterruptionReason::None);
        return;
    }
    auto& levels = MutableAvailableLevels();
    // With fewer than two levels there is no other order to make.
    if (_flags.NeedShuffle && levels.size() >= 2) {
        auto last = levels.back();
        std::vector<LevelRef> copy(levels.begin(), levels.end() - 1);
        foundation::ListExtensions::Shuffle(copy);
        // The level at the end of the old order is put back at index 1 or later, so a sequence
        // continued from the first level does not open with it.
        auto position = foundation::PelloRandom::Range(1, static_cast<int32_t>(levels.size()));
        copy.insert(copy.begin() + position, last);
        SetAvailableLevelsData(std::move(copy));
    }
    // Without ContinueFromFirstLevel the level at the end of the list is played; if the list was
    // not shuffled, that is the same one again.
    StartLevel(_flags.ContinueFromFirstLevel ? 0 : static_cast<int>(AvailableLevelsData().size()) - 1);
}

// Only a difficulty change is handled here, by restarting the level in play; other reasons go to
// the base class.
void SequencedGameLauncher::OnLevelInterrupted(InterruptionReason reason) {
    if (reason != InterruptionReason::DifficultyChange) {
        BaseGameLauncher::OnLevelInterrupted(reason);
        return;
    }
    auto type = CurrentLauncherModel()->GameData()->Type();
    // These two games go through a full launch with a new model. A negative current index is
    // raised to 0, as RelaunchRequested rejects it.
    if (type == GameType::HiddenObjects || type == GameType::SpellTheWord)
        RelaunchRequested(std::max(CurrentLevelIndex(), 0));
    else
        RelaunchCurrentLevel();
}

void SequencedGameLauncher::RelaunchRequested(int levelIndex) {
    if (levelIndex < 0) throw std::out_of_range("levelIndex: Level index must be greater than or equal to 0");
    if (levelIndex >= static_cast<int>(AvailableLevelsData().size()))
        throw std::out_of_range("levelIndex: Level index must be less than AvailableLevelsData.Count");
    auto model = std::make_shared<LauncherModel>(CurrentLauncherModel()->GameData(),
                                                 AvailableLevelsData()[static_cast<size_t>(levelIndex)]);
    SetLauncherModel(model);
    UnSubscribeGameEvents();
    // Set before the launch, so that InitializeLaunchLevelData returns the model's level instead
    // of picking one by progress.
    _isRelaunch = true;
    foundation::FrameTaskExtensions::Run(LaunchGameAsync(model));
}

TraceChildNameGameLauncher::TraceChildNameGameLauncher(GameLauncherServices services,
                                                       std::shared_ptr<IChildNameProvider> profiles)
    : SequencedGameLauncher(std::move(services), SequenceFlags{true, true, true, true, false}),
      _profiles(std::move(profiles)) {}

void TraceChildNameGameLauncher::InitializeLauncherModel(std::shared_ptr<const ILauncherModel> launcherModel) {
    if (!launcherModel) throw std::logic_error("LauncherModel");
    // Read at each launch and kept, so the levels that follow use the same name. Without a
    // provider it is empty.
    _childName = _profiles ? _profiles->ChildName() : std::string();
    SetLauncherModel(
        std::make_shared<LauncherModel>(launcherModel->GameData(), std::make_shared<LevelData>(_childName)));
}

// The index is ignored: the list is rebuilt with one fresh level, so 0 is its only valid index.
void TraceChildNameGameLauncher::StartLevel(int) {
    auto level = std::make_shared<LevelData>(_childName);
    SetAvailableLevelsData({level});
    BaseGameLauncher::StartLevel(0);
}

}  // namespace games
