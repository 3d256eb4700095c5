// The printables area played by touch: from game selection past the gate onto the catalogue, to the
// tests and a test's description and back, through the programme's weeks, at every shape; and from
// a push that names it, which passes the gate too, into a pack.
#include "engine/render/image.hpp"
#include "engine/ui/ui_image.hpp"
#include "tools/backend/backend_server.hpp"
#include "tools/driver/layout_check.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace driver {
namespace {

std::string ReadBakedSheet(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The area opens only while the app is online: the local backend answers, with the worksheets.
class PrintablesAreaTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        // The worksheets as the content host bakes them.
        auto printables = std::filesystem::path(PELLO_DOWNLOADS_PACK) / "host" / "printables";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(printables))
            if (entry.is_regular_file())
                server.SetPrintable(entry.path().lexically_relative(printables).generic_string(),
                                    ReadBakedSheet(entry.path()));
        server.Start();
        options.backendUrl = server.Url();
    }
    void TearDown() override {
        server.Stop();
        LaterLaunchTest::TearDown();
    }
    void ExpectFits(const std::string& what) {
        auto faults = FindLayoutFaults(engine::EventSystem::Current(), {.leastTarget = LayoutCheck::GrownUpsTarget});
        EXPECT_TRUE(faults.empty()) << what << ": " << Describe(faults);
    }
    // From game selection's worksheets button past the gate onto the catalogue.
    static std::string ToTheCatalogue() {
        return "until game_selection_screen\nwait 1\ntap Worksheets\nwait 1\n" + YearTaps(30) +
               "until printables_screen type=Sheets\nwait 1\n";
    }
    // The first pack of the catalogue opened, its pages given time to arrive, and the first saved.
    static constexpr std::string_view OpenPack = "tap PackSheet\nuntil printables_screen type=pack\nwait 2\n";
    static constexpr std::string_view SaveFirstPage = "tap Printable0\nuntil download_printables_tap\n";
    // The pictures in the gallery's album.
    std::vector<std::filesystem::path> SavedPictures() const {
        std::vector<std::filesystem::path> saved;
        if (std::filesystem::is_directory(Album()))
            for (const auto& entry : std::filesystem::directory_iterator(Album())) saved.push_back(entry.path());
        return saved;
    }
    // The album's pictures once `count` of them decode: a picture is encoded and written on a
    // thread of its own, in real time, where the session's frames run faster than that.
    std::vector<std::filesystem::path> SavedPictures(Session& session, size_t count) const {
        const auto written = [&] {
            auto saved = SavedPictures();
            if (saved.size() < count) return false;
            try {
                for (const auto& picture : saved) (void)engine::Image::Load(picture);
                return true;
            } catch (const engine::ImageError&) {
                return false;
            }
        };
        session.FramesUntil(
            [&] {
                if (written()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return false;
            },
            60);
        return SavedPictures();
    }
    std::filesystem::path Album() const { return folder / "Pictures" / "Printables"; }
    // Whether the open pack's back arrow faces the other way from its picture, turned by the
    // image itself or by its rectangle; none when no pack shows one.
    static std::optional<bool> BackArrowTurned() {
        for (auto* image : engine::SceneManager::Current().ActiveScene().FindObjectsOfType<engine::UiImage>()) {
            const auto& owner = image->Owner();
            const auto* close = owner.Parent();
            if (owner.Name() != "Icon" || !close || close->Name() != "Close" || !close->Parent() ||
                close->Parent()->Name() != "PrintablesPack" || !owner.ActiveInHierarchy())
                continue;
            return image->DrawsMirrored() != (owner.GetTransform().LossyScale().x < 0);
        }
        return std::nullopt;
    }
    static std::string Shot(const std::string& name, glm::ivec2 size) {
        const char* folder = std::getenv("PELLO_PRINTABLES_SHOTS");
        if (!folder) return "";
        return fmt::format("shot {}/{}-{}x{}.png\n", folder, name, size.x, size.y);
    }

    backend::BackendServer server;
};

