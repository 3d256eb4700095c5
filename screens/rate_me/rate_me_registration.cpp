/*
 * Draws the store review card and registers two popups with the menu: that card, and the game
 * rate-me popups. Registration builds the view builder at once and stores a factory that holds it.
 * When the menu calls the factory, it checks what the setup offers, ties drawing functions to view
 * ids, and passes the views to controllers under one mediator. A factory returns null when the
 * setup lacks something it needs.
 */
#include "screens/rate_me/rate_me_registration.hpp"

#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/app_state/app_info.hpp"
#include "integrations/outbox/opened_links.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/rate_me/game_rate_me_screens.hpp"
#include "screens/rate_me/game_rate_me_views.hpp"
#include "screens/rate_me/rate_me_screens.hpp"
#include "ui/core/screen_views.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::rate_me {
namespace {

using Kit = ui::tools::KitDrawing;

constexpr float CardWidth = 720, CardHeight = 470, CornerRadius = 36;

// Takes a pointer because the `label` helper in Build returns one. It must not be null.
void Wrap(ui::tools::LocalizedText* label) {
    engine::TextSettings settings = label->Text().Settings();
    settings.wrap = true;
    label->Text().SetSettings(settings);
}

}  // namespace

CustomReviewViewBuilder::CustomReviewViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                                 std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    // Thrown while the popup is being registered, as the builder is made there and not when the
    // popup opens.
    if (!_fonts || !_texts) throw std::invalid_argument("CustomReviewViewBuilder needs fonts and texts");
}

// Fills the view's handles piece by piece while drawing, and attaches and awakens it only at the
// end. The returned view belongs to `root`, so the reference lasts no longer than that object.
CustomReviewScreenView& CustomReviewViewBuilder::Build(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    Kit::PopupRoot(root, screenPixels);
    auto rounded = Kit::RoundedSprite(static_cast<int>(CornerRadius));
    auto made = engine::New<CustomReviewScreenView>();
    auto& view = *made;
    std::vector<ui::localization::TextBind> binds;
    // Does three things for a text: draws it, binds its setter to `id`, and notes `key` as the
    // default for that id. A text drawn past this helper could not be changed by id. Ids must
    // differ, or the later default key replaces the earlier one.
    auto label = [&](engine::SceneObject& object, const Kit::LabelStyle& style, const char* id,
                     const std::string& key) {
        auto& text = Kit::Label(object, _fonts, _texts, style, key);
        binds.emplace_back(id, &text.Setter());
        view._defaultTextKeys[id] = key;
        return &text;
    };

    // The dimmed screen takes the touches around the card, and all of them while the card waits.
    view._blocker = engine::Handle<engine::SceneObject>(&Kit::Dim(root));
    auto& content = Kit::Child(root, "Content");
    Kit::Place(content, {0, 0}, {1, 1});
    view._view = engine::Handle<engine::SceneObject>(&content);
    // This second dim is a child of the content and is shown and hidden with it, while the blocker
    // above stays on the root by itself.
    Kit::Dim(content);
    auto& card = Kit::Card(content, {Kit::CardWidthOn(root, CardWidth), CardHeight}, rounded);

    auto& stars = Kit::Child(card, "Stars");
    Kit::Place(stars, {0.5f, 1}, {0.5f, 1}, {0, -64}, {300, 64});
    for (int index = 0; index < 5; ++index) {
        auto& star = Kit::Child(stars, "Star" + std::to_string(index));
        // These stars are a picture only: they have no button and take no touches. Centres run
        // from -120 to 120 in steps of 60, so the row spans 292 of the holder's 300.
        Kit::Place(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {(index - 2) * 60.0f, 0}, {52, 52});
        auto& image = star.AddComponent<engine::UiImage>();
        image.picture = "noto:star";
        image.preserveAspect = true;
        image.raycastTarget = false;
    }
    auto& title = Kit::Child(card, "Title");
    Kit::Place(title, {0, 1}, {1, 1}, {0, -140}, {-80, 60});
    label(title, {40, Kit::Ink(), true, true}, TitleId, "custom_review_title");
    // Either description has the room between the title and the buttons, and shrinks to fit a longer
    // text.
    auto& plain = Kit::Child(card, "Description");
    // The room runs from 180 to 340 below the card's top. The title ends at 170 and the buttons
    // start at 352, so a taller text box or a lower card would make them overlap.
    Kit::Place(plain, {0, 1}, {1, 1}, {0, -260}, {-100, 160});
    Wrap(label(plain, {28, Kit::Hex(0x55507F), false, true}, DescriptionId, "custom_review_description"));
    auto& named = Kit::Child(card, "PersonalizedDescription");
    // The same place as the plain description, so the two must not be shown together.
    Kit::Place(named, {0, 1}, {1, 1}, {0, -260}, {-100, 160});
    Wrap(label(named, {28, Kit::Hex(0x55507F), false, true}, PersonalizedDescriptionId,
               "custom_review_description_named"));
    view._nonPersonalizedDescription = engine::Handle<engine::SceneObject>(&plain);
    view._personalizedDescription = engine::Handle<engine::SceneObject>(&named);

    // A button's label is a child of its own, drawn over the button's face and rim.
    auto caption = [&](engine::Button& button, const ui::tools::Swatch& swatch, const char* id,
                       const std::string& key) {
        auto& text = Kit::Child(button.Owner(), "Label");
        // Moved up by half the shade and shortened by all of it, so the text is centred on the
        // face and not on the whole button.
        Kit::Place(text, {0, 0}, {1, 1}, {0, Kit::ButtonShade / 2}, {-24, -Kit::ButtonShade});
        label(text, {30, swatch.text, true, true}, id, key);
    };
    auto& later = Kit::PillButton(card, "LaterButton", Kit::Pale(), rounded);
    // With centres 160 to either side and a width of 270, the two buttons leave a gap of 50
    // between them.
    Kit::Place(later.Owner(), {0.5f, 0}, {0.5f, 0}, {-160, 76}, {270, 84});
    ui::layout::MirrorInRightToLeft(later.Owner(), _texts);  // the answers change sides in Arabic
    caption(later, Kit::Pale(), LaterId, "custom_review_later");
    auto& leave = Kit::PillButton(card, "LeaveReviewButton", Kit::Violet(), rounded);
    Kit::Place(leave.Owner(), {0.5f, 0}, {0.5f, 0}, {160, 76}, {270, 84});
    ui::layout::MirrorInRightToLeft(leave.Owner(), _texts);
    caption(leave, Kit::Violet(), LeaveReviewId, "custom_review_leave");
    view._laterButton = engine::Handle<engine::Button>(&later);
    view._leaveReviewButton = engine::Handle<engine::Button>(&leave);
    // Moved out only now, after the last caption has added its bind. A label drawn below this line
    // would be missing from the view's binds.
    view._textsKeysSetter.TextBinds = std::move(binds);

    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

// `storeReview` may be null, and then a default one is made from the app's identifier and the
// outbox's link opener. Fonts and texts may not: the builder's constructor throws for them.
void RegisterRateMe(engine::Ref<engine::FontLibrary> fonts,
                    std::shared_ptr<services::localization::ILocalizationSystem> texts,
                    std::shared_ptr<foundation::IStoreReviewInvoker> storeReview) {
    if (!storeReview)
        storeReview = std::make_shared<foundation::DefaultStoreReviewInvoker>(foundation::AppInfo::Identifier(),
                                                                              &integrations::OpenedLinks::Open);
    auto builder = std::make_shared<const CustomReviewViewBuilder>(std::move(fonts), std::move(texts));
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::RateMe, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [builder, storeReview](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            // The binding is tested before it is resolved, so a container without the menu's
            // services gives no controller. The next test covers the services used below, where
            // `configs` is dereferenced.
            if (!setup.screensRoot || !setup.container.HasBinding<menu::entry::MenuSceneServices>()) return nullptr;
            auto s = setup.container.Resolve<menu::entry::MenuSceneServices>();
            if (!s.configs || !s.connection || !s.profiles || !s.childrenData || !s.gamesStorage) return nullptr;
            auto views = ui::core::ScreenViews::Drawn(
                setup.screensRoot,
                {{CustomReviewViewBuilder::ViewKey,
                  [builder](engine::SceneObject& object, glm::ivec2 screen) { builder->Build(object, screen); }}});
            auto custom = engine::New<CustomReviewController>(
                std::move(views), engine::Ref<services::web::IConnectionChecker>(s.connection), s.profiles,
                s.childrenData, s.gamesStorage);
            return engine::New<RateMeScreensMediator>(std::make_shared<StoreRatingController>(storeReview), custom,
                                                      *s.configs);
        });
}

