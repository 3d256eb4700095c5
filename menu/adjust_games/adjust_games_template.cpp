/*
 * Builds, in code, the object tree of a three-screen card flow and wires each screen to the
 * installers that run it. Build makes the root, then the games, feel and thanks screens; each has
 * its own installer, which collects the views that continue or close the screen and the installers
 * for its own bindings. A host component on the root takes the sources, the screens, the screens
 * manager and the close service together. When the manager raises FlowCompleted or FlowClosed, the
 * close service completes the host, so finishing and leaving early end the same way.
 */
#include "menu/adjust_games/adjust_games_template.hpp"

#include "engine/container/object_context.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flows/bridge_screens/bridge_screen_host.hpp"
#include "flows/screens/clickable_views.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens/screens_manager.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "menu/adjust_games/adjust_games_analytics.hpp"
#include "menu/entry/menu_templates.hpp"
#include "ui/buttons/effects.hpp"
#include "ui/tools/kit_drawing.hpp"

namespace menu::adjust_games {
namespace {

using Kit = ui::tools::KitDrawing;

constexpr glm::vec2 CardSize{940, 560};
constexpr glm::vec2 TileSize{180, 176};
constexpr float TileGap = 24;
// A full row takes 4 * 180 + 3 * 24 = 792 units, which leaves 74 on either side of the 940-wide
// card. Changes to the tile, the gap or the columns have to keep that sum below the card's width.
constexpr int TileColumns = 4;
constexpr glm::vec2 PillSize{260, 84};
constexpr float SelectSeconds = 0.12f;

// Ends the host when the flow completes or is closed, once.
class AdjustGamesCloseService final : public engine::Object, public engine::IInitializable, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::bridge_screens::IBridgeScreenHost> host,
                   engine::Ref<flows::screens::IScreensManager> screensManager) {
        _host = std::move(host);
        _screensManager = std::move(screensManager);
    }
    void Initialize() override {
        _screensManager->FlowCompleted.Add(this, &AdjustGamesCloseService::Close);
        _screensManager->FlowClosed.Add(this, &AdjustGamesCloseService::Close);
    }
    void Dispose() override {
        // The signals belong to the manager, so the service takes itself off both before it goes
        // away; otherwise a late signal would call a dead object.
        _screensManager->FlowCompleted.RemoveAll(this);
        _screensManager->FlowClosed.RemoveAll(this);
    }

private:
    void Close() {
        if (_closing) return;
        // Set before the task starts, so that a signal raised while CompleteAsync runs finds the
        // flag up. It is never lowered: one service object completes its host at most once.
        _closing = true;
        foundation::FrameTaskExtensions::Run(_host->CompleteAsync());
    }
    engine::Ref<flows::bridge_screens::IBridgeScreenHost> _host;
    engine::Ref<flows::screens::IScreensManager> _screensManager;
    bool _closing = false;
};

// Shows the note in place of the list while the child has played none of the offered games.
class EmptyListNote final : public engine::Object, public engine::IInitializable {
public:
    using Contracts = engine::ContractList<engine::IInitializable>;
    void Construct(engine::Ref<PlayedGamesSelectionPresenter> presenter, engine::Handle<engine::SceneObject> note) {
        _presenter = std::move(presenter);
        _note = note;
    }
    void Initialize() override {
        // The presenter fills its list in Construct, so the ids are there by the time they are
        // read here. They are read once; a later Refresh of the list does not change the note.
        if (auto* note = _note.TryGet()) note->SetActive(_presenter->GameIds().empty());
    }

private:
    engine::Ref<PlayedGamesSelectionPresenter> _presenter;
    engine::Handle<engine::SceneObject> _note;
};

class EmptyListNoteInstaller final : public flows::BridgeInstaller {
public:
    engine::Handle<engine::SceneObject> _note;

protected:
    void InstallBindings() override {
        // Only the note is passed by hand; the presenter comes from the container, so this
        // installer has to sit where the presenter's bindings can be found. NonLazy because no
        // other object asks for the note.
        RootContainer().BindInterfacesTo<EmptyListNote>().AsCached().NonLazy().WithArguments(_note);
    }
};