TEST_F(PrintablesAreaTest, AParentWalksTheCatalogueAndTheTestsByTouchAtEveryShape) {
    for (glm::ivec2 size : CheckedShapes) {
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session,
            "until game_selection_screen\nwait 1\ntap Worksheets\nwait 1\n" + YearTaps(30) +
                "until printables_screen from=GameSelection type=Sheets packs_list=letters,numbers,shapes,colours\n"
                "wait 1\ntargets\n" +
                Shot("sheets", size),
            "sheets");
        EXPECT_TRUE(Lists("Sheets")) << out.str();
        EXPECT_TRUE(Lists("Tests"));
        EXPECT_TRUE(Lists("Progress"));
        EXPECT_TRUE(Lists("PackSheet")) << out.str();
        ExpectFits("the catalogue");

        Run(session,
            "tap Tests\nuntil printables_screen from=Sheets type=Tests\nwait 1\ntargets\n" + Shot("tests", size),
            "tests");
        EXPECT_TRUE(Lists("TestButton")) << out.str();
        ExpectFits("the tests");

        Run(session,
            "tap TestButton\nuntil test_start_click type=choose_topic from=tests selected_topic=reading\nwait 1\n"
            "targets\n" +
                Shot("test", size),
            "test");
        EXPECT_TRUE(Lists("Start")) << out.str();
        ExpectFits("a test");

        Run(session,
            "tap PrintablesTest/Close\nwait 1\ntap Sheets\nuntil printables_screen from=Tests type=Sheets\nwait 1\n"
            "tap PrintablesNavigation/Back\nuntil game_selection_screen from=Printables\n",
            "back");
    }
}

// Starting a test opens the form its settings name, a page of the local backend's that takes the
// form data the app gives it.
TEST_F(PrintablesAreaTest, StartingATestOpensItsFormAtTheBackend) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session,
        ToTheCatalogue() +
            "tap Tests\nuntil printables_screen type=Tests\nwait 1\ntap TestButton\n"
            "until test_start_click type=choose_topic selected_topic=reading\nwait 1\ntap Start\n"
            "until test_start_click type=start_test\nwait 1\n",
        "start");
    std::ifstream log(folder / "pello.log");
    const std::string text{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    const std::string load = "Load: " + server.Url() + "/forms/reading?data=";
    auto at = text.find(load);
    ASSERT_NE(at, std::string::npos) << "the form opens at the backend's reading form";
    std::string query = text.substr(at + load.size(), text.find_first_of("&\n", at) - at - load.size());
    std::string data;
    for (size_t i = 0; i < query.size(); ++i)
        if (query[i] == '%' && i + 2 < query.size()) {
            data += static_cast<char>(std::stoi(query.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            data += query[i];
        }
    auto page = backend::BackendServer::FormPage("reading", data);
    EXPECT_EQ(page.status, 200) << data;
    EXPECT_NE(page.body.find("on_close_click"), std::string::npos);
}

// The tests are written in English only: in Spanish the tab shows its placeholder and builds no
// button, and back in English the list is built; in Arabic the catalogue reads from the right.
TEST_F(PrintablesAreaTest, TheTestsListWaitsForEnglishAndTheAreaReadsInEveryLanguage) {
    for (glm::ivec2 size : CheckedShapes) {
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session,
            "until game_selection_screen\nwait 1\nlanguage es\nwait 1\ntap Worksheets\nwait 1\n" + YearTaps(30) +
                "until printables_screen type=Sheets\nwait 1\ntap Tests\nuntil printables_screen type=Tests\n"
                "wait 1\ntargets\n" +
                Shot("tests-es", size),
            "spanish");
        EXPECT_FALSE(Lists("TestButton")) << out.str();
        ExpectFits("the tests' placeholder");
        Run(session,
            "language ar\nwait 1\ntap Sheets\nuntil printables_screen type=Sheets\nwait 1\n" + Shot("sheets-ar", size),
            "arabic");
        ExpectFits("the catalogue in Arabic");
        Run(session, "language en\nwait 1\ntap Tests\nuntil printables_screen type=Tests\nwait 1\ntargets\n",
            "english");
        EXPECT_TRUE(Lists("TestButton")) << out.str();
    }
}

// A pack opens from the catalogue with its pages downloaded from the backend, a tap on a page saves
// it to the gallery's album as a picture that decodes, and the pack closes back to the catalogue.
TEST_F(PrintablesAreaTest, APackOpensItsPagesAndATapSavesOneThatDecodes) {
    for (glm::ivec2 size : CheckedShapes) {
        options.width = size.x;
        options.height = size.y;
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session,
            ToTheCatalogue() +
                "tap PackSheet\nuntil printables_screen from=Sheets type=pack pack_name=letters\n"
                "wait 2\ntargets\n" +
                Shot("pack", size),
            "pack");
        EXPECT_TRUE(Lists("Printable0")) << out.str();
        EXPECT_TRUE(Lists("SaveAll")) << out.str();
        ExpectFits("a pack");

        std::filesystem::remove_all(Album());
        Run(session, std::string(SaveFirstPage) + "wait 0.6\n" + Shot("saved", size), "save");
        auto saved = SavedPictures(session, 1);
        ASSERT_EQ(saved.size(), 1u) << out.str();
        auto picture = engine::Image::Load(saved.front());
        EXPECT_GT(picture.Width(), 0);

        Run(session, "wait 3\ntap PrintablesPack/Close\nwait 1\ntap PackSheet\nuntil printables_screen type=pack\n",
            "again");
    }
}

