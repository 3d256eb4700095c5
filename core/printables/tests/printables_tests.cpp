/*
 * Tests how printables settings become packs, cached images and saved pictures. Settings wraps a
 * JSON text in a config provider, from which the pack and content id providers answer and the
 * loader takes its address. The loader fetches PNG files from a local server into a cache folder
 * and makes textures from them; the gallery passes those textures to an album kept in memory.
 * Folder, stored address and connection outlast a single loader, so the order of steps in a test
 * matters: what was downloaded, damaged or cut off earlier decides what later lines expect.
 */
#include "core/printables/printables_services.hpp"
#include "engine/render/image.hpp"
#include "engine/storage/atomic_file.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "tools/backend/backend_server.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace core::printables {
namespace {

namespace loc = services::localization;

// Tests assign the language directly and LanguageChanged is not raised, so the code under test has
// to ask for the language at the time of a call to notice a switch.
class AppLanguage final : public loc::ILocalizationSystem {
public:
    Language language = Language::English;
    Language GetLanguage() const override { return language; }
    void SetLanguage(Language value) override { language = value; }
    std::vector<Language> AvailableLanguages() const override { return {}; }
    const loc::LocalizationSettings* CurrentSettings() const override { return nullptr; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const loc::LocalizationSettings& GetSettings(Language) const override { return _settings; }
    std::string GetText(const std::string& key) override { return key; }
    std::string GetText(const std::string& key, Language&) override { return key; }
    std::string GetTextIn(const std::string& key, Language) override { return key; }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const loc::LocalizationSettingsStorage>,
                    std::shared_ptr<loc::ILocalizationDescriptorsProvider>) override {}

private:
    loc::LocalizationSettings _settings;
    engine::Event<> _changed;
};

// The text is pasted into the JSON as it stands, so it must be a whole JSON value; an empty one
// leaves the PrintablesSettings key out altogether.
std::shared_ptr<services::remote_configs::IConfigsProvider> Settings(const std::string& printables) {
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                services::remote_configs::DefaultConfigsSource::ParseObject(
                                    printables.empty() ? "{}" : R"({"PrintablesSettings":)" + printables + "}"),
                                "Default"),
                            0);
    return configs;
}

// Doubled braces are literal ones for fmt; the single pair takes the address. The data holds the
// edge cases: animals is split over two entries by language, shapes exists in German alone, farm
// is mapped twice, and one mapping has an empty PackId. The additional Note inside a pack is
// accepted, unlike an unknown field at the top level.
std::string PacksAt(const std::string& address) {
    return fmt::format(R"({{
  "PrintablesPacks": [
    {{"PackId": "animals", "Languages": ["English"], "PrintablesIds": ["cat", "dog", "owl"]}},
    {{"PackId": "animals", "Languages": ["German", "French"], "PrintablesIds": ["katze"], "Note": "ignored"}},
    {{"PackId": "shapes", "Languages": ["German"], "PrintablesIds": ["kreis"]}}
  ],
  "PrintablesPacksEndpoint": {{"Url": "{}"}},
  "PrintablesContentIdToPackId": [
    {{"PackId": "animals", "ContentId": "farm"}},
    {{"PackId": "shapes", "ContentId": "farm"}},
    {{"PackId": "", "ContentId": "empty"}}
  ]
}})",
                       address);
}

using PrintablesTest = services::testing::ServiceTest;