// Adds a new ButtonClickableView to the button's object on each call. A button that serves two
// lists should therefore be wrapped once and the result shared, as the feel screen does.
flows::ComponentInterfaceReference<flows::screens::IClickableView> Clickable(engine::Button& button) {
    auto& view = button.Owner().AddComponent<flows::screens::ButtonClickableView>();
    view.Button = engine::Handle<engine::Button>(&button);
    return flows::ComponentInterfaceReference<flows::screens::IClickableView>(view);
}

// Holds references to the template's own fonts and texts, not copies, so a Drawing, and any copy
// of it kept in a callback, is valid only while that template lives. The two sprites are made once
// per Drawing and shared by the shapes drawn with it.
struct Drawing {
    const engine::Ref<engine::FontLibrary>& fonts;
    const std::shared_ptr<services::localization::ILocalizationSystem>& texts;
    engine::Ref<engine::Sprite> rounded = Kit::RoundedSprite(28);
    engine::Ref<engine::Sprite> disc = Kit::RoundedSprite(36, 0);

    engine::SceneObject& Text(engine::SceneObject& parent, const std::string& name, const std::string& key,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize, bool bold,
                              glm::vec4 color = Kit::Ink()) const {
        auto& object = Kit::Child(parent, name);
        // One anchor serves as both corners, so the text keeps its given size and does not stretch
        // with the parent.
        Kit::Place(object, anchor, anchor, position, size);
        Kit::Label(object, fonts, texts, {fontSize, color, bold, true}, key);
        return object;
    }

    engine::Button& Pill(engine::SceneObject& parent, const std::string& name, const std::string& key,
                         const ui::tools::Swatch& swatch, glm::vec2 position, glm::vec2 size = PillSize) const {
        auto& object = Kit::Child(parent, name);
        // Anchored to the middle of the parent's bottom edge, so y counts upwards. The callers' 40
        // + 84 / 2 = 82 leaves 40 units under a pill whose pivot is its centre.
        Kit::Place(object, {0.5f, 0}, {0.5f, 0}, position, size);
        auto& face = Kit::RimmedFace(object, swatch, rounded);
        auto& button = object.AddComponent<engine::Button>();
        Kit::PaintButton(button, face, swatch.base);
        auto& label = Kit::Child(object, "Label");
        // The label stretches with the pill but is ButtonShade shorter and moved up by half of
        // that: its top edge stays level with the pill's and its bottom edge rises by ButtonShade,
        // which centres the text on the face above the shade. The -24 leaves 260 - 24 = 236 units
        // for the words of a standard pill.
        Kit::Place(label, {0, 0}, {1, 1}, {0, Kit::ButtonShade / 2}, {-24, -Kit::ButtonShade});
        Kit::Label(label, fonts, texts, {32, swatch.text, true, true}, key);
        return button;
    }

