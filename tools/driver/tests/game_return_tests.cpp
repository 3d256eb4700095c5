// Game selection after a game, played by touch: the row the child scrolled to choose the game, and
// the list, stand where the child left them, though the menu was made anew around the game. The
// next run of the app opens them at their start again. The menu comes back only once the game has
// gone.
#include "engine/content/content_pack.hpp"
#include "engine/core/free_memory.hpp"
#include "engine/scene_render/render_system.hpp"
#include "menu/game_selection/game_selectors.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <malloc.h>

#include <bit>
#include <fstream>
#include <optional>
#include <string>

namespace driver {
namespace {

class GameReturnTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        // 4:3: the rows are wider than the screen.
        options.width = 960;
        options.height = 720;
    }
};

TEST_F(GameReturnTest, AGameChosenInAScrolledRowComesBackToTheSameRowAndListPositionsUntilTheNextRun) {
    auto application = std::make_unique<app::Application>(options, Offscreen(5));
    std::optional<Session> session(std::in_place, *application, out);
    Run(*session, "until game_selection_screen\nwait 1\n", "open");
    auto rest = ScrollPositions();
    // The second row is flung along, then the list pulled up a little (it holds still where its
    // rows fit the screen).
    Run(*session, "drag 700 440 200 440 0.3\nwait 2\ndrag 480 600 480 450 0.3\nwait 2\n", "scroll");
    auto scrolled = ScrollPositions();
    ASSERT_GE(scrolled.size(), 3u);
    ASSERT_GT(scrolled[2].x, 0.05f) << "the second row moved";

    Run(*session, "tap GameSelector_trace_word/Content\nuntil level_started\nwait 1\nleave\n", "game");
    ASSERT_TRUE(session->WaitForMenu(30));
    Run(*session, "until game_selection_screen\nwait 1\n", "back");
    EXPECT_TRUE(Session::InGameSelection());
    auto back = ScrollPositions();
    ASSERT_EQ(back.size(), scrolled.size());
    EXPECT_NEAR(back[2].x, scrolled[2].x, 1e-3) << "the chosen game's row";
    EXPECT_NEAR(back[0].y, scrolled[0].y, 1e-3) << "the list";
    EXPECT_TRUE(
        Touchable("Screens/GameSelectionScreen/Scenery/List/Viewport/Content/CategoryRow/Scroll/Viewport/Selectors/"
                  "GameSelector_trace_word/Content"));

    session.reset();
    application.reset();
    application = std::make_unique<app::Application>(options, Offscreen(5));
    session.emplace(*application, out);
    Run(*session, "until game_selection_screen\nwait 1\n", "next run");
    auto fresh = ScrollPositions();
    ASSERT_EQ(fresh.size(), scrolled.size());
    ASSERT_FALSE(rest.empty());
    EXPECT_NEAR(fresh[0].y, rest[0].y, 1e-3) << "the list starts where it rests";
    for (size_t row = 1; row < fresh.size(); ++row) EXPECT_NEAR(fresh[row].x, 0, 1e-3) << "row " << row;
    auto targets = Targets();
    EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [](const std::string& path) {
        return path.ends_with("/Profile");
    })) << "the header stands above the list";
}

// Leaving a game, the menu is built once the game's scene has gone under the cover and the pack has
// let go of the pictures only the game held, not beside them: in the frame the menu's scene comes
// to stand, the pack keeps none of the game's pictures, no more than game selection needed before
// the game, and decodes none ahead.
TEST_F(GameReturnTest, TheMenuIsBuiltOnceWhatOnlyTheGameHeldHasGone) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    auto& pack = application.Content();
    const size_t inMenu = pack.KeptPictureCount();
    // Pictures of the game's own scene, which the menu never shows.
    const std::vector<std::string> gamePictures{"noto:tulip", "noto:palm-tree", "noto:sunflower"};
    session.Open("CatchIt");
    session.Wait(1);
    for (const auto& name : gamePictures) ASSERT_TRUE(pack.KeepsPicture(name)) << name;

    std::optional<size_t> kept, decoding;
    std::vector<std::string> stillKept;
    session.ObserveFrames(
        [&] {
            if (kept || engine::SceneManager::Current().ActiveScene().Name() != "MenuScene") return;
            kept = pack.KeptPictureCount();
            decoding = pack.DecodingAheadCount();
            for (const auto& name : gamePictures)
                if (pack.KeepsPicture(name)) stillKept.push_back(name);
        },
        false);
    session.Leave();
    ASSERT_TRUE(kept) << "the menu's scene came to stand";
    EXPECT_EQ(stillKept, std::vector<std::string>{});
    EXPECT_LE(*kept, inMenu);
    EXPECT_EQ(*decoding, 0u);
}

