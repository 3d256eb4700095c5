#pragma once
// The colouring book: two screens in one scene. On the category screen the child picks a category
// and one of its pages, or adds a blank page in free drawing; on the drawing screen the page lies
// on the paint canvas and the child paints it with the brush bar's tools in the palette's colours,
// and may save the framed picture to the gallery. The menu button goes back from a page to the
// categories, and from the categories out of the game.
//
// The game is not a run of levels: the launcher starts none. Each page opened is a level, started
// as the page opens and completed as the child leaves it; the painting is saved to the page then.
// Leaving a painted page is praised: the first time in a game with a jingle, then by the voice.

#include "engine/content/content_pack.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/coloring/brush_bar.hpp"
#include "games/coloring/category_levels_screen.hpp"
#include "games/coloring/coloring_book.hpp"
#include "games/coloring/coloring_gallery_controller.hpp"
#include "games/coloring/coloring_helpers.hpp"
#include "games/coloring/coloring_page_input.hpp"
#include "games/elements/layout/screen_content_frame_renderer.hpp"
#include "games/elements/paint/page_art.hpp"
#include "games/framework/game/game_base.hpp"

#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::coloring {

class ColoringGame final : public Game {
public:
    static void Fields(engine::FieldTable<ColoringGame>& t);

    static constexpr float BackButtonDelay = 1.5f;
    // How long a painted page is celebrated as the child is back among the pages, before its level
    // is counted ended.
    static constexpr float CelebrationSeconds = 2.5f;
    // A picture saved to the gallery is shown taken: the screen flashes white and fades back.
    static constexpr float FlashAlpha = 0.85f;
    static constexpr float FlashSeconds = 0.45f;
    // How many frames a page's line art is asked back for once the page is closed.
    static constexpr int ReleaseFrames = 4;

    static constexpr HintId CategoryTutorialHint{"helper_tap_on_random_category"};
    static constexpr HintId CategoryImitationHint{"helper_tap_on_random_category_imitation"};
    static constexpr HintId LevelImitationHint{"helper_tap_on_random_level_imitation"};
    static constexpr HintId PulsateTemplatesHint{"helper_pulsate_templates"};
    static constexpr HintId DrawingTutorialHint{"helper_tap_on_drawing_tool"};
    static constexpr HintId DrawingImitationHint{"helper_tap_on_drawing_tool_imitation"};
    static constexpr HintId PulsatePaletteHint{"helper_pulsate_all_colours_on_palette"};
    static constexpr HintId PulsateToolsHint{"helper_pulsate_drawing_tools"};
    static constexpr HintTrigger FirstSceneAction{"intro_tutorial_first_scene"};
    static constexpr HintTrigger SecondSceneAction{"intro_tutorial_second_scene"};

    // The content pack the pages' line art and icons come from; the scene's builder gives it.
    void SetPack(engine::Ref<engine::ContentPack> pack) { _pack = std::move(pack); }

    engine::Task<> StartGameAsync() override;
    void ChangeGamePause(bool isPaused) override;
    // "category_page" in lower case; the page part is empty with no page open.
    std::string LevelId() const override;

    // The hints, forwarded to the controller of the screen on show.
    engine::Task<> ShowTutorialAsync();
    engine::Task<> ShowPulsateItemsAsync();
    engine::Task<> ShowTapOnRandomItemImitationAsync();
    engine::Task<> ShowPulsateColourPaletteAsync();
    engine::Task<> ShowTapOnRandomCategoryImitationAsync();
    engine::Task<> HideHandHelperAsync(bool force);
    engine::Task<> CancelAllPulsationsAsync(bool force);

