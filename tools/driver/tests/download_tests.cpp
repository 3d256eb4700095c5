// A game whose group the bake left out of the pack: its tile stands in the menu under a veil until
// the local backend's pack of it is downloaded and verified, and then the game opens from its tile,
// is won and left; later starts take the cached group in, also offline.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

constexpr std::string_view Group = "games/underwater_treasures";
constexpr std::string_view GroupPack = "/content/games.underwater_treasures.pack";

class DownloadTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        options.width = 1280;
        options.height = 720;
        server.LoadFolder(std::filesystem::path(PELLO_DOWNLOADS_PACK) / "host");
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        LaterLaunchTest::TearDown();
    }
    // Offscreen, over the pack that the bake made without the group.
    static app::Environment WithoutTheGroup() {
        return Offscreen(11, std::filesystem::path(PELLO_DOWNLOADS_PACK) / "pack");
    }
    app::AppOptions Online() const {
        auto online = options;
        online.backendUrl = server.Url();
        return online;
    }

    // The menu's tile of the left-out game.
    static menu::game_selection::GameSelectorView* Tile() { return GameTile("underwater_treasures"); }
    // Taps the tile, then wins a level of the game it opened and leaves it.
    void PlayFromTile(app::Application& application, Session& session) {
        auto* tile = Tile();
        ASSERT_NE(tile, nullptr);
        session.Tap(TouchOf(*tile->RootContent(), application.GetWindow().Size()));
        session.FramesUntil([] { return Session::InGame(); }, 20);
        ASSERT_TRUE(Session::InGame()) << "the tile did not open its game";
        Run(session, "play 1\nleave\n", "download");
    }

    backend::BackendServer server;
};

TEST_F(DownloadTest, TheTileWaitsForTheDownloadThenOpensTheGameAndLaterStartsNeedNoHost) {
    server.SetFault(std::string(GroupPack), {backend::FaultKind::Slow, 500, std::chrono::seconds(60)});
    {
        app::Application application(Online(), WithoutTheGroup());
        Session session(application, out);
        session.Wait(4);
        auto* tile = Tile();
        ASSERT_NE(tile, nullptr) << "a game not yet downloaded is offered";
        EXPECT_TRUE(tile->IsLoadingShown());
        EXPECT_FALSE(application.Content().HasGroup(std::string(Group)));
        // A tap on the veil opens nothing while the game's content is on its way.
        session.Tap(TouchOf(*tile->RootContent(), application.GetWindow().Size()));
        session.Wait(1);
        EXPECT_FALSE(Session::InGame());

        server.ClearFaults();
        server.ReleaseSlow();
        session.FramesUntil([] { return Tile() && !Tile()->IsLoadingShown(); }, 10);
        EXPECT_FALSE(Tile()->IsLoadingShown()) << "the tile did not hear of the download";
        EXPECT_TRUE(application.Content().HasGroup(std::string(Group)));
        PlayFromTile(application, session);
    }
    EXPECT_EQ(server.CountRequests(std::string(GroupPack)), 1);

    // Offline, the group of the earlier run is taken in from the cache.
    app::Application application(options, WithoutTheGroup());
    Session session(application, out);
    session.Wait(4);
    ASSERT_NE(Tile(), nullptr);
    EXPECT_FALSE(Tile()->IsLoadingShown());
    PlayFromTile(application, session);
}

TEST_F(DownloadTest, ACutDownloadIsNeverTakenInAndTheNextAttemptBringsTheGame) {
    server.SetFault(std::string(GroupPack), {backend::FaultKind::Cut});
    app::Application application(Online(), WithoutTheGroup());
    Session session(application, out);
    session.Wait(4);
    ASSERT_NE(Tile(), nullptr);
    EXPECT_GE(server.CountRequests(std::string(GroupPack)), 1);
    EXPECT_TRUE(Tile()->IsLoadingShown());
    EXPECT_FALSE(application.Content().HasGroup(std::string(Group)));

    // The start-up tries again a moment later.
    server.ClearFaults();
    session.FramesUntil([] { return Tile() && !Tile()->IsLoadingShown(); }, 20);
    ASSERT_FALSE(Tile()->IsLoadingShown());
    PlayFromTile(application, session);
}

}  // namespace
}  // namespace driver
