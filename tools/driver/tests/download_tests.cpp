// A game whose group the bake left out of the pack: its tile stands in the menu under a veil until
// the local backend's pack of it is downloaded and verified, and then the game opens from its tile,
// is won and left; later starts take the cached group in, also offline. Offline before it came,
// game selection says that some games need the internet.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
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

// A first launch over the pack without the game, whose download is held up: the questionnaire of
// the default flow and of each shipped tour is passed without an error, every picture its pages
// show being in the pack.
TEST_F(DownloadTest, TheQuestionnaireIsPassedWhileTheGameIsStillToDownload) {
    server.SetFault(std::string(GroupPack), {backend::FaultKind::Slow, 500, std::chrono::minutes(10)});
    std::vector<std::filesystem::path> tours{{}};
    for (const auto& entry : std::filesystem::directory_iterator(
             pello::build_tree::Source() / "screens/onboarding/content/resources/onboarding/tours"))
        tours.push_back(entry);
    std::ranges::sort(tours);
    for (const auto& tour : tours) {
        SCOPED_TRACE(tour.empty() ? "the default flow" : tour.filename().string());
        std::filesystem::remove_all(folder);
        engine::Log::ResetCounts();
        if (!tour.empty()) {
            std::ifstream in(tour);
            auto records = nlohmann::json::parse(in);
            server.SetRemoteSettings(nlohmann::json{{"values", records}}.dump());
        }
        app::Application application(Online(), WithoutTheGroup());
        Session session(application, out);
        EXPECT_GE(session.Onboard("Sami"), 3);
        EXPECT_TRUE(Session::InGameSelection());
        EXPECT_FALSE(application.Content().HasGroup(std::string(Group)));
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
    server.ReleaseSlow();
}

// Offline, with a game still to download, game selection says that some games need the internet:
// its note follows the app's language, reads whole between its globe and its button at each shape,
// and in Arabic the button's light stripe falls from the right.
TEST_F(DownloadTest, TheNoInternetNoteReadsInTheAppsLanguageBetweenItsGlobeAndItsButton) {
    for (glm::ivec2 screen : {glm::ivec2{1024, 768}, glm::ivec2{1280, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(fmt::format("at {}x{}", screen.x, screen.y));
        options.width = screen.x;
        options.height = screen.y;
        app::Application application(options, WithoutTheGroup());
        Session session(application, out);
        session.Wait(4);
        engine::SceneObject* panel = nullptr;
        for (const auto& scene : engine::SceneManager::Current().Scenes())
            if (!panel) panel = scene->Find("Screens/GameSelectionScreen/NoInternetBanner/Panel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->ActiveInHierarchy()) << "no note that the internet is missing";
        auto* message = panel->Find("Message")->GetComponent<engine::UiText>();
        auto* label = panel->Find("Confirm/Label")->GetComponent<engine::UiText>();
        auto* confirm = panel->Find("Confirm")->GetComponent<engine::UiImage>();
        auto rect = [](const engine::SceneObject& object) {
            auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
            return glm::vec4{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
        };
        for (const char* language : {"en", "ar"}) {
            SCOPED_TRACE(language);
            session.SetLanguage(language);
            session.Wait(0.5);
            const bool arabic = std::string(language) == "ar";
            EXPECT_EQ(message->Text().starts_with("Some games"), !arabic) << message->Text();
            EXPECT_EQ(label->Text() == "OK", !arabic) << label->Text();
            EXPECT_EQ(confirm->DrawsMirrored(), arabic);
            // The lines the message takes stand between the globe and the button.
            const glm::vec4 box = rect(message->Owner());
            const float scale =
                (box.z - box.x) / message->Owner().GetComponent<engine::RectTransform>()->Rect().Size().x;
            const float lines = message->PreferredSize(1) * scale;
            const float middle = (box.y + box.w) / 2;
            const glm::vec4 globe = rect(*panel->Find("Icon"));
            const glm::vec4 button = rect(confirm->Owner());
            EXPECT_LE(middle + lines / 2, globe.y) << "the message runs into the globe";
            EXPECT_GE(middle - lines / 2, button.w) << "the message runs into the button";
        }
    }
}

}  // namespace
}  // namespace driver
