// Game selection on a 4:3, a 16:9 and a 21:9 screen, by touch: however far a row is flung, no
// part of it shows under Tibo in the top right corner, the kept picture of the screen shows what drawing
// it straight would, and each shape's picture is kept in $PELLO_PICTURES when it is set.
#include "engine/scene_render/drawing_cache.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/ui_image.hpp"
#include "screens/survey/survey_popup.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace driver {
namespace {

class SelectionShapesTest : public LaterLaunchTest {};

// The object's rectangle on screen, as (left, bottom, right, top).
glm::vec4 ScreenRect(const engine::RectTransform& rect) {
    auto corners = rect.WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

bool Overlap(glm::vec4 a, glm::vec4 b) {
    constexpr float Slack = 1;
    return a.x < b.z - Slack && b.x < a.z - Slack && a.y < b.w - Slack && b.y < a.w - Slack;
}

TEST_F(SelectionShapesTest, NoRowShowsUnderTiboAtFourThreeSixteenNineOrTwentyOneNine) {
    const char* pictures = std::getenv("PELLO_PICTURES");
    for (glm::ivec2 size : {glm::ivec2{960, 720}, glm::ivec2{1280, 720}, glm::ivec2{1680, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        // Each row is flung along to its end, from the middle of its tiles.
        std::string script = "until game_selection_screen\nwait 1\n";
        for (int y : {230, 440, 660})
            script += fmt::format("drag {} {} {} {} 0.3\nwait 2\n", size.x * 3 / 4, y, size.x / 8, y);
        if (pictures) script += fmt::format("shot {}/game_selection_{}x{}.png\n", pictures, size.x, size.y);
        Run(session, script, "fling");

        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* tibo = scene.Find("Screens/GameSelectionScreen/Tibo");
        ASSERT_TRUE(tibo);
        // Tibo as drawn: the box around his visible parts, from his skeleton's space.
        auto bounds = tibo->GetComponent<engine::SkeletonAnimation>()->GetSkeleton().Bounds();
        ASSERT_GT(bounds.z - bounds.x, 0);
        auto low = tibo->GetTransform().TransformPoint({bounds.x, bounds.y, 0});
        auto high = tibo->GetTransform().TransformPoint({bounds.z, bounds.w, 0});
        glm::vec4 tiboRect{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
                           std::max(low.y, high.y)};
        // Left of the parents' buttons, which take more of a narrow screen.
        EXPECT_GT(tiboRect.z, size.x * 0.65f) << "Tibo stands at the right";
        auto* list = scene.Find("Screens/GameSelectionScreen/Scenery/List");
        ASSERT_TRUE(list);
        auto scrolls = list->GetComponentsInChildren<engine::ScrollRect>();
        ASSERT_EQ(scrolls.size(), 4u) << "the list and its three rows";
        for (size_t i = 1; i < scrolls.size(); ++i) {
            ASSERT_TRUE(scrolls[i]->viewport.IsAlive());
            EXPECT_FALSE(Overlap(ScreenRect(*scrolls[i]->viewport), tiboRect)) << "row " << i;
        }
        for (const auto& game : {"memory_cards", "trace_letters", "magical_drawing"})
            EXPECT_TRUE(GameTile(game)) << game;
    }
}

// In English Tibo stands left of the header's buttons, clear of every tile and of every row's
// title, at 4:3, 16:9 and 21:9. In Arabic the header reads from the right as the rows do: the
// child's pill at the right edge, the buttons at the left with the lock at the edge, and Tibo right
// of them, clear of the titles, which start at the right edge over their rows' first games. In
// either, the sky's clouds stand clear of the pill, the buttons and the first row's title.
TEST_F(SelectionShapesTest, TheHeaderAndTiboReadFromTheRightInArabicClearOfTheTitlesAndTiles) {
    constexpr auto Header = "Screens/GameSelectionScreen/Scenery/List/Viewport/Content/GameSelectionHeader";
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until game_selection_screen\n", "open");
        for (const auto* language : {"en", "ar", "en"}) {
            SCOPED_TRACE(fmt::format("{}x{} {}", size.x, size.y, language));
            Run(session, fmt::format("language {}\nwait 1\n", language), language);
            application.Step(1 / 60.0f, true);  // drawn, so laid out
            auto faults =
                FindLayoutFaults(engine::EventSystem::Current(),
                                 {.required = {"AdjustGames"}, .draw = [&] { return application.Screenshot(); }});
            EXPECT_TRUE(faults.empty()) << Describe(faults);
            auto& scene = engine::SceneManager::Current().ActiveScene();
            auto place = [&](const std::string& path) {
                auto* object = scene.Find(path);
                if (!object) throw std::runtime_error("no " + path);
                return driver::ScreenRect(*object, size);
            };
            glm::vec4 tibo = place("Screens/GameSelectionScreen/Tibo");
            glm::vec4 profile = place(std::string(Header) + "/Profile");
            glm::vec4 lock = place(std::string(Header) + "/Buttons/ParentZone");
            glm::vec4 joystick = place(std::string(Header) + "/Buttons/AdjustGames");
            // The title's box runs on under Tibo, its words at the pill's side.
            struct Clear {
                const char* cloud;
                std::vector<const char*> of;
            };
            for (const Clear& clear :
                 {Clear{"CloudLeft",
                        {"GameSelectionHeader/Profile", "GameSelectionHeader/Buttons", "CategoryRow/Title"}},
                  Clear{"CloudRight", {"GameSelectionHeader/Profile", "GameSelectionHeader/Buttons"}}}) {
                glm::vec4 drawn = place(std::string("Screens/GameSelectionScreen/Scenery/") + clear.cloud);
                for (const char* part : clear.of) {
                    glm::vec4 rect =
                        place("Screens/GameSelectionScreen/Scenery/List/Viewport/Content/" + std::string(part));
                    EXPECT_FALSE(Overlap(drawn, rect)) << clear.cloud << " under " << part;
                }
            }
            // The first row's games stand below the clouds.
            glm::vec4 games = place("Screens/GameSelectionScreen/Scenery/List/Viewport/Content/CategoryRow/Scroll");
            for (const char* cloud : {"CloudLeft", "CloudRight"})
                EXPECT_LT(games.w, place(std::string("Screens/GameSelectionScreen/Scenery/") + cloud).y + 1)
                    << cloud << " behind the first row's games";
            float width = static_cast<float>(size.x);
            if (std::string(language) == "en") {
                EXPECT_LT(profile.z, width * 0.4f) << "the pill at the left";
                EXPECT_GT(lock.z, width * 0.9f) << "the lock at the right edge";
                EXPECT_LT(joystick.z, lock.x) << "the lock last";
                EXPECT_LT(tibo.z, joystick.x) << "Tibo left of the buttons";
                EXPECT_GT(tibo.z, width * 0.6f);
            } else {
                EXPECT_GT(profile.x, width * 0.6f) << "the pill at the right";
                EXPECT_LT(lock.x, width * 0.1f) << "the lock at the left edge";
                EXPECT_GT(joystick.x, lock.z) << "the lock last, read from the right";
                EXPECT_GT(tibo.x, joystick.z) << "Tibo right of the buttons";
                EXPECT_LT(tibo.x, width * 0.4f);
            }
        }
    }
}

// A row holding more games than the screen's width shows a game cut by the screen's edge, a good
// part of it in view, so that the child sees there is more to swipe, at 4:3, 16:9 and 21:9.
TEST_F(SelectionShapesTest, ARowWithMoreGamesShowsOneCutByTheEdgeAtEachShape) {
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 1\n", "open");
        application.Step(1 / 60.0f, true);  // drawn, so laid out
        auto& scene = engine::SceneManager::Current().ActiveScene();
        auto* content = scene.Find("Screens/GameSelectionScreen/Scenery/List/Viewport/Content");
        ASSERT_TRUE(content);
        const float width = static_cast<float>(size.x);
        int rows = 0;
        for (const auto& row : content->Children()) {
            auto* selectors = row->Find("Scroll/Viewport/Selectors");
            if (!selectors) continue;
            ++rows;
            bool beyond = false;
            std::optional<float> cut;  // the share in view of the game the edge cuts
            for (const auto& tile : selectors->Children()) {
                if (!tile->ActiveInHierarchy()) continue;
                glm::vec4 rect = driver::ScreenRect(*tile, size);
                if (rect.z > width) beyond = true;
                if (rect.x < width && rect.z > width) cut = (width - rect.x) / (rect.z - rect.x);
            }
            if (!beyond) continue;
            ASSERT_TRUE(cut) << "row " << rows << " ends at the edge between two games";
            EXPECT_GT(*cut, 0.15f) << "row " << rows << " shows too little of its next game";
            EXPECT_LT(*cut, 0.85f) << "row " << rows << " shows its next game nearly whole";
        }
        EXPECT_EQ(rows, 3);
    }
}

// Pixels that differ between two pictures of one size, and by how much at most in any channel.
struct Difference {
    int pixels = 0;
    int most = 0;
};

Difference Compare(const engine::Image& a, const engine::Image& b) {
    Difference difference;
    auto first = a.Bytes(), second = b.Bytes();
    for (size_t i = 0; i + 4 <= first.size(); i += 4) {
        int most = 0;
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(first[i + c]) - int(second[i + c])));
        if (most > 0) ++difference.pixels;
        difference.most = std::max(difference.most, most);
    }
    return difference;
}

