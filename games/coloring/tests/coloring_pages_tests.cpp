// The colouring pages' painting and the free pages' list: what survives a restart, what an
// unpainted page costs, and what a damaged list gives.

#include "engine/core/log.hpp"
#include "engine/storage/file_writer.hpp"
#include "engine/window/window.hpp"
#include "foundation/storage/persistent_data.hpp"
#include "games/coloring/coloring_pages.hpp"
#include "games/coloring/coloring_settings.hpp"
#include "games/elements/paint/paint_canvas.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace games::coloring {
namespace {

constexpr glm::ivec2 PageSize{64, 48};
// A quarter of the page each way, so a page scaled down to its icon keeps its proportions.
constexpr glm::ivec2 IconSize{16, 12};

engine::Image White() { return engine::Image(PageSize.x, PageSize.y, paint::PaperWhite); }
// A single pixel off white is the least painting there is, and the tests below expect it to make a
// page edited.
engine::Image Dabbed() {
    auto image = White();
    image.Set(10, 10, {200, 30, 30, 255});
    return image;
}

// Gives each test a folder and a free pages' storage of its own, while the window is shared by the
// suite. Restart and Store replace the storage within a test, so pages fetched before them belong
// to the storage that was dropped.
class ColoringPagesTest : public ::testing::Test {
protected:
    // The paint kit's canvas keeps its pixels in a texture.
    static void SetUpTestSuite() {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.offscreen = true;
        options.size = {64, 64};
        window = engine::Window::Create(options);
        window->MakeCurrent();
    }
    static void TearDownTestSuite() { window = {}; }
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders; the folder is emptied first in case an earlier run left files in it.
        folder = std::filesystem::temp_directory_path() / fmt::format("coloring-{}-{}", ::getpid(), info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        foundation::PersistentData::SetFolder(folder);
        // The sink is set before the first storage is made, so warnings from loading are caught
        // too. Other levels are dropped while a test runs.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
        Restart();
    }
    void TearDown() override {
        // The storage goes first and the writer is flushed next, so that no write still waiting
        // lands in the folder after it is removed.
        storage.reset();
        engine::FileWriter::Shared().Flush();
        // The test's sink captures this fixture, so it has to be replaced before the fixture is
        // destroyed.
        engine::Log::SetSink(std::move(previousSink));
        foundation::PersistentData::SetFolder(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    // The storage as the next start of the app makes it.
    void Restart() {
        // The old storage is dropped and its writes flushed before the new one is made, so the new
        // one can know only what reached the disk.
        storage.reset();
        engine::FileWriter::Shared().Flush();
        storage = std::make_unique<FreeDrawingLevelsSettingsStorage>("FreeDrawingLevels", "BlankPageConfig", PageSize,
                                                                     IconSize);
    }
    // Puts the text into the config file as it stands, so a test can pass entries the storage
    // would not write itself. The flush comes first, or a waiting write could replace the file.
    // The stream is a temporary that closes at the end of its statement, before Restart reads the
    // file.
    void Store(const std::string& list) {
        storage.reset();
        engine::FileWriter::Shared().Flush();
        std::ofstream(folder / "BlankPageConfig") << R"({"FreeDrawingLevels": )" << list << "}";
        Restart();
    }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& page : storage->LevelsSettings()) ids.push_back(page->Id());
        return ids;
    }
    // One stored entry with the suite's page and icon sizes. The doubled braces are fmt's way to
    // write a single one, and the id goes in unescaped.
    static std::string Page(const std::string& id, bool edited = true) {
        return fmt::format(R"({{"Id": "{}", "Size": {{"x": 64, "y": 48}}, "IconSize": {{"x": 16, "y": 12}},)"
                           R"( "IsEdited": {}}})",
                           id, edited);
    }

    static inline engine::Ref<engine::Window> window;
    std::filesystem::path folder;
    std::unique_ptr<FreeDrawingLevelsSettingsStorage> storage;
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
};

// With no pages the number is 0. Of 0, 3 and 1 the highest is 3, which gives 4: the gap at 2 is
// not filled, and the id ending in x7 does not count as a number. The list keeps its stored order,
// with the new page last.
TEST_F(ColoringPagesTest, ANewPageTakesOneAboveTheHighestNumber) {
    EXPECT_EQ(storage->GetNewLevelId(), "BlankPageConfig0");
    Store(fmt::format("[{}, {}, {}, {}]", Page("BlankPageConfig0"), Page("BlankPageConfig3"), Page("BlankPageConfig1"),
                      Page("BlankPageConfigx7")));
    EXPECT_EQ(storage->GetNewLevelId(), "BlankPageConfig4");
    EXPECT_EQ(storage->CreateNewLevel()->Id(), "BlankPageConfig4");
    Restart();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"BlankPageConfig0", "BlankPageConfig3", "BlankPageConfig1",
                                               "BlankPageConfigx7", "BlankPageConfig4"}));
    EXPECT_EQ(storage->GetLevelSettings("BlankPageConfig3")->Id(), "BlankPageConfig3");
    EXPECT_EQ(storage->GetLevelSettings("BlankPageConfig9"), nullptr);
}

