/*
 * Runs a content system against a local backend server and checks when a downloaded group becomes
 * part of an opened content pack. The fixture writes a pack whose manifest lists games/cards
 * without its file, and the server offers that group under the name games.cards. PackGroupHooks
 * ties the two together, so a download, a restart and a cache clear each show in what the pack
 * says it has. The pack has to be open before Start, which makes the hooks from it.
 */
#include "app/content_downloads.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/content/testing/pack_files.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

using services::assets::ContentSystem;

// A pack that leaves out the group games/cards (one data asset), and a host that offers it.
class ContentDownloadsTest : public services::testing::ServiceTest {
protected:
    static constexpr std::string_view Deck = "{ cards: 12 }\n";

    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        packFolder = folder / "pack";
        auto deck = std::string(Deck);
        // The manifest pins data/deck.yaml by hash and size but the file itself is not written
        // here, so the pack starts without it and knows exactly which bytes to expect.
        engine::WriteTestFile(packFolder / "manifest.json",
                              fmt::format(R"({{"format": 1, "groups": {{"games/cards": {{"ships": false,
            "files": ["data/deck.yaml"]}}}}, "files": {{"data/deck.yaml": {{"group": "games/cards",
            "sha256": "{}", "bytes": {}}}}}}})",
                                          services::assets::Sha256Hex(deck), deck.size()));
        engine::WriteTestFile(packFolder / "scenes.json", R"({"format": 1, "data": {"deck": {"file": "data/deck.yaml",
            "group": "games/cards", "source": "games/cards/content/deck.asset.yaml", "type": "Deck"}}})");
        pack = engine::ContentPack::Open(packFolder);
        Publish(deck);
    }
    // The content system goes before the pack its hooks were made from, and the server stops last,
    // after both of its users.
    void TearDown() override {
        content.Reset();
        pack.Reset();
        ServiceTest::TearDown();
        server.Stop();
    }
    // The host's group, as the bake names it, with `deck` as its file.
    void Publish(const std::string& deck, const std::string& version = "1") {
        auto bytes = services::assets::ContentPack::Write({{"data/deck.yaml", deck}});
        server.SetContent("games.cards.pack", bytes);
        // Size and hash are taken from the packed bytes, so a changed deck still gets a catalog
        // that agrees with its file, and what refuses it is the pack's own manifest.
        server.SetCatalog(fmt::format(R"({{"version":"{}","groups":[{{"name":"games.cards","file":"games.cards.pack",
            "size":{},"sha256":"{}","keys":{{"data/deck.yaml":"data/deck.yaml"}}}}]}})",
                                      version, bytes.size(), services::assets::Sha256Hex(bytes)));
    }
    engine::Ref<ContentSystem> Start() {
        auto system = engine::New<ContentSystem>(packFolder, folder / "downloads", server.Url() + "/content");
        // The hooks are set before initialization, so that groups an earlier run left in the
        // downloads folder can reach the pack during the start.
        system->SetGroupCacheHooks(PackGroupHooks(*pack));
        Await(system->InitializeAsync(""));
        Await(system->UpdateCatalogsAsync(Await(system->CheckForCatalogUpdatesAsync())));
        return system;
    }
    bool Download() {
        auto task = content->DownloadDependenciesAsync({"data/deck.yaml"});
        RunUntil([&] { return task.IsDone(); });
        // A failed download shows only when the result is read. ContentError becomes false;
        // another exception would leave this method and fail the test.
        try {
            task.Result();
            return true;
        } catch (const services::assets::ContentError&) {
            return false;
        }
    }

    backend::BackendServer server;
    std::filesystem::path packFolder;
    engine::Ref<engine::ContentPack> pack;
    engine::Ref<ContentSystem> content;
};

TEST_F(ContentDownloadsTest, ALeftOutGroupJoinsThePackOnceDownloadedAndLeavesWithTheCache) {
    content = Start();
    EXPECT_FALSE(pack->HasDataAsset("deck"));
    ASSERT_TRUE(Download());
    ASSERT_TRUE(pack->HasGroup("games/cards"));
    EXPECT_NE(pack->DataAssetSource("deck").Find("cards"), nullptr);

    // The next start takes in what an earlier run downloaded, with no download.
    pack = engine::ContentPack::Open(packFolder);
    content = Start();
    EXPECT_TRUE(pack->HasDataAsset("deck"));
    // The count spans both starts: the one request is the first Download, so the second start was
    // served from the downloads folder.
    EXPECT_EQ(server.CountRequests("/content/games.cards.pack"), 1);

    content->ClearAllCache();
    EXPECT_FALSE(pack->HasGroup("games/cards"));
}

TEST_F(ContentDownloadsTest, FilesThePackDoesNotKnowAreNeverTakenIn) {
    // The host's group is whole by its catalog, but its file is not the one this pack was baked with.
    Publish("{ cards: 13 }\n");
    content = Start();
    EXPECT_FALSE(Download());
    EXPECT_FALSE(pack->HasGroup("games/cards"));
    EXPECT_GT(content->DownloadSize({"data/deck.yaml"}), 0) << "the refused group is not on the device";

    // A cut download never reaches the pack.
    Publish(std::string(Deck), "2");
    // Start is where the catalog is fetched, so a new system is needed to see what Publish
    // changed.
    content = Start();
    server.SetFault("/content/games.cards.pack", backend::Fault{backend::FaultKind::Cut});
    EXPECT_FALSE(Download());
    EXPECT_FALSE(pack->HasGroup("games/cards"));
    server.ClearFaults();
    EXPECT_TRUE(Download());
    EXPECT_TRUE(pack->HasDataAsset("deck"));
}

}  // namespace
}  // namespace app
