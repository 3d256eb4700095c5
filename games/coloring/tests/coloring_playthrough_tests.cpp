// The colouring book played through the framework's playthrough, with the game's own entry of the
// game tables and its own launcher: from the first-launch tutorials on, pages of every category
// are opened, painted, saved to a gallery and left, and the game is left at random moments.

#include "cmake/build_tree.hpp"
#include "engine/ui/event_system.hpp"
#include "games/coloring/coloring_game.hpp"
#include "games/coloring/coloring_player.hpp"
#include "games/coloring/coloring_scene.hpp"
#include "games/coloring/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <chrono>
#include <thread>

namespace games::coloring::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&layout::RegisterTypes, &RegisterTypes}, &ColoringScene::ClipSource,
    {&engine::TableOfEnum<ColoringAudioEnum>()});

// A gallery that keeps what it is given.
class KeptPictures final : public core::gallery::IGalleryProvider {
public:
    core::gallery::GalleryPermission Permission() const override {
        return core::gallery::GalleryPermission::Authorized;
    }
    core::gallery::GalleryPermission RequestPermission() override { return Permission(); }
    core::gallery::GalleryPermission Save(const engine::Ref<engine::Texture>& texture, const std::string& albumName,
                                          const std::string& fileName, core::gallery::SaveCallback callback) override {
        saved.push_back(albumName + "/" + fileName);
        last = texture;
        if (callback) callback(true, fileName);
        return Permission();
    }
    std::vector<std::string> saved;
    engine::Ref<engine::Texture> last;
};

std::shared_ptr<KeptPictures> Pictures() {
    static const auto pictures = std::make_shared<KeptPictures>();
    return pictures;
}

// The save's notes in English, each text its key: the playthrough reads no text of them.
class KeyTexts final : public services::localization::ILocalizationSystem {
public:
    using Language = services::localization::Language;
    Language GetLanguage() const override { return Language::English; }
    void SetLanguage(Language) override {}
    std::vector<Language> AvailableLanguages() const override { return {Language::English}; }
    const services::localization::LocalizationSettings* CurrentSettings() const override { return &_english; }
    engine::Event<>& LanguageChanged() override { return _changed; }
    const services::localization::LocalizationSettings& GetSettings(Language) const override { return _english; }
    std::string GetText(const std::string& key) override { return key; }
    std::string GetText(const std::string& key, Language&) override { return key; }
    std::string GetTextIn(const std::string& key, Language) override { return key; }
    bool IsInitialized() const override { return true; }
    void Initialize(std::shared_ptr<const services::localization::LocalizationSettingsStorage>,
                    std::shared_ptr<services::localization::ILocalizationDescriptorsProvider>) override {}

private:
    services::localization::LocalizationSettings _english;
    engine::Event<> _changed;
};

// What the save's note is written with.
engine::Ref<engine::FontLibrary> NoteFonts() {
    static const auto fonts = [] {
        auto library = engine::New<engine::FontLibrary>();
        library->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        return library;
    }();
    return fonts;
}

games::testing::GameUnderTest Coloring() {
    // A page of each of the four categories, the blank page last.
    auto game = games::testing::UnderTestFromPack(&Register, GameType::Coloring, PELLO_CONTENT_DIR, 4);
    game.Settings.Services.Gallery = Pictures();
    game.Settings.Services.Fonts = NoteFonts();
    game.Settings.Services.Localization = std::make_shared<KeyTexts>();
    return game;
}

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(Coloring, GamePlaythroughTest, ::testing::Values(Coloring()));

}  // namespace
}  // namespace games::coloring::testing