// Unlike the review popup, this one takes a function for the format parameters. It is called each
// time a controller is made, so the parameters need not exist at registration.
void RegisterGameRateMe(
    engine::Ref<engine::FontLibrary> fonts, std::shared_ptr<services::localization::ILocalizationSystem> texts,
    std::function<std::shared_ptr<core::formatting::IFormatParametersProvider>()> formatParameters) {
    if (!texts) throw std::invalid_argument("texts");
    if (!formatParameters) throw std::invalid_argument("formatParameters");
    // `texts` is copied, not moved, since the factory below captures it as well for the stars
    // controller.
    auto builder = std::make_shared<const GameRateMeViewBuilder>(std::move(fonts), texts);
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::GameRateMe, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [builder, texts, formatParameters](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            if (!setup.screensRoot) return nullptr;
            auto format = formatParameters();
            // A null here is an error by the caller who supplied the function, so it throws, where
            // a missing screens root just gives no controller.
            if (!format) throw std::logic_error("The game rate-me popups need the format parameters");
            using Draw = ui::core::ScreenViews::Draw;
            // Each lambda has a type of its own. Passing it through here turns it into the one
            // Draw type that the list of views takes.
            auto draw = [](auto build) -> Draw { return build; };
            auto views = ui::core::ScreenViews::Drawn(setup.screensRoot,
                                                      {{ShortRateMeScreenController::DefaultViewId,
                                                        draw([builder](engine::SceneObject& object, glm::ivec2 screen) {
                                                            builder->BuildShort(object, screen);
                                                        })},
                                                       {LongRateMeScreenController::DefaultViewId,
                                                        draw([builder](engine::SceneObject& object, glm::ivec2 screen) {
                                                            builder->BuildLong(object, screen);
                                                        })},
                                                       {FullScreenRateMeScreenController::DefaultViewId,
                                                        draw([builder](engine::SceneObject& object, glm::ivec2 screen) {
                                                            builder->BuildStars(object, screen);
                                                        })},
                                                       {HowChallengingWasGameRateMeScreenController::DefaultViewId,
                                                        draw([builder](engine::SceneObject& object, glm::ivec2 screen) {
                                                            builder->BuildChallenge(object, screen);
                                                        })}});
            // The four controllers share the same views, so `views` is copied into each and not
            // moved. The ids above are the controllers' own DefaultViewId values, so a new
            // controller needs an entry in that list too.
            return engine::New<GameRateMeScreenMediator>(
                engine::New<LongRateMeScreenController>(views), engine::New<ShortRateMeScreenController>(views),
                engine::New<FullScreenRateMeScreenController>(views, texts),
                engine::New<HowChallengingWasGameRateMeScreenController>(views, format));
        });
}

}  // namespace screens::rate_me