    // The card of one screen, with its title and the close button astride its corner.
    engine::SceneObject& Card(engine::SceneObject& screen, const std::string& titleKey,
                              flows::screens::ScreenControllerInstaller& installer) const {
        // Made before the card so that the card is drawn over it; lying CardShade lower, it shows
        // only as a strip under the card's bottom edge.
        auto& shade = Kit::Child(screen, "CardShade");
        Kit::Place(shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -Kit::CardShade}, CardSize);
        Kit::Fill(shade, Kit::CardRim(), rounded).raycastTarget = false;
        auto& card = Kit::Child(screen, "Card");
        Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, CardSize);
        Kit::Fill(card, Kit::CardFace(), rounded);
        Text(card, "Title", titleKey, {0.5f, 1}, {0, -70}, {CardSize.x - 140, 64}, 40, true);

        auto& close = Kit::Child(card, "CloseButton");
        // The centre lies 12 units in from the card's top right corner on both axes. With a half
        // size of 36 the button reaches 36 - 12 = 24 units past the card's edges.
        Kit::Place(close, {1, 1}, {1, 1}, {-12, -12}, {72, 72});
        auto& face = Kit::Fill(close, Kit::Coral().base, disc);
        auto& button = close.AddComponent<engine::Button>();
        Kit::PaintButton(button, face, Kit::Coral().base);
        auto& cross = Kit::Child(close, "Cross");
        Kit::Place(cross, {0, 0}, {1, 1});
        // The cross is set as literal text and not through a localization key, so it stays the
        // same in every language.
        Kit::Label(cross, fonts, texts, {48, Kit::Coral().text, true, false}).Text().SetText("<b>\u00D7</b>");
        // Each card registers its own close button here; the views that continue the screen are
        // left to the caller.
        installer._closeViews.emplace_back(Clickable(button));
        return card;
    }

    // One listed game: a pale tile that turns violet while it is chosen.
    GameSelectionButtonView& GameTile(engine::SceneObject& container) const {
        auto& tile = Kit::Child(container, "Game");
        tile.AddComponent<engine::RectTransform>().SetSizeDelta(TileSize);
        auto& face = Kit::Fill(tile, Kit::Hex(0xEEE9FF), rounded);
        auto& button = tile.AddComponent<ui::buttons::UIButton>();
        button.targetGraphic = engine::Handle<engine::Graphic>(&face);
        // The Normal colour has to match the fill given to the face above, or a tile would change
        // colour the first time it returns to Normal. The effects work on the face of this same
        // tile, so they share its lifetime.
        button.AddEffect(std::make_shared<ui::buttons::ColorChangeEffect>(face, Kit::Violet().base, SelectSeconds),
                         ui::buttons::UIButtonState::Selected, ui::buttons::EffectType::ColorChange);
        button.AddEffect(std::make_shared<ui::buttons::ColorChangeEffect>(face, Kit::Hex(0xEEE9FF), SelectSeconds),
                         ui::buttons::UIButtonState::Normal, ui::buttons::EffectType::ColorChange);
        button.AddEffect(std::make_shared<ui::buttons::ColorChangeEffect>(face, Kit::Hex(0xD9D0FF), SelectSeconds),
                         ui::buttons::UIButtonState::Pressed, ui::buttons::EffectType::ColorChange);
        auto& icon = Kit::Child(tile, "Icon");
        Kit::Place(icon, {0.5f, 1}, {0.5f, 1}, {0, -66}, {96, 96});
        auto& image = icon.AddComponent<engine::UiImage>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Made with an empty key; the presenter gives the real one through SetTitle once it knows
        // which game the tile stands for.
        auto& title = Text(tile, "Title", "", {0.5f, 0}, {0, 30}, {TileSize.x - 16, 34}, 22, true);
        // The view's OnCreated subscribes through _button, so the handles are filled in before the
        // view is attached to the tile.
        auto view = engine::New<GameSelectionButtonView>();
        view->_icon = engine::Handle<engine::UiImage>(&image);
        view->_title = engine::Handle<ui::tools::LocalizedText>(title.GetComponent<ui::tools::LocalizedText>());
        view->_button = engine::Handle<ui::buttons::UIButton>(&button);
        // Taken before the move below empties `view`; the object itself stays where it is.
        auto& made = *view;
        tile.AttachComponent(std::move(view), true);
        return made;
    }
};

// Makes a full-size screen object and the installer that controls it. The screens cover the same
// area and are all built at once, so each starts inactive. The new object is handed back through
// `object` for the caller to draw on.
std::shared_ptr<flows::screens::ScreenControllerInstaller> Screen(engine::SceneObject& root, const std::string& name,
                                                                  engine::SceneObject*& object) {
    object = &Kit::Child(root, name);
    Kit::Place(*object, {0, 0}, {1, 1});
    object->SetActive(false);
    auto installer = std::make_shared<flows::screens::ScreenControllerInstaller>();
    installer->_rootCanvas = engine::Handle<engine::SceneObject>(object);
    return installer;
}

}  // namespace

void PlayedGamesSourcesInstaller::InstallBindings() {
    // The function is called when the bindings are installed, not when the template is built or
    // registered. Without a function a default PlayedGamesSources is bound, and the presenter's
    // Construct then throws if that has no progress.
    RootContainer().Bind<PlayedGamesSources>().FromInstance(_sources ? _sources() : PlayedGamesSources{});
}

void AdjustGamesCloseInstaller::InstallBindings() {
    // NonLazy matters: no other object asks for this service, and if it were never created nothing
    // would listen for the end of the flow.
    RootContainer().BindInterfacesTo<AdjustGamesCloseService>().AsSingle().NonLazy();
}