namespace games::testing {
namespace {

// Each page painted and left is praised, saved to the gallery under its level id, keeps its
// painting for the next opening and shows its own icon in the list; the screen takes taps again
// after every tutorial. The pack holds the line art of no page left.
TEST_P(GamePlaythroughTest, ColoringPagesArePaintedSavedAndKeptFromTheTutorialsOn) {
    auto pictures = coloring::testing::Pictures();
    pictures->saved.clear();
    Open(DifficultyType::Easy);
    Play(2);
    auto& game = CurrentGameAs<coloring::ColoringGame>();
    EXPECT_EQ(game.PaintedPagesLeft(), 2);
    EXPECT_EQ(pictures->saved, (std::vector<std::string>{"Pello/animals_fish", "Pello/dino_dino"}));
    ASSERT_TRUE(pictures->last);
    EXPECT_EQ(pictures->last->Size(), glm::ivec2(1200, 960));
    ASSERT_TRUE(RunUntil([&] { return game.IsSelectionInteractive(); }, 10));
    EXPECT_TRUE(engine::EventSystem::Current().Enabled());
    const auto* dino = game.Categories().GetCategorySettings(coloring::CategoryType::Dino);
    auto page = dino->GetLevelsSettingsStorage()->GetLevelSettings("dino");
    EXPECT_TRUE(page->IsEdited());
    // The page's own icon is made on the pack's threads once the page is left, then written and
    // shown in the list: in real time, which the test's frames outrun.
    const auto& buttons = game.Screen().ActiveLevelViews();
    ASSERT_TRUE(buttons.contains("dino"));
    EXPECT_TRUE(RunUntil(
        [&] {
            const auto& icon = buttons.at("dino")->Icon();
            if (icon && icon->Size() == page->PageConfig().IconSize()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return false;
        },
        60));
    const auto saved = page->PageConfig().LoadUserIcon();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Size(), page->PageConfig().IconSize());
    EXPECT_TRUE(coloring::HasColour(*saved));
    const auto& pack = *GameTestContent::Installed()->Pack();
    const auto* animals = game.Categories().GetCategorySettings(coloring::CategoryType::Animals);
    for (const auto& left : {animals->GetLevelsSettingsStorage()->GetLevelSettings("fish"), page}) {
        const auto lines = left->PageConfig().OutlinePicture();
        ASSERT_TRUE(pack.HasPicture(lines));
        EXPECT_FALSE(pack.KeepsPicture(lines)) << lines;
    }
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A painted page left is celebrated as a won level is, and counted ended once the celebration is
// over; a page picked while the confetti still rains ends it at once, before the next page's level
// starts.
TEST_P(GamePlaythroughTest, ColoringAPaintedPageEndsOnceCelebratedOrAsTheNextIsPicked) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<coloring::ColoringGame>();
    std::vector<std::string> order;
    std::vector<bool> celebratingAtEnd;
    auto started = game.LevelStarted().Add([&] { order.push_back("started"); });
    auto celebrated = game.WinCelebrated().Add([&] { order.push_back("celebrated"); });
    auto completed = game.LevelCompleted().Add([&] {
        order.push_back("ended");
        celebratingAtEnd.push_back(game.IsCelebrating());
    });
    Play(1);
    auto player = GetParam().MakePlayer();
    ASSERT_TRUE(AwaitLevel(*player));
    auto painting = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return game.IsCelebrating() && game.IsSelectionInteractive(); }, 60));
    const auto pages = game.Screen().OrderedLevelViews();
    ASSERT_FALSE(pages.empty());
    auto tap = touches->TapButtonAsync(engine::Handle<engine::Button>(&pages.front()->Button()->Button()));
    ASSERT_TRUE(RunUntil([&] { return game.IsDrawing() && game.IsLevelStarted(); }, 30));
    game.LevelStarted().Remove(started);
    game.LevelCompleted().Remove(completed);
    game.WinCelebrated().Remove(celebrated);
    EXPECT_EQ(order, (std::vector<std::string>{"celebrated", "ended", "started", "celebrated", "ended", "started"}));
    EXPECT_EQ(celebratingAtEnd, (std::vector<bool>{false, true}));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first launch: the category tutorial picks a category for the child, neither the one shown