TEST_F(PrintablesTest, PacksAreChosenForTheAppsLanguageElseInEnglish) {
    auto language = std::make_shared<AppLanguage>();
    PrintablesProvider provider(Settings(PacksAt("http://127.0.0.1:9/printables")), language);
    struct Case {
        Language app;
        std::string firstSheet;
        Language packLanguage;
    } cases[] = {{Language::French, "katze", Language::French}, {Language::Polish, "cat", Language::English}};
    for (const auto& c : cases) {
        language->language = c.app;
        auto pack = provider.GetPack("animals");
        EXPECT_EQ(pack->PrintablesIds().front(), c.firstSheet) << engine::EnumName(c.app);
        EXPECT_EQ(provider.GetPack("animals"), pack) << "chosen once for a language";
        EXPECT_EQ(provider.GetPackLanguage("animals"), c.packLanguage);
    }
    language->language = Language::Spanish;
    // The fallback language is reported even though shapes has no English entry; it is GetPack
    // that fails on the missing entry.
    EXPECT_EQ(provider.GetPackLanguage("shapes"), Language::English);
    try {
        (void)provider.GetPack("shapes");
        ADD_FAILURE() << "a German pack served Spanish";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Pack for: shapes, not found for language: English");
    }
    // An id the settings do not know is a runtime_error, an empty id a logic_error. Neither type
    // derives from the other, so callers can tell the two apart.
    EXPECT_THROW((void)provider.GetPackLanguage("colours"), std::runtime_error);
    EXPECT_THROW((void)provider.GetPack(""), std::logic_error);
    PrintablesProvider unset(Settings(""), language);
    EXPECT_THROW((void)unset.GetPack("animals"), std::logic_error);
}

TEST_F(PrintablesTest, AContentIdGivesItsFirstMappingsPackExactly) {
    PrintablesPackIdProvider ids(Settings(PacksAt("http://127.0.0.1:9")));
    EXPECT_EQ(ids.Get("farm"), "animals");
    // Farm differs from farm by letter case alone, zoo has no mapping, and empty has one whose
    // PackId is empty: a mapping without a pack counts as none.
    for (const char* unknown : {"Farm", "zoo", "empty"})
        EXPECT_THROW((void)ids.Get(unknown), std::logic_error) << unknown;
}

