/*
 * Sends game and level events through GameAnalytics into a recording sender and checks the
 * parameters that arrive. Fake device, volumes and difficulty supply the clock, the sound levels
 * and the score. Events are looked up by the order of sending, so adding a send call before the
 * indexed checks shifts them.
 */
#include "game_fixture.hpp"

namespace games::testing {
namespace {

// Offers a score through the second interface. Analytics built on it sends 12 as `score`, while
// the one built on FakeDifficulty leaves the field out.
struct PointsDifficulty final : IDifficultyController, IPointsDifficultyController {
    engine::Event<DifficultyType> changed;
    DifficultyType CurrentDifficulty() const override { return DifficultyType::Easy; }
    void SetCurrentDifficulty(DifficultyType) override {}
    std::vector<DifficultyType> AvailableDifficulties() const override { return {}; }
    void Initialize(const GameDataRef&) override {}
    void SetGame(IGame*) override {}
    void Dispose() override {}
    engine::Event<DifficultyType>& DifficultyChanged() override { return changed; }
    int CurrentPoints() const override { return 12; }
};

TEST(GameAnalyticsTest, LevelEventsCarryHashesSoundLevelAndOnlyTheFieldsThatApply) {
    auto sender = std::make_shared<RecordingSender>();
    auto device = std::make_shared<FakeDevice>();
    auto volumes = std::make_shared<FakeVolumes>();
    GameAnalytics plain(sender, device, GameSource::PushNotification, "g", "  ", std::make_shared<FakeDifficulty>(),
                        volumes, volumes);
    EXPECT_EQ(plain.GameSessionHash(), "");
    plain.SendGameStartedEvent({});
    plain.SendLevelStartedEvent("l1", {});
    // Both the clock and the level id change between the two starts: the level hash must differ
    // while the game hash stays the same.
    device->now += 5;
    plain.SendLevelStartedEvent("l2", {});
    plain.SendLevelInterruptedEvent("l2", "", {});
    // Refers to the sender's vector itself, not to an element, so it stays valid as later sends
    // make the vector grow.
    auto& e = sender->events;
    EXPECT_EQ(std::get<std::string>(*e[1].parameters.Find("game_session_hash")),
              std::get<std::string>(*e[2].parameters.Find("game_session_hash")));
    EXPECT_NE(std::get<std::string>(*e[1].parameters.Find("level_session_hash")),
              std::get<std::string>(*e[2].parameters.Find("level_session_hash")));
    EXPECT_EQ(plain.GameSessionHash().size(), 28u);
    EXPECT_FALSE(e[0].parameters.Contains("from_section"));  // blank
    EXPECT_FALSE(e[0].parameters.Contains("score"));
    EXPECT_FALSE(e[3].parameters.Contains("interrupt_reason"));
    EXPECT_EQ(std::get<bool>(*e[3].parameters.Find("completed")), false);

    struct Case {
        float media, sounds;
        AnalyticsValue expected;
    };
    // The level sent is the lower of the two volumes: 0.5 and 0.8 give 0.5, 0.9 and 0.7 give 0.7.
    // With 0.01 it becomes the integer 0, a different type from the doubles. The expected doubles
    // are widened from floats, since 0.7f and 0.7 are not equal as doubles.
    for (auto& c :
         std::vector<Case>{{0.5f, 0.8f, double{0.5f}}, {0.5f, 0.01f, int64_t{0}}, {0.9f, 0.7f, double{0.7f}}}) {
        volumes->media = c.media, volumes->sounds = c.sounds;
        plain.SendLevelPausedEvent("l2", {});
        EXPECT_EQ(*e.back().parameters.Find("sound_level"), c.expected);
    }

    GameAnalytics scored(sender, device, GameSource::Games, "g", "Letters", std::make_shared<PointsDifficulty>(),
                         volumes, volumes);
    AnalyticsParameters extra;
    extra.Set("from", "overridden");
    scored.SendEvent("custom", extra);
    EXPECT_EQ(e.back().name, "custom");
    EXPECT_EQ(std::get<int64_t>(*e.back().parameters.Find("score")), 12);
    EXPECT_EQ(std::get<std::string>(*e.back().parameters.Find("from_section")), "Letters");
    // A parameter given by the caller is the one that arrives under a name analytics also uses.
    EXPECT_EQ(std::get<std::string>(*e.back().parameters.Find("from")), "overridden");
}

}  // namespace
}  // namespace games::testing
