// A group left out of the pack is served by the local backend and reaches the app through its
// content system: downloaded, verified against the catalog, cached and read byte for byte.

#include "tools/content/content_groups.hpp"
#include "tools/content/image.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/assets/content_system.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using services::assets::ContentCatalog;
using services::assets::ContentSystem;

class ContentGroups : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        tree.Write("content/voice.en.txt", "");
        tree.Write("content/parts.svg", testing::TwoPartDrawing);
        tree.Write("content/pictures.yaml", "square: { source: parts.svg#square, height: 10 }\n");
        tree.Write("games/cards/CMakeLists.txt", "");
        tree.Write("games/cards/content/parts.svg", testing::TwoPartDrawing);
        tree.Write("games/cards/content/pictures.yaml", "disc: { source: parts.svg#disc, height: 12 }\n");
        tree.Write("games/cards/content/licences.txt", "Card art: ours\n");
    }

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
    ASSERT_EQ(shipped.groups.size(), 1u);
    EXPECT_EQ(shipped.groups[0].name, "shared");

    backend::BackendServer server;
    server.LoadFolder(settings.host);
    server.Start();
    auto content = engine::New<ContentSystem>(tree.Pack(), folder / "cache", server.Url() + "/content");
    Await(content->InitializeAsync(""));
    EXPECT_THROW(content->FileOfKey("pictures/disc.png"), services::assets::InvalidKeyError);
    auto updates = Await(content->CheckForCatalogUpdatesAsync());
    Await(content->UpdateCatalogsAsync(updates));
    EXPECT_GT(content->DownloadSize({"pictures/disc.png"}), 0);
    Await(content->DownloadDependenciesAsync({"pictures/disc.png"}));
    // What the bake would have shipped is what arrived.
    auto arrived = Image::ReadPng(content->FileOfKey("pictures/disc.png"));
    EXPECT_EQ(arrived.height, 12);
    EXPECT_EQ(ReadFile(content->FileOfKey("licences.txt")), "Card art: ours\n");
    EXPECT_EQ(content->FileOfKey("pictures/square.png"), tree.Pack() / "pictures/square.png");
    content.Reset();
    server.Stop();
}

TEST_F(ContentGroups, AGroupShippedAgainLeavesTheHostAndReturnsToThePack) {
    auto settings = LeavingOutCards();
    Bake(settings);
    settings.leftOut.clear();
    Bake(settings);
    EXPECT_TRUE(std::filesystem::exists(tree.Pack() / "pictures/disc.png"));
    EXPECT_FALSE(std::filesystem::exists(settings.host / "content/games.cards.pack"));
    auto remote = ContentCatalog::Parse(ReadFile(settings.host / "content/catalog.json"));
    EXPECT_TRUE(remote.groups.empty());
    auto shipped = ContentCatalog::Parse(ReadFile(tree.Pack() / ContentSystem::ShippedCatalogPath));
    EXPECT_EQ(shipped.groups.size(), 2u);
}

TEST_F(ContentGroups, OnlyAKnownModuleGroupCanBeLeftOut) {
    for (const char* group : {"shared", "games/nothing"}) {
        auto settings = LeavingOutCards();
        settings.leftOut = {group};
        EXPECT_THROW(Bake(settings), ContentError) << group;
    }
    auto settings = LeavingOutCards();
    settings.host.clear();
    EXPECT_THROW(Bake(settings), ContentError);
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "manifest.json"));
}

}  // namespace
}  // namespace content_baker