// Leaving a game, the programs that only the game drew with go with its scene: in the frame the
// menu's scene comes to stand, the renderer has let go of those the game linked that neither the
// menu nor the cover draws with (memory cards' tutorial dims the table around a hole).
TEST_F(GameReturnTest, TheProgramsOnlyTheGameDrewWithGoBeforeTheMenuStands) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    // Every frame drawn, as the app draws them: the programs are linked as they are drawn with.
    session.ObserveFrames([] {}, true);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    const engine::Renderer& renderer = engine::RenderSystem::Current().GetRenderer();
    const uint32_t inMenu = renderer.LinkedProgramSet();
    session.Open("MemoryCards");
    session.Play(1);
    const uint32_t inGame = renderer.LinkedProgramSet() & ~inMenu;
    ASSERT_NE(inGame, 0u) << "the game drew with programs of its own";

    std::optional<uint32_t> linked;
    session.ObserveFrames(
        [&] {
            if (!linked && engine::SceneManager::Current().ActiveScene().Name() == "MenuScene")
                linked = renderer.LinkedProgramSet();
        },
        true);
    session.Leave();
    ASSERT_TRUE(linked) << "the menu's scene came to stand";
    EXPECT_LT(std::popcount(*linked & inGame), std::popcount(inGame))
        << "programs linked in the game and still linked, one bit each: " << (*linked & inGame) << " of " << inGame;
}

#if PELLO_HEAP_GIVES_PAGES_BACK
// The process's resident pages of memory (no file's), and the bytes of the heap's blocks in use:
// small ones, which lie in the heap's pages, and large ones, which have pages of their own. In MiB.
struct HeapPages {
    double resident = 0, small = 0, large = 0;
};
HeapPages HeapNow() {
    struct mallinfo2 blocks = mallinfo2();
    HeapPages heap{.small = double(blocks.uordblks) / (1 << 20), .large = double(blocks.hblkhd) / (1 << 20)};
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("RssAnon:")) heap.resident = std::stod(line.substr(8)) / 1024;
    return heap;
}

// Leaving a game, what its scene held is given back before the menu is built among it: by the frame
// in which the menu's scene comes to stand, the resident pages have shrunk by the large blocks the
// game let go, which go back as they are freed, and by most of the small ones' too.
TEST_F(GameReturnTest, ThePagesAGameLeftAreGivenBackBeforeTheMenuIsBuilt) {
    app::Application application(options, Offscreen(5));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    session.Open("ReadingTrain");
    session.Wait(2);
    const HeapPages inGame = HeapNow();
    std::optional<HeapPages> inMenu;
    session.ObserveFrames(
        [&] {
            if (!inMenu && engine::SceneManager::Current().ActiveScene().Name() == "MenuScene") inMenu = HeapNow();
        },
        false);
    session.Leave();
    ASSERT_TRUE(inMenu) << "the menu's scene came to stand";
    const double small = inGame.small - inMenu->small, large = inGame.large - inMenu->large;
    ASSERT_GT(small, 2.0) << "MiB of small blocks the game's scene held";
    EXPECT_GT(inGame.resident - inMenu->resident, large + small / 2)
        << "MiB given back, with " << large << " MiB of large blocks and " << small << " of small ones let go";
}
#endif

// An app released while its game plays lets the game's launcher go with it.
TEST_F(GameReturnTest, AnAppReleasedInAGameKeepsNoLauncherForTheNextApp) {
    auto application = std::make_unique<app::Application>(options, Offscreen(5));
    {
        Session session(*application, out);
        Run(session,
            "until game_selection_screen\nwait 1\ntap GameSelector_memory_cards/Content\nuntil level_started\n",
            "game");
        ASSERT_TRUE(menu::game_selection::LaunchedGame::Current());
    }
    application.reset();
    EXPECT_FALSE(menu::game_selection::LaunchedGame::Current());
}

}  // namespace
}  // namespace driver
