/*
 * Tests the controller behind the games' transition: how long it stays up, which line of text it
 * hands to its view, and how it lowers and restores the sound. The view is a stub whose tasks
 * finish at once, so the time measured comes from the controller. Make builds a new controller and
 * fader for each case, while the view and the volume are shared by all cases of one test.
 */
#include "engine/core/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/tween/tween_system.hpp"
#include "flows/transitions/game_transition_screen_controller.hpp"
#include "foundation/log/dev_log.hpp"
#include "transitions_fixture.hpp"

namespace flows::transitions::testing {
namespace {

class GameView final : public IGameTransitionScreenView {
public:
    engine::Task<> ShowAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> WaitAsync() override { return engine::Task<>::Completed(); }
    engine::Task<> HideAsync() override { return engine::Task<>::Completed(); }
    void Initialize(std::optional<GameSetting> gameSetting) override { initialized = std::move(gameSetting); }
    // What the controller last passed in; empty means that no line was found for the game.
    std::optional<GameSetting> initialized;
};

class Volume final : public IAudioVolume {
public:
    // The stored levels are constants, while the two fields below follow the mixer. A restored
    // level can therefore only have been written back by a fade call.
    float SoundsVolume() const override { return 0.7f; }
    float MusicVolume() const override { return 0.5f; }
    void FadeSoundsVolume(float volume) override { sounds = volume; }
    void FadeMusicVolume(float volume) override { music = volume; }
    float sounds = 0.7f;
    float music = 0.5f;
};

class GameTransitionTest : public TransitionsTest {
protected:
    void SetUp() override {
        // The base creates the runtime that the tween system is built on, so it must run first;
        // TearDown goes the other way round.
        TransitionsTest::SetUp();
        tweens.emplace(*runtime);
    }
    void TearDown() override {
        controller.Reset();
        fader.Reset();
        tweens.reset();
        TransitionsTest::TearDown();
    }
    // The origin given in from serves as the id of the game whose line is looked up in the view
    // settings.
    void Make(std::string from, std::shared_ptr<TransitionViewSettings> viewSettings) {
        auto settings = std::make_shared<TransitionSettings>();
        settings->Id = "base";
        settings->ViewSettings = std::move(viewSettings);
        fader = engine::New<AudioFaderService>();
        fader->Construct(volume);
        controller = engine::New<GameTransitionScreenController>();
        // The name has to be qualified, since the controller's own Construct hides the inherited
        // one. Both are needed: the first gives the transition context, the second the view, the
        // fader and the minimum of 2 s.
        controller->TransitionController::Construct(
            view, {}, TransitionContext(MakeTransition("games_in", from), settings, nullptr));
        controller->Construct(view, fader, 2.0f);
    }
    void Advance(float seconds) {
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) Frame();
    }
    // Knows a line for one game only, so another id exercises the failed lookup.
    static std::shared_ptr<GamesTransitionViewSettings> Games() {
        return std::make_shared<GamesTransitionViewSettings>(
            std::vector<GameSetting>{{"memory_cards", "memory_cards_line"}});
    }
    std::optional<engine::TweenSystem> tweens;
    engine::Ref<GameView> view = engine::New<GameView>();
    std::shared_ptr<Volume> volume = std::make_shared<Volume>();
    engine::Ref<AudioFaderService> fader;
    engine::Ref<GameTransitionScreenController> controller;
};

TEST_F(GameTransitionTest, StaysUpAtLeastTheMinimumTimeAfterTheShowStarted) {
    struct Case {
        float loading;
        float extraAtLeast;
    };
    // The minimum counts from the show, not from the wait. With 0.5 s of loading, 1.4 s more makes
    // 1.9 s and the wait still holds; 0.2 s later it is over. After 3 s of loading it is done at
    // once, without another frame.
    for (const Case& c : {Case{0.5f, 1.4f}, Case{3.0f, 0.0f}}) {
        Make("memory_cards", Games());
        controller->ShowAsync().Forget();
        Advance(c.loading);
        auto wait = controller->WaitAsync();
        if (c.extraAtLeast > 0) {
            Advance(c.extraAtLeast);
            EXPECT_FALSE(wait.IsDone()) << c.loading;
            Advance(0.2f);
        }
        EXPECT_TRUE(wait.IsDone()) << c.loading;
        EXPECT_EQ(view->initialized->LocalizationKey, "memory_cards_line");
    }
}

TEST_F(GameTransitionTest, AGameWithoutLineShowsNoDescriptionAndNamesTheGame) {
    Make("colour_fish", Games());
    controller->ShowAsync().Forget();
    EXPECT_FALSE(view->initialized);
    // The missing line is logged once, with the id, and the show goes on without it.
    EXPECT_EQ(Count("GameSetting not found for gameId: colour_fish"), 1);

    Make("colour_fish", std::make_shared<TransitionViewSettings>());
    controller->ShowAsync().Forget();
    EXPECT_EQ(Count("GameSetting not found"), 1);  // other view data: no line, no error
}

TEST_F(GameTransitionTest, SoundsGoDownWithTheShowAndComeBackAtOnceOnHide) {
    Make("memory_cards", Games());
    controller->ShowAsync().Forget();
    // 12 frames are enough to bring both levels to 0.
    Advance(0.2f);
    EXPECT_FLOAT_EQ(volume->sounds, 0);
    EXPECT_FLOAT_EQ(volume->music, 0);
    controller->HideAsync().Forget();
    // Coming back is not a fade: one frame later both levels are at their stored values.
    Frame();
    EXPECT_FLOAT_EQ(volume->sounds, 0.7f);
    EXPECT_FLOAT_EQ(volume->music, 0.5f);
}

}  // namespace
}  // namespace flows::transitions::testing
