/*
 * Test doubles that keep what they are told in public fields, which a test reads directly or sets
 * beforehand. The records are never cleared here, so they build up for as long as the object
 * lives. The difficulty factory gives its caller the same controller the test can reach, so a
 * change made by the test is raised to whoever subscribed through the interface. The two functions
 * at the end build game data, the list of levels from one fitting the last parameter of the other.
 */
#pragma once
// Stand-ins for what the app gives a game launcher, for the tests of the framework and of every
// game: recorded analytics, counters and progress, a fixed device and volumes, a difficulty the
// test sets, and the menu scene's controller.

#include "engine/scene/component.hpp"
#include "games/framework/difficulty/difficulty_controller.hpp"
#include "games/framework/launch/base_game_launcher.hpp"
#include "games/framework/scene/scene_services.hpp"

#include <map>
#include <string>
#include <vector>

namespace games::testing {

class MenuController final : public ISceneController, public engine::Component {
public:
    SceneArguments arguments;
    // The arguments are stored before the finished task is returned, so they can be read as soon
    // as the call returns.
    engine::Task<> InitializeSceneAsync(SceneArguments args) override {
        arguments = std::move(args);
        return engine::Task<>::Completed();
    }
};

struct Event {
    std::string name;
    AnalyticsParameters parameters;
};

struct RecordingSender final : IAnalyticsSender {
    std::vector<Event> events;
    void Send(const std::string& name, const AnalyticsParameters& parameters) override {
        events.push_back({name, parameters});
    }
    // Keeps sending order and repeats, so a test can compare the whole sequence.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& e : events) names.push_back(e.name);
        return names;
    }
};

struct FakeDevice final : IDeviceData {
    // Stands still until a test assigns it, which makes time differences exact.
    int64_t now = 1'700'000'000'000;
    std::string UserId() const override { return "user"; }
    int64_t CurrentTimeStamp() const override { return now; }
};

struct FakeVolumes final : ISystemVolume, IAudioVolume {
    float media = 1, sounds = 1;
    float MediaVolume() const override { return media; }
    float SoundsVolume() const override { return sounds; }
};

struct Counters final : IGamesCounters, IConditionsCounter, IGameProgress, ISplitTestsAnalytics {
    int playedGames = 0, startedLevels = 0, completedLevels = 0;
    std::map<std::string, int> conditions;
    std::vector<std::pair<GameProgressType, std::string>> progress;
    std::vector<std::string> splitTests;
    void AddPlayedGame() override { ++playedGames; }
    void AddStartedLevel() override { ++startedLevels; }
    void AddCompletedLevel() override { ++completedLevels; }
    // A key not seen before starts at 0, so its first increase leaves 1.
    void Increase(const std::string& key) override { ++conditions[key]; }
    void RegisterProgress(const std::string& gameId, GameProgressType type, const std::string& source) override {
        // Game "g" with source "menu" is stored as "g/menu" beside its type.
        progress.emplace_back(type, gameId + "/" + source);
    }
    // Dropped, so timestamps never add to `progress` or to Count.
    void SetTimestampNow(const std::string&, GameProgressType, const std::string&) override {}
    void SendSplitTestEvent(const std::string& key) override { splitTests.push_back(key); }
    int Count(GameProgressType type) const {
        int n = 0;
        for (auto& p : progress) n += p.first == type;
        return n;
    }
};

class FakeDifficulty final : public IDifficultyController {
public:
    DifficultyType difficulty = DifficultyType::Easy;
    // A count and not a flag, so a second disposal shows.
    int disposals = 0;
    // Not owned, and still set after Dispose.
    IGame* game = nullptr;
    engine::Event<DifficultyType> changed;
    DifficultyType CurrentDifficulty() const override { return difficulty; }
    void SetCurrentDifficulty(DifficultyType d) override { Change(d); }
    std::vector<DifficultyType> AvailableDifficulties() const override { return {}; }
    void Initialize(const GameDataRef&) override {}
    void SetGame(IGame* g) override { game = g; }
    void Dispose() override { ++disposals; }
    engine::Event<DifficultyType>& DifficultyChanged() override { return changed; }
    // Stores before raising, so a handler that asks for CurrentDifficulty gets the new value. It
    // raises even when the value is unchanged; assigning `difficulty` directly raises nothing.
    void Change(DifficultyType to) {
        difficulty = to;
        changed.Raise(to);
    }
};

struct FakeDifficultyFactory final : IDifficultyControllerFactory {
    // Shared by every Create call, so `disposals` and `difficulty` carry over from one game to the
    // next.
    std::shared_ptr<FakeDifficulty> controller = std::make_shared<FakeDifficulty>();
    std::shared_ptr<IDifficultyController> Create(const GameDataRef&) override { return controller; }
};

inline GameDataRef MakeGame(std::string id, GameType type, std::vector<LevelRef> levels) {
    return std::make_shared<GameData>(std::move(id), type, DifficultyType::Easy,
                                      std::vector<DifficultyType>{DifficultyType::Easy}, std::move(levels));
}

// Keeps the order of the ids; each level has empty language and difficulty lists.
inline std::vector<LevelRef> Levels(std::initializer_list<const char*> ids) {
    std::vector<LevelRef> levels;
    for (auto* id : ids)
        levels.push_back(std::make_shared<LevelData>(id, std::vector<Language>{}, std::vector<DifficultyType>{}));
    return levels;
}

}  // namespace games::testing