TEST_F(PrintablesTest, SettingsReadStrictlyWherePromised) {
    auto reads = [](const std::string& json) {
        try {
            (void)Settings(json)->GetConfig<PrintablesSettings>(PrintablesSettings::Key);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    EXPECT_TRUE(reads(PacksAt("http://x")));
    auto extra = PacksAt("http://x");
    // Index 1 is just behind the opening brace, so the new field becomes the first of the object
    // and brings its own comma.
    extra.insert(1, R"("Version": 2,)");
    EXPECT_FALSE(reads(extra));
    EXPECT_FALSE(reads(R"({"PrintablesPacks": [{"PackId": "a", "Languages": ["English"]}],
        "PrintablesPacksEndpoint": {"Url": "http://x"}, "PrintablesContentIdToPackId": []})"));

    // Calls from_json directly, without a config provider. None of the texts below has a PackId,
    // so a pack must read without one.
    auto pack = [](const std::string& json) {
        PackSettings settings;
        from_json(services::remote_configs::ConfigJson::parse(json), settings);
        return settings;
    };
    EXPECT_EQ(pack(R"({"PackIconId": "i", "PackLocalizationKey": "k", "ContentIds": []})").BackgroundColor,
              glm::vec4(0));
    EXPECT_EQ(pack(R"({"PackIconId": "i", "PackLocalizationKey": "k",
        "BackgroundColor": {"R": 1, "G": 0.5, "B": 0, "A": 1}})")
                  .BackgroundColor,
              glm::vec4(1, 0.5f, 0, 1));
    // A colour may be left out, but it may not be null or lack a channel. The last two texts have
    // an unknown field and no PackIconId.
    for (const char* faulty :
         {R"({"PackIconId": "i", "PackLocalizationKey": "k", "BackgroundColor": null})",
          R"({"PackIconId": "i", "PackLocalizationKey": "k", "BackgroundColor": {"R": 1, "G": 1, "B": 1}})",
          R"({"PackIconId": "i", "PackLocalizationKey": "k", "Colour": 1})", R"({"PackLocalizationKey": "k"})"})
        EXPECT_ANY_THROW(pack(faulty)) << faulty;
}

// The loader and the gallery over the local backend, with textures on an offscreen window.
class PrintablesLoaderTest : public PrintablesTest {
protected:
    void SetUp() override {
        PrintablesTest::SetUp();
        engine::testing::DrawingContextWindow();
        server.Start();
        engine::Image sheet(1000, 1414, glm::u8vec4(0, 0, 255, 255));
        auto png = sheet.EncodePng();
        server.SetAnswer("GET", "/printables/English/animals/cat.png", 200, std::string(png.begin(), png.end()));
        // A successful status with a body that does not decode, so the status alone cannot decide
        // the outcome. No answer is set for owl.
        server.SetAnswer("GET", "/printables/English/animals/dog.png", 200, "no picture");
    }
    void TearDown() override {
        server.Stop();
        PrintablesTest::TearDown();
    }
    engine::Ref<PrintablesLoader> MakeLoader(const std::string& address) {
        return engine::New<PrintablesLoader>(Settings(PacksAt(address)), connection, folder);
    }

    backend::BackendServer server;
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>();
};

// No server answering (offline, or the backend down) is the network's state and is logged as a
// warning; a wrong answer stays an error.
TEST_F(PrintablesLoaderTest, ADownloadNoServerAnswersIsAWarningAndAWrongAnswerAnError) {
    // The handler shares ownership of the list, so the list lasts as long as the handler may be
    // called.
    auto failures = std::make_shared<std::vector<foundation::LogType>>();
    foundation::DevLog::AddUnhandledLogReceived(
        [failures](const foundation::LoggedMessage& message, const std::string&, foundation::LogType type) {
            if (message.text.starts_with("Failed download texture")) failures->push_back(type);
        });
    auto loader = MakeLoader(server.Url() + "/printables");
    EXPECT_FALSE(Await(loader->DownloadAsync("animals", "owl", Language::English))) << "not served";
    // The running server refused owl; from here nobody answers, which is why the second entry is a
    // warning. Both downloads return false, so the log alone tells them apart.
    server.Stop();
    EXPECT_FALSE(Await(loader->DownloadAsync("animals", "cat", Language::English)));
    EXPECT_THAT(*failures, ::testing::ElementsAre(foundation::LogType::Error, foundation::LogType::Warning));
}

TEST_F(PrintablesLoaderTest, ImagesAreDownloadedOnceCachedAsPngAndReducedForPreviews) {
    auto loader = MakeLoader(server.Url() + "/printables");
    EXPECT_EQ(foundation::PlayerPrefsString(PrintablesLoader::VersionKey, "").Value(), server.Url() + "/printables");
    EXPECT_TRUE(Await(loader->DownloadAsync("animals", "cat", Language::English)));
    EXPECT_TRUE(std::filesystem::exists(folder / "Printables" / "English" / "animals" / "cat.png"));
    EXPECT_FALSE(Await(loader->DownloadAsync("animals", "dog", Language::English))) << "undecodable";
    EXPECT_FALSE(Await(loader->DownloadAsync("animals", "owl", Language::English))) << "not served";
    EXPECT_TRUE(Logged("Failed download texture: " + server.Url() + "/printables/English/animals/owl.png"));

    connection->reachable = false;
    EXPECT_TRUE(Await(loader->DownloadAsync("animals", "cat", Language::English))) << "cached";
    // dog was fetched above but not kept: had the undecodable file entered the cache, this would
    // succeed offline as cat does.
    EXPECT_FALSE(Await(loader->DownloadAsync("animals", "dog", Language::English)));

    auto whole = Await(loader->LoadAsync("animals", "cat", Language::English));
    EXPECT_EQ(whole->Size(), glm::ivec2(1000, 1414));
    auto preview = Await(loader->LoadAsync("animals", "cat", Language::English, 4));
    // The division rounds down: 1000 / 4 = 250, and 1414 / 4 = 353.5 becomes 353.
    EXPECT_EQ(preview->Size(), glm::ivec2(250, 353));
    EXPECT_EQ(preview->Pixels().At(10, 10), glm::u8vec4(0, 0, 255, 255));
    EXPECT_THROW(Await(loader->LoadAsync("animals", "cat", Language::English, 0)), std::out_of_range);
    try {
        Await(loader->LoadAsync("animals", "dog", Language::English));
        ADD_FAILURE() << "loaded what is not cached";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Texture for printable item: dog, language: English not found in cache");
    }

    // A new loader compares its address with the stored one, so the cache holds the pictures of
    // one address at a time.
    loader.Reset();
    loader = MakeLoader(server.Url() + "/printables");
    EXPECT_TRUE(loader->IsDownloaded("animals", "cat", Language::English)) << "the same address keeps the cache";
    loader = MakeLoader(server.Url() + "/elsewhere");
    EXPECT_FALSE(loader->IsDownloaded("animals", "cat", Language::English)) << "a new address clears it";
}

TEST_F(PrintablesLoaderTest, IdsThatAreNotPlainNamesAreRefusedAndWriteNothing) {
    auto loader = MakeLoader(server.Url() + "/printables");
    // From /printables/English/animals/ three steps up lead to /escape.png, and from the cache's
    // Printables/English/animals to the folder itself. A real picture is served there, so an id
    // followed as a path would find something to write, and the checks for absent files below have
    // something to catch.
    server.SetAnswer("GET", "/escape.png", 200, [] {
        auto png = engine::Image(4, 4).EncodePng();
        return std::string(png.begin(), png.end());
    }());
    struct Case {
        std::string pack, printable;
    } cases[] = {{"animals", "../../../escape"},
                 {"animals", ".."},
                 {"animals", "a/b"},
                 {"animals", "a\\b"},
                 {"animals", ""},
                 {"..", "cat"},
                 {"../..", "cat"},
                 {"", "cat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack + " " + c.printable);
        // The three entry points refuse these ids alike, with an exception rather than false,
        // which would read as a failed download.
        EXPECT_THROW(Await(loader->DownloadAsync(c.pack, c.printable, Language::English)), std::invalid_argument);
        EXPECT_THROW((void)loader->IsDownloaded(c.pack, c.printable, Language::English), std::invalid_argument);
        EXPECT_THROW(Await(loader->LoadAsync(c.pack, c.printable, Language::English)), std::invalid_argument);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Printables" / "escape.png"));
    EXPECT_TRUE(Await(loader->DownloadAsync("animals", "cat", Language::English))) << "plain ids still work";
}

TEST_F(PrintablesLoaderTest, ACachedFileThatDoesNotDecodeIsDownloadedAgain) {
    auto loader = MakeLoader(server.Url() + "/printables");
    ASSERT_TRUE(Await(loader->DownloadAsync("animals", "cat", Language::English)));
    auto cached = loader->CachePath("animals", "cat", Language::English);
    auto damage = [&] { engine::AtomicFile::Write(cached, "half a picture"); };
    damage();
    // Loading meets the damaged file, fetches the sheet again and then reduces it: 1000 / 2 = 500
    // and 1414 / 2 = 707.
    auto texture = Await(loader->LoadAsync("animals", "cat", Language::English, 2));
    EXPECT_EQ(texture->Size(), glm::ivec2(500, 707)) << "the sheet, not a blank one";
    EXPECT_EQ(texture->Pixels().At(3, 3), glm::u8vec4(0, 0, 255, 255));
    // The cache must hold the whole sheet again, 1000 wide, not the reduced copy that was
    // returned.
    auto bytes = engine::AtomicFile::Read(cached);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(
        engine::Image::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), "cat").Width(),
        1000);

    // Offline, the damaged file still goes and the failure says so.
    damage();
    connection->reachable = false;
    EXPECT_THROW(Await(loader->LoadAsync("animals", "cat", Language::English)), std::runtime_error);
    // The damaged file is gone although no replacement could be fetched, so the image counts as
    // not downloaded.
    EXPECT_FALSE(loader->IsDownloaded("animals", "cat", Language::English));
}

TEST_F(PrintablesLoaderTest, ADisposedLoaderAbortsItsDownloadAndStaysUsable) {
    auto loader = MakeLoader(server.Url() + "/printables");
    server.SetFault("/printables", backend::Fault{.kind = backend::FaultKind::Slow, .delay = std::chrono::seconds(5)});
    auto download = loader->DownloadAsync("animals", "cat", Language::English);
    // Lets the download get under way, so that Dispose meets one in progress; the 5 second delay
    // keeps it from finishing first.
    Step();
    loader->Dispose();
    // An aborted download ends with false, not with an exception.
    EXPECT_FALSE(Await(download));
    server.ClearFaults();
    server.ReleaseSlow();
    EXPECT_TRUE(Await(loader->DownloadAsync("animals", "cat", Language::English)));
}

class Album final : public gallery::IGalleryProvider {
public:
    gallery::GalleryPermission permission = gallery::GalleryPermission::NotAuthorized;
    gallery::GalleryPermission answer = gallery::GalleryPermission::Authorized;
    int asked = 0;
    std::vector<std::string> saved;
    gallery::GalleryPermission Permission() const override { return permission; }
    // Asks while the state is NotAuthorized and stores the answer, so a Denied state is returned
    // without asking again.
    gallery::GalleryPermission RequestPermission() override {
        if (permission == gallery::GalleryPermission::NotAuthorized) {
            ++asked;
            permission = answer;
        }
        return permission;
    }
    gallery::GalleryPermission Save(const engine::Ref<engine::Texture>& texture, const std::string& album,
                                    const std::string& file, gallery::SaveCallback done) override {
        // Records album, file and width, such as "Printables/cat 1000"; the width tells a whole
        // sheet from a reduced one. The callback runs before Save returns.
        saved.push_back(album + "/" + file + " " + std::to_string(texture->Width()));
        done(true, file);
        return permission;
    }
};

TEST_F(PrintablesLoaderTest, APackIsSavedImageByImageUntilOneIsMissing) {
    auto loader = MakeLoader(server.Url() + "/printables");
    auto album = std::make_shared<Album>();
    auto gallery = engine::New<PrintablesGallery>(loader, album);
    album->answer = gallery::GalleryPermission::Denied;
    EXPECT_EQ(Await(gallery->SaveAsync("animals", {"cat"}, Language::English)), Result::PermissionDenied);
    EXPECT_EQ(Await(gallery->SaveAsync("animals", {"cat"}, Language::English)), Result::PermissionDenied);
    EXPECT_EQ(album->asked, 1) << "asked once";
    EXPECT_TRUE(album->saved.empty());

    // Changed behind the gallery's back, so the gallery has to look at the permission anew for the
    // next save.
    album->permission = gallery::GalleryPermission::Authorized;
    EXPECT_EQ(Await(gallery->SaveAsync("animals", {}, Language::English)), Result::Success);
    ASSERT_TRUE(Await(loader->DownloadAsync("animals", "cat", Language::English)));
    int texturesBefore = engine::Texture::AliveCount();
    // cat is saved, owl cannot be had and ends the run, so the second cat is not reached. The
    // picture already saved stays in the album.
    EXPECT_EQ(Await(gallery->SaveAsync("animals", {"cat", "owl", "cat"}, Language::English)), Result::Failed);
    EXPECT_EQ(album->saved, std::vector<std::string>{"Printables/cat 1000"});
    // Released textures wait in a queue until it is drained; counting earlier could still include
    // the one just saved.
    engine::ReleaseQueue::Drain();
    EXPECT_EQ(engine::Texture::AliveCount(), texturesBefore) << "each texture is let go once saved";
}

}  // namespace
}  // namespace core::printables
