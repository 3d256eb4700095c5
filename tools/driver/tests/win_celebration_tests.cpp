// The games whose own wins are quiet celebrate with the app's confetti, told once, and it is seen
// where the win's picture is taken: 1.5 s into the celebration the game tells of, confetti lies in
// the middle of the camera's view, not still above it or left behind as the camera rises, and
// across the whole width of a 21:9 screen. The rain stops before the next level is played.
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/elements/effects/win_celebration.hpp"
#include "games/framework/game/game_base.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <map>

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

// A game that throws the app's confetti within a level, before its win, throws it as the win's
// celebration does: 1.5 s after the rain set off it lies in the middle of a 21:9 view and across
// its whole width, on the first level after the app starts too. The flash cards rain it as the
// carousel is won.
TEST_F(LaterLaunchTest, ConfettiWithinALevelFallsAsAtTheWin) {
    const glm::ivec2 screen{2520, 1080};
    options.width = screen.x;
    options.height = screen.y;
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\nopen FlashCards\nautoplay\n", "autoplay");
    auto* game = engine::SceneManager::Current().ActiveScene().FindObjectOfType<games::Game>();
    ASSERT_TRUE(game);
    bool won = false;
    game->WinCelebrated().Add([&] { won = true; });
    const int after = static_cast<int>(std::round(1.5 / Session::FrameSeconds));
    int frames = 0;
    std::optional<Rain> seen;
    session.ObserveFrames(
        [&] {
            auto* confetti = engine::SceneManager::Current().ActiveScene().Find("WinConfetti");
            if (won || !confetti || !confetti->ActiveInHierarchy()) return;
            if (++frames == after) seen = ConfettiInTheMiddle(screen);
        },
        false);
    Run(session, fmt::format("won 1.5 {}\n", (folder / "win.png").string()), "won");
    session.ObserveFrames({}, false);
    ASSERT_TRUE(seen) << "no confetti 1.5 s long before the win";
    EXPECT_GE(seen->middle, 20) << "confetti in the middle of the view";
    EXPECT_GE(seen->left, 3) << "confetti at the left edge";
    EXPECT_GE(seen->right, 3) << "confetti at the right edge";
}

// A game's win and the thing won in it, where the game names one; without a path, what the game
// handed its celebration as it began (a thing laid out for the level).
struct WonThing {
    const char* game;
    const char* path = nullptr;
};

class WonThingTest : public LaterLaunchTest, public ::testing::WithParamInterface<WonThing> {};

// The pieces of confetti per square unit of the world in the view's top quarter and in its middle
// half: how thick the rain is there, whatever the camera's zoom.
struct Thickness {
    double top = 0, middle = 0;
};

Thickness ConfettiThickness(glm::ivec2 screen) {
    auto* camera = engine::SceneCamera::Main();
    if (!camera) return {};
    int top = 0, middle = 0;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* rain : scene->FindObjectsOfType<engine::ParticleSystem>()) {
            if (!rain->IsActiveAndEnabled() || !IsConfetti(*rain)) continue;
            const auto& transform = rain->GetTransform();
            for (const auto& piece : rain->Particles()) {
                glm::vec3 world = rain->space == engine::SimulationSpace::Local
                                      ? transform.TransformPoint(piece.position)
                                      : piece.position;
                glm::vec2 at = camera->WorldToScreen(world, screen);
                if (at.x < 0 || at.x > screen.x || at.y < 0 || at.y > screen.y) continue;
                if (at.y > screen.y * 0.75f)
                    ++top;
                else if (at.y > screen.y * 0.25f)
                    ++middle;
            }
        }
    const float unit = camera->WorldUnitsPerPixel(screen);
    const double quarter = screen.x * unit * (screen.y * unit / 4.0);
    return {top / quarter, middle / (2 * quarter)};
}

// The share of the pixels the thing won shows that pieces of confetti hide: the screen drawn with
// the confetti and without it, where the screen without the thing differs. Its rim is left out,
// whose soft edge lets a piece behind it show through.
double HiddenShare(app::Application& application, const std::vector<const engine::SceneObject*>& won) {
    std::vector<engine::Drawable*> confetti;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* renderer : scene->FindObjectsOfType<engine::ParticleRenderer>())
            if (renderer->IsActiveAndEnabled() && IsConfetti(*renderer->Owner().GetComponent<engine::ParticleSystem>()))
                confetti.push_back(renderer);
    std::vector<engine::Drawable*> its;
    for (const auto* thing : won)
        for (auto* drawn : thing->GetComponentsInChildren<engine::Drawable>())
            if (drawn->IsActiveAndEnabled()) its.push_back(drawn);
    auto show = [](const std::vector<engine::Drawable*>& drawn, bool shown) {
        for (auto* each : drawn) each->SetEnabled(shown);
    };
    engine::Image raining = application.Screenshot();
    show(confetti, false);
    engine::Image clear = application.Screenshot();
    show(its, false);
    engine::Image without = application.Screenshot();
    show(its, true);
    show(confetti, true);
    auto differ = [](const engine::Image& a, const engine::Image& b, int x, int y) {
        glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
        return std::max({d.x, d.y, d.z, d.w}) > 8;
    };
    constexpr int Rim = 2;
    auto isWon = [&](int x, int y) {
        for (auto [dx, dy] : {std::pair{0, 0}, {Rim, 0}, {-Rim, 0}, {0, Rim}, {0, -Rim}})
            if (!differ(clear, without, x + dx, y + dy)) return false;
        return true;
    };
    int shown = 0, under = 0;
    for (int y = Rim; y < clear.Height() - Rim; ++y)
        for (int x = Rim; x < clear.Width() - Rim; ++x)
            if (isWon(x, y)) {
                ++shown;
                under += differ(raining, clear, x, y);
            }
    return shown > 0 ? static_cast<double>(under) / shown : 1;
}

