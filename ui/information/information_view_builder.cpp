/*
 * Draws the information popups in code, as scene objects under a root given by the caller. Build
 * puts the canvas parts on the root and picks by view id between a card with answer buttons and a
 * small note. Either branch makes the objects, stores their addresses in a view component,
 * attaches it, awakens it and hides it, so a view comes out hidden. The texts and answers of a
 * particular record are not used here; the labels start empty or with a default key.
 */
#include "ui/information/information_view_builder.hpp"

#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/information/information_views.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui::information {

namespace {

using Kit = tools::KitDrawing;
using tools::Swatch;

constexpr float CardWidth = 620, CardHeight = 420;  // canvas units
constexpr float ButtonHeight = 92;
constexpr float NoteWidth = 620, NoteHeight = 124;
constexpr float NoteFoot = 12;    // a note at the foot of the screen: its shade's gap to the bottom edge
constexpr int CornerRadius = 28;  // texture pixels of the rounded sprite

// Distance from p to the nearest point of the segment; t is the projection of p, clamped to the
// ends. For p (48, 80) and the bar (48, 40) to (48, 74), t is 1.18, clamped to 1, and the result
// is 6. The ends must differ, or the division is 0 by 0.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// A white disc with its mark cut out (a tick, or an exclamation for an error), so that the tint
// colours the disc and the card shows through the mark.
engine::Ref<engine::Sprite> IconSprite(bool error) {
    constexpr int Size = 96;
    // Radius is 47, one pixel less than half the image, which leaves room for the soft edge.
    // Stroke is half a line's width, so the marks are 13 pixels thick.
    constexpr float Radius = Size / 2.0f - 1, Stroke = 6.5f;
    engine::Image image(Size, Size);
    const glm::vec2 centre(Size / 2.0f);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            // Coverage of the disc: 1 up to 46.5 pixels from the centre, 0 from 47.5 on, a ramp of
            // one pixel between.
            float disc = std::clamp(Radius - glm::length(p - centre) + 0.5f, 0.0f, 1.0f);
            float mark = 0;  // distance field of the mark, y up
            // The exclamation is a bar above a dot; taking 1.5 off the dot's distance widens its
            // radius from 6.5 to 8. The tick is two segments that meet at (42, 34).
            if (error)
                mark = std::min(SegmentDistance(p, {48, 40}, {48, 74}), glm::length(p - glm::vec2(48, 24)) - 1.5f);
            else
                mark = std::min(SegmentDistance(p, {28, 50}, {42, 34}), SegmentDistance(p, {42, 34}, {70, 64}));
            float cut = std::clamp(Stroke - mark + 0.5f, 0.0f, 1.0f);
            auto alpha = static_cast<uint8_t>(disc * (1 - cut) * 255);
            // Equal channels are white already multiplied by its alpha.
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    return engine::New<engine::Sprite>(engine::Texture::FromImage(std::move(image)),
                                       engine::PixelRect{0, 0, Size, Size}, glm::vec2(0.5f), engine::PixelsPerUnit);
}

}  // namespace

InformationViewBuilder::InformationViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                               std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    // Tests the members, since the parameters have been moved from by now.
    if (!_fonts || !_texts) throw std::invalid_argument("InformationViewBuilder needs fonts and texts");
}

// The place matters to notes only. An unknown view id throws after the canvas parts have been
// added, so the root is not left as it was.
void InformationViewBuilder::Build(const std::string& viewId, engine::SceneObject& root, glm::ivec2 screenPixels,
                                   NotePlace place) const {
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Above the windows, also when made under the screens' canvas, where it would otherwise take
    // its place in the tree, under a window shown after it.
    canvas.overrideSorting = true;
    canvas.sort.order = 100;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = Kit::ReferenceResolution;
    canvas.Fit(screenPixels);
    // Must be added before the branches below: both fetch it from the root, and BuildAuto writes
    // through the pointer without a test.
    root.AddComponent<engine::CanvasGroup>();
    using F = InformationScreenDataFactory;
    if (viewId == F::DefaultCustomAutoViewId)
        BuildAuto(root, place);
    else if (viewId == F::DefaultCustomActionViewId || viewId == F::GalleryPermissionViewId ||
             viewId == F::SavedToLibraryViewId || viewId == F::SavedToLibraryWithoutDownloadViewId)
        BuildAction(viewId, root);
    else
        throw std::invalid_argument("No information view is drawn for '" + viewId + "'");
}

