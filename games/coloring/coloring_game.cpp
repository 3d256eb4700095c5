/*
 * Runs a game of two screens, one to pick a page from the book's categories and one to paint on
 * it, and moves between them under a cover. A pick starts reading the page's line art and strokes
 * on the pack's threads, and StartLevel collects them, opens the canvas and connects the tools,
 * palette and gallery button. Leaving takes the paint back out of the canvas, writes the strokes
 * and queues an icon that is made off the main thread and written later. _drawing tells which
 * screen is on and _leaving blocks a second exit, while _currentHelperController is swapped with
 * the screen, so the same hint functions serve both. The categories must be read from the model
 * and the book built before InitializeUi, which looks up each category in the book.
 */
#include "games/coloring/coloring_game.hpp"

#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/paint/page_files.hpp"
#include "games/elements/paint/paint_canvas.hpp"

#include <fmt/format.h>
#include <utility>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace games::coloring {
namespace {

// The two screens, each with its hints.
constexpr std::string_view SelectionGroup = "selection";
constexpr std::string_view DrawingGroup = "drawing";

// Works byte by byte. The lambda takes an unsigned char because tolower is undefined for the
// negative values a plain char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

engine::EnumKey KeyOf(ColoringAudioEnum key) { return engine::EnumKey(key); }

}  // namespace

// The four fields not marked Required are looked up with TryGet wherever they are used, so a scene
// may leave them out and lose just that effect. A new use of one of them needs the same test.
void ColoringGame::Fields(engine::FieldTable<ColoringGame>& t) {
    t.Add("book", &ColoringGame::_book).Required();
    t.Add("canvas", &ColoringGame::_canvas).Required();
    t.Add("pageInput", &ColoringGame::_pageInput).Required();
    t.Add("screenContentFrameRenderer", &ColoringGame::_screenContentFrameRenderer).Required();
    t.Add("brushSettingsController", &ColoringGame::_brushSettingsController).Required();
    t.Add("brushSelectionController", &ColoringGame::_brushSelectionController).Required();
    t.Add("colorViewFactory", &ColoringGame::_colorViewFactory).Required();
    t.Add("levelsViewFactory", &ColoringGame::_levelsViewFactory).Required();
    t.Add("categoryLevelsScreenView", &ColoringGame::_categoryLevelsScreenView).Required();
    t.Add("drawingView", &ColoringGame::_drawingView);
    t.Add("coloringGalleryController", &ColoringGame::_coloringGalleryController).Required();
    t.Add("tibo", &ColoringGame::_tibo);
    t.Add("winParticles", &ColoringGame::_winParticles);
    t.Add("saveFlash", &ColoringGame::_saveFlash);
}

std::optional<std::string> ColoringGame::BackgroundMusicKey() const {
    return KeyOf(ColoringAudioEnum::Background_Music_6).ToString();
}

std::string ColoringGame::ButtonSoundKey() const { return KeyOf(ColoringAudioEnum::Tap_5).ToString(); }

// Joins category and page in lower case: a category named Cats with the page Cat_01 would give
// "cats_cat_01". StartLevel sets both parts before it hands this id to the gallery controller.
// Closing a page does not clear them, so on the category screen the id still names the page last
// opened.
std::string ColoringGame::LevelId() const {
    if (_playingCategoryType == CategoryType::None) return Game::LevelId();
    return fmt::format("{}_{}", Lower(engine::EnumName(_playingCategoryType)), Lower(_playingLevelId));
}

// Each level of the model stands for one category, and its id must be the name of a CategoryType
// member. The order of the levels becomes the order in which InitializeUi passes the categories to
// the screen. The list is cleared first, so a second call does not double it.
void ColoringGame::InitializeGameModel(std::shared_ptr<const IGameModel> model) {
    Game::InitializeGameModel(model);
    _gameData = model->GameData();
    _availableCategories.clear();
    for (const auto& level : _gameData->LevelsData()) {
        auto category = engine::TryParseEnum<CategoryType>(level->Id());
        // None is refused as well as an unknown name, because LevelId takes None to mean that no
        // page has been picked.
        if (!category || *category == CategoryType::None)
            throw std::invalid_argument(fmt::format("The colouring game's level {} names no category", level->Id()));
        _availableCategories.push_back(*category);
    }
}

// Stops with an exception when a service is absent, before anything is built that would use it.
void ColoringGame::InitializeGamePlay() {
    Game::InitializeGamePlay();
    if (!Services.GamePlayInput || !Parts().Audio || !Parts().Camera || !_pack)
        throw std::logic_error(
            "The colouring game needs the gameplay input, the scene's audio, the camera and the pack");
    if (!Services.Gallery) throw std::logic_error("The colouring game was given no gallery");
    if (!Services.Fonts || !Services.Localization)
        throw std::logic_error("The colouring game was given no fonts or texts for its notes");
    // InitializeUi, StartGameAsync, FindPage and StartLevel all read this storage, so it has to be
    // built before any of them runs.
    _categoriesSettingsStorage = _book->Build();
    // Sounds by their member names; the bucket's two alternate from touch to touch.
    _brushSoundsSettings = {BrushSoundSettings("Brush", {"Brush"}, true),
                            BrushSoundSettings("Eraser", {"Eraser"}, true),
                            BrushSoundSettings("Marker", {"Marker"}, true),
                            BrushSoundSettings("Bucket", {"Tracing_1", "Tracing_2"}, false)};
    _pageInput->Construct(SharedInput(), Parts().Camera, _lineSettings);
    _coloringGalleryController->Construct(
        Services.Gallery,
        std::make_shared<const ui::information::InformationViewBuilder>(Services.Fonts, Services.Localization));
    if (auto* drawing = _drawingView.TryGet()) drawing->SetActive(false);
    // The categories' tutorial is the first line the game says: decoded while the cover lifts.
    Parts().Audio->PrefetchSound(KeyOf(ColoringAudioEnum::Pick_Image_To_Color), true, VoiceLanguage());
}

