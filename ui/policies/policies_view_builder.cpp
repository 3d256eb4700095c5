/*
 * Builds the object tree of the legal texts screen in code and wires it to a PoliciesScreenView.
 * The view object is created early so that the tab loop can add its buttons to it, while the other
 * handles are set at the end. Only then is it attached to the root, awakened and hidden, so its
 * methods first run on a complete tree. Sibling order matters, since later children are drawn over
 * earlier ones.
 */
#include "ui/policies/policies_view_builder.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/policies/policies_screen.hpp"
#include "ui/tools/button_state_effects.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace ui::policies {

namespace {

using Kit = tools::KitDrawing;

constexpr float TopBar = 120, TabWidth = 260, TabHeight = 76, Margin = 32;  // canvas units
constexpr float TabChangeSpeed = 0.15f;                                     // seconds

}  // namespace

PoliciesViewBuilder::PoliciesViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                         std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    // The members are tested because the parameters have already been moved from.
    if (!_fonts || !_texts) throw std::invalid_argument("PoliciesViewBuilder needs fonts and texts");
}

PoliciesScreenView& PoliciesViewBuilder::Build(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    auto rounded = Kit::RoundedSprite(28);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = 90;
    root.AddComponent<engine::CanvasScaler>().referenceResolution = Kit::ReferenceResolution;
    canvas.Fit(screenPixels);
    root.AddComponent<engine::CanvasGroup>();
    auto& page = Kit::Child(root, "Page");
    Kit::Place(page, {0, 0}, {1, 1});
    Kit::Fill(page, Kit::Paper(), nullptr);

    // The tabs, side by side at the top; the chosen one is violet and not pressable.
    // A right-to-left language reads the tabs from the right and finds the close button at the left.
    auto& tabs = Kit::Child(root, "Tabs");
    // Anchored along the top edge, and 144 units narrower than the root. The shift by -40 leaves
    // 32 units free at the left and 112 at the right, where the close button takes up 30 to 106.
    Kit::Place(tabs, {0, 1}, {1, 1}, {-40, -TopBar / 2}, {-2 * Margin - 80, TabHeight});
    layout::MirrorInRightToLeft(tabs, _texts);
    auto& row = tabs.AddComponent<engine::HorizontalLayoutGroup>();
    layout::ReverseInRightToLeft(row, _texts);
    row.spacing = 16;
    // Without forced expansion the tabs keep their preferred width: two of 260 with a gap of 16
    // make a centred row of 536.
    row.childForceExpandWidth = false;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    // SetPolicy blocks this group while a text is pending. The close button lies outside it and
    // stays usable.
    auto& tabsGroup = tabs.AddComponent<engine::CanvasGroup>();

    auto made = engine::New<PoliciesScreenView>();
    auto& view = *made;
    struct Tab {
        PolicyType type;
        const char* key;
    };
    // The order here is the reading order of the tabs. A type added here also needs a text in the
    // model, or the controller's PartsOf throws when its tab is tapped.
    for (auto tab : {Tab{PolicyType::PrivacyPolicy, "policies_privacy_tab"},
                     Tab{PolicyType::TermsOfService, "policies_terms_tab"}}) {
        auto& object = Kit::Child(tabs, engine::EnumName(tab.type) + "Tab");
        object.AddComponent<engine::RectTransform>();
        auto& element = object.AddComponent<engine::LayoutElement>();
        element.preferredSize = {TabWidth, TabHeight};
        auto& face = Kit::RimmedFace(object, Kit::Pale(), rounded);
        auto& button = object.AddComponent<engine::Button>();
        button.targetGraphic = nullptr;  // the state effect paints the face
        auto& caption = Kit::Child(face.Owner(), "Label");
        Kit::Place(caption, {0, 0}, {1, 1}, {0, 0}, {-20, -8});
        auto& label = Kit::Label(caption, _fonts, _texts, {28, glm::vec4(1), true, true}, tab.key);
        auto& colours = object.AddComponent<tools::ButtonStateColorChangingEffect>();
        // Face and caption change together, each with its chosen colour first and its resting
        // colour second.
        colours.tasks.push_back({false, 0, &face, Kit::Violet().base, Kit::Pale().base});
        colours.tasks.push_back({false, 0, &label.Text(), Kit::Violet().text, Kit::Pale().text});
        auto& state = object.AddComponent<tools::StateButton>();
        auto policyButton = engine::New<PoliciesScreenView::PolicyButton>();
        // This type is both what a tap reports and what SetPolicy compares to decide which tab is
        // lit.
        policyButton->policyType = tab.type;
        policyButton->stateButton = &state;
        view.selectionButtons.push_back(std::move(policyButton));
    }

    auto& close = Kit::Child(root, "CloseButton");
    Kit::Place(close, {1, 1}, {1, 1}, {-Margin - 36, -TopBar / 2}, {76, 76});
    layout::MirrorInRightToLeft(close, _texts);
    // The radius of 38 is half the button's 76 units, which makes the square a disc.
    auto& disc = Kit::Fill(close, Kit::Violet().base, Kit::RoundedSprite(38));
    Kit::PaintButton(close.AddComponent<engine::Button>(), disc, Kit::Violet().base);
    auto& cross = Kit::Child(close, "Cross");
    Kit::Place(cross, {0, 0}, {1, 1});
    auto& crossText = cross.AddComponent<engine::UiText>(_fonts);
    engine::TextSettings crossSettings;
    crossSettings.size = 44;  // a line no taller than the button
    crossSettings.color = glm::vec4(1);
    crossSettings.horizontal = engine::HorizontalAlignment::Center;
    crossSettings.vertical = engine::VerticalAlignment::Middle;
    crossText.SetSettings(crossSettings);
    crossText.SetText("<b>\u00D7</b>");
    // Taps pass through the cross to the disc beneath it, which is the button's graphic.
    crossText.raycastTarget = false;
    auto& closeState = close.AddComponent<tools::StateButton>();
    // The chosen tab stays locked, but closing has no lasting state, so a press must not lock this
    // button.
    closeState.lockOnSelect = false;

    // The text on a card that scrolls.
    auto& rim = Kit::Child(root, "CardShade");
    // The same size as the card but lower by CardShade, and created before it, so only a strip
    // shows under the card's lower edge.
    Kit::Place(rim, {0, 0}, {1, 1}, {0, -TopBar / 2 - Kit::CardShade}, {-2 * Margin, -TopBar - Margin});
    Kit::Fill(rim, Kit::CardRim(), rounded).raycastTarget = false;
    auto& card = Kit::Child(root, "Card");
    // The card is 152 units shorter than the root and its centre is 60 lower, so it starts 136
    // below the top, 16 under the bar, and ends 16 above the bottom.
    Kit::Place(card, {0, 0}, {1, 1}, {0, -TopBar / 2}, {-2 * Margin, -TopBar - Margin});
    Kit::Fill(card, Kit::CardFace(), rounded);
    auto& viewport = Kit::Child(card, "Viewport");
    Kit::Place(viewport, {0, 0}, {1, 1}, {0, 0}, {-48, -40});
    viewport.AddComponent<engine::RectMask>();
    Kit::Fill(viewport, glm::vec4(1, 1, 1, 0), nullptr);  // catches the drags between lines
    auto& content = Kit::Child(viewport, "Content");
    auto& contentRect = Kit::Place(content, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot at the top edge the content grows downwards as its height changes, and its
    // first line stays in place.
    contentRect.SetPivot({0.5f, 1});
    // The fitter first: it sizes the content before the column places the cells in it.
    content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    auto& scroll = card.AddComponent<engine::ScrollRect>();
    scroll.content = &contentRect;
    scroll.viewport = viewport.GetComponent<engine::RectTransform>();
    // Scrolling is vertical only, which is why SetPolicy resets just the y of the scroll position.
    scroll.horizontal = false;

    auto& cellObject = Kit::Child(content, "Cell");
    cellObject.AddComponent<engine::RectTransform>();
    auto& cellText = cellObject.AddComponent<engine::UiText>(_fonts);
    engine::TextSettings cellSettings;
    cellSettings.font = std::string(tools::LocalizedText::DefaultFamily);
    cellSettings.size = 28;
    cellSettings.color = Kit::Ink();
    cellSettings.lineSpacing = 1.15f;
    cellText.SetSettings(cellSettings);
    auto& cell = cellObject.AddComponent<tools::TextLinkHandler>();
    // The cell carries the font, size, colour and link handling for the text. It is switched off
    // because it holds no text of its own, and the large text view gets it as its empty cell.
    cellObject.SetActive(false);
    auto& large = content.AddComponent<tools::LargeTextView>();
    large.emptyTextCell = &cell;

    // A child of the card and not of the content, so the note keeps its place when the text
    // scrolls, and it is drawn over the viewport.
    auto& loading = Kit::Child(card, "Loading");
    Kit::Place(loading, {0, 0}, {1, 1});
    Kit::Label(loading, _fonts, _texts, {32, Kit::Violet().shade, true, false}, "policies_loading");

    // The view tests these handles before use, so one left unset here fails silently: its part of
    // the screen just stops responding.
    view.scrollView = &scroll;
    view.policiesText = &large;
    view.loadingView = &loading;
    view.buttonsCanvasGroup = &tabsGroup;
    view.buttonsStateChangingSpeed = TabChangeSpeed;
    view.closeButton = &closeState;
    // The move hands over ownership but not the object itself, so the reference view stays valid
    // for the calls below and for the caller.
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    // Nothing is subscribed yet, so this only clears the text and leaves the screen hidden until
    // the controller calls Show.
    view.Hide();
    return view;
}

}  // namespace ui::policies
