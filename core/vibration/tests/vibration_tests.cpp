/*
 * Checks the mediator against a plugin that counts and stores the calls it gets, with a flag that
 * picks the Android or the haptic path. Pulses and pauses pass only when Run steps the runtime, so
 * a test can look at a chosen moment of a pattern. The runtime is made before the mediator and
 * dropped after it, because the mediator's routines wait on its time.
 */
#include "core/common/testing/core_test.hpp"
#include "core/vibration/vibration_mediator.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"

namespace core::vibration {
namespace {

class RecordingPlugin final : public IVibrationPlugin {
public:
    // Writes into the plugin's counters instead of its own, so the counts outlive a player that
    // the mediator has dropped.
    struct Player final : IHapticPlayer {
        RecordingPlugin& plugin;
        explicit Player(RecordingPlugin& owner) : plugin(owner) {}
        void SendParameters(float intensity, float sharpness) override {
            plugin.sent.emplace_back(intensity, sharpness);
        }
        void Start() override { ++plugin.starts; }
        void Stop() override { ++plugin.stops; }
        void Dispose() override { ++plugin.disposals; }
    };
    bool android = true;
    bool supported = true;
    std::vector<std::vector<int64_t>> patterns;
    std::vector<std::pair<float, float>> sent;
    int starts = 0, stops = 0, disposals = 0, players = 0;

    bool IsAndroid() const override { return android; }
    bool DeviceSupportsVibration() const override { return supported; }
    void AndroidVibrate(int64_t duration, const std::vector<int64_t>& pattern, int32_t repeat) override {
        // The mediator puts all timing into the pattern, so the single duration stays 0 and -1
        // asks for no repeat.
        EXPECT_EQ(duration, 0);
        EXPECT_EQ(repeat, -1);
        patterns.push_back(pattern);
    }
    bool HapticEngineSupported() const override { return true; }
    std::unique_ptr<IHapticPlayer> MakeHapticPlayer() override {
        ++players;
        return std::make_unique<Player>(*this);
    }
};

class VibrationTest : public testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime.emplace(clock);
        mediator = engine::New<VibrationMediator>(plugin);
    }
    void TearDown() override {
        mediator.Reset();
        runtime.reset();
        CoreTest::TearDown();
    }
    // Steps of 10 ms are summed as floats, so the end can be off by a step; the tests look well
    // inside a pulse or a pause.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.01f) runtime->Step(0.01f);
    }

    RecordingPlugin plugin;
    std::optional<engine::Runtime> runtime;
    engine::Ref<VibrationMediator> mediator;
};

TEST_F(VibrationTest, AndroidGetsAlternatingWaitAndVibrateMilliseconds) {
    mediator->VibrateError();
    mediator->Vibrate(1, 4, 0, 0.25f, 1);
    mediator->VibrateInteraction();
    ASSERT_EQ(plugin.patterns.size(), 3u);
    EXPECT_EQ(plugin.patterns[0], (std::vector<int64_t>{0, 50, 30, 50, 30, 50, 30, 50, 30, 50}));
    EXPECT_EQ(plugin.patterns[1], (std::vector<int64_t>{0, 4000}));
    EXPECT_EQ(plugin.patterns[2], (std::vector<int64_t>{0, 50}));
    // No test step has set the switch: the default of true is expected to be in the store as 1.
    EXPECT_TRUE(foundation::PlayerPrefs::Store().GetInt("VibrationState") == 1);
}

TEST_F(VibrationTest, HapticPulsesAreClampedAndANewPatternRestartsFromItsFirstPulse) {
    plugin.android = false;
    mediator->Vibrate(3, 0.1f, 0.1f, 1.7f, -0.2f);
    EXPECT_EQ(plugin.starts, 1);
    EXPECT_EQ(plugin.sent.front(), (std::pair<float, float>{1.0f, 0.0f}));
    // Pulses start at 0, 0.2 and 0.4 s. At 0.15 s the first pause still runs, and at 0.25 s the
    // second pulse has begun.
    Run(0.15f);
    EXPECT_EQ(plugin.starts, 1);
    Run(0.1f);
    EXPECT_EQ(plugin.starts, 2);
    mediator->VibrateError();
    // The first error pulse starts within the call itself, before any step, and the third pulse of
    // the old pattern never comes: 2 + 1 = 3, then four more make 7.
    EXPECT_EQ(plugin.starts, 3);
    Run(1);
    EXPECT_EQ(plugin.starts, 7);
    EXPECT_EQ(plugin.players, 1);
    plugin.HapticEngineStopped.Raise();
    EXPECT_EQ(plugin.disposals, 1);
    // The stopped engine cost the mediator its player, so the next pattern has to ask for a second
    // one.
    mediator->VibrateInteraction();
    EXPECT_EQ(plugin.players, 2);
}

TEST_F(VibrationTest, BadPatternsAreRefusedUnlessVibrationIsOff) {
    auto previous = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { feed.emplace_back(line); });
    mediator->Vibrate(0, 0.05f, 0, 1, 1);
    EXPECT_TRUE(FeedHas("Wrong values for timesAmount or vibrationMillisecond"));
    // A negative pause is refused even for a single pulse, which would never use it.
    mediator->Vibrate(1, 0.05f, -0.01f, 1, 1);
    EXPECT_TRUE(FeedHas("Wrong values for pauseMilliseconds"));
    EXPECT_TRUE(plugin.patterns.empty());
    feed.clear();
    mediator->SetIsVibrationEnabled(false);
    // The switch is read before the arguments, so a bad pattern passes silently while vibration is
    // off.
    mediator->Vibrate(0, 0.05f, 0, 1, 1);
    mediator->VibrateError();
    EXPECT_TRUE(feed.empty());
    EXPECT_TRUE(plugin.patterns.empty());
    plugin.supported = false;
    // Device support is read before the switch, so this warning comes although vibration is still
    // off.
    mediator->VibrateError();
    EXPECT_TRUE(FeedHas("Vibration not supported on this device"));
    // The sink captures the fixture, so the previous one must be back before the test ends.
    engine::Log::SetSink(std::move(previous));
}

}  // namespace
}  // namespace core::vibration
