// A group left out of the pack is served by the local backend and reaches the app through its
// content system: downloaded, verified against the catalog, cached, read byte for byte and taken
// into the content pack, whose keys then draw it.

#include "tools/content/content_groups.hpp"
#include "tools/content/image.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/content_pack.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/window/window.hpp"
#include "services/assets/content_system.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using services::assets::ContentCatalog;
using services::assets::ContentSystem;

// Each test gets a fresh source tree with two groups: shared, from the top content folder, and
// games/cards. Both have a parts.svg with the same drawing, but one table takes its square and the
// other its disc, so a picture's key tells which group it came from.
class ContentGroups : public services::testing::ServiceTest {
protected:
    // Runs once, before the first test of the suite, and so before a test opens its window.
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        // The base class sets itself up first; the tests also use its folder, for the download
        // cache.
        ServiceTest::SetUp();
        tree.Write("content/voice.en.txt", "");
        tree.Write("content/parts.svg", testing::TwoPartDrawing);
        tree.Write("content/pictures.yaml", "square: { source: parts.svg#square, height: 10 }\n");
        tree.Write("games/cards/CMakeLists.txt", "");
        tree.Write("games/cards/content/parts.svg", testing::TwoPartDrawing);
        tree.Write("games/cards/content/pictures.yaml", "disc: { source: parts.svg#disc, height: 12 }\n");
        tree.Write("games/cards/content/licences.txt", "Card art: ours\n");
    }

    // Settings that keep games/cards out of the pack and write it to a host folder beside the
    // source tree. Leaving a group out needs such a host, or Bake throws. They are returned by
    // value, so a test can change leftOut or host and bake again.
    BakeSettings LeavingOutCards() const {
        auto settings = tree.Settings();
        settings.leftOut = {"games/cards"};
        settings.host = tree.Source().parent_path() / "host";
        return settings;
    }

    testing::ContentTree tree;
};

TEST_F(ContentGroups, ALeftOutGroupIsServedByTheBackendAndDownloadedByTheApp) {
    auto settings = LeavingOutCards();
    Bake(settings);
    auto manifest = nlohmann::json::parse(ReadFile(tree.Pack() / "manifest.json"));
    EXPECT_FALSE(manifest.at("groups").at("games/cards").at("ships").get<bool>());
    EXPECT_TRUE(manifest.at("groups").at("shared").at("ships").get<bool>());
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "pictures/disc.png")) << "a left-out picture shipped";
    EXPECT_TRUE(std::filesystem::exists(tree.Pack() / "pictures/square.png"));
    auto shipped = ContentCatalog::Parse(ReadFile(tree.Pack() / ContentSystem::ShippedCatalogPath));
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(shipped.groups.size(), 1u);
    EXPECT_EQ(shipped.groups[0].name, "shared");

    backend::BackendServer server;
    // The server is given the same folder the bake wrote its host files to, so what the app
    // downloads below is the bake's own output.
    server.LoadFolder(settings.host);
    server.Start();
    auto content = engine::New<ContentSystem>(tree.Pack(), folder / "cache", server.Url() + "/content");
    Await(content->InitializeAsync(""));
    // The content system has just the shipped catalog so far, and that does not know the left-out
    // group's keys. They become valid once the remote catalog is taken in by the update below.
    EXPECT_THROW(content->FileOfKey("pictures/disc.png"), services::assets::InvalidKeyError);
    auto updates = Await(content->CheckForCatalogUpdatesAsync());
    Await(content->UpdateCatalogsAsync(updates));
    // A size above 0 shows that the key is known now and its group not yet in the cache.
    EXPECT_GT(content->DownloadSize({"pictures/disc.png"}), 0);
    Await(content->DownloadDependenciesAsync({"pictures/disc.png"}));
    // What the bake would have shipped is what arrived.
    auto arrived = Image::ReadPng(content->FileOfKey("pictures/disc.png"));
    EXPECT_EQ(arrived.height, 12);
    // The picture's key alone was asked for, yet the licences of the same group came with it.
    EXPECT_EQ(ReadFile(content->FileOfKey("licences.txt")), "Card art: ours\n");
    // A key of a shipped group still leads to the file in the pack, not to a copy in the cache.
    EXPECT_EQ(content->FileOfKey("pictures/square.png"), tree.Pack() / "pictures/square.png");

    auto pack = engine::ContentPack::Open(tree.Pack());
    EXPECT_FALSE(pack->FindPicture("disc")) << "a picture of a group not on the device";
    // Downloading does not make the pack aware of the group. It has to be handed the downloaded
    // folder, which is found through any key of the group, before FindPicture knows the disc.
    pack->TakeInGroup("games/cards", content->GroupFolder("pictures/disc.png"));
    constexpr glm::ivec2 Screen{32, 32};
    auto window = engine::Window::Create({.title = "groups", .size = Screen, .offscreen = true});
    window->MakeCurrent();
    {
        // The renderer lives in an inner block so that it is gone while the window, whose context
        // it draws with, still exists.
        auto renderer = engine::New<engine::Renderer>();
        renderer->BeginScreen(Screen, engine::Camera::ForTarget(Screen), glm::vec4(1));
        auto disc = pack->FindPicture("disc");
        ASSERT_TRUE(disc);
        // The shift puts the disc, 12 pixels high, over pixel (16, 16) of the 32 by 32 screen.
        // Pixel (2, 2) is well outside it and keeps the white that BeginScreen cleared to.
        renderer->DrawSprite(*disc, {}, glm::translate(glm::mat4(1), glm::vec3(0.16f, 0.16f, 0)), {});
        renderer->End();
        auto drawn = renderer->ReadScreen(Screen);
        EXPECT_TRUE(engine::testing::PixelNear(drawn, 16, 16, {0x1b, 0xa0, 0x94, 255}, 4)) << "the disc's middle";
        EXPECT_TRUE(engine::testing::PixelNear(drawn, 2, 2, {255, 255, 255, 255})) << "around the disc";
    }
    EXPECT_TRUE(pack->DropGroup("games/cards"));
    EXPECT_FALSE(pack->HasPicture("disc"));

    // A file damaged in the cache after the download is caught before the pack takes the group in.
    WriteFileAtomically(content->FileOfKey("pictures/disc.png"), "not a picture");
    // This is the same folder that was accepted above, now with a broken picture in it. A refused
    // group must leave none of its pictures behind, hence the HasPicture check after the throw.
    EXPECT_THROW(pack->TakeInGroup("games/cards", content->GroupFolder("pictures/disc.png")), engine::ContentError);
    EXPECT_FALSE(pack->HasPicture("disc"));
    // The content system goes before the server it talks to, and the queue is drained last, once
    // Reset has let go of it and while the window still exists.
    content.Reset();
    server.Stop();
    engine::ReleaseQueue::Drain();
}

