// The games whose own wins are quiet celebrate with the app's confetti, told once, and it is seen
// where the win's picture is taken: 1.5 s into the celebration the game tells of, confetti lies in
// the middle of the camera's view, not still above it or left behind as the camera rises, and
// across the whole width of a 21:9 screen. The rain stops before the next level is played.
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/framework/game/game_base.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class QuietWinTest : public LaterLaunchTest, public ::testing::WithParamInterface<std::string> {};

// The pieces of confetti drawn in the screen's middle band, between a quarter and three quarters of
// its height: in its outer sixteenth on the left, between, and on the right. What a child sees of
// the rain once it has fallen into view.
struct Rain {
    int left = 0, middle = 0, right = 0;
};

bool IsConfetti(const engine::ParticleSystem& rain) {
    return rain.Owner().Parent() != nullptr && rain.Owner().Parent()->Name() == "WinConfetti";
}

Rain ConfettiInTheMiddle(glm::ivec2 screen) {
    Rain pieces;
    auto* camera = engine::SceneCamera::Main();
    if (!camera) return pieces;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* rain : scene->FindObjectsOfType<engine::ParticleSystem>()) {
            if (!rain->IsActiveAndEnabled() || !IsConfetti(*rain)) continue;
            const auto& transform = rain->GetTransform();
            for (const auto& piece : rain->Particles()) {
                glm::vec3 world = rain->space == engine::SimulationSpace::Local
                                      ? transform.TransformPoint(piece.position)
                                      : piece.position;
                glm::vec2 at = camera->WorldToScreen(world, screen);
                if (at.x < 0 || at.x > screen.x || at.y < screen.y * 0.25f || at.y > screen.y * 0.75f) continue;
                ++(at.x < screen.x * 0.06f ? pieces.left : at.x > screen.x * 0.94f ? pieces.right : pieces.middle);
            }
        }
    return pieces;
}

TEST_P(QuietWinTest, ItsConfettiIsToldOnceAndSeenWhereTheWinIsShot) {
    const glm::ivec2 screen{2520, 1080};
    options.width = screen.x;
    options.height = screen.y;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nautoplay\n", GetParam()), "autoplay");
    auto* game = engine::SceneManager::Current().ActiveScene().FindObjectOfType<games::Game>();
    ASSERT_TRUE(game);
    constexpr double Seconds = 1.5;
    const int after = static_cast<int>(std::round(Seconds / Session::FrameSeconds));
    int told = 0;
    int frames = 0;
    std::optional<Rain> seen;
    game->WinCelebrated().Add([&] { ++told; });
    session.ObserveFrames(
        [&] {
            if (told == 0) return;
            if (++frames == after) seen = ConfettiInTheMiddle(screen);
        },
        false);
    Run(session, fmt::format("won {} {}\n", Seconds, (folder / "win.png").string()), "won");
    session.ObserveFrames({}, false);
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(seen) << "the level ended before its celebration had lasted " << Seconds << " s";
    EXPECT_GE(seen->middle, 20) << "confetti in the middle of the view at the win's picture";
    EXPECT_GE(seen->left, 3) << "confetti at the left edge";
    EXPECT_GE(seen->right, 3) << "confetti at the right edge";

    Run(session, "wait 4\n", "next level");
    ASSERT_TRUE(Session::InGame());
    for (auto* rain : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::ParticleSystem>())
        EXPECT_FALSE(rain->IsActiveAndEnabled() && IsConfetti(*rain)) << "confetti still raining on the next level";
}

INSTANTIATE_TEST_SUITE_P(Quiet, QuietWinTest,
                         ::testing::Values("SpaceshipCounting", "CandyCounting", "AbcSlots", "TraceNumbers",
                                           "HideAndSeek", "TraceLetters", "CandyWords", "ReadingTrain", "NumbersOrder",
                                           "LearningNumbers", "FillTheGaps", "ReadingGallery", "SmashingLetters",
                                           "TraceWord", "SpellTheWord", "TetrisParty", "MagicalDrawing", "FlashCards",
                                           "HiddenObjects"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace driver