void InformationViewBuilder::BuildAction(const std::string& viewId, engine::SceneObject& root) const {
    using F = InformationScreenDataFactory;
    auto rounded = Kit::RoundedSprite(CornerRadius);
    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    Kit::Fill(dim, {Kit::Ink().r, Kit::Ink().g, Kit::Ink().b, 0.5f}, nullptr);  // takes the touches around the card

    // A copy of the card moved down by CardShade, so that only its lower rim shows. It takes no
    // touches; the dim behind and the card in front do.
    auto& shade = Kit::Child(root, "CardShade");
    Kit::Place(shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -Kit::CardShade}, {CardWidth, CardHeight});
    Kit::Fill(shade, Kit::CardRim(), rounded).raycastTarget = false;
    auto& card = Kit::Child(root, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CardWidth, CardHeight});
    Kit::Fill(card, Kit::CardFace(), rounded);

    // The message area above the buttons: the one-line or the titled layout.
    constexpr float Inset = 40, ButtonsArea = ButtonHeight + 2 * 36;
    auto& one = Kit::Child(card, "OneLineMessage");
    // With stretched anchors the last pair is added to the parent's size. ButtonsArea is 92 + 72 =
    // 164, so this box is 540 by 176 and spans 204 to 380 above the card's foot, 40 clear of the
    // buttons' area and of the top.
    Kit::Place(one, {0, 0}, {1, 1}, {0, ButtonsArea / 2}, {-2 * Inset, -ButtonsArea - 2 * Inset});
    auto& oneText = Kit::Label(one, _fonts, _texts, {34, Kit::Ink(), false, true});
    auto& two = Kit::Child(card, "TwoLineMessage");
    Kit::Place(two, {0, 0}, {1, 1}, {0, ButtonsArea / 2}, {-2 * Inset, -ButtonsArea - Inset});
    auto& header = Kit::Child(two, "Header");
    Kit::Place(header, {0, 1}, {1, 1}, {0, -36}, {0, 72});
    auto& headerText = Kit::Label(header, _fonts, _texts, {40, Kit::Ink(), true, true});
    auto& message = Kit::Child(two, "Message");
    // The titled box is 216 high: the header takes the top 72 and the message the lower 136, which
    // leaves a gap of 8.
    Kit::Place(message, {0, 0}, {1, 1}, {0, -40}, {0, -80});
    auto& messageText = Kit::Label(message, _fonts, _texts, {30, Kit::Hex(0x55507F), false, true});

    auto& row = Kit::Child(card, "Buttons");
    // The row's centre is 82 above the card's foot, so it spans 36 to 128, with 36 free on both
    // sides inside ButtonsArea.
    Kit::Place(row, {0, 0}, {1, 0}, {0, 36 + ButtonHeight / 2}, {-2 * Inset + 8, ButtonHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 20;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    ui::layout::ReverseInRightToLeft(layout, _texts);  // the answers read from the right in Arabic

    // Authored fields first: the view connects its buttons when it is created.
    auto made = engine::New<ActionInformationScreenView>();
    auto& view = *made;
    view.canvasGroup = root.GetComponent<engine::CanvasGroup>();
    view.oneLineMessageView = &one;
    view.twoLineMessageView = &two;
    view.oneLineMessage = &oneText;
    view.messageHeader = &headerText;
    view.twoLineMessage = &messageText;

    struct Slot {
        AnswerType answer;
        const Swatch& swatch;
        std::string authoredKey;  // the label when the record names no key
    };
    // List order is row order. The default view gets Skip, No, Yes; the gallery and
    // saved-to-library views Skip, Yes; the one without download Skip alone. A record's button on
    // an answer missing here has no slot.
    std::vector<Slot> slots;
    if (viewId != F::SavedToLibraryWithoutDownloadViewId)
        slots.push_back({AnswerType::Skip, Kit::Pale(), "button_not_now"});
    if (viewId == F::DefaultCustomActionViewId) slots.push_back({AnswerType::No, Kit::Coral(), "button_no"});
    if (viewId != F::SavedToLibraryWithoutDownloadViewId)
        slots.push_back({AnswerType::Yes, Kit::Violet(), "button_yes"});
    else
        slots.push_back({AnswerType::Skip, Kit::Pale(), "e_book_popup_button_continue"});
    for (const auto& slot : slots) {
        auto& object = Kit::Child(row, engine::EnumName(slot.answer) + "Button");
        // Not placed by hand, because the row's layout group arranges the buttons.
        object.AddComponent<engine::RectTransform>();
        auto& faceImage = Kit::RimmedFace(object, slot.swatch, rounded);
        Kit::PaintButton(object.AddComponent<engine::Button>(), faceImage, slot.swatch.base);
        auto& caption = Kit::Child(faceImage.Owner(), "Label");
        Kit::Place(caption, {0, 0}, {1, 1}, {0, 0}, {-24, -8});
        auto& captionText = Kit::Label(caption, _fonts, _texts, {30, slot.swatch.text, true, true}, slot.authoredKey);
        auto& answer = object.AddComponent<AnswerButton>();
        answer.lockOnSelect = false;
        answer.answerType = slot.answer;
        answer.buttonText = &captionText;
        view.answerButtons.emplace_back(&answer);
    }

    if (viewId == F::GalleryPermissionViewId) {
        auto& close = Kit::Child(card, "BackButton");
        Kit::Place(close, {1, 1}, {1, 1}, {-12, -12}, {72, 72});  // astride the card's corner
        ui::layout::MirrorInRightToLeft(close, _texts);           // the corner where reading starts
        // 36 is half of the 72 side, so the rounded corners meet in a full disc.
        auto& disc = Kit::Fill(close, Kit::Violet().base, Kit::RoundedSprite(36));
        auto& button = close.AddComponent<engine::Button>();
        Kit::PaintButton(button, disc, Kit::Violet().base);
        auto& cross = Kit::Child(close, "Cross");
        Kit::Place(cross, {0, 0}, {1, 1});
        auto& crossText = cross.AddComponent<engine::UiText>(_fonts);
        engine::TextSettings crossSettings;
        crossSettings.size = 44;  // a line no taller than the button
        crossSettings.color = Kit::Violet().text;
        crossSettings.horizontal = engine::HorizontalAlignment::Center;
        crossSettings.vertical = engine::VerticalAlignment::Middle;
        crossText.SetSettings(crossSettings);
        crossText.SetText("<b>\u00D7</b>");
        // Lets a touch on the cross reach the button under it.
        crossText.raycastTarget = false;
        view.backButton = &button;
    }
    // The reference was taken before made is moved away, so view stays usable. Awaken has to
    // follow the last field, the optional backButton included, because the view connects its
    // buttons from them.
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
}

void InformationViewBuilder::BuildAuto(engine::SceneObject& root, NotePlace place) const {
    auto rounded = Kit::RoundedSprite(CornerRadius);
    // Set on the group, this covers the shade, note, icon and text at once, so none of them
    // switches off its own raycastTarget.
    root.GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;  // a note never takes a touch
    const bool top = place == NotePlace::Top;
    const glm::vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    // The note's centre: 100 below the top edge, or its shade NoteFoot above the bottom one.
    const glm::vec2 at{0, top ? -100.0f : NoteFoot + Kit::CardShade + NoteHeight / 2};
    auto& shade = Kit::Child(root, "NoteShade");
    Kit::Place(shade, anchor, anchor, at - glm::vec2(0, Kit::CardShade), {NoteWidth, NoteHeight});
    Kit::Fill(shade, Kit::CardRim(), rounded);
    auto& note = Kit::Child(root, "Note");
    Kit::Place(note, anchor, anchor, at, {NoteWidth, NoteHeight});
    Kit::Fill(note, Kit::CardFace(), rounded);

    auto& iconObject = Kit::Child(note, "Icon");
    Kit::Place(iconObject, {0, 0.5f}, {0, 0.5f}, {70, 0}, {76, 76});
    ui::layout::MirrorInRightToLeft(iconObject, _texts);  // the icon leads the message
    auto& icon = Kit::Fill(iconObject, glm::vec4(1), nullptr);
    icon.preserveAspect = true;

    auto& message = Kit::Child(note, "Message");
    // The icon spans 32 to 108 from the note's left edge and the text 130 to 590. Both are
    // mirrored together; with only one mirrored they would overlap.
    Kit::Place(message, {0, 0}, {1, 1}, {50, 0}, {-160, -24});
    ui::layout::MirrorInRightToLeft(message, _texts);
    auto& messageText = Kit::Label(message, _fonts, _texts, {32, Kit::Ink(), true, true});

    auto made = engine::New<AutoInformationScreenView>();
    auto& view = *made;
    view.canvasGroup = root.GetComponent<engine::CanvasGroup>();
    view.icon = &icon;
    view.massageText = &messageText.Text();
    view.massageTextLocalizationSetter = &messageText;
    // One entry for each MessageType, so a new type needs its own here. The icon image starts
    // white and without a sprite because sprite and colour are listed here. Both sprites are drawn
    // pixel by pixel anew on each call.
    view.messageViewBinds = {{MessageType::None, nullptr, "", Kit::Ink()},
                             {MessageType::Success, IconSprite(false), "", Kit::Hex(0x47A84F)},
                             {MessageType::Error, IconSprite(true), "", Kit::Hex(0xE0574B)}};
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
}

}  // namespace ui::information