// nor the last; the first page's tutorial picks a tool, neither the one selected nor the eraser.
// Taps reach neither screen while a tutorial shows, and both take taps again after.
TEST_P(GamePlaythroughTest, ColoringTutorialsPickACategoryAndAToolOnTheFirstLaunch) {
    difficulty->controller->difficulty = DifficultyType::Easy;
    launcher = GetParam().MakeLauncher(LauncherServices(loader));
    const auto& data = GetParam().Data;
    foundation::FrameTaskExtensions::Run(
        launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, data->LevelsData().front())));
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() != nullptr; }, 30));
    auto& game = CurrentGameAs<coloring::ColoringGame>();
    bool tutorialShown = false, touchesOff = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            tutorialShown = tutorialShown || game.Hints().IsShowing(coloring::ColoringGame::CategoryTutorialHint);
            touchesOff = touchesOff || !engine::EventSystem::Current().Enabled();
            return game.IsSelectionInteractive();
        },
        30));
    EXPECT_TRUE(tutorialShown);
    EXPECT_TRUE(touchesOff);
    const auto picked = game.Screen().SelectedCategorySettings()->Category();
    EXPECT_TRUE(picked == coloring::CategoryType::Dino || picked == coloring::CategoryType::Fairytale)
        << engine::EnumName(picked);

    auto player = GetParam().MakePlayer();
    auto opening = player->OpenLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return game.IsDrawing(); }, 30));
    tutorialShown = touchesOff = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            tutorialShown = tutorialShown || game.Hints().IsShowing(coloring::ColoringGame::DrawingTutorialHint);
            touchesOff = touchesOff || !engine::EventSystem::Current().Enabled();
            return game.IsDrawingInteractive();
        },
        30));
    EXPECT_TRUE(tutorialShown);
    EXPECT_TRUE(touchesOff);
    const auto& tool = game.BrushBar().SelectedBrushId();
    EXPECT_TRUE(tool == "Marker" || tool == "Bucket") << tool;
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The palette follows the tool: brush and marker share it, so switching between them keeps its
// buttons, its colour and its place; the eraser slides it out; the bucket brings it back with the
// colour chosen before on its first button, on, and the tools tinted in it.
TEST_P(GamePlaythroughTest, ColoringPaletteStaysForToolsThatShareItAndLeavesForTheEraser) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<coloring::ColoringGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsDrawingInteractive() && game.Palette().IsShown(); }, 30));
    auto& bar = game.BrushBar();
    auto& palette = game.Palette();
    bar.SelectBrush("Brush");
    Frames(30);
    const auto views = palette.OrderedViews();
    ASSERT_GE(views.size(), 3u);
    palette.OnColorSelected(std::prev(palette.ActiveViews().end())->first);
    const auto colour = palette.SelectedColor();
    bar.SelectBrush("Marker");
    Frames(30);
    EXPECT_EQ(palette.OrderedViews(), views);
    EXPECT_EQ(palette.SelectedColor(), colour);
    EXPECT_TRUE(palette.IsShown());
    bar.SelectBrush("Eraser");
    ASSERT_TRUE(RunUntil([&] { return palette.Scroll() == nullptr; }, 5));
    EXPECT_FALSE(palette.IsShown());
    bar.SelectBrush("Bucket");
    ASSERT_TRUE(RunUntil([&] { return palette.IsShown() && palette.Scroll() != nullptr; }, 5));
    const auto rebuilt = palette.OrderedViews();
    ASSERT_FALSE(rebuilt.empty());
    EXPECT_EQ(palette.ActiveViews().at(colour), rebuilt.front());
    EXPECT_EQ(rebuilt.front()->Owner().Name().rfind("ColorView_", 0), 0u);
    EXPECT_EQ(palette.SelectedColor(), colour);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A blank page added and left unpainted is gone the next time the list shows, with no praise for
// it; the painted ones stay, newest first after the add button. A tap on a page while the add
// button pulses opens nothing more.
TEST_P(GamePlaythroughTest, ColoringABlankPageLeftUnpaintedIsGoneAndThePaintedOnesStay) {
    Open(DifficultyType::Easy);
    Play(4);  // the fourth page is a blank one, painted
    auto& game = CurrentGameAs<coloring::ColoringGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsSelectionInteractive(); }, 30));
    ASSERT_EQ(game.Screen().SelectedCategorySettings()->Category(), coloring::CategoryType::FreeDrawing);
    auto pages = game.Screen().OrderedLevelViews();
    ASSERT_EQ(pages.size(), 2u);  // the add button and the painted page
    const int painted = game.PaintedPagesLeft();
    int started = 0;
    auto listener = game.LevelStarted().Add([&] { ++started; });
    auto first = touches->TapButtonAsync(engine::Handle<engine::Button>(&pages.front()->Button()->Button()));
    Frames(4);
    auto second = touches->TapButtonAsync(engine::Handle<engine::Button>(&pages.back()->Button()->Button()));
    ASSERT_TRUE(RunUntil([&] { return game.IsDrawingInteractive(); }, 30));
    Frames(30);
    EXPECT_EQ(started, 1);
    game.LevelStarted().Remove(listener);
    EXPECT_EQ(game.PlayingLevelId(), "BlankPageConfig1");
    EXPECT_EQ(game.LevelId(), "freedrawing_blankpageconfig1");
    ASSERT_TRUE(RunUntil([&] { return sceneSystem->Parts().MenuButton->IsOn(); }, 10));
    foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
    ASSERT_TRUE(RunUntil([&] { return game.IsSelectionInteractive(); }, 30));
    EXPECT_EQ(game.PaintedPagesLeft(), painted);
    std::vector<std::string> shown;
    for (const auto& [id, view] : game.Screen().ActiveLevelViews()) shown.push_back(id);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(game.Screen().ActiveLevelViews().contains("BlankPageConfig0"));
    EXPECT_FALSE(game.Screen().ActiveLevelViews().contains("BlankPageConfig1"));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
