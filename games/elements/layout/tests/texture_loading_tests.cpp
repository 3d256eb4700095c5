/*
 * Drives the texture loaders and the manifest classes end to end: a local server gives set
 * answers, a hand-switched connection checker plays the network, and frames are stepped until
 * events arrive. The fixture gathers what its loaders report into one shared list, which tests
 * compare with the server's request counts to tell a download from a hit in memory or in the
 * folder. Where a check follows a call with no stepping between, it asserts that the result came
 * inside that call.
 */
#include "engine/window/testing/drawing_context.hpp"
#include "foundation/app_state/app_state.hpp"
#include "games/elements/layout/caching_textures_loader.hpp"
#include "games/elements/layout/meta_manifest_provider.hpp"
#include "games/elements/layout/tests/manual_connection_checker.hpp"
#include "games/elements/layout/textures_2d_meta_loader.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

#include <fstream>
#include <iterator>

namespace games::layout {
namespace {

// Textures need a drawing context: one offscreen window for the program.
class TextureLoadingTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        engine::testing::DrawingContextWindow();
        ServiceTest::SetUp();
        server.Start();
        checker = engine::New<ManualConnectionChecker>();
    }
    // Loaders are disposed while the server still runs; `loaders` keeps even those a test made as
    // temporaries alive until then.
    void TearDown() override {
        for (auto& loader : loaders) loader->Dispose();
        loaders.clear();
        ServiceTest::TearDown();
        server.Stop();
    }

    // Serves a small PNG of one colour at `path`.
    void ServePicture(const std::string& path, glm::u8vec4 colour, int width = 3, int height = 2) {
        // The server needs the encoded bytes, so the picture goes through a file; binary mode
        // keeps them unchanged where line ends are translated.
        auto file = folder / "picture.png";
        engine::Image(width, height, colour).SavePng(file);
        std::ifstream in(file, std::ios::binary);
        server.SetAnswer("GET", path, 200, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    template <class L = CachingTexturesLoader>
    engine::Ref<L> MakeLoader(bool cache = true, bool retry = false) {
        engine::Ref<L> loader;
        // The session loader's constructor takes no cache switch, so `cache` has no effect for it.
        if constexpr (std::is_same_v<L, SessionCachingTexturesLoader>)
            loader = engine::New<L>(checker, "pictures", retry);
        else
            loader = engine::New<L>(checker, "pictures", cache, retry);
        // Subscribed before the loader is handed out: an item already in memory or in the folder
        // is reported inside LoadTexture, and a later handler would miss it.
        loader->SpriteLoaded().Add([this](std::string url, engine::Ref<engine::Sprite> sprite) {
            loaded.emplace_back(std::move(url), std::move(sprite));
        });
        loaders.push_back(loader);
        return loader;
    }
    std::string Url(const std::string& path) const { return server.Url() + path; }

    backend::BackendServer server;
    engine::Ref<ManualConnectionChecker> checker;
    std::vector<engine::Ref<CachingTexturesLoader>> loaders;
    std::vector<std::pair<std::string, engine::Ref<engine::Sprite>>> loaded;
};

TEST_F(TextureLoadingTest, OneDownloadPerAddressThenServedFromMemoryAndFromTheFolder) {
    const glm::u8vec4 red(255, 0, 0, 255);
    ServePicture("/red.png", red);
    auto loader = MakeLoader();
    loader->LoadTexture(Url("/red.png"));
    loader->LoadTexture(Url("/red.png"));
    RunUntil([&] { return !loaded.empty(); });
    // RunUntil returns at the first report, so extra frames give an unwanted second one time to
    // show before the count is checked.
    StepFor(0.2f);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(server.CountRequests("/red.png"), 1);
    const auto sprite = loaded[0].second;
    EXPECT_EQ(sprite->Rect(), (engine::PixelRect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->Pivot(), glm::vec2(0.0f));
    EXPECT_EQ(sprite->SourceTexture()->Pixels().At(2, 1), red);
    EXPECT_TRUE(loader->Loader().IsItemDownloaded(Url("/red.png")));

    // No frames are stepped here, so the second report must come inside the call, and with the
    // very same sprite object.
    loader->LoadTexture(Url("/red.png"));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].second.Raw(), sprite.Raw());

    // Another loader on the same folder reads the file; without file caching it downloads.
    loaded.clear();
    MakeLoader()->LoadTexture(Url("/red.png"));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].second->SourceTexture()->Pixels().At(0, 0), red);
    EXPECT_EQ(server.CountRequests("/red.png"), 1);
    MakeLoader(false)->LoadTexture(Url("/red.png"));
    RunUntil([&] { return loaded.size() == 2; });
    EXPECT_EQ(server.CountRequests("/red.png"), 2);
}