// A pack's way back points where reading starts: to the left in English, and to the right in
// Arabic, where the button stands in the right corner.
TEST_F(PrintablesAreaTest, APacksBackArrowPointsWhereReadingStarts) {
    options.width = 1280;
    options.height = 720;
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, ToTheCatalogue() + std::string(OpenPack), "english");
    EXPECT_EQ(BackArrowTurned(), std::optional<bool>(false)) << out.str();
    Run(session, "tap PrintablesPack/Close\nwait 1\nlanguage ar\nwait 1\n" + std::string(OpenPack), "arabic");
    EXPECT_EQ(BackArrowTurned(), std::optional<bool>(true)) << out.str();
}

// The backend stopped in the middle of a pack's downloads: the page on its way is cut off and the
// later ones fail, and the pack waits on them without holding the parent: a tap on a missing page
// saves nothing and says so, the page saved before stays whole, and the pack closes by touch. Opened
// again with the backend gone, it shows the page it kept and waits on the others.
TEST_F(PrintablesAreaTest, ABackendStoppedMidDownloadLeavesThePackUsableAndKeepsWhatWasSaved) {
    const glm::ivec2 size{1280, 720};
    options.width = size.x;
    options.height = size.y;
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session, ToTheCatalogue() + std::string(OpenPack) + std::string(SaveFirstPage), "saving");
    ASSERT_EQ(SavedPictures(session, 1).size(), 1u) << out.str();
    Run(session, "wait 3\ntap PrintablesPack/Close\nwait 1\n", "saved");

    std::filesystem::remove_all(folder / "Printables");
    const std::string held = "/printables/English/letters/letters_02.png";
    server.SetFault(held, backend::Fault{.kind = backend::FaultKind::Slow, .delay = std::chrono::seconds(60)});
    const int asked = server.CountRequests(held);
    Run(session,
        "tap PackSheet\nuntil printables_screen type=pack\n"
        "until download_printables_result content_bundle=letters_01 status=success\nwait 0.5\n",
        "downloading");
    ASSERT_EQ(server.CountRequests(held), asked + 1) << "the second page is on its way";
    server.Stop();
    Run(session,
        "until download_printables_result content_bundle=letters_02 status=fail\n"
        "until download_printables_result content_bundle=letters_03 status=fail\nwait 1\ntargets\n" +
            Shot("pack-cut", size) + "tap Printable1\nuntil download_printables_tap\nwait 0.6\n" +
            Shot("save-failed", size),
        "cut");
    EXPECT_FALSE(Lists("SaveAll")) << "save-all waits for every page";
    auto saved = SavedPictures(session, 1);
    ASSERT_EQ(saved.size(), 1u) << out.str();
    EXPECT_GT(engine::Image::Load(saved.front()).Width(), 0);
    Run(session, "wait 3\ntap PrintablesPack/Close\nwait 1\ntargets\n", "closed");
    EXPECT_TRUE(Lists("PackSheet")) << out.str();

    Run(session,
        // The kept page and the missing ones are reported in the frame the pack opens.
        "tap PackSheet\nuntil download_printables_result content_bundle=letters_02 status=fail\nwait 2\n" +
            Shot("pack-offline", size) + "tap Printable0\nuntil download_printables_tap\n",
        "gone");
    EXPECT_EQ(SavedPictures(session, 2).size(), 2u) << "the page it kept saves";
    Run(session, "wait 3\ntap PrintablesPack/Close\nwait 1\ntargets\n", "closed again");
    EXPECT_TRUE(Lists("PackSheet")) << out.str();
}

