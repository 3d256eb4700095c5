// A game whose group the bake left out of the pack: its tile stands in the menu under a veil until
// the local backend's pack of it is downloaded and verified, and then the game opens from its tile,
// is won and left; later starts take the cached group in, also offline.

#include "app/testing/returning_user.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/window/window.hpp"
#include "menu/game_selection/game_selector_views.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace driver {
namespace {

constexpr std::string_view Group = "games/underwater_treasures";
constexpr std::string_view GroupPack = "/content/games.underwater_treasures.pack";

class DownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-download-{}", ::getpid());
        std::filesystem::remove_all(folder);
        options.dataFolder = folder;
        // A later launch: the questionnaire was finished before, so the menu opens at game selection.
        app::testing::FinishOnboarding(folder);
        options.width = 1280;
        options.height = 720;
        server.LoadFolder(std::filesystem::path(PELLO_DOWNLOADS_PACK) / "host");
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        std::filesystem::remove_all(folder);
    }
    static app::Environment Environment() {
        return {.offscreen = true,
                .steppedClock = true,
                .seed = 11,
                .contentFolder = std::filesystem::path(PELLO_DOWNLOADS_PACK) / "pack"};
    }
    app::AppOptions Online() const {
        auto online = options;
        online.backendUrl = server.Url();
        return online;
    }

    // The menu's tile of the left-out game.
    static menu::game_selection::GameSelectorView* Tile() {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (auto* view : scene.FindObjectsOfType<menu::game_selection::GameSelectorView>())
            if (auto* icon = view->gameIcon.TryGet(); icon && icon->picture == "GameSelection/underwater_treasures")
                return view;
        return nullptr;
    }
    // Where a child touches the tile, in pixels from the top left.
    static glm::vec2 TouchOf(const menu::game_selection::GameSelectorView& tile, glm::ivec2 screen) {
        auto corners = tile.RootContent()->GetComponent<engine::RectTransform>()->WorldCorners();
        glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        return {centre.x, static_cast<float>(screen.y) - centre.y};
    }
    static void WaitUntil(Session& session, const std::function<bool()>& done, double seconds) {
        for (double waited = 0; !done() && waited < seconds; waited += 0.25) session.Wait(0.25);
    }
    // Taps the tile, then wins a level of the game it opened and leaves it.
    void PlayFromTile(app::Application& application, Session& session) {
        auto* tile = Tile();
        ASSERT_NE(tile, nullptr);
        session.Tap(TouchOf(*tile, application.GetWindow().Size()));
        WaitUntil(session, [] { return Session::InGame(); }, 20);
        ASSERT_TRUE(Session::InGame()) << "the tile did not open its game";
        session.Run(ParseScript("play 1\nleave\n", "download"), "download");
    }

    std::filesystem::path folder;
    app::AppOptions options;
    backend::BackendServer server;
    std::ostringstream out;
};

TEST_F(DownloadTest, TheTileWaitsForTheDownloadThenOpensTheGameAndLaterStartsNeedNoHost) {
    server.SetFault(std::string(GroupPack), {backend::FaultKind::Slow, 500, std::chrono::seconds(60)});
    {
        app::Application application(Online(), Environment());
        Session session(application, out);
        session.Wait(4);
        auto* tile = Tile();
        ASSERT_NE(tile, nullptr) << "a game not yet downloaded is offered";
        EXPECT_TRUE(tile->IsLoadingShown());
        EXPECT_FALSE(application.Content().HasGroup(std::string(Group)));
        // A tap on the veil opens nothing while the game's content is on its way.
        session.Tap(TouchOf(*tile, application.GetWindow().Size()));
        session.Wait(1);
        EXPECT_FALSE(Session::InGame());

        server.ClearFaults();
        server.ReleaseSlow();
        WaitUntil(session, [] { return Tile() && !Tile()->IsLoadingShown(); }, 10);
        EXPECT_FALSE(Tile()->IsLoadingShown()) << "the tile did not hear of the download";
        EXPECT_TRUE(application.Content().HasGroup(std::string(Group)));
        PlayFromTile(application, session);
    }
    EXPECT_EQ(server.CountRequests(std::string(GroupPack)), 1);

    // Offline, the group of the earlier run is taken in from the cache.
    app::Application application(options, Environment());
    Session session(application, out);
    session.Wait(4);
    ASSERT_NE(Tile(), nullptr);
    EXPECT_FALSE(Tile()->IsLoadingShown());
    PlayFromTile(application, session);
}

TEST_F(DownloadTest, ACutDownloadIsNeverTakenInAndTheNextAttemptBringsTheGame) {
    server.SetFault(std::string(GroupPack), {backend::FaultKind::Cut});
    app::Application application(Online(), Environment());
    Session session(application, out);
    session.Wait(4);
    ASSERT_NE(Tile(), nullptr);
    EXPECT_GE(server.CountRequests(std::string(GroupPack)), 1);
    EXPECT_TRUE(Tile()->IsLoadingShown());
    EXPECT_FALSE(application.Content().HasGroup(std::string(Group)));

    // The start-up tries again a moment later.
    server.ClearFaults();
    WaitUntil(session, [] { return Tile() && !Tile()->IsLoadingShown(); }, 20);
    ASSERT_FALSE(Tile()->IsLoadingShown());
    PlayFromTile(application, session);
}

}  // namespace
}  // namespace driver
