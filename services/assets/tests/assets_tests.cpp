/*
 * Runs the content system, the classes built on it and the static facade against a backend server
 * and real files in the test's folder. The fixture publishes a group on the server, and the tests
 * then fetch its catalog, download the group and load text or scene objects from it, checking
 * statuses, log lines, files on disk and the server's request counts. Faults set on the server
 * stand for a bad connection or damaged answers. Two further suites need no fixture and feed the
 * catalog and pack readers with text directly. The facade, the templates and the resource root are
 * static, so what one test sets there has to be reset.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/storage/atomic_file.hpp"
#include "services/assets/addressables_management.hpp"
#include "services/assets/assets_group_provider.hpp"
#include "services/assets/assets_system.hpp"
#include "services/resources/resources.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

namespace services::assets {
namespace {

using backend::Fault;
using backend::FaultKind;

// A pack with one shipped group, a server with one downloadable group, and a content system
// between them that is not yet initialized: a test calls Online() or initializes it itself, after
// any hooks or files it wants in place.
class AssetsTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        pack = folder / "pack";
        std::filesystem::create_directories(pack / "AssetsSystem");
        engine::AtomicFile::Write(pack / "menu.txt", "shipped menu");
        // The group names no file, size or digest, which makes it a shipped one: Menu counts as
        // loaded without a download.
        engine::AtomicFile::Write(pack / ContentSystem::ShippedCatalogPath,
                                  R"({"version":"1","groups":[{"name":"menu","keys":{"Menu":"menu.txt"}}]})");
        Publish("2", {{"cards/words.txt", "cat dog"}, {"cards/deck.txt", "deck"}});
        PeriodicConnectionChecker();
        // With this root the system asks for /content/catalog.json and /content/cards.pack, the
        // paths that the faults and request counts below use.
        content = engine::New<ContentSystem>(pack, folder / "cache", server.Url() + "/content");
    }
    // The facade goes first, as it is static and would carry this test's objects into the next
    // one; the server stops last, after its possible callers are gone.
    void TearDown() override {
        AssetsSystem::Reset();
        checker.Reset();
        content.Reset();
        server.ReleaseSlow();
        ServiceTest::TearDown();
        server.Stop();
    }
    // The host offers the group "cards" with the keys Words and Deck.
    void Publish(const std::string& version, const std::vector<std::pair<std::string, std::string>>& files,
                 std::string name = "cards.pack") {
        // Size and digest in the catalog are taken from these same bytes, so a download fails
        // verification only when a fault changes what is sent.
        packBytes = ContentPack::Write(files);
        server.SetContent(name, packBytes);
        // Doubled braces come out of fmt::format as single ones. The keys stay the same whatever
        // files are given, so a pack may lack the files they point to.
        server.SetCatalog(fmt::format(
            R"({{"version":"{}","groups":[{{"name":"cards","file":"{}","size":{},"sha256":"{}",
                "keys":{{"Words":"cards/words.txt","Deck":"cards/deck.txt"}}}}]}})",
            version, name, packBytes.size(), Sha256Hex(packBytes)));
    }
    // The ping address is set before the checker is made, so that it asks this server. Waiting
    // until it is reachable matters because a catalog update without a connection is put off
    // instead of run.
    void PeriodicConnectionChecker() {
        web::PeriodicConnectionChecker::SetBasePingUrl(server.Url() + "/ping");
        checker = engine::New<web::PeriodicConnectionChecker>();
        RunUntil([&] { return checker->IsConnectionReachable(); });
    }
    // Once this returns, the host's catalog is applied in the shared content system, so the
    // downloadable keys are known. Callers that need only that may drop the returned source.
    engine::Ref<AddressablesAssetsSource> Online() {
        auto source = engine::New<AddressablesAssetsSource>(content, checker);
        Await(source->InitializeAsync(std::nullopt));
        Await(source->UpdateCatalogs());
        return source;
    }
    // The text is copied before the release, which may give back the last use of the asset. A key
    // whose group is not on the device makes this throw ContentError.
    std::string LoadText(const std::string& key) {
        AddressablesAssetsLoader loader(content);
        auto handle = loader.LoadAsset(key, typeid(TextAsset));
        std::string text = handle->Source<TextAsset>()->Text();
        handle->Release();
        return text;
    }

    // Declared ahead of the checker and the content system, and so destroyed after them.
    backend::BackendServer server;
    std::filesystem::path pack;
    std::string packBytes;
    engine::Ref<web::PeriodicConnectionChecker> checker;
    engine::Ref<ContentSystem> content;
};

TEST_F(AssetsTest, AGroupLeftOutOfThePackIsDownloadedVerifiedCachedAndLoaded) {
    auto source = Online();
    EXPECT_EQ(source->GetVersionStatus(), VersionStatus::UpdateAvailable);
    auto downloader = engine::New<AddressablesAssetsDownloader>(content, nullptr);
    std::vector<std::pair<std::string, DownloadStatus>> events;
    downloader->OnAssetDownloadStateChanged().Add(
        [&](const std::string& key, DownloadStatus status) { events.emplace_back(key, status); });
    EXPECT_EQ(downloader->GetAssetDownloadStatus("Menu"), DownloadStatus::Loaded);
    EXPECT_EQ(downloader->GetAssetDownloadStatus("Words"), DownloadStatus::UnLoaded);
    // The applied catalog knows the key, but knowing it is not enough to load: its group's files
    // must be on the device.
    EXPECT_THROW(LoadText("Words"), ContentError);

    std::vector<float> progress;
    // Both calls are started before either is awaited, so the second meets a running download.
    // They must share it: one Loading and one Loaded event, and one request on the server.
    auto first = downloader->DownloadAssetAsync("Words");
    auto second = downloader->DownloadAssetAsync("Words");
    RunUntil([&] {
        // Progress gives an optional, so only passes that have a value are recorded.
        if (auto now = downloader->Progress("Words")) progress.push_back(*now);
        return first.IsDone() && second.IsDone();
    });
    EXPECT_EQ(first.Result(), DownloadStatus::Loaded);
    EXPECT_EQ(second.Result(), DownloadStatus::Loaded);
    EXPECT_EQ(events, (std::vector<std::pair<std::string, DownloadStatus>>{{"Words", DownloadStatus::Loading},
                                                                           {"Words", DownloadStatus::Loaded}}));
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(LoadText("Words"), "cat dog");
    EXPECT_EQ(LoadText("Deck"), "deck");  // the whole group came with it
    EXPECT_EQ(LoadText("Menu"), "shipped menu");
    EXPECT_EQ(server.CountRequests("/content/cards.pack"), 1);

    // Cached: the next start needs no download.
    EXPECT_EQ(Await(downloader->DownloadAssetAsync("Deck")), DownloadStatus::Loaded);
    EXPECT_TRUE(Logged("Asset with key Deck is already downloaded"));
    // The empty URL leaves no host to ask, so Words is known here only through the host's catalog
    // kept in the cache folder; without that, DownloadSize would throw InvalidKeyError.
    auto restarted = engine::New<ContentSystem>(pack, folder / "cache", "");
    Await(restarted->InitializeAsync(""));
    EXPECT_EQ(restarted->DownloadSize({"Words"}), 0);
}

// The shipped catalog read ahead, as the app reads it while it is composed, is the one the system
// answers from once initialized; a damaged one fails the initialization as a catalog read then does.
TEST_F(AssetsTest, AShippedCatalogReadAheadAnswersAsOneReadAtInitializationAndItsDamageFailsThere) {
    content->ReadShippedCatalogAhead();
    // Asking twice must do no harm: the initialization below still gets a whole catalog.
    content->ReadShippedCatalogAhead();
    Await(content->InitializeAsync(""));
    EXPECT_TRUE(content->HasKey("Menu"));
    EXPECT_EQ(LoadText("Menu"), "shipped menu");
    // The catalog read ahead is held in a std::future, which gives its value once, so this second
    // initialization has to read the file itself.
    Await(content->InitializeAsync(""));
    EXPECT_TRUE(content->HasKey("Menu")) << "initialized again, the catalog is read again";

    // The text is valid JSON, but a group's name is a number, so parsing refuses it. Read ahead or
    // not, the same exception type must come out of InitializeAsync, and not out of
    // ReadShippedCatalogAhead.
    engine::AtomicFile::Write(pack / ContentSystem::ShippedCatalogPath, R"({"version":"1","groups":[{"name":3}]})");
    auto damaged = engine::New<ContentSystem>(pack, folder / "cache", "");
    damaged->ReadShippedCatalogAhead();
    EXPECT_THROW(Await(damaged->InitializeAsync("")), std::invalid_argument);
    auto readThen = engine::New<ContentSystem>(pack, folder / "cache", "");
    EXPECT_THROW(Await(readThen->InitializeAsync("")), std::invalid_argument);
}

TEST_F(AssetsTest, ACutOrDamagedDownloadIsNeverTakenAsLoaded) {
    // The source is dropped at once; the catalog it fetched stays applied in the content system.
    Online();
    auto downloader = engine::New<AddressablesAssetsDownloader>(content, nullptr);
    struct Case {
        Fault fault;
        DownloadStatus expected;
    };
    // An answer cut short, one with the wrong bytes, and an HTTP error all end in the same status
    // for the caller.
    Case cases[] = {
        {Fault{FaultKind::Cut}, DownloadStatus::NetworkError},
        {Fault{FaultKind::Rubbish}, DownloadStatus::NetworkError},  // size and digest do not match
        {Fault{FaultKind::Fail, 503}, DownloadStatus::NetworkError},
    };
    for (const auto& c : cases) {
        server.ClearFaults();
        server.SetFault("/content/cards.pack", c.fault);
        EXPECT_EQ(Await(downloader->DownloadAssetAsync("Words")), c.expected);
        // A failure does not stick to the key: it goes back to UnLoaded, so the next round can
        // start a new download.
        EXPECT_EQ(downloader->GetAssetDownloadStatus("Words"), DownloadStatus::UnLoaded);
        EXPECT_THROW(LoadText("Words"), ContentError);
        // This is the group's final folder, which must not appear before the download has been
        // verified.
        EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "cards"));
    }
    // With the faults gone the same downloader succeeds, so the failed tries left nothing behind
    // that blocks a later one.
    server.ClearFaults();
    EXPECT_EQ(Await(downloader->DownloadAssetAsync("Words")), DownloadStatus::Loaded);
}

TEST_F(AssetsTest, TheHooksHearOfEveryGroupOnTheDeviceAndMayRefuseIt) {
    std::vector<std::string> heard;
    // The hook captures this flag by reference, so changing it later changes the answer of hooks
    // already handed over.
    bool refuse = true;
    GroupCacheHooks hooks{[&](const std::string& group, const std::filesystem::path& folder) {
                              heard.push_back("cached " + group);
                              // Reading the file here shows that the group is already unpacked, at
                              // its paths in the pack, when the hook is called.
                              EXPECT_EQ(engine::AtomicFile::Read(folder / "cards/words.txt"), "cat dog");
                              // The error does not come from the fetch, which is why the download
                              // ends as Unknown and not as NetworkError.
                              if (refuse) throw ContentError("cards/words.txt: damaged");
                          },
                          [&](const std::string& group) { heard.push_back("removed " + group); }};
    content->SetGroupCacheHooks(hooks);
    Online();
    auto downloader = engine::New<AddressablesAssetsDownloader>(content, nullptr);
    // Refused files are a failed download, and nothing of them stays.
    EXPECT_EQ(Await(downloader->DownloadAssetAsync("Words")), DownloadStatus::Unknown);
    EXPECT_EQ(downloader->GetAssetDownloadStatus("Words"), DownloadStatus::UnLoaded);
    EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "cards"));
    refuse = false;
    EXPECT_EQ(Await(downloader->DownloadAssetAsync("Words")), DownloadStatus::Loaded);
    // The refused download gives the first two entries, cached and then removed; the accepted one
    // gives the third.
    EXPECT_EQ(heard, (std::vector<std::string>{"cached cards", "removed cards", "cached cards"}));

    // The next start tells the hooks of the group at once; a refusal there removes it.
    heard.clear();
    auto restarted = engine::New<ContentSystem>(pack, folder / "cache", "");
    // Initialization is what reports groups already in the cache, so hooks set after it would miss
    // them.
    restarted->SetGroupCacheHooks(hooks);
    Await(restarted->InitializeAsync(""));
    EXPECT_EQ(heard, std::vector<std::string>{"cached cards"});
    // Clearing by one key removes its whole group: Deck is named here, and Words has bytes to
    // download again.
    restarted->ClearCache({"Deck"});
    EXPECT_EQ(heard, (std::vector<std::string>{"cached cards", "removed cards"}));
    EXPECT_GT(restarted->DownloadSize({"Words"}), 0);
}

TEST_F(AssetsTest, NamesFromACatalogOrAPackCannotLeaveTheCacheFolder) {
    // A group's file must be one plain name: no step to the parent, no absolute path, no
    // subfolder, no bare parent and no colon. The digest has the proper 64 digits, so the name
    // alone is at fault.
    for (const char* file : {"../evil.pack", "/etc/passwd", "a/b.pack", "..", "c:evil"})
        EXPECT_THROW(ContentCatalog::Parse(fmt::format(R"({{"version":"1","groups":[{{"name":"g","file":"{}","size":1,
                         "sha256":"{}","keys":{{}}}}]}})",
                                                       file, std::string(64, 'a'))),
                     std::invalid_argument)
            << file;
    // A shipped group, with no file to download, has the paths of its keys checked too.
    EXPECT_THROW(ContentCatalog::Parse(R"({"version":"1","groups":[{"name":"g","keys":{"K":"../../x.txt"}}]})"),
                 std::invalid_argument);

    // The catalog matches this pack in size and digest, so verification passes and the refusal has
    // to come from reading the names inside the pack.
    Publish("3", {{"../../escaped.txt", "evil"}});
    Online();
    auto downloader = engine::New<AddressablesAssetsDownloader>(content, nullptr);
    EXPECT_EQ(Await(downloader->DownloadAssetAsync("Words")), DownloadStatus::Unknown);
    // From cache/cards, two steps up lead to the test's folder, where the file would land if the
    // name were followed; the next line looks one level lower.
    EXPECT_FALSE(std::filesystem::exists(folder / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "cache" / "cards"));
}

// A key kept once for the file of its own name still names its file, beside keys whose files
// differ, and the catalog is written out as it was read.
TEST(ContentCatalogTest, KeysFindTheirFilesWhetherOrNotNamedAlike) {
    // The keys stand in byte order, capitals before small letters, because the text written out at
    // the end must equal this one exactly. Two keys equal their file, and two do not.
    const std::string json =
        R"({"version":"3","groups":[{"name":"g","keys":{"Menu":"menu.txt","a/b.png":"a/b.png","b":"a","z":"z"}}]})";
    ContentCatalog catalog = ContentCatalog::Parse(json);
    const KeyFiles& keys = catalog.groups.at(0).keys;
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys.at("Menu"), "menu.txt");
    EXPECT_EQ(keys.at("a/b.png"), "a/b.png");
    EXPECT_EQ(keys.at("b"), "a");
    EXPECT_EQ(keys.at("z"), "z");
    // These try the edges of the lookup: before the first key, after the last, beginnings of
    // a/b.png, and the names a and menu.txt, which are files here but not keys.
    for (const char* absent : {"", "a", "a/b", "menu.txt", "zz"}) {
        EXPECT_FALSE(keys.contains(absent)) << absent;
        EXPECT_THROW((void)keys.at(absent), std::out_of_range) << absent;
    }
    // The result points into the catalog's own list, so it is valid only while that list is left
    // alone; an unknown key gives null.
    EXPECT_EQ(catalog.GroupOfKey("b"), &catalog.groups[0]);
    EXPECT_EQ(catalog.GroupOfKey("a"), nullptr);
    EXPECT_EQ(catalog.ToJson(), json);

    // Set out of order, one of them twice, the keys come back sorted with the last file given.
    KeyFiles set;
    // Two keys change kind on the way: m first names its own file and then n, while c first names
    // x and then its own file. Each must end as one entry, m with n and c with c.
    for (auto [key, file] : {std::pair{"m", "m"}, {"c", "x"}, {"m", "n"}, {"a", "a"}, {"c", "c"}}) set.Set(key, file);
    std::vector<std::pair<std::string, std::string>> listed;
    for (auto [key, file] : set) listed.emplace_back(key, file);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::string>>{{"a", "a"}, {"c", "c"}, {"m", "n"}}));
}

// Whatever the host sends, a bad catalog or download is refused as one, never read as another
// kind of fault or a number out of range.
TEST(ContentDownloadTest, AMalformedCatalogOrPackIsRefusedAsDamaged) {
    const std::string sha(64, 'a');
    // In turn: too large, negative, text, a fraction, 2^64-1, which does not fit a signed 64-bit
    // number, and null. Each must end in invalid_argument, not in a conversion error or a wrapped
    // value.
    for (const std::string size : {"1e30", "-1", "\"12\"", "1.5", "18446744073709551615", "null"})
        EXPECT_THROW(ContentCatalog::Parse(R"({"version":"1","groups":[{"name":"g","file":"g.pack","size":)" + size +
                                           R"(,"sha256":")" + sha + R"(","keys":{}}]})"),
                     std::invalid_argument)
            << size;
    // A pack is the magic, a JSON index, a newline and then the files' bytes, here the single byte
    // x. Most entries are wrong in shape or type; the one with size 2 is well formed but asks for
    // more bytes than follow.
    for (const std::string index :
         {R"({"files":3})", R"({"files":[3]})", R"({"files":{"a":{"name":"a","size":1}}})", R"({"files":[{"size":1}]})",
          R"({"files":[{"name":7,"size":1}]})", R"({"files":[{"name":"a","size":"1"}]})",
          R"({"files":[{"name":"a","size":1e30}]})", R"({"files":[{"name":"a","size":0.5}]})",
          R"({"files":[{"name":"a","size":2}]})", R"({"files":[{"name":"a"}]})"})
        EXPECT_THROW(ContentPack::Read(std::string(ContentPack::Magic) + index + "\nx"), std::invalid_argument)
            << index;
    // The same frame with a correct index is read, so the refusals above are due to the index and
    // not to the frame.
    EXPECT_EQ(ContentPack::Read(std::string(ContentPack::Magic) + R"({"files":[{"name":"a/b.txt","size":1}]})" + "\nx"),
              (std::vector<std::pair<std::string, std::string>>{{"a/b.txt", "x"}}));
}

TEST_F(AssetsTest, CatalogStatusesFollowTheCheckAndTheUpdate) {
    std::vector<VersionStatus> seen;
    auto source = engine::New<AddressablesAssetsSource>(content, checker);
    // Listening starts before the initialization, so the list also shows that initializing alone
    // announces no status.
    source->OnVersionStatusChanged().Add([&](VersionStatus status) { seen.push_back(status); });
    Await(source->InitializeAsync(std::nullopt));
    Await(source->UpdateCatalogs());
    Await(source->UpdateCatalogs());  // the same version again: nothing to update
    // The first update gives UpdateAvailable; the second goes through None and ends at NoUpdates.
    EXPECT_EQ(seen, (std::vector<VersionStatus>{VersionStatus::UpdateAvailable, VersionStatus::None,
                                                VersionStatus::NoUpdates}));

    server.SetFault("/content/catalog.json", Fault{FaultKind::Rubbish});
    seen.clear();
    Await(source->UpdateCatalogs());
    // The failure is announced, but the status does not stay there: it ends at NoUpdates.
    EXPECT_EQ(seen, (std::vector<VersionStatus>{VersionStatus::Failure, VersionStatus::NoUpdates}));
    EXPECT_TRUE(Logged("Checking content catalogs failure"));
}

TEST_F(AssetsTest, ACustomPathThatFailsFallsBackToTheDefaultOnce) {
    auto source = engine::New<AddressablesAssetsSource>(content, checker);
    // A path of blanks only is refused as an argument, before any fallback comes into play.
    EXPECT_THROW(Await(source->InitializeAsync(UpdatedContentSettings{"  "})), std::invalid_argument);
    Await(source->InitializeAsync(UpdatedContentSettings{"v7"}));
    // The slash is added by the provider: v7 becomes /v7, the form the content system takes for a
    // version's folder.
    EXPECT_EQ(AddressablesUpdatedContentPathProvider::Path(), "/v7");
    Await(source->UpdateCatalogs());
    // Exactly one such line means that the retry with the default path was made once and not
    // repeated.
    EXPECT_EQ(CountLogged("Catalog check failed with custom content path, resetting to default and retrying"), 1);
    EXPECT_EQ(AddressablesUpdatedContentPathProvider::Path(), "");
    EXPECT_EQ(source->GetVersionStatus(), VersionStatus::UpdateAvailable);
}

TEST_F(AssetsTest, OfflineTheCatalogUpdateWaitsForTheConnection) {
    web::NetworkReachability::SetReachable(false);
    // The checker has to check again before it knows of the change just made.
    Await(checker->CheckConnectionAsync());
    auto source = engine::New<AddressablesAssetsSource>(content, checker);
    Await(source->InitializeAsync(std::nullopt));
    auto update = source->UpdateCatalogs();
    // The task ends at once instead of holding its caller until the connection is back, and the
    // request count shows that nothing was sent.
    EXPECT_TRUE(update.IsDone());
    EXPECT_TRUE(Logged("Wait internet connection to update catalogs"));
    EXPECT_EQ(server.CountRequests("/content/catalog.json"), 0);
    web::NetworkReachability::SetReachable(true);
    Await(checker->CheckConnectionAsync());
    // The update that was put off has no task left to await, so its effect on the status is what
    // the test waits for.
    RunUntil([&] { return source->GetVersionStatus() == VersionStatus::UpdateAvailable; });
}

TEST_F(AssetsTest, TheFacadeForwardsStatesAndLoadsGroupsInKeyOrder) {
    std::filesystem::create_directories(folder / "resources" / "AssetsSystem" / "Groups");
    Resources::SetRoot(folder / "resources");
    // A group is found by its Id, not by its file name: a.json holds the group cards.
    engine::AtomicFile::Write(folder / "resources/AssetsSystem/Groups/a.json",
                              R"({"Id":"cards","Keys":["Words","Deck"]})");
    engine::AtomicFile::Write(folder / "resources/AssetsSystem/Groups/b.json", R"({"Id":"empty","Keys":[]})");
    auto groups = std::make_shared<AssetsGroupProvider>(std::string(AssetsGroupProvider::DefaultGroupPath));
    auto source = engine::New<AddressablesAssetsSource>(content, checker);
    auto downloader = engine::New<AddressablesAssetsDownloader>(content, groups);
    std::vector<DownloadStatus> forwarded;
    // The facade's event can be subscribed to before Initialize, and it then passes on the events
    // of the downloader given there.
    AssetsSystem::OnAssetDownloadStateChanged().Add(
        [&](const std::string&, DownloadStatus s) { forwarded.push_back(s); });
    Await(AssetsSystem::Initialize(source, downloader, engine::New<AddressablesAssetsLoader>(content),
                                   engine::New<AddressablesAssetsInstantiater>(content), groups, std::nullopt));
    EXPECT_TRUE(AssetsSystem::Initialized());
    Await(AssetsSystem::UpdateCatalogs());
    EXPECT_EQ(Await(AssetsSystem::DownloadGroupAsync("cards")), DownloadStatus::Loaded);
    // Words and Deck lie in one downloadable group, so loading two keys still gives a single pair
    // of events.
    EXPECT_EQ(forwarded, (std::vector<DownloadStatus>{DownloadStatus::Loading, DownloadStatus::Loaded}));
    auto handles = Await(AssetsSystem::LoadAssetsGroupAsync("cards", typeid(TextAsset)));
    ASSERT_EQ(handles.size(), 2u);
    // The handles follow the order of Keys in the group's file, Words before Deck.
    EXPECT_EQ(handles[0]->Source<TextAsset>()->Text(), "cat dog");
    EXPECT_EQ(handles[1]->Source<TextAsset>()->Text(), "deck");
    ReleaseAll(handles);
    EXPECT_TRUE(IsNullOrInvalid(handles[0]));
    EXPECT_EQ(content->LoadedCount(), 0u);
    // A known group without keys fails as a runtime error, while an empty id is refused as a bad
    // argument.
    EXPECT_THROW(Await(AssetsSystem::DownloadGroupAsync("empty")), std::runtime_error);
    EXPECT_THROW(Await(AssetsSystem::DownloadGroupAsync("")), std::invalid_argument);
    // The resource root set at the start is static, so it is put back here.
    Resources::Reset();
}

TEST_F(AssetsTest, ReferencesLoadOnceAndReleaseWhatTheyLoaded) {
    Await(AssetsSystem::Initialize(engine::New<AddressablesAssetsSource>(content, checker),
                                   engine::New<AddressablesAssetsDownloader>(content, nullptr),
                                   engine::New<AddressablesAssetsLoader>(content),
                                   engine::New<AddressablesAssetsInstantiater>(content), nullptr, std::nullopt));
    KeyAssetReference reference("Menu");
    EXPECT_TRUE(reference.IsValid());
    EXPECT_TRUE(reference.IsReleased());
    // The reference holds the load, so this raw pointer is good only until Release.
    auto* first = reference.LoadAsset<TextAsset>();
    EXPECT_EQ(reference.LoadAsset<TextAsset>(), first);
    EXPECT_EQ(content->LoadedCount(), 1u);
    reference.Release();
    // LoadedCount counts distinct loaded objects and not their uses, so it would be 1 after two
    // loads as well. That one Release brings it to 0 is what shows that a single load was taken.
    EXPECT_EQ(content->LoadedCount(), 0u);
    EXPECT_THROW(reference.Release(), std::invalid_argument);
    KeyAssetReference empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_THROW(empty.LoadAsset<TextAsset>(), std::invalid_argument);
    auto stranger = engine::New<TextAsset>("not ours");
    // An object the system did not load is only logged; the call does not throw.
    AssetsSystem::ReleaseAsset(stranger.Raw());
    EXPECT_TRUE(Logged("Release was called on an object that AssetsSystem was not previously aware of"));
}

TEST_F(AssetsTest, TheFacadeForwardsStatesLoadsOfEveryAssetAndPickedReferences) {
    Await(AssetsSystem::Initialize(Online(), engine::New<AddressablesAssetsDownloader>(content, nullptr),
                                   engine::New<AddressablesAssetsLoader>(content),
                                   engine::New<AddressablesAssetsInstantiater>(content), nullptr, std::nullopt));
    auto keys = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Menu", "Words"});
    // The keys share one status: Menu is on the device but Words is not, so the whole list counts
    // as UnLoaded.
    EXPECT_EQ(AssetsSystem::GetAssetsDownloadStatus(keys), DownloadStatus::UnLoaded);
    EXPECT_EQ(Await(AssetsSystem::DownloadAssetsAsync(keys)), DownloadStatus::Loaded);
    EXPECT_EQ(Await(AssetsSystem::GetAssetsDownloadStatusAsync(keys)), DownloadStatus::Loaded);

    auto all = Await(AssetsSystem::LoadAllAssetsAsync("Words", typeid(TextAsset)));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(IsNullOrInvalid(all));
    EXPECT_EQ(all[0]->Source<TextAsset>()->Text(), "cat dog");
    ReleaseAll(all);
    EXPECT_TRUE(IsNullOrInvalid(all));
    // An empty list counts as invalid, just like one whose handles have been released.
    EXPECT_TRUE(IsNullOrInvalid(std::vector<std::shared_ptr<BaseAsset>>{}));
    EXPECT_EQ(content->LoadedCount(), 0u);

    auto picked = std::make_shared<AddressablesAssetReference>(AssetReference{"Deck"});
    EXPECT_TRUE(picked->IsValid()) << "valid before any load";
    EXPECT_TRUE(picked->IsReleased());
    auto first = Await(BaseAssetReference::LoadAssetAsync<TextAsset>(picked));
    auto second = Await(BaseAssetReference::LoadAssetAsync<TextAsset>(picked));
    // The second load gives the same object and takes no further use, so the single Release below
    // empties the count.
    EXPECT_EQ(first.Raw(), second.Raw());
    EXPECT_EQ(first->Text(), "deck");
    EXPECT_FALSE(picked->IsReleased());
    EXPECT_EQ(content->LoadedCount(), 1u) << "loaded once";
    picked->Release();
    EXPECT_EQ(content->LoadedCount(), 0u);
    EXPECT_FALSE(AddressablesAssetReference().IsValid());
    EXPECT_THROW(Await(BaseAssetReference::LoadAssetAsync<TextAsset>(std::make_shared<AddressablesAssetReference>())),
                 std::invalid_argument);
}

// No object in these tests carries this component, so asking for it tests the case where it is not
// found.
class Marker final : public engine::Component {};

TEST_F(AssetsTest, CreatedObjectsGiveTheirContentBackOnceHoweverTheyEnd) {
    engine::SceneManager scenes(*runtime);
    auto& scene = scenes.CreateScene("Game");
    scenes.SetActiveScene(scene);
    engine::AtomicFile::Write(pack / "card.yaml", "- name: Card\n  children:\n    - name: Face\n");
    // This replaces the fixture's shipped catalog and must come before InitializeAsync, which
    // reads it; from then on Card is a key and Menu is not.
    engine::AtomicFile::Write(pack / ContentSystem::ShippedCatalogPath,
                              R"({"version":"1","groups":[{"name":"menu","keys":{"Card":"card.yaml"}}]})");
    Await(content->InitializeAsync(""));
    AddressablesAssetsInstantiater instantiater(content);
    auto& parent = scene.CreateObject("Table");
    auto card = instantiater.Instantiate("Card", &parent, false);
    ASSERT_TRUE(card->IsValid());
    EXPECT_EQ(card->Instance()->Parent(), &parent);
    EXPECT_EQ(card->ToString(), "Card");
    // The object is destroyed behind the instantiater's back. The handle turns invalid after the
    // step, yet its first Release still counts as the proper one, and only the second is logged.
    card->Instance()->Destroy();
    Step();
    EXPECT_FALSE(card->IsValid());
    card->Release();
    EXPECT_FALSE(Logged("GameObject already released."));
    card->Release();
    EXPECT_TRUE(Logged("GameObject already released."));

    auto typed = instantiater.Instantiate("Card", nullptr, false, std::type_index(typeid(Marker)));
    EXPECT_FALSE(typed->IsValid());  // the object exists but has no such component
    // The object stays reachable though the handle is invalid, and it has to be, since it still
    // needs releasing.
    EXPECT_NE(typed->Instance(), nullptr);
    instantiater.ReleaseInstance(typed->Instance());
    Step();
    EXPECT_EQ(scene.Find("Card"), nullptr);
    auto& stranger = scene.CreateObject("Stranger");
    instantiater.ReleaseInstance(&stranger);
    EXPECT_TRUE(Logged("was not previously aware of"));
    EXPECT_THROW(instantiater.ReleaseInstance(nullptr), std::invalid_argument);
    EXPECT_THROW(instantiater.Instantiate("", nullptr, false), std::invalid_argument);

    // A key the app's templates know is made by them, and handed back like any other object.
    std::vector<std::string> keysMade;
    // The first function says which keys the templates make, the second makes the object.
    // view-badge is in no catalog, so its creation can come only from here.
    AddressablesAssetsInstantiater::SetTemplates(
        {[](std::string_view key) { return key == "view-badge"; },
         [&keysMade](engine::Scene& in, std::string_view key, engine::SceneObject*) -> engine::SceneObject& {
             keysMade.emplace_back(key);
             // The parent passed in is left unused, yet the badge ends up under the table: the
             // instantiater sets the parent itself.
             return in.CreateObject("Badge");
         }});
    auto badge = instantiater.Instantiate("view-badge", &parent, false);
    EXPECT_EQ(keysMade, std::vector<std::string>{"view-badge"});
    EXPECT_EQ(badge->Instance()->Parent(), &parent);
    instantiater.ReleaseInstance(badge->Instance());
    auto plain = instantiater.Instantiate("Card", nullptr, false);  // the others as before
    EXPECT_EQ(plain->ToString(), "Card");
    instantiater.ReleaseInstance(plain->Instance());
    // The templates are static and this one refers to a local list, so they are removed before the
    // test ends; the key is then unknown again.
    AddressablesAssetsInstantiater::ResetTemplates();
    EXPECT_THROW(instantiater.Instantiate("view-badge", nullptr, false), std::exception);

    Await(AssetsSystem::Initialize(engine::New<AddressablesAssetsSource>(content, checker),
                                   engine::New<AddressablesAssetsDownloader>(content, nullptr),
                                   engine::New<AddressablesAssetsLoader>(content),
                                   engine::New<AddressablesAssetsInstantiater>(content), nullptr, std::nullopt));
    auto made = Await(AssetsSystem::InstantiateAsync("Card", engine::Handle<engine::SceneObject>(&parent), true));
    ASSERT_TRUE(made->IsValid());
    EXPECT_EQ(made->Instance()->Parent(), &parent);
    AssetsSystem::ReleaseInstance(made->Instance());
    // As with the instantiater used directly, the released object is gone only after a step.
    Step();
    EXPECT_FALSE(made->IsValid());
}

}  // namespace
}  // namespace services::assets