TEST_F(PrintablesAreaTest, APushNamingPrintablesOpensTheAreaAndAPackSavesFromThere) {
    app::Application application(options, Offscreen(7));
    Session session(application, out);
    Run(session,
        "until game_selection_screen\nwait 1\n"
        R"(push {"id": "p1", "opened": true, "data": {"screen_to_open": "Printables"}})"
        "\nwait 3\n" +
            YearTaps(30) + "until printables_screen type=Sheets\nwait 1\ntargets\n",
        "push");
    EXPECT_TRUE(Lists("PackSheet")) << out.str();
    Run(session, std::string(OpenPack) + std::string(SaveFirstPage) + "wait 0.6\n", "pack");
    auto saved = SavedPictures(session, 1);
    ASSERT_EQ(saved.size(), 1u) << out.str();
    EXPECT_GT(engine::Image::Load(saved.front()).Width(), 0);
    Run(session,
        "wait 3\ntap PrintablesPack/Close\nwait 1\ntap PrintablesNavigation/Back\n"
        "until game_selection_screen from=Printables\n",
        "back");
}

// The programme by touch: the welcome opens the first pack by itself, the ladder counts down to the
// next week, and a week later the new pack lets the parent choose the next one's category, which
// opens; the category whose one pack is opened is no longer offered the week after.
TEST_F(PrintablesAreaTest, TheProgrammeHandsOutAPackAWeekAndTheParentChoosesTheNext) {
    constexpr int Week = 7 * 24 * 3600;
    const glm::ivec2 size{1280, 720};
    options.width = size.x;
    options.height = size.y;
    {
        app::Application application(options, Offscreen(7));
        Session session(application, out);
        Run(session,
            ToTheCatalogue() +
                "tap Progress\nuntil printables_screen from=Sheets type=starting_pack\nwait 1\n"
                "targets\n" +
                Shot("welcome", size),
            "welcome");
        EXPECT_TRUE(Lists("Continue")) << out.str();
        ExpectFits("the welcome");
        Run(session,
            "tap Continue\nuntil printables_screen from=Progress type=pack pack_name=letters\nwait 2\n"
            "tap PrintablesPack/Close\nwait 1\ntargets\n" +
                Shot("ladder", size),
            "first pack");
        EXPECT_NE(out.str().find(R"("type":"Progress","last_unlocked_week":1,)"), std::string::npos) << out.str();
        ExpectFits("the ladder");
        Run(session,
            "tap PackStep/Card\nuntil printables_screen from=Progress type=pack pack_name=letters\nwait 1\n"
            "tap PrintablesPack/Close\nwait 1\n",
            "week one again");

        Run(session,
            fmt::format("later {}\nuntil printables_screen type=new_pack_opened\nwait 1\n", Week) +
                "tap Continue\nuntil printables_screen type=new_pack_choosing\nwait 1\ntargets\n" +
                Shot("choose", size),
            "new pack");
        EXPECT_NE(out.str().find(R"("packs_list":["numbers","shapes","colours"])"), std::string::npos) << out.str();
        ExpectFits("the choice");
        Run(session,
            "tap PackCategory\nuntil printable_pack_chosen pack_name=numbers\n"
            "until printables_screen from=Progress type=pack pack_name=numbers\nwait 1\n"
            "tap PrintablesPack/Close\nwait 1\n",
            "chosen");
        Run(session,
            fmt::format("later {}\nuntil printables_screen type=new_pack_opened\nwait 1\n", Week) +
                "tap Continue\nuntil printables_screen type=new_pack_choosing\n",
            "third week");
        EXPECT_NE(out.str().find(R"("packs_list":["shapes","colours"])"), std::string::npos) << out.str();
    }
    // The next launch keeps the two weeks opened (its clock starts where the first one's did).
    app::Application again(options, Offscreen(7));
    Session session(again, out);
    Run(session, ToTheCatalogue() + "tap Progress\nuntil printables_screen type=Progress\n", "again");
    EXPECT_NE(out.str().find(R"("last_unlocked_week":2,)"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace driver
