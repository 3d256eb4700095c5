// A game won by scripted input: smashing letters' blocks tapped one after the other through the
// scripted input entry point, which hands its touches to the app's window as a finger does.
#include "games/framework/game/game_player.hpp"
#include "games/smashing_letters/smashing_letters_game.hpp"
#include "games/smashing_letters/smashing_letters_player.hpp"
#include "tools/driver/tests/later_launch.hpp"
#include "ui/scripted_input/scripted_input.hpp"

namespace driver {
namespace {

namespace input = ui::scripted_input;
using games::smashing_letters::SmashingLettersGame;
using games::smashing_letters::SmashingLettersPlayer;

class ScriptedGameTest : public LaterLaunchTest {
protected:
    void TearDown() override {
        input::Do::Dispose();
        LaterLaunchTest::TearDown();
    }
};

TEST_F(ScriptedGameTest, ScriptedTapsWinALevelOfSmashingLetters) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen SmashingLetters\n", "open");
    auto& window = application.GetWindow();
    input::Do::Init(input::WindowTouchSink(window));
    auto* game = FirstInScene<SmashingLettersGame>();
    ASSERT_TRUE(game);
    engine::Handle<SmashingLettersGame> smashing(game);
    auto won = std::make_shared<bool>(false);
    smashing->LevelCompleted().Add([won] { *won = true; });
    // Only for the game camera's view of the blocks: the touches go through scripted input.
    auto view = engine::New<games::GameTouches>([&window] { return window.Size(); },
                                                [](engine::TouchPhase, engine::TouchId, glm::vec2) {});
    int taps = 0;
    ASSERT_TRUE(session.FramesUntil(
        [&] {
            if (*won || !smashing || smashing->IsCompleting()) return true;
            if (auto* block = SmashingLettersPlayer::BlockToTap(smashing.Get())) {
                auto sequence = input::Do::NewSequence();
                sequence->Append(input::Do::TouchTap(view->ToScreen(block->GetTransform().Position())))
                    .AppendDelay(0.1f);
                auto done = sequence->Completion();
                EXPECT_TRUE(session.FramesUntil([&] { return done.IsDone(); }, 5));
                EXPECT_EQ(done.Status(), engine::TaskStatus::Succeeded);
                ++taps;
            }
            return false;
        },
        240))
        << "the level was not won by scripted taps";
    EXPECT_TRUE(*won) << "the level ended without its win";
    EXPECT_GT(taps, 0);
}

}  // namespace
}  // namespace driver