    // For players and tests.
    bool IsDrawing() const noexcept { return _drawing; }
    // The category screen takes taps: shown and uncovered, no page pulsing, no tutorial running.
    bool IsSelectionInteractive() const;
    // The drawing screen takes taps: a page is open, its intro had its turn and the palette stands.
    bool IsDrawingInteractive() const;
    CategoryLevelsScreenController& Screen() const { return *_categoryLevelsScreenController; }
    BrushSelectionController& BrushBar() const { return _brushSelectionController.Get(); }
    BrushSettingsController& Palette() const { return _brushSettingsController.Get(); }
    paint::PaintCanvasView& Canvas() const { return _canvas.Get(); }
    ColoringGalleryController& Gallery() const { return _coloringGalleryController.Get(); }
    const CategoriesSettingsStorage& Categories() const { return *_categoriesSettingsStorage; }
    const std::vector<CategoryType>& AvailableCategories() const noexcept { return _availableCategories; }
    CategoryType PlayingCategory() const noexcept { return _playingCategoryType; }
    const std::string& PlayingLevelId() const noexcept { return _playingLevelId; }
    // Pages left with paint on them in this game.
    int PaintedPagesLeft() const noexcept { return _paintedPagesLeft; }
    // A painted page left is being celebrated: the confetti rains.
    bool IsCelebrating() const noexcept { return _celebrating; }
    ColoringBaseHelperController* CurrentHelper() const { return _currentHelperController.Raw(); }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    std::string ButtonSoundKey() const override;
    void InitializeGameModel(std::shared_ptr<const IGameModel> model) override;
    void InitializeGamePlay() override;
    void InitializeUi() override;
    void InitializeHelpers() override;
    void SubscribeUiEvents() override;
    void UnSubscribeUiEvents() override;
    void MenuButtonClicked() override;
    void OnDestroyed() override;

private:
    void ShowCategoryLevelsScreen();
    void OnLevelSelected(CategoryType category, std::string pageId);
    engine::Task<> OpenPageAsync(CategoryType category, std::string pageId);
    void DropPagesAhead();
    void StartLevel(CategoryType category, const std::string& pageId);
    // Throws std::invalid_argument naming a category or page the book lacks.
    std::shared_ptr<ILevelsSettings> FindPage(CategoryType category, const std::string& pageId) const;
    void OnMenuButtonClicked();
    engine::Task<> LeavePageAsync();
    engine::Task<> ClosePageAsync();
    engine::Task<> ReleaseLinesAsync(std::string lines);
    engine::Task<> CelebrateAsync();
    // Writes the open page's strokes and icon through the page (the app paused, the game ended):
    // every icon on the way is written first, then the page's own.
    void SavePage();
    // The same for a page left under the cover, which is closed as its paint is read, before its
    // strokes and icon are made of the paint, so that the page is not held beside them. The icon is
    // made and encoded on the pack's threads, of the paint on its way to the strokes file (no copy
    // of its own) and of the line art read from its file, and written and shown in the list once
    // made: reading the line art back from the GPU, scaling the page and encoding the icon took the
    // main thread a frame's time.
    void SaveAndClosePage();
    struct MadeIcon {
        engine::Image Picture;
        std::string Png;
    };
    std::future<MadeIcon> IconAhead(paint::SavedPaint paint, IPageConfig& config) const;
    engine::Task<> WriteIconsAsync();
    void WriteIcons();
    struct IconOnTheWay {
        std::shared_ptr<ILevelsSettings> Page;
        std::future<MadeIcon> Icon;
    };
    void WriteIcon(IconOnTheWay made);
    void PointerDownOnPage(glm::vec2 world);
    void PointerUpOnPage(glm::vec2 world);
    void OnDragged();
    void OnSelectedColorChanged();
    void ResetHelpers();
    engine::Task<> PlayWinSoundsAsync();
    void RegisterSelectionHelpers();
    void RegisterDrawingHelpers();
    engine::Task<> StartTutorialFirstSceneAsync();
    engine::Task<> StartTutorialSecondSceneAsync();
    engine::Task<> SwitchBackButtonOnLater();
    void StopBrushSound();
    // Sounds decoded ahead of their play: the tools' tutorial as a page is picked, the selected
    // tool's, and the fanfare and praise of a painted page as it is left (not before: held while
    // the page is painted, they would add to what saving it to the gallery holds).
    void PrefetchPageSounds();
    void PrefetchToolSounds();
    void PrefetchPraiseSounds();
    void OnPictureSaved(bool saved);
    engine::Ref<engine::Texture> DefaultIcon(const std::string& picture);
    const BrushSoundSettings* BrushSoundOf(const std::string& brushId) const;

    // Authored.
    engine::AssetRef<ColoringBookData> _book;
    engine::Handle<paint::PaintCanvasView> _canvas;
    engine::Handle<ColoringPageInput> _pageInput;
    engine::Handle<layout::ScreenContentFrameRenderer> _screenContentFrameRenderer;
    engine::Handle<BrushSettingsController> _brushSettingsController;
    engine::Handle<BrushSelectionController> _brushSelectionController;
    engine::Handle<ColorViewFactory> _colorViewFactory;
    engine::Handle<LevelsViewFactory> _levelsViewFactory;
    engine::Handle<CategoryLevelsScreenView> _categoryLevelsScreenView;
    engine::Handle<engine::SceneObject> _drawingView;
    engine::Handle<ColoringGalleryController> _coloringGalleryController;
    engine::Handle<engine::SkeletonAnimation> _tibo;
    engine::Handle<engine::SceneObject> _winParticles;
    engine::Handle<engine::UiImage> _saveFlash;
    engine::Ref<engine::Tween> _flash;

    engine::Ref<engine::ContentPack> _pack;
    // The page picked, whose map of areas and saved strokes are read while the cover comes in.
    std::optional<paint::PageArtAhead> _pageAhead;
    struct StrokesAhead {
        CategoryType Category = CategoryType::None;
        std::string Page;
        std::future<std::optional<engine::Image>> Strokes;
    };
    std::optional<StrokesAhead> _strokesAhead;
    // The icons of pages left, oldest first: written in that order, so that a page left twice keeps
    // the later.
    std::deque<IconOnTheWay> _iconsOnTheWay;
    std::shared_ptr<CategoriesSettingsStorage> _categoriesSettingsStorage;
    std::shared_ptr<LineSettings> _lineSettings = std::make_shared<LineSettings>();
    std::vector<engine::EnumKey> _categoryClickSounds{engine::EnumKey(ColoringAudioEnum::Tap_13),
                                                      engine::EnumKey(ColoringAudioEnum::Tap_14)};
    std::vector<BrushSoundSettings> _brushSoundsSettings;
    engine::Ref<ColoringBaseHelperController> _currentHelperController;
    std::unique_ptr<CategoryLevelsScreenController> _categoryLevelsScreenController;
    std::vector<CategoryType> _availableCategories;
    GameDataRef _gameData;
    CategoryType _playingCategoryType = CategoryType::None;
    std::string _playingLevelId;
    std::shared_ptr<ILevelsSettings> _playingPage;
    bool _isWinSoundPlayed = false;
    HeldSound _winSoundStream;
    HeldSound _brushSoundStream;
    const BrushSoundSettings* _brushSound = nullptr;
    size_t _playingBrushSoundIndex = 0;
    bool _colorInitialized = false;
    bool _drawing = false;
    bool _drawingIntroDone = false;
    bool _selectionIntroDone = false;
    bool _leaving = false;
    bool _leftPainted = false;
    // Whether the open page was touched with a tool.
    bool _pagePainted = false;
    bool _celebrating = false;
    int _paintedPagesLeft = 0;
};

}  // namespace games::coloring