// Gives an empty reference when there is no pack, no name or no such picture. The pack is asked
// with HasPicture before Sprite is called, so a page without a default icon is an ordinary case
// here and not an error.
engine::Ref<engine::Texture> ColoringGame::DefaultIcon(const std::string& picture) {
    if (!_pack || picture.empty() || !_pack->HasPicture(picture)) return {};
    return _pack->Sprite(picture)->SourceTexture();
}

// Builds the category screen's controller, which SubscribeUiEvents and StartGameAsync dereference
// without a test, so this has to run before them. A category named by the model but absent from
// the book stops the game here, before the child can pick it.
void ColoringGame::InitializeUi() {
    auto& view = _categoryLevelsScreenView.Get();
    auto categories = std::make_shared<CategoriesViewFactory>(view._categoriesRoot, view._categoryTemplates);
    _levelsViewFactory->Initialize(view._levelsRoot);
    std::vector<const CategorySettings*> settings;
    for (auto category : _availableCategories) {
        const auto* found = _categoriesSettingsStorage->GetCategorySettings(category);
        if (!found)
            throw std::invalid_argument(
                fmt::format("The colouring book has no settings for the category {}", engine::EnumName(category)));
        settings.push_back(found);
    }
    // The controller keeps the callback below, so it holds a handle and not a bare pointer. Once
    // the game is gone it answers with an empty texture.
    engine::Handle<ColoringGame> self(this);
    _categoryLevelsScreenController = std::make_unique<CategoryLevelsScreenController>(
        _categoryLevelsScreenView, std::move(categories), _levelsViewFactory, std::move(settings), Parts().Audio,
        _categoryClickSounds, [self](const std::string& picture) {
            return self ? self->DefaultIcon(picture) : engine::Ref<engine::Texture>();
        });
    _colorViewFactory->Initialize();
    Game::InitializeUi();
}

// Pairs each hint with the function that takes it away: hand hints with HideHandHelperAsync,
// pulsing ones with CancelAllPulsationsAsync. Both tutorials share ShowTutorialAsync, which
// forwards to the helper of the screen that is on. The groups keep the hints apart, as two of the
// functions throw when run with the other screen's helper.
void ColoringGame::InitializeHelpers() {
    Game::InitializeHelpers();
    RegisterHint(CategoryTutorialHint, &ColoringGame::ShowTutorialAsync, &ColoringGame::HideHandHelperAsync);
    RegisterHint(CategoryImitationHint, &ColoringGame::ShowTapOnRandomCategoryImitationAsync,
                 &ColoringGame::HideHandHelperAsync);
    RegisterHint(LevelImitationHint, &ColoringGame::ShowTapOnRandomItemImitationAsync,
                 &ColoringGame::HideHandHelperAsync);
    RegisterHint(PulsateTemplatesHint, &ColoringGame::ShowPulsateItemsAsync, &ColoringGame::CancelAllPulsationsAsync);
    RegisterHint(DrawingTutorialHint, &ColoringGame::ShowTutorialAsync, &ColoringGame::HideHandHelperAsync);
    RegisterHint(DrawingImitationHint, &ColoringGame::ShowTapOnRandomItemImitationAsync,
                 &ColoringGame::HideHandHelperAsync);
    RegisterHint(PulsatePaletteHint, &ColoringGame::ShowPulsateColourPaletteAsync,
                 &ColoringGame::CancelAllPulsationsAsync);
    RegisterHint(PulsateToolsHint, &ColoringGame::ShowPulsateItemsAsync, &ColoringGame::CancelAllPulsationsAsync);
    Hints().DefineGroup(SelectionGroup,
                        {CategoryTutorialHint, CategoryImitationHint, LevelImitationHint, PulsateTemplatesHint});
    Hints().DefineGroup(DrawingGroup,
                        {DrawingTutorialHint, DrawingImitationHint, PulsatePaletteHint, PulsateToolsHint});
    Hints().SetEnabled(true);
}

// The menu button goes back from a page, and out of the game from the categories.
void ColoringGame::SubscribeUiEvents() {
    // BrushSelected gets two listeners: one puts the hints off, the other has the new tool's
    // sounds decoded before the finger touches the page. Each event subscribed here needs its
    // RemoveAll in UnSubscribeUiEvents.
    Game::SubscribeUiEvents();
    auto& screen = *_categoryLevelsScreenController;
    screen.BackClicked.Add(this, &ColoringGame::MenuButtonClicked);
    screen.LevelSelected.Add(this, &ColoringGame::OnLevelSelected);
    screen.CategorySelected.Add(this, &ColoringGame::ResetHelpers);
    _brushSelectionController->BrushSelected.Add(this, &ColoringGame::ResetHelpers);
    _brushSelectionController->BrushSelected.Add(this, &ColoringGame::PrefetchToolSounds);
    _brushSettingsController->SelectedColorChanged.Add(this, &ColoringGame::OnSelectedColorChanged);
    _coloringGalleryController->Saved.Add(this, &ColoringGame::OnPictureSaved);
}