// A kept picture shows what drawing its subtree straight shows: the same picture frame after
// frame, not drawn again while nothing in it moves, and pixels at most `most` shades apart from
// those drawn straight, in at most one pixel in `per`.
void ExpectKeptAsDrawnStraight(app::Application& application, engine::DrawingCache& cache, glm::ivec2 size,
                               const std::string& when, int most = 8, int per = 2000) {
    // The first picture in a while lays out and gathers the texts' glyphs as it draws, and a part
    // first drawn in it is drawn straight, then into its picture once it has stood still.
    for (int settle = 0; settle < 2; ++settle) (void)application.Screenshot();
    engine::Image kept = application.Screenshot();
    int redraws = cache.Redraws();
    EXPECT_TRUE(std::ranges::equal(kept.Bytes(), application.Screenshot().Bytes())) << when;
    EXPECT_EQ(cache.Redraws(), redraws) << when << ": nothing moved, the picture is kept";
    cache.SetEnabled(false);
    engine::Image straight = application.Screenshot();
    cache.SetEnabled(true);
    Difference difference = Compare(kept, straight);
    EXPECT_LE(difference.most, most) << when << ", " << difference.pixels << " pixels apart";
    EXPECT_LE(difference.pixels, size.x * size.y / per) << when << ": a few edge pixels at most";
}