// Follows one page from an untouched sheet through painting, a restart and erasing. The page
// object is held past the restart only for its id; the state is read from the object the new
// storage gives.
TEST_F(ColoringPagesTest, AFreePagesStrokesIconAndEditedFlagSurviveARestart) {
    auto page = storage->CreateNewLevel();
    auto& config = page->PageConfig();
    config.SaveUserChanges(White());
    EXPECT_FALSE(page->IsEdited());
    EXPECT_FALSE(config.LoadUserChanges()) << "an all-white sheet writes nothing";
    paint::PaintCanvas canvas(PageSize);
    canvas.BeginStroke({paint::PaintTool::Marker, {30, 160, 90, 255}, 10}, {5, 5});
    canvas.StrokeTo({50, 40});
    canvas.EndStroke();
    config.SaveUserChanges(canvas.Pixels());
    config.SaveUserIcon(paint::ScaledImage(canvas.Pixels(), IconSize));
    EXPECT_TRUE(page->IsEdited());
    Restart();
    auto again = storage->GetLevelSettings(page->Id());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsEdited());
    const auto strokes = again->PageConfig().LoadUserChanges();
    ASSERT_TRUE(strokes);
    // The strokes have to come back byte for byte, so they cannot be stored in a format that loses
    // detail.
    EXPECT_TRUE(std::equal(strokes->Bytes().begin(), strokes->Bytes().end(), canvas.Pixels().Bytes().begin()));
    const auto icon = again->PageConfig().LoadUserIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Size(), IconSize);
    // Erased back to white: no longer edited, the old strokes stay until the page is reset.
    again->PageConfig().SaveUserChanges(White());
    // The flag and the strokes are separate: a white save clears the first but leaves the stored
    // picture to be loaded.
    EXPECT_FALSE(again->IsEdited());
    EXPECT_TRUE(again->PageConfig().LoadUserChanges());
    Restart();
    EXPECT_FALSE(storage->GetLevelSettings(page->Id())->IsEdited());
}

// Of four new pages only number 2 is painted. Number 1 has an icon but no strokes, which does not
// make it edited, so it goes with 0 and 3 and its icon file goes too.
TEST_F(ColoringPagesTest, ValidateRemovesEveryUnpaintedPageWithItsFiles) {
    std::vector<std::shared_ptr<ILevelsSettings>> pages;
    for (int i = 0; i < 4; ++i) pages.push_back(storage->CreateNewLevel());
    pages[2]->PageConfig().SaveUserChanges(Dabbed());
    pages[1]->PageConfig().SaveUserIcon(engine::Image(4, 4, paint::PaperWhite));
    storage->Validate();
    EXPECT_EQ(Ids(), std::vector<std::string>{pages[2]->Id()});
    // The file is looked for only after the flush, when waiting file work is done.
    engine::FileWriter::Shared().Flush();
    EXPECT_FALSE(std::filesystem::exists(folder / (pages[1]->Id() + ".icon.png")));
    Restart();
    EXPECT_EQ(Ids(), std::vector<std::string>{pages[2]->Id()});
}

// Five painted pages and an empty one make six for a limit of five. The empty one goes although it
// is the newest, so age decides only among painted pages.
TEST_F(ColoringPagesTest, AnUnpaintedSixthPageNeverPushesOutAPaintedOne) {
    std::vector<std::string> painted;
    for (int i = 0; i < 5; ++i) {
        auto page = storage->CreateNewLevel();
        page->PageConfig().SaveUserChanges(Dabbed());
        painted.push_back(page->Id());
    }
    storage->CreateNewLevel();  // added and left without a stroke
    storage->Tidy(5);
    EXPECT_EQ(Ids(), painted);
    engine::FileWriter::Shared().Flush();
    for (const auto& id : painted) EXPECT_TRUE(std::filesystem::exists(folder / (id + ".png"))) << id;
    // With more painted pages than are kept, the oldest go.
    auto newest = storage->CreateNewLevel();
    // Now six pages are painted, so the first is dropped with its strokes file and the list begins
    // at the second.
    newest->PageConfig().SaveUserChanges(Dabbed());
    storage->Tidy(5);
    EXPECT_EQ(Ids().front(), painted[1]);
    EXPECT_EQ(Ids().back(), newest->Id());
    engine::FileWriter::Shared().Flush();
    EXPECT_FALSE(std::filesystem::exists(folder / (painted[0] + ".png")));
}