// Also called from OnDestroyed, when the screen controller may not have been built and other scene
// objects may already be gone, hence a test before each removal.
void ColoringGame::UnSubscribeUiEvents() {
    Game::UnSubscribeUiEvents();
    if (_categoryLevelsScreenController) {
        auto& screen = *_categoryLevelsScreenController;
        screen.BackClicked.RemoveAll(this);
        screen.LevelSelected.RemoveAll(this);
        screen.CategorySelected.RemoveAll(this);
    }
    if (auto* bar = _brushSelectionController.TryGet()) bar->BrushSelected.RemoveAll(this);
    if (auto* palette = _brushSettingsController.TryGet()) palette->SelectedColorChanged.RemoveAll(this);
    if (auto* gallery = _coloringGalleryController.TryGet()) gallery->Saved.RemoveAll(this);
}

// Plays the flash for a picture that reached the gallery. A failed save, or a scene without a
// flash image, gives neither flash nor sound; the note about the outcome is shown by the gallery
// controller.
void ColoringGame::OnPictureSaved(bool saved) {
    auto* flash = _saveFlash.TryGet();
    if (!saved || !flash) return;
    PlayEffect(KeyOf(ColoringAudioEnum::Tap_14));
    // A flash still fading from an earlier save is ended first. Otherwise two tweens would write
    // the same alpha, and the older one would pull the new flash down.
    if (_flash) _flash->Kill(false);
    // The getter and setter run on later frames, so they test a handle to the image, which may be
    // destroyed during the fade.
    engine::Handle<engine::UiImage> image(flash);
    flash->color.a = FlashAlpha;
    _flash = engine::Tween::To([image] { return image ? image->color.a : 0.0f; },
                               [image](float alpha) {
                                   if (image) image->color.a = alpha;
                               },
                               0.0f, FlashSeconds);
    _flash->SetTarget(*flash);
}

engine::Task<> ColoringGame::SwitchBackButtonOnLater() {
    co_await engine::Delay(BackButtonDelay);
    if (auto* back = _categoryLevelsScreenView->_backButton.TryGet()) back->SetState(true, 0, false);
}

// The back button is off from the start and comes back after BackButtonDelay. That wait runs as a
// task of its own, so it does not hold up the start. The category screen is shown before the
// tutorial, which needs the selection helper and hint group set up there.
engine::Task<> ColoringGame::StartGameAsync() {
    if (auto* back = _categoryLevelsScreenView->_backButton.TryGet()) {
        back->SetState(false, 0, true);
        foundation::FrameTaskExtensions::Run(SwitchBackButtonOnLater());
    }
    ResetSvgOnFirstStart(*_categoriesSettingsStorage);
    co_await Game::StartGameAsync();
    ShowCategoryLevelsScreen();
    co_await StartTutorialFirstSceneAsync();
}