TEST_F(ContentGroups, AGroupShippedAgainLeavesTheHostAndReturnsToThePack) {
    auto settings = LeavingOutCards();
    // The first bake puts the group on the host, so that the second has something old to clear
    // away.
    Bake(settings);
    settings.leftOut.clear();
    Bake(settings);
    EXPECT_TRUE(std::filesystem::exists(tree.Pack() / "pictures/disc.png"));
    // On the host a group's slash becomes a dot: games/cards is games.cards.pack.
    EXPECT_FALSE(std::filesystem::exists(settings.host / "content/games.cards.pack"));
    auto remote = ContentCatalog::Parse(ReadFile(settings.host / "content/catalog.json"));
    // The remote catalog is still written, with no groups in it, so it no longer offers the old
    // one.
    EXPECT_TRUE(remote.groups.empty());
    auto shipped = ContentCatalog::Parse(ReadFile(tree.Pack() / ContentSystem::ShippedCatalogPath));
    EXPECT_EQ(shipped.groups.size(), 2u);
}

TEST_F(ContentGroups, AGameLeftOutKeepsItsEntryAndIconInThePackAndIsKnownByItsTypeForDownload) {
    // Replaces the fixture's table. The second picture, under GameSelection, is the game's icon
    // and must ship even though the disc beside it does not.
    tree.Write("games/cards/content/pictures.yaml",
               "disc: { source: parts.svg#disc, height: 12 }\n"
               "GameSelection/cards: { source: parts.svg#disc, height: 12 }\n");
    tree.Write("games/cards/content/cards.scene.yaml", "- name: Cards\n");
    tree.Write("games/cards/content/cards.asset.yaml",
               "GameEntry:\n  order: 1\n  game: { id: cards, type: MemoryCards, difficulties: [Easy], levels: [{ id: "
               "one }] }\n");
    auto settings = LeavingOutCards();
    Bake(settings);
    auto manifest = nlohmann::json::parse(ReadFile(tree.Pack() / "manifest.json"));
    // The entry and the icon come from the games/cards folder but are counted to shared, the group
    // that ships, so the game can be listed before its download. The scene stays out of the pack.
    EXPECT_EQ(manifest.at("files").at("data/cards.yaml").at("group"), "shared");
    EXPECT_EQ(manifest.at("files").at("pictures/GameSelection/cards.png").at("group"), "shared");
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "scenes/cards.yaml"));
    auto remote = ContentCatalog::Parse(ReadFile(settings.host / "content/catalog.json"));
    ASSERT_EQ(remote.groups.size(), 1u);
    // The game's type serves as a key for its scene, so whoever knows the type MemoryCards can ask
    // for the download without knowing a path.
    EXPECT_EQ(remote.groups[0].keys.at("MemoryCards"), "scenes/cards.yaml");
    auto group = nlohmann::json::parse(ReadFile(tree.Pack() / "resources/AssetsSystem/Groups/games.json"));
    EXPECT_EQ(group.at("Keys"), nlohmann::json::array({"MemoryCards"}));
    EXPECT_TRUE(group.at("IsAutoLoadable").get<bool>());

    // Shipped, the game is known by its type in the pack's catalog, and nothing is to download.
    settings.leftOut.clear();
    Bake(settings);
    auto shipped = ContentCatalog::Parse(ReadFile(tree.Pack() / ContentSystem::ShippedCatalogPath));
    auto cards = std::find_if(shipped.groups.begin(), shipped.groups.end(),
                              [](const auto& candidate) { return candidate.name == "games.cards"; });
    // Guards the iterator, which is read on the next line. Catalogs name the group with a dot,
    // while leftOut and the manifest use a slash.
    ASSERT_NE(cards, shipped.groups.end());
    EXPECT_EQ(cards->keys.at("MemoryCards"), "scenes/cards.yaml");
    // The earlier bake wrote this list of types to download; with the game shipped, the rebake
    // must remove it.
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "resources/AssetsSystem/Groups/games.json"));

    // The entry still names the game, so a missing scene fails the bake even though nothing is
    // left out now.
    std::filesystem::remove(tree.Source() / "games/cards/content/cards.scene.yaml");
    EXPECT_THROW(Bake(settings), ContentError) << "a game without its scene";
}