TEST_F(TextureLoadingTest, AFailedAddressIsLoadedAgainAtReconnectionOnlyWithRetry) {
    const glm::u8vec4 blue(0, 0, 255, 255);
    server.SetAnswer("GET", "/late.png", 404, "");
    server.SetAnswer("GET", "/broken.png", 200, "not a picture");
    auto retrying = MakeLoader(false, true);
    auto plain = MakeLoader(false, false);
    retrying->LoadTexture(Url("/late.png"));
    retrying->LoadTexture(Url("/broken.png"));
    plain->LoadTexture(Url("/late.png"));
    // Three failures are due: the 404 once for each loader and the undecodable body once.
    RunUntil([&] { return CountLogged("Item downloading failed: ") == 3; });
    EXPECT_TRUE(loaded.empty());

    ServePicture("/late.png", blue);
    // Going down and up again makes the reconnection; the picture is served before it, so the
    // repeated request finds it.
    checker->SetReachable(false);
    checker->SetReachable(true);
    RunUntil([&] { return !loaded.empty(); });
    StepFor(0.2f);
    // One report is due: the broken address still holds no picture, and the loader without retry
    // does not ask again.
    ASSERT_EQ(loaded.size(), 1u);
    engine::Ref<engine::Texture> texture;
    EXPECT_TRUE(retrying->TryToGetLoadedTexture(Url("/late.png"), texture));
    EXPECT_EQ(texture->Pixels().At(0, 0), blue);
    // `texture` still holds the blue picture here, so the check after this one also shows that a
    // failed lookup empties the reference.
    EXPECT_FALSE(plain->TryToGetLoadedTexture(Url("/late.png"), texture));
    EXPECT_FALSE(texture);
}

TEST_F(TextureLoadingTest, AbortingStopsEveryDownloadSoTheyStartAfresh) {
    server.SetFault("/slow", backend::Fault{backend::FaultKind::Slow, 200, std::chrono::milliseconds(60000)});
    auto loader = engine::New<TexturesLoader>();
    std::vector<std::string> started, stopped;
    loader->OnDownloadStarted().Add([&](std::string url) { started.push_back(url); });
    loader->OnDownloadStopped().Add([&](std::string url) { stopped.push_back(url); });
    auto first = loader->DownloadTextureAsync(Url("/slow/a.png"));
    loader->DownloadTextureAsync(Url("/slow/b.png")).Forget();
    // The refused repeat hands back a finished task and raises no start event, which is why
    // `started` ends at 3 (a, b, then a again) and not 4.
    EXPECT_TRUE(loader->DownloadTextureAsync(Url("/slow/a.png")).IsDone());
    EXPECT_TRUE(Logged("is already in download process"));
    EXPECT_TRUE(loader->IsDownloadInProcess());

    loader->AbortLoading();
    // Stops are told in address order, as the running downloads sit in a std::map; starting b
    // before a would give the same list.
    EXPECT_EQ(stopped, (std::vector<std::string>{Url("/slow/a.png"), Url("/slow/b.png")}));
    EXPECT_FALSE(loader->IsDownloadInProcess());
    EXPECT_TRUE(first.IsDone());
    loader->DownloadTextureAsync(Url("/slow/a.png")).Forget();
    EXPECT_EQ(started.size(), 3u);
    EXPECT_TRUE(loader->IsItemInProcess(Url("/slow/a.png")));
    // This loader was not made by MakeLoader, so TearDown does not know it and the last download
    // is stopped here.
    loader->AbortLoading();
    server.ClearFaults();
    server.ReleaseSlow();
}