// 1.5 s into the celebration, the confetti is no thicker at the top of a 4:3 view, the tallest, than
// at the top of a 16:9 one: thrown from the top of a wide view, its band of pieces just thrown hung
// over a quarter of a taller one. And it falls behind the thing won, which shows whole.
TEST_P(WonThingTest, TheThingWonIsSeenThroughTheConfetti) {
    std::map<int, Thickness> thickness;
    std::map<int, double> hidden;
    for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
        options.width = screen.x;
        options.height = screen.y;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, fmt::format("until game_selection_screen\nwait 1\nopen {}\nautoplay\n", GetParam().game),
            "autoplay");
        auto* game = engine::SceneManager::Current().ActiveScene().FindObjectOfType<games::Game>();
        ASSERT_TRUE(game);
        const int after = static_cast<int>(std::round(1.5 / Session::FrameSeconds));
        int told = 0, frames = 0;
        bool wonShown = false;
        game->WinCelebrated().Add([&] { ++told; });
        session.ObserveFrames(
            [&] {
                if (told == 0 || ++frames != after) return;
                const auto& scene = engine::SceneManager::Current().ActiveScene();
                std::vector<const engine::SceneObject*> won;
                auto add = [&](const engine::SceneObject* thing) {
                    if (thing && thing->ActiveInHierarchy()) won.push_back(thing);
                };
                if (GetParam().path)
                    add(scene.Find(GetParam().path));
                else if (auto* celebration = scene.FindObjectOfType<games::effects::WinCelebration>())
                    for (const auto& thing : celebration->Won()) add(thing.TryGet());
                wonShown = !won.empty();
                thickness[screen.x] = ConfettiThickness(screen);
                if (wonShown) hidden[screen.x] = HiddenShare(application, won);
            },
            false);
        Run(session, fmt::format("won 1.5 {}\n", (folder / "win.png").string()), "won");
        session.ObserveFrames({}, false);
        ASSERT_TRUE(thickness.contains(screen.x)) << "no celebration 1.5 s long";
        EXPECT_GT(thickness[screen.x].middle, 0) << "no confetti in the middle of the view";
        const char* what = GetParam().path ? GetParam().path : "what the game handed its celebration";
        ASSERT_TRUE(wonShown) << what << " at the win";
        EXPECT_LE(hidden[screen.x], 0.01) << "the share of " << what << " under the confetti";
    }
    EXPECT_LE(thickness[1024].top, 1.25 * thickness[1280].top) << "pieces a square unit at the top, 4:3 to 16:9";
}

INSTANTIATE_TEST_SUITE_P(
    Won, WonThingTest,
    ::testing::Values(WonThing{"ReadingTrain", "Final/Picture"}, WonThing{"TraceWord", "WordPicture"},
                      WonThing{"ColorPop", "Part"}, WonThing{"FunnyPuzzles", "Table/Puzzle"},
                      WonThing{"TwistedStories", "Table"}, WonThing{"SpeechCards", "Picture"},
                      WonThing{"FlashCards", "HideAndSeek/Items"}, WonThing{"TraceLetters", "Shapes"},
                      WonThing{"TraceNumbers", "Shapes"}, WonThing{"RoruduRire", "SpellingField/Picture"},
                      WonThing{"ReadingGallery", "Gallery/Scrolls"}, WonThing{"HungryFrogs", "SmallFrogsPart"},
                      WonThing{"NumbersOrder", "Scenery/Rainbow"}, WonThing{"Patterns"}),
    [](const auto& info) { return std::string(info.param.game); });

INSTANTIATE_TEST_SUITE_P(Quiet, QuietWinTest,
                         ::testing::Values("SpaceshipCounting", "CandyCounting", "AbcSlots", "TraceNumbers",
                                           "HideAndSeek", "TraceLetters", "CandyWords", "ReadingTrain", "NumbersOrder",
                                           "LearningNumbers", "FillTheGaps", "ReadingGallery", "SmashingLetters",
                                           "TraceWord", "SpellTheWord", "TetrisParty", "MagicalDrawing", "FlashCards",
                                           "HiddenObjects", "FunnyPuzzles", "TwistedStories", "ColorPop", "SpeechCards",
                                           "SortGarbage", "SortingBin", "RoruduRire"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace driver