TEST_F(ColoringPagesTest, StoredEntriesThatAreNoPagesAreDroppedAndIdsStayPlainNames) {
    // Seven entries, of which two are pages. The five others are an empty id, an id that climbs
    // out of the folder, a width of -4, an entry without an id and a bare number.
    Store(fmt::format(R"([{}, {}, {}, {}, {{"Size": {{"x": 1, "y": 1}}}}, {}, 7])", Page("BlankPageConfig0"), Page(""),
                      Page("../../escape"),
                      R"({"Id": "BlankPageConfig2", "Size": {"x": -4, "y": 48}, "IconSize": {"x": 16, "y": 12}})",
                      Page("BlankPageConfig5")));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"BlankPageConfig0", "BlankPageConfig5"}));
    // Warnings add up over the whole test, so they are counted before the next Store. The entry
    // without an id is as quiet as the empty one, which leaves three.
    EXPECT_EQ(warnings.size(), 3u) << "the escaping id, the bad size and the number; an empty id is quiet";
    Store(R"({"not": "a list"})");
    EXPECT_TRUE(Ids().empty());
    // An id becomes a file name in the storage folder, so a separator or a parent folder's name is
    // refused when the page is made.
    EXPECT_THROW(FreeDrawingLevelSettings("a/b", PageSize, IconSize), std::invalid_argument);
    EXPECT_THROW(SvgLevelSettings("..", "p", "i", PageSize, IconSize), std::invalid_argument);
}

// Template pages keep no flag in the free pages' list: a second object with the same id learns
// from the strokes file whether the page is edited. The counter shows which calls raise the event,
// and a white save of an unedited page raises nothing.
TEST_F(ColoringPagesTest, ATemplatePageIsEditedByItsColourAndResetByItsReset) {
    auto page = std::make_shared<SvgLevelSettings>("animals_cat", "colouring_page_cat", "icon_cat", PageSize, IconSize);
    int raised = 0;
    page->OnEditsReset.Add([&] { ++raised; });
    EXPECT_FALSE(page->IsEdited());
    page->SaveUserChanges(White());
    EXPECT_FALSE(page->IsEdited());
    EXPECT_EQ(raised, 0);
    page->SaveUserChanges(Dabbed());
    EXPECT_TRUE(page->IsEdited());
    EXPECT_EQ(raised, 1);
    // The next start of the app finds the edit in the strokes file.
    SvgLevelSettings restarted("animals_cat", "colouring_page_cat", "icon_cat", PageSize, IconSize);
    EXPECT_TRUE(restarted.IsEdited());
    SvgLevelsSettingsStorage list({page});
    EXPECT_EQ(list.GetLevelSettings("animals_cat"), page);
    EXPECT_EQ(list.GetLevelSettings("animals_dog"), nullptr);
    page->ResetEdits();
    EXPECT_FALSE(page->IsEdited());
    // The reset takes the count from 1 to 3, as clearing the edited state raises the event as well
    // as the reset itself.
    EXPECT_EQ(raised, 3) << "once for the change, once for the reset";
    EXPECT_FALSE(SvgLevelSettings("animals_cat", "p", "i", PageSize, IconSize).IsEdited());
    // A damaged strokes file is an unedited page.
    std::ofstream(folder / "animals_cat.png") << "PNTS but short";
    EXPECT_FALSE(SvgLevelSettings("animals_cat", "p", "i", PageSize, IconSize).IsEdited());
}

// The wipe happens once in a process, so this test needs to make the first call to
// ResetSvgOnFirstStart; a test that called it earlier in the same process would turn the first
// result to false.
TEST_F(ColoringPagesTest, TheFirstStartInAProcessWipesTheTemplatePagesAndLeavesTheFreeOnes) {
    auto cat = std::make_shared<SvgLevelSettings>("animals_cat", "p", "i", PageSize, IconSize);
    auto dog = std::make_shared<SvgLevelSettings>("animals_dog", "p", "i", PageSize, IconSize);
    cat->SaveUserChanges(Dabbed());
    auto freePage = storage->CreateNewLevel();
    freePage->PageConfig().SaveUserChanges(Dabbed());
    // Ownership moves to the shared pointer the categories need. The fixture's storage is null
    // from here on, so Restart and Ids are not used in this test.
    auto freePages = std::shared_ptr<LevelsSettingsStorage>(storage.release());
    // The last category has no storage at all, so the reset also has to pass over a null one.
    const CategoriesSettingsStorage categories(
        {CategorySettings(CategoryType::Animals, "animals", nullptr, nullptr,
                          std::make_shared<SvgLevelsSettingsStorage>(std::vector{cat, dog})),
         CategorySettings(CategoryType::FreeDrawing, "free", nullptr, nullptr, freePages),
         CategorySettings(CategoryType::Dino, "dino", nullptr, nullptr, nullptr)});
    EXPECT_TRUE(ResetSvgOnFirstStart(categories));
    EXPECT_FALSE(cat->IsEdited());
    // A fresh object reads the disk, which shows that the file was wiped and not just the state
    // held by cat.
    EXPECT_FALSE(SvgLevelSettings("animals_cat", "p", "i", PageSize, IconSize).IsEdited());
    EXPECT_TRUE(freePage->IsEdited());
    EXPECT_TRUE(freePage->PageConfig().LoadUserChanges());
    // A second start in the same process keeps what the child coloured since.
    cat->SaveUserChanges(Dabbed());
    EXPECT_FALSE(ResetSvgOnFirstStart(categories));
    EXPECT_TRUE(SvgLevelSettings("animals_cat", "p", "i", PageSize, IconSize).IsEdited());
    // Lets go of the test's own share; the categories keep theirs until the test body ends, which
    // is before TearDown flushes and removes the folder.
    freePages.reset();
}

}  // namespace
}  // namespace games::coloring