// The screen but Tibo is kept as one picture: the software rasterizer interpolates the window's
// surface, which is square and larger, a little differently from a texture of the screen's size,
// so a few pixels on the edges of pictures (about one in ten thousand) come out a shade or two apart.
TEST_F(SelectionShapesTest, TheKeptPictureOfTheScreenShowsWhatDrawingItStraightWould) {
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{1680, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        auto compare = [&](const std::string& when) {
            auto* scenery = engine::SceneManager::Current().ActiveScene().Find("Screens/GameSelectionScreen/Scenery");
            ASSERT_TRUE(scenery);
            auto* cache = scenery->GetComponent<engine::DrawingCache>();
            ASSERT_TRUE(cache);
            ExpectKeptAsDrawnStraight(application, *cache, size, when);
        };
        Run(session, "until game_selection_screen\nwait 1\n", "open");
        compare("at rest");
        Run(session, "drag 900 440 200 440 0.3\nwait 3\n", "fling");
        compare("flung");
    }
}

// The parents' proposal over game selection dims the screen around its card and not under it: the
// same pixels as dimmed whole; it closes at its button.
TEST_F(SelectionShapesTest, TheProposalOverTheGamesDimsAroundItsCard) {
    DevelopmentSettings(FormSurveyAtGameSelection(false));
    for (glm::ivec2 size : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{1680, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(5));
        Session session(application, out);
        Run(session, "until proposal_screen\nwait 1.5\n", "proposal");
        auto* view =
            engine::SceneManager::Current().ActiveScene().FindObjectOfType<screens::survey::ProposalScreenView>();
        ASSERT_TRUE(view) << out.str();
        // The dimming leaves out only what the card hides: dimmed whole, the frame is the same.
        auto* dim = view->Owner().Find("Dim");
        ASSERT_TRUE(dim);
        engine::Image leftOut = application.Screenshot();
        dim->GetComponent<engine::UiImage>()->LeaveOut({});
        EXPECT_TRUE(std::ranges::equal(leftOut.Bytes(), application.Screenshot().Bytes())) << "dimmed whole";
        Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "closed");
        EXPECT_FALSE(Lists("ConfirmButton")) << "the proposal closes at its button";
    }
}

}  // namespace
}  // namespace driver