AdjustGamesTemplate::AdjustGamesTemplate(engine::Ref<engine::FontLibrary> fonts,
                                         std::shared_ptr<services::localization::ILocalizationSystem> texts,
                                         std::function<PlayedGamesSources()> sources)
    : _fonts(std::move(fonts)), _texts(std::move(texts)), _sources(std::move(sources)) {
    // Checks the members, since the parameters have been moved from. The sources may be empty;
    // their installer handles that case.
    if (!_fonts || !_texts) throw std::invalid_argument("AdjustGamesTemplate needs fonts and texts");
}

engine::SceneObject& AdjustGamesTemplate::Build(engine::SceneObject& parent) const {
    Drawing draw{_fonts, _texts};
    auto& root = Kit::Child(parent, "AdjustGamesFlow");
    Kit::Place(root, {0, 0}, {1, 1});
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Lets the order below count for this nested canvas instead of the order of the canvas it sits
    // in.
    canvas.overrideSorting = true;
    canvas.sort.order = CanvasOrder;
    root.AddComponent<engine::ObjectContext>();
    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    auto ink = Kit::Ink();
    Kit::Fill(dim, {ink.r, ink.g, ink.b, 0.55f}, nullptr);  // takes the touches meant for the menu

    // The played games.
    engine::SceneObject* gamesScreen = nullptr;
    auto games = Screen(root, "GamesScreen", gamesScreen);
    auto& gamesCard = draw.Card(*gamesScreen, "adjust_games_pick_title", *games);
    draw.Text(gamesCard, "Message", "adjust_games_pick_message", {0.5f, 1}, {0, -124}, {CardSize.x - 140, 40}, 26,
              false, Kit::Hex(0x55507F));
    auto& list = Kit::Child(gamesCard, "Games");
    // One row high and exactly as wide as four tiles with their gaps, 792 by 176.
    Kit::Place(list, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10},
               {TileColumns * TileSize.x + (TileColumns - 1) * TileGap, TileSize.y});
    auto& grid = list.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = TileSize;
    grid.spacing = {TileGap, TileGap};
    grid.columns = TileColumns;
    grid.childAlignment = engine::ChildAlignment::MiddleCenter;
    // Shares the list's anchor and offset, so the note appears just where the tiles would have
    // been.
    auto& empty = draw.Text(gamesCard, "Empty", "adjust_games_none_played", {0.5f, 0.5f}, {0, 10},
                            {CardSize.x - 200, 120}, 30, false, Kit::Hex(0x55507F));
    auto note = std::make_shared<EmptyListNoteInstaller>();
    note->_note = engine::Handle<engine::SceneObject>(&empty);
    auto& group = gamesCard.AddComponent<ui::buttons::UIButtonSelectorsGroup>();
    group._allowMultiSelect = true;
    // With a minimum of zero the last chosen tile can be released again, so an empty choice is a
    // valid one.
    group._minSelectionsRequired = 0;
    auto& next = draw.Pill(gamesCard, "Continue", "adjust_games_continue", Kit::Violet(), {0, 40 + PillSize.y / 2});
    games->_continueViews.emplace_back(Clickable(next));
    auto presenter = std::make_shared<PlayedGamesSelectionPresenterInstaller>();
    presenter->_container = engine::Handle<engine::SceneObject>(&list);
    presenter->_selectorsGroup = engine::Handle<ui::buttons::UIButtonSelectorsGroup>(&group);
    // `draw` is captured by value because it is a local of Build, while the presenter calls this
    // function later, for each tile of each Refresh.
    presenter->_buttonPrefab = [draw](engine::SceneObject& container) -> GameSelectionButtonView& {
        return draw.GameTile(container);
    };
    auto gamesAnalytics = std::make_shared<AdjustGamesSelectionAnalyticsInstaller>();
    gamesAnalytics->_pageTopic = PageTopic;
    gamesAnalytics->_viewId = "played_games";
    gamesAnalytics->_from = "GameSelection";
    // The note and the analytics both work with the presenter, so its installer belongs in the
    // same list as theirs.
    games->Installers = {presenter, note, gamesAnalytics};

    // How the games feel: each answer goes on to the thanks.
    engine::SceneObject* feelScreen = nullptr;
    auto feel = Screen(root, "FeelScreen", feelScreen);
    auto& feelCard = draw.Card(*feelScreen, "adjust_games_feel_title", *feel);
    auto feelAnalytics = std::make_shared<AdjustGamesYesNoAnalyticsInstaller>();
    feelAnalytics->_pageTopic = PageTopic;
    feelAnalytics->_viewId = "games_feel";
    // The second string has two uses: it is the answer sent to analytics and, with a prefix, the
    // label's key. "too_easy" gives the key "adjust_games_too_easy", so renaming one also renames
    // the other.
    const std::array<std::tuple<const char*, const char*, const ui::tools::Swatch*>, 3> answers{
        {{"TooEasy", "too_easy", &Kit::Pale()},
         {"JustRight", "just_right", &Kit::Violet()},
         {"TooHard", "too_hard", &Kit::Pale()}}};
    for (size_t i = 0; i < answers.size(); ++i) {
        auto [name, answer, swatch] = answers[i];
        // The index is cast before the subtraction, since an unsigned 0 - 1 would wrap. The three
        // pills land at -290, 0 and 290, and the row takes 3 * 260 + 2 * 30 = 840 of the card's
        // 940 units.
        float x = (static_cast<float>(i) - 1) * (PillSize.x + 30);
        auto& button = draw.Pill(feelCard, name, std::string("adjust_games_") + answer, *swatch, {x, 230});
        // One clickable view goes to both lists, so the same click moves the flow on and reports
        // its answer. The yes-no handler ignores the screen's own completion, so the answer is not
        // followed by a second completion event.
        auto clickable = Clickable(button);
        feel->_continueViews.emplace_back(clickable);
        feelAnalytics->_buttons.push_back({clickable, answer});
    }
    feel->Installers = {feelAnalytics};

    // The thanks.
    engine::SceneObject* thanksScreen = nullptr;
    auto thanks = Screen(root, "ThanksScreen", thanksScreen);
    auto& thanksCard = draw.Card(*thanksScreen, "adjust_games_thanks_title", *thanks);
    draw.Text(thanksCard, "Message", "adjust_games_thanks_message", {0.5f, 0.5f}, {0, 30}, {CardSize.x - 160, 120}, 30,
              false, Kit::Hex(0x55507F));
    auto& done = draw.Pill(thanksCard, "Done", "adjust_games_done", Kit::Violet(), {0, 40 + PillSize.y / 2});
    thanks->_continueViews.emplace_back(Clickable(done));
    // The base installer is enough here: this screen has no answer or list to add to its two
    // events.
    auto thanksAnalytics = std::make_shared<AdjustGamesAnalyticsInstaller>();
    thanksAnalytics->_pageTopic = PageTopic;
    thanksAnalytics->_viewId = "thanks";
    thanks->Installers = {thanksAnalytics};

    auto sources = std::make_shared<PlayedGamesSourcesInstaller>();
    sources->_sources = _sources;
    auto& host = root.AddComponent<flows::bridge_screens::BridgeScreenHost>();
    host.SourceScreenKey = ui::core::ScreenType::GameSelection;
    // The sources are bound at the level of the host because the games presenter receives them
    // from the container and not as an argument. The close service likewise relies on the screens
    // manager installed in this list.
    host.Installers = {sources,
                       games,
                       feel,
                       thanks,
                       std::make_shared<flows::screens::ScreensManagerInstaller>(),
                       std::make_shared<AdjustGamesCloseInstaller>()};
    return root;
}

void RegisterAdjustGamesTemplate(std::shared_ptr<const AdjustGamesTemplate> flowTemplate) {
    // Rejected at registration, so that a missing template does not surface only when the flow is
    // first opened.
    if (!flowTemplate) throw std::invalid_argument("flowTemplate");
    entry::MenuTemplates::Register(
        AdjustGamesTemplate::Key,
        [flowTemplate](engine::SceneObject& parent) -> engine::SceneObject& { return flowTemplate->Build(parent); });
}

}  // namespace menu::adjust_games