// The layouts are rebuilt at once and not at their usual later moment, so the buttons have their
// final places when the first hint runs. _selectionIntroDone is set after the hint has been
// awaited, and until then IsSelectionInteractive stays false.
engine::Task<> ColoringGame::StartTutorialFirstSceneAsync() {
    auto& view = _categoryLevelsScreenView.Get();
    if (auto* root = view._categoriesRoot.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    if (auto* root = view._levelsRoot.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    co_await Hints().TryAsync(FirstSceneAction);
    _selectionIntroDone = true;
}

// The drawing screen's counterpart, run each time a page opens. StartLevel clears
// _drawingIntroDone first, so IsDrawingInteractive is false until this has finished for the new
// page.
engine::Task<> ColoringGame::StartTutorialSecondSceneAsync() {
    if (auto* bar = _brushSelectionController->BrushesContainer())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
    co_await Hints().TryAsync(SecondSceneAction);
    _drawingIntroDone = true;
}

// Used both at the start of the game and after a page is closed, so it puts everything into the
// category state whatever came before. The helper is replaced before the selection hints are
// entered, because those hints run on whichever helper is current.
void ColoringGame::ShowCategoryLevelsScreen() {
    _drawing = false;
    _currentHelperController =
        engine::New<ColoringSelectionHelperController>(*this, Parts().Hand, *_categoryLevelsScreenController);
    RegisterSelectionHelpers();
    // StartLevel adds these three listeners on each opening. Without the removal here, the second
    // page would call PointerDownOnPage twice for one touch and skip every other bucket sound.
    _pageInput->PointerDown.RemoveAll(this);
    _pageInput->PointerUp.RemoveAll(this);
    _pageInput->Dragged.RemoveAll(this);
    if (auto* drawing = _drawingView.TryGet()) drawing->SetActive(false);
    _canvas->Owner().SetActive(false);
    if (auto* tibo = _tibo.TryGet()) tibo->Owner().SetActive(true);
    _categoryLevelsScreenController->Initialize();
}

// The hints of the screen being left are hidden before the group changes, as hiding them goes
// through the hints' own state.
void ColoringGame::RegisterSelectionHelpers() {
    Hints().HideAll();
    Hints().EnterGroup(SelectionGroup);
}

void ColoringGame::RegisterDrawingHelpers() {
    Hints().HideAll();
    Hints().EnterGroup(DrawingGroup);
}

// True when the child can really pick something: the intro is over, no page has been picked yet
// and touches are let through. _leaving covers the end of the transition from a page, when
// _drawing is already false but the cover is still there.
bool ColoringGame::IsSelectionInteractive() const {
    return !_drawing && !_leaving && _selectionIntroDone && _categoryLevelsScreenController &&
           _categoryLevelsScreenController->IsShown() && !_categoryLevelsScreenController->IsLevelSelected() &&
           !Hints().IsShowing(CategoryTutorialHint) && engine::EventSystem::Exists() &&
           engine::EventSystem::Current().Enabled();
}

bool ColoringGame::IsDrawingInteractive() const {
    return _drawing && _drawingIntroDone && _canvas->IsOpen() && !Hints().IsShowing(DrawingTutorialHint) &&
           engine::EventSystem::Exists() && engine::EventSystem::Current().Enabled();
}

// ResetHelpers has to come before the swap below: it hides the hand and stops the pulses of the
// current helper, and after the swap that would be the drawing helper, leaving the selection's
// hints on the screen.
void ColoringGame::OnLevelSelected(CategoryType category, std::string pageId) {
    ResetHelpers();
    PlayButtonClickSound();
    _currentHelperController = engine::New<ColoringDrawingHelperController>(
        *this, Parts().Hand, _brushSelectionController, _brushSettingsController);
    // The page's line art, map of areas and saved strokes are read on the pack's threads while the
    // cover comes in, so that the page opens under it without reading or decoding any of them. A
    // page that cannot be found or read is left to StartLevel, which says why. The tools' tutorial
    // is decoded then too.
    PrefetchPageSounds();
    // Lets go of what an earlier pick read ahead and did not use, before the fields are filled
    // again.
    DropPagesAhead();
    try {
        auto page = FindPage(category, pageId);
        if (const auto picture = page->PageConfig().OutlinePicture(); !picture.empty())
            _pageAhead = paint::ReadPageArtAhead(*_pack, picture);
        // The job holds the page by shared pointer, so the page lives as long as the reading does.
        // The category and page id are kept beside the future so that StartLevel can tell whether
        // these strokes belong to the page it opens.
        _strokesAhead = StrokesAhead{.Category = category, .Page = pageId, .Strokes = _pack->RunAhead([page] {
                                         return page->PageConfig().LoadUserChanges();
                                     })};
    } catch (const std::exception&) {
        // The art may already be on its way when starting the strokes throws. Both are dropped,
        // and StartLevel then reads the page itself.
        DropPagesAhead();
    }
    engine::Handle<ColoringGame> self(this);
    // The work under the cover runs later, so the callback owns copies of the category and page
    // id, and it does nothing if the game has gone by then.
    foundation::FrameTaskExtensions::Run(ShowFadeAsync([self, category, pageId]() -> engine::Task<> {
        return self ? self->OpenPageAsync(category, pageId) : engine::Task<>::Completed();
    }));
}

// A page picked and not opened (the game left under the cover) leaves its line art decoded in the
// pack, waiting to be asked for: it is let go.
void ColoringGame::DropPagesAhead() {
    // The name is needed for the release, so it is used before the reset. The pack is tested
    // because OnDestroyed calls this too, possibly on a game that was not fully set up.
    if (_pageAhead && _pack) _pack->ReleasePicture(_pageAhead->Page);
    _pageAhead.reset();
    _strokesAhead.reset();
}

// The praise for the previous page may still be sounding when the next one is picked, so it is cut
// first. The category screen is completed before StartLevel turns on the drawing view.
engine::Task<> ColoringGame::OpenPageAsync(CategoryType category, std::string pageId) {
    _winSoundStream.Stop(true);
    _categoryLevelsScreenController->Complete();
    StartLevel(category, pageId);
    co_return;
}

// Throws for an unknown category or page and does not return null, so callers use the result
// directly. OnLevelSelected catches the exception and leaves the page to StartLevel, which lets it
// through.
std::shared_ptr<ILevelsSettings> ColoringGame::FindPage(CategoryType category, const std::string& pageId) const {
    const auto* settings = _categoriesSettingsStorage->GetCategorySettings(category);
    if (!settings || !settings->GetLevelsSettingsStorage())
        throw std::invalid_argument(fmt::format("No colouring category {}", engine::EnumName(category)));
    auto page = settings->GetLevelsSettingsStorage()->GetLevelSettings(pageId);
    if (!page)
        throw std::invalid_argument(fmt::format("No colouring page {} in {}", pageId, engine::EnumName(category)));
    return page;
}

// Opens the page and connects everything that works on it. The page is looked up before any state
// changes, so an unknown page leaves the category screen's state as it was. The playing category
// and page are set early because LevelId, read further down for the gallery, is made from them.
void ColoringGame::StartLevel(CategoryType category, const std::string& pageId) {
    auto page = FindPage(category, pageId);
    const auto* settings = _categoriesSettingsStorage->GetCategorySettings(category);
    _playingCategoryType = category;
    _playingLevelId = pageId;
    _playingPage = page;
    _drawing = true;
    _drawingIntroDone = false;
    _pagePainted = false;
    if (auto* drawing = _drawingView.TryGet()) drawing->SetActive(true);
    _canvas->Owner().SetActive(true);
    if (auto* tibo = _tibo.TryGet()) tibo->Owner().SetActive(false);

    auto& config = page->PageConfig();
    paint::PageArt art;
    // The art read ahead is used when it is for this very picture; otherwise the picture is read
    // now. The exchange empties _pageAhead, which matters for DropPagesAhead below: it would
    // otherwise release the picture that the canvas is about to draw. A page without a picture
    // opens with empty art.
    if (const auto picture = config.OutlinePicture(); !picture.empty())
        art = _pageAhead && _pageAhead->Page == picture ? paint::LoadPageArt(*_pack, *std::exchange(_pageAhead, {}))
                                                        : paint::LoadPageArt(*_pack, picture);
    auto ahead = std::exchange(_strokesAhead, {});
    DropPagesAhead();
    // The strokes read ahead count only if category and page both match. Calling get() on them
    // waits if the reading is not finished and throws here whatever the reading threw.
    const bool readAhead = ahead && ahead->Category == category && ahead->Page == pageId && ahead->Strokes.valid();
    _canvas->Open(config.Size(), std::move(art), readAhead ? ahead->Strokes.get() : config.LoadUserChanges());
    _pageInput->Initialize(settings->GetCanvasSettings());

    const auto tap = KeyOf(ColoringAudioEnum::Tap_5);
    _brushSettingsController->Initialize(_lineSettings, _pageInput, _colorViewFactory, Parts().Audio, tap,
                                         Services.Vibration);
    auto brushes = settings->BrushesSettings();
    if (!brushes)
        throw std::invalid_argument(
            fmt::format("The colouring category {} has no brushes", engine::EnumName(category)));
    // Comes after the settings controller's Initialize, since it is handed that controller to work
    // with. PrefetchToolSounds follows in turn, because it asks this one which brush is selected.
    _brushSelectionController->Initialize(brushes->AvailableBrushes(), _lineSettings, _brushSettingsController,
                                          Parts().Audio, tap, Services.Vibration);
    PrefetchToolSounds();
    _coloringGalleryController->Initialize(_canvas, _screenContentFrameRenderer, LevelId());

    _pageInput->PointerDown.Add(this, &ColoringGame::PointerDownOnPage);
    _pageInput->PointerUp.Add(this, &ColoringGame::PointerUpOnPage);
    _pageInput->Dragged.Add(this, &ColoringGame::OnDragged);
    RegisterDrawingHelpers();
    foundation::FrameTaskExtensions::Run(StartTutorialSecondSceneAsync());

    // The model has one level per category, not per page, so the level is found by the category's
    // name. All pages of a category therefore start the same level.
    LevelRef level;
    for (const auto& candidate : _gameData->LevelsData())
        if (candidate->Id() == engine::EnumName(category)) {
            level = candidate;
            break;
        }
    foundation::FrameTaskExtensions::Run(Game::StartLevelAsync(level));
}

// Writes the open page without closing it, for a pause or the end of the game. Unlike
// SaveAndClosePage it makes the icon here and now, because there may be no later frame to finish
// it in. A failure is logged and the page stays open.
void ColoringGame::SavePage() {
    if (!_canvas->IsOpen() || !_playingPage) return;
    auto& config = _playingPage->PageConfig();
    try {
        config.SaveUserChanges(_canvas->Canvas()->Pixels());
        if (!_playingPage->IsEdited()) return;
        // An icon of this same page may still be queued from an earlier visit. It is written
        // first, so that it cannot land on top of the newer one saved on the next line.
        WriteIcons();
        config.SaveUserIcon(_canvas->Icon(config.IconSize()));
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(
            fmt::format("The colouring page {} was not saved: {}", _playingLevelId, error.what()));
    }
}

// Saves the page on the way out with as little as possible held at once: the paint is copied, the
// canvas closed, the strokes written, and the icon left to the pack's threads. A failure is
// logged, and the child still gets back to the categories.
void ColoringGame::SaveAndClosePage() {
    if (_canvas->IsOpen() && _playingPage) {
        auto& config = _playingPage->PageConfig();
        try {
            std::optional<paint::SavedPaint> saved;
            {
                // Read from the GPU when a save to the gallery set the canvas's own copy aside. The
                // icon is made from the paint on its way to the strokes file, so this copy goes
                // before the icon's line art is read.
                engine::Image paint = _canvas->Canvas()->Texture()->CopyPixels();
                // The copy above must be taken before this, as closing ends the canvas's hold on
                // the paint. Only the copy is needed from here on.
                _canvas->Close();
                saved = config.SaveUserChanges(paint);
            }
            if (saved && _playingPage->IsEdited()) {
                _iconsOnTheWay.push_back({.Page = _playingPage, .Icon = IconAhead(std::move(*saved), config)});
                // A writer is started when the queue goes from empty to one. With more than one
                // waiting, a writer is already at work and will reach the new icon in its turn.
                if (_iconsOnTheWay.size() == 1) foundation::FrameTaskExtensions::Run(WriteIconsAsync());
            }
        } catch (const std::exception& error) {
            foundation::DevLog::LogError(
                fmt::format("The colouring page {} was not saved: {}", _playingLevelId, error.what()));
        }
    }
    // Closes the page when there was nothing to save or the copy threw. After an ordinary save
    // this is a second Close on a canvas that is already closed, so Close has to allow that.
    _canvas->Close();
}

// Size and picture name are read here, and the paint is moved into the job, so the job touches
// neither the game nor the page's config from another thread. With line art the job runs on the
// picture once the pack has read it; without, the icon is made from the paint alone.
std::future<ColoringGame::MadeIcon> ColoringGame::IconAhead(paint::SavedPaint paint, IPageConfig& config) const {
    const glm::ivec2 size = config.IconSize();
    const auto lines = config.OutlinePicture();
    const auto made = [](engine::Image icon) {
        // Encoded before the image is moved into the result on the next line, which leaves icon
        // empty.
        auto png = paint::PageFiles::EncodeIcon(icon);
        return MadeIcon{.Picture = std::move(icon), .Png = std::move(png)};
    };
    if (lines.empty())
        return _pack->RunAhead([paint = std::move(paint), size, made] {
            return made(paint::PageIcon(paint.Pixels(), paint.Size(), nullptr, size));
        });
    return _pack->ReadPictureAhead(lines, [paint = std::move(paint), size, made](engine::Image art) {
        return made(paint::PageIcon(paint.Pixels(), paint.Size(), &art, size));
    });
}

// One icon a frame, each once made.
engine::Task<> ColoringGame::WriteIconsAsync() {
    engine::Handle<ColoringGame> self(this);
    while (self && !self->_iconsOnTheWay.empty()) {
        // Asking with a wait of zero seconds tells whether the icon is made without blocking the
        // frame. Only the front of the queue is watched, so icons are written in the order the
        // pages were left.
        co_await engine::Until([self] {
            return !self || self->_iconsOnTheWay.empty() ||
                   self->_iconsOnTheWay.front().Icon.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        // WriteIcons may have emptied the queue during the wait, and there can be two writers: one
        // takes the last icon and waits out its frame, a page is left, the queue goes from none to
        // one and a second writer starts. Both then wait for the same icon; the first to wake
        // takes it and the other ends here.
        if (!self || self->_iconsOnTheWay.empty()) co_return;
        // Taken off the queue before it is written, so an icon that fails is logged once and not
        // tried again.
        auto made = std::move(self->_iconsOnTheWay.front());
        self->_iconsOnTheWay.pop_front();
        self->WriteIcon(std::move(made));
        co_await engine::NextFrame();
    }
}

// Writes all queued icons now, waiting for any that are still being made. It blocks the main
// thread, so it is kept for a pause, the end of the game and SavePage; otherwise WriteIconsAsync
// does the work frame by frame.
void ColoringGame::WriteIcons() {
    while (!_iconsOnTheWay.empty()) {
        auto made = std::move(_iconsOnTheWay.front());
        _iconsOnTheWay.pop_front();
        WriteIcon(std::move(made));
    }
}

// get() waits for the icon if need be and throws here whatever its making threw, so one failed
// icon costs neither the queue nor the screen. The page comes along in the entry because
// _playingPage may by now be another page or none.
void ColoringGame::WriteIcon(IconOnTheWay made) {
    try {
        auto icon = made.Icon.get();
        made.Page->PageConfig().SaveUserEncodedIcon(std::move(icon.Png));
        if (_categoryLevelsScreenController)
            _categoryLevelsScreenController->ShowIcon(*made.Page, std::move(icon.Picture));
    } catch (const std::exception& error) {
        foundation::DevLog::LogError(
            fmt::format("The icon of colouring page {} was not saved: {}", made.Page->Id(), error.what()));
    }
}

// On a page this starts the way back to the categories. On the category screen it leaves the game,
// and the button is switched off first so that it takes no second tap. A tap while the cover is
// still up from a page is ignored through _leaving.
void ColoringGame::MenuButtonClicked() {
    if (_drawing) return OnMenuButtonClicked();
    if (_leaving) return;
    if (auto* back = _categoryLevelsScreenView->_backButton.TryGet()) back->SetState(false, 0, false);
    Game::MenuButtonClicked();
}

// _leaving stays set until the transition is over, so a second tap cannot close and save the page
// again.
void ColoringGame::OnMenuButtonClicked() {
    if (_leaving) return;
    _leaving = true;
    // Guesses whether there will be praise, so that it can be decoded during the transition: the
    // page was touched on this visit or had been painted before. The real decision falls in
    // ClosePageAsync, from IsEdited after the save.
    if (_pagePainted || (_playingPage && _playingPage->IsEdited())) PrefetchPraiseSounds();
    PlayButtonClickSound();
    ResetHelpers();
    StopBrushSound();
    foundation::FrameTaskExtensions::Run(LeavePageAsync());
}

engine::Task<> ColoringGame::LeavePageAsync() {
    engine::Handle<ColoringGame> self(this);
    // ClosePageAsync sets this under the cover. It is cleared first so that an answer from the
    // page left before cannot start a celebration.
    _leftPainted = false;
    co_await ShowTransitionAsync(
        [self]() -> engine::Task<> { return self ? self->ClosePageAsync() : engine::Task<>::Completed(); });
    if (!self) co_return;
    _leaving = false;
    // The page's level ends once it is celebrated on the category screen, as a won level ends after
    // its praise, or as soon as the child picks the next page.
    if (_leftPainted) {
        foundation::FrameTaskExtensions::Run(CelebrateAsync());
        co_await engine::Until([self] {
            return !self || !self->_celebrating || self->_drawing ||
                   self->_categoryLevelsScreenController->IsLevelSelected();
        });
        if (!self) co_return;
    }
    co_await CompleteLevelAsync();
}

// Runs under the cover, and its order matters. The page is saved before IsEdited is asked, and the
// name of its line art is copied before _playingPage is let go. The art is released after the
// category screen has replaced the drawing one.
engine::Task<> ColoringGame::ClosePageAsync() {
    SaveAndClosePage();
    _leftPainted = _playingPage && _playingPage->IsEdited();
    _coloringGalleryController->HideNote();
    const std::string lines = _playingPage ? _playingPage->PageConfig().OutlinePicture() : std::string();
    _playingPage.reset();
    if (_leftPainted) {
        ++_paintedPagesLeft;
        foundation::FrameTaskExtensions::Run(PlayWinSoundsAsync());
    }
    ShowCategoryLevelsScreen();
    if (!lines.empty()) foundation::FrameTaskExtensions::Run(ReleaseLinesAsync(lines));
    co_await engine::NextFrame();
}

// Only the open page's line art is held: the pack reads it again when the page opens again. The
// pack lets a picture go only once nothing else holds it, and what drew it lets it go at the end
// of a frame: it is asked again for a few frames.
engine::Task<> ColoringGame::ReleaseLinesAsync(std::string lines) {
    engine::Handle<ColoringGame> self(this);
    // Ends at the first release that succeeds, and gives up after ReleaseFrames tries.
    for (int frame = 0; frame < ReleaseFrames; ++frame) {
        co_await engine::NextFrame();
        if (!self || self->_pack->ReleasePicture(lines)) co_return;
    }
}

// The painted page is celebrated on the category screen: confetti falls and Tibo cheers.
engine::Task<> ColoringGame::CelebrateAsync() {
    _celebrating = true;
    CelebrateWin();
    if (auto* confetti = _winParticles.TryGet()) {
        // Switched off and on again so that confetti still active from the last celebration starts
        // afresh.
        confetti->SetActive(false);
        confetti->SetActive(true);
    }
    if (auto* tibo = _tibo.TryGet(); tibo && tibo->HasData()) {
        // Win plays once, and Idle is queued behind it on the same track and loops, so Tibo is not
        // left standing in the last pose of the cheer.
        tibo->State().SetAnimation(0, "Win", false);
        tibo->State().AddAnimation(0, "Idle", true, 0);
    }
    engine::Handle<ColoringGame> self(this);
    co_await engine::Delay(CelebrationSeconds);
    if (!self) co_return;
    // LeavePageAsync waits for this flag before it completes the level.
    _celebrating = false;
    // The rain stops; what is in the air falls on.
    if (auto* confetti = _winParticles.TryGet())
        for (auto* particles : confetti->GetComponentsInChildren<engine::ParticleSystem>()) particles->Stop(false);
}

// The first painted page gets Win_3 followed by the spoken praise; once Win_3 has been played,
// later pages get the praise alone. PrefetchPraiseSounds tests the same flag, so a change to this
// rule belongs in both.
engine::Task<> ColoringGame::PlayWinSoundsAsync() {
    if (!_isWinSoundPlayed) {
        _winSoundStream = PlayEffect(KeyOf(ColoringAudioEnum::Win_3));
        co_await engine::Until([this] { return !_winSoundStream.IsPlaying(); });
        _isWinSoundPlayed = true;
    }
    _winSoundStream = PlayVoice(KeyOf(ColoringAudioEnum::Nice_Work_Paint_Something));
    co_await engine::Until([this] { return !_winSoundStream.IsPlaying(); });
    _winSoundStream = engine::Ref<services::audio::IAudioStream>();
}

// Returns a pointer into _brushSoundsSettings, which PointerDownOnPage keeps in _brushSound. The
// list is filled once in InitializeGamePlay; changing it during a stroke would leave that pointer
// dangling. A tool without an entry gives null and paints in silence.
const BrushSoundSettings* ColoringGame::BrushSoundOf(const std::string& brushId) const {
    auto found = std::find_if(_brushSoundsSettings.begin(), _brushSoundsSettings.end(),
                              [&](const BrushSoundSettings& entry) { return entry.BrushId == brushId; });
    return found == _brushSoundsSettings.end() ? nullptr : &*found;
}

void ColoringGame::PointerDownOnPage(glm::vec2) {
    _pagePainted = true;
    const auto* entry = BrushSoundOf(_brushSelectionController->SelectedBrushId());
    if (!entry || entry->SoundKeys.empty()) return;
    _brushSoundStream.Stop(true);
    // One index serves all the tools, so it is checked against the current tool's list before use.
    // The bucket has two sounds: index 0 plays Tracing_1, 1 plays Tracing_2, and 2 goes back to 0.
    // Changing to the brush with the index at 1 also brings it back to 0.
    if (_playingBrushSoundIndex >= entry->SoundKeys.size()) _playingBrushSoundIndex = 0;
    // Kept from the touch on, so that lifting the finger follows the rule of the tool that started
    // the sound.
    _brushSound = entry;
    const auto key = engine::TryParseEnum<ColoringAudioEnum>(entry->SoundKeys[_playingBrushSoundIndex]);
    if (key) _brushSoundStream = PlayLoopingEffect(KeyOf(*key));
    ++_playingBrushSoundIndex;
}

void ColoringGame::PointerUpOnPage(glm::vec2) {
    if (!_brushSoundStream.IsPlaying()) return;
    // The bucket's sound ends by itself; the other tools' stop with the finger.
    if (_brushSound && !_brushSound->ForceStop)
        _brushSoundStream->SetLoop(false);
    else
        StopBrushSound();
}

void ColoringGame::PrefetchPageSounds() {
    if (auto* audio = Parts().Audio.TryGet())
        audio->PrefetchSound(KeyOf(ColoringAudioEnum::Choose_Tool), true, VoiceLanguage());
}

void ColoringGame::PrefetchPraiseSounds() {
    auto* audio = Parts().Audio.TryGet();
    if (!audio) return;
    if (!_isWinSoundPlayed) audio->PrefetchSound(KeyOf(ColoringAudioEnum::Win_3), false, VoiceLanguage());
    audio->PrefetchSound(KeyOf(ColoringAudioEnum::Nice_Work_Paint_Something), true, VoiceLanguage());
}

// Called when a page opens and whenever another tool is picked. A name that is no member of the
// enumeration is skipped, as it is in PointerDownOnPage.
void ColoringGame::PrefetchToolSounds() {
    auto* audio = Parts().Audio.TryGet();
    const auto* entry = BrushSoundOf(_brushSelectionController->SelectedBrushId());
    if (!audio || !entry) return;
    for (const auto& name : entry->SoundKeys)
        if (const auto key = engine::TryParseEnum<ColoringAudioEnum>(name))
            audio->PrefetchSound(KeyOf(*key), false, VoiceLanguage());
}

void ColoringGame::StopBrushSound() {
    _brushSoundStream.Stop(true);
    _brushSound = nullptr;
}

void ColoringGame::OnDragged() {
    // While input is switched off, a drag is not taken as the child's doing and the hints keep
    // running.
    if (engine::EventSystem::Exists() && !engine::EventSystem::Current().Enabled()) return;
    ResetHelpers();
}

void ColoringGame::OnSelectedColorChanged() {
    // The palette's own first pick is no choice of the child's.
    if (!_colorInitialized) {
        _colorInitialized = true;
        return;
    }
    ResetHelpers();
}

// Called on any sign that the child is active: the idle trigger is reset, and a hand or pulse
// already on the screen is taken away. The helper is copied into a local reference, so it stays
// the same one for both calls.
void ColoringGame::ResetHelpers() {
    Hints().Reset(HintTrigger::Idle);
    if (auto helper = _currentHelperController) {
        foundation::FrameTaskExtensions::Run(helper->HideHandHelperAsync(true));
        foundation::FrameTaskExtensions::Run(helper->CancelAllPulsationsAsync());
    }
}

void ColoringGame::ChangeGamePause(bool isPaused) {
    Game::ChangeGamePause(isPaused);
    // Stopped on resuming as well as on pausing, since a looping tool sound would otherwise go on
    // without a finger on the page.
    StopBrushSound();
    if (isPaused && _drawing) SavePage();
    // Needed besides SavePage, which reaches WriteIcons only for an open page that has been
    // edited. Icons of pages left earlier may be waiting while the category screen is on.
    if (isPaused) WriteIcons();
}

// This and the forwarding functions below hold their own reference to the helper across the wait.
// The child may change screens meanwhile, which replaces _currentHelperController, and the running
// hint must not lose the object it runs on.
engine::Task<> ColoringGame::ShowTutorialAsync() {
    if (auto helper = _currentHelperController) co_await helper->ShowTutorialAsync();
}

engine::Task<> ColoringGame::ShowPulsateItemsAsync() {
    if (auto helper = _currentHelperController) co_await helper->ShowPulsateItemsAsync();
}

engine::Task<> ColoringGame::ShowTapOnRandomItemImitationAsync() {
    if (auto helper = _currentHelperController) co_await helper->ShowTapOnRandomItemImitationAsync();
}

engine::Task<> ColoringGame::ShowPulsateColourPaletteAsync() {
    // The palette exists for the drawing helper alone, so the hint belongs in the drawing group.
    // Registered in the other group, it would end in this exception. The reference named keep
    // holds the helper until the hint is done.
    auto* drawing = dynamic_cast<ColoringDrawingHelperController*>(_currentHelperController.Raw());
    if (!drawing) throw std::logic_error("The palette's hint runs on the drawing screen only");
    engine::Ref<ColoringBaseHelperController> keep = _currentHelperController;
    co_await drawing->ShowPulsateColourPaletteAsync();
}

engine::Task<> ColoringGame::ShowTapOnRandomCategoryImitationAsync() {
    auto* selection = dynamic_cast<ColoringSelectionHelperController*>(_currentHelperController.Raw());
    if (!selection) throw std::logic_error("The category hint runs on the category screen only");
    engine::Ref<ColoringBaseHelperController> keep = _currentHelperController;
    co_await selection->ShowTapOnRandomCategoryImitationAsync();
}

// The flag is part of the signature that hints are registered with; its value is not used, and the
// helper is given true each time.
engine::Task<> ColoringGame::HideHandHelperAsync(bool) {
    if (auto helper = _currentHelperController) co_await helper->HideHandHelperAsync(true);
}

engine::Task<> ColoringGame::CancelAllPulsationsAsync(bool) {
    if (auto helper = _currentHelperController) co_await helper->CancelAllPulsationsAsync();
}

// The order counts. The open page is saved before the canvas is closed, and the queued icons are
// written while the screen controller that shows them still exists. Listeners come off before that
// controller is reset, as UnSubscribeUiEvents reaches its events through it.
void ColoringGame::OnDestroyed() {
    if (_drawing) SavePage();
    WriteIcons();
    if (auto* canvas = _canvas.TryGet()) canvas->Close();
    DropPagesAhead();
    if (auto* input = _pageInput.TryGet()) {
        input->PointerDown.RemoveAll(this);
        input->PointerUp.RemoveAll(this);
        input->Dragged.RemoveAll(this);
    }
    UnSubscribeUiEvents();
    // The selection helper was built with a reference to the screen controller, so the game lets
    // go of it before the controller is destroyed at the end.
    _currentHelperController = {};
    Game::OnDestroyed();
    _winSoundStream.Stop(false);
    _brushSoundStream.Stop(false);
    if (_flash) _flash->Kill(false);
    _categoryLevelsScreenController.reset();
}

}  // namespace games::coloring