TEST_F(ContentGroups, OnlyAKnownModuleGroupCanBeLeftOut) {
    // The first is a real group that has to ship, the second is no group at all.
    for (const char* group : {"shared", "games/nothing"}) {
        auto settings = LeavingOutCards();
        settings.leftOut = {group};
        EXPECT_THROW(Bake(settings), ContentError) << group;
    }
    auto settings = LeavingOutCards();
    // The group is valid here; what is lacking is a place to put it.
    settings.host.clear();
    EXPECT_THROW(Bake(settings), ContentError);
    // None of the failed bakes above got as far as writing a manifest.
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "manifest.json"));
}

}  // namespace
}  // namespace content_baker

namespace content_baker {
namespace {

// A worksheet is a page for printing: the content host's printables folder holds it, for the local
// backend to serve by language, pack and id, while the pack does not ship it.
TEST_F(ContentGroups, AWorksheetGoesToTheHostForTheBackendAndNotIntoThePack) {
    tree.Write("screens/sheets/CMakeLists.txt", "");
    tree.Write("screens/sheets/content/parts.svg", testing::TwoPartDrawing);
    tree.Write("screens/sheets/content/pictures.yaml",
               "printables/English/shapes/shapes_01: { source: parts.svg, height: 40, outline: false }\n");
    // Nothing is left out here, but a host is still given: the printables path in the key is what
    // sends the picture there.
    auto settings = tree.Settings();
    settings.host = tree.Source().parent_path() / "host";
    Bake(settings);
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "pictures/printables/English/shapes/shapes_01.png"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(tree.Pack() / "pictures.json"))["pictures"].count(
                  "printables/English/shapes/shapes_01"),
              0u);

    // Where the backend's data folder serves it from (/printables/English/shapes/shapes_01.png).
    auto sheet = settings.host / "printables/English/shapes/shapes_01.png";
    ASSERT_TRUE(std::filesystem::exists(sheet));
    EXPECT_EQ(Image::ReadPng(sheet).height, 40) << "the sheet decodes";
}

}  // namespace
}  // namespace content_baker