TEST_F(TextureLoadingTest, ASessionLoaderEmptiesItsFolderInANewSessionOnly) {
    ServePicture("/green.png", glm::u8vec4(0, 255, 0, 255));
    auto loader = MakeLoader<SessionCachingTexturesLoader>();
    loader->LoadTexture(Url("/green.png"));
    RunUntil([&] { return !loaded.empty(); });
    const auto file = loader->CacheFile(Url("/green.png"));
    EXPECT_TRUE(std::filesystem::exists(file));
    // Making a loader is enough to have the folder checked, so nothing is loaded through this one
    // or the next. Only the one made after Unload counts as being in a new session.
    MakeLoader<SessionCachingTexturesLoader>();
    EXPECT_TRUE(std::filesystem::exists(file));
    foundation::AppState::Unload();
    MakeLoader<SessionCachingTexturesLoader>();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(MetaManifestTest, ItemsReadUnderTheirKeysTextsFirst) {
    // Both lists hold the id "sun", and the textures stand first in the JSON, so the order checked
    // below comes from the class and not from the input.
    auto manifest = nlohmann::json::parse(R"({"TexturesMeta":[{"Id":"sun","TextureId":"sky/sun.png"}],
        "TextsMeta":[{"Id":"hello","Text":"Hi"},{"Id":"sun","Text":"shadowed"}]})")
                        .get<MetaManifest>();
    ASSERT_EQ(manifest.Meta().size(), 3u);
    EXPECT_EQ(manifest.Meta()[0]->Id(), "hello");
    EXPECT_EQ(manifest.Meta()[2]->Id(), "sun");
    const IMeta* found = nullptr;
    // Lookup takes the first match: of the two "sun" entries, the text at index 1 hides the
    // texture at index 2.
    ASSERT_TRUE(manifest.TryToGetMeta("sun", found));
    EXPECT_EQ(dynamic_cast<const ITextMeta*>(found)->Text(), "shadowed");
    // A copy lists its own items.
    MetaManifest copy = manifest;
    EXPECT_EQ(dynamic_cast<const ITextureMeta*>(copy.Meta()[2])->TextureId(), "sky/sun.png");
    // The listed pointer must lead into the copy's own items; one copied as it stood would still
    // lead into `manifest`.
    EXPECT_EQ(copy.Meta()[2], &copy.TexturesMeta()[0]);
    EXPECT_EQ(nlohmann::json(copy).get<MetaManifest>().Meta().size(), 3u);

    auto empty = nlohmann::json::parse("{}").get<MetaManifest>();
    EXPECT_TRUE(empty.Meta().empty());
    EXPECT_FALSE(empty.TryToGetMeta("sun", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_THROW(TextMeta(""), std::invalid_argument);
    EXPECT_THROW(nlohmann::json::parse(R"({"TextsMeta":[{"Text":"no id"}]})").get<MetaManifest>(),
                 std::invalid_argument);
}

TEST_F(TextureLoadingTest, TheManifestIsServedAndKeptForTheSession) {
    server.SetAnswer("GET", "/meta", 200, R"({"TextsMeta":[{"Id":"hello","Text":"Hi"}]})");
    auto provider = engine::New<MetaManifestProvider>(checker, services::web::Endpoint(Url("/meta")), "meta", 5);
    EXPECT_EQ(provider->Manifest(), nullptr);
    provider->Initialize();
    RunUntil([&] { return provider->IsInitialized(); });
    ASSERT_NE(provider->Manifest(), nullptr);
    EXPECT_EQ(provider->Manifest()->Meta().size(), 1u);
    provider->Dispose();

    checker->SetReachable(false);
    auto again = engine::New<MetaManifestProvider>(checker, services::web::Endpoint(Url("/meta")), "meta", 5);
    // Initialize is not called and the network is down, so the manifest must come from what the
    // first provider kept.
    ASSERT_NE(again->Manifest(), nullptr);
    const IMeta* found = nullptr;
    EXPECT_TRUE(again->Manifest()->TryToGetMeta("hello", found));
    again->Dispose();
}

TEST_F(TextureLoadingTest, ItemsSharingATextureAllFinishTheBatch) {
    ServePicture("/meta/shared.png", glm::u8vec4(9, 9, 9, 255));
    ServePicture("/meta/own.png", glm::u8vec4(7, 7, 7, 255));
    // Three items but two addresses: two downloads have to complete a count of three.
    auto items = std::make_shared<TextureMetaList>(TextureMetaList{std::make_shared<TextureMeta>("a", "shared.png"),
                                                                   std::make_shared<TextureMeta>("b", "shared.png"),
                                                                   std::make_shared<TextureMeta>("c", "own.png")});
    auto loader = engine::New<Textures2dMetaLoader>(checker, items, Url("/meta/"), false);
    std::vector<std::string> ids;
    int all = 0;
    loader->OnTextureLoaded().Add(
        [&](const ITextureMeta* meta, engine::Ref<engine::Texture>) { ids.push_back(meta->Id()); });
    loader->OnAllTexturesLoaded().Add([&] { ++all; });
    EXPECT_EQ(loader->TextureAddress(*(*items)[0]), Url("/meta/shared.png"));
    loader->StartLoading();
    RunUntil([&] { return all == 1; });
    StepFor(0.2f);
    std::ranges::sort(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(server.CountRequests("/meta/shared.png"), 1);
    engine::Ref<engine::Texture> texture;
    EXPECT_TRUE(loader->TryToGetTexture((*items)[1].get(), texture));
    EXPECT_EQ(texture->Pixels().At(0, 0), glm::u8vec4(9, 9, 9, 255));
    EXPECT_FALSE(loader->TryToGetTexture(nullptr, texture));
    loader->Dispose();
    // The list is shared with the loader, not copied, so Dispose empties it for the caller too.
    EXPECT_TRUE(items->empty());

    auto none = engine::New<Textures2dMetaLoader>(checker, std::make_shared<TextureMetaList>(), "http://x", false);
    none->StartLoading();
    EXPECT_TRUE(Logged("Nothing to load"));
    EXPECT_FALSE(none->IsLoadingStarted());
    EXPECT_EQ(none->TextureAddress(TextureMeta("d", "e.png")), "http://x/e.png");
    none->Dispose();
}

}  // namespace
}  // namespace games::layout
