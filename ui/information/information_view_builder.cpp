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

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui::information {

namespace {

glm::vec4 Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
}

// The kit's palette: each touchable colour with its darker shade.
struct Swatch {
    glm::vec4 base;
    glm::vec4 shade;
    glm::vec4 text;
};
const Swatch& YesSwatch() {
    static const Swatch swatch{Hex(0x9B7BFF), Hex(0x7557DB), Hex(0xFFFFFF)};
    return swatch;
}
const Swatch& NoSwatch() {
    static const Swatch swatch{Hex(0xFF7A6B), Hex(0xE0574B), Hex(0xFFFFFF)};
    return swatch;
}
const Swatch& SkipSwatch() {
    static const Swatch swatch{Hex(0xE6DEFF), Hex(0xC9BBF7), Hex(0x7557DB)};
    return swatch;
}
const glm::vec4& Ink() {
    static const glm::vec4 ink = Hex(0x2E2A5A);
    return ink;
}

constexpr glm::vec2 ReferenceResolution{1280, 720};
constexpr float CardWidth = 620, CardHeight = 420;  // canvas units
constexpr float ButtonHeight = 84, ButtonShade = 6, CardShade = 8;
constexpr float NoteWidth = 620, NoteHeight = 124;
constexpr int CornerRadius = 28;  // texture pixels of the rounded sprite

// A white rounded square, sliced at its corners, tinted by the image colour.
engine::Ref<engine::Sprite> RoundedSprite(int radius) {
    const int size = radius * 2 + 4;
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = std::max({radius - (x + 0.5f), (x + 0.5f) - (size - radius), 0.0f});
            float dy = std::max({radius - (y + 0.5f), (y + 0.5f) - (size - radius), 0.0f});
            float coverage = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            auto alpha = static_cast<uint8_t>(coverage * 255);
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    auto border = static_cast<float>(radius);
    return engine::New<engine::Sprite>(engine::Texture::FromImage(std::move(image)),
                                       engine::PixelRect{0, 0, size, size}, glm::vec2(0.5f), engine::PixelsPerUnit,
                                       engine::SpriteBorder{border, border, border, border});
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

// A white disc with its mark cut out (a tick, or an exclamation for an error), so that the tint
// colours the disc and the card shows through the mark.
engine::Ref<engine::Sprite> IconSprite(bool error) {
    constexpr int Size = 96;
    constexpr float Radius = Size / 2.0f - 1, Stroke = 6.5f;
    engine::Image image(Size, Size);
    const glm::vec2 centre(Size / 2.0f);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            float disc = std::clamp(Radius - glm::length(p - centre) + 0.5f, 0.0f, 1.0f);
            float mark = 0;  // distance field of the mark, y up
            if (error)
                mark = std::min(SegmentDistance(p, {48, 40}, {48, 74}), glm::length(p - glm::vec2(48, 24)) - 1.5f);
            else
                mark = std::min(SegmentDistance(p, {28, 50}, {42, 34}), SegmentDistance(p, {42, 34}, {70, 64}));
            float cut = std::clamp(Stroke - mark + 0.5f, 0.0f, 1.0f);
            auto alpha = static_cast<uint8_t>(disc * (1 - cut) * 255);
            image.Set(x, y, {alpha, alpha, alpha, alpha});
        }
    return engine::New<engine::Sprite>(engine::Texture::FromImage(std::move(image)),
                                       engine::PixelRect{0, 0, Size, Size}, glm::vec2(0.5f), engine::PixelsPerUnit);
}

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return parent.GetScene().CreateObject(name, &parent);
}

engine::RectTransform& Place(engine::SceneObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                             glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

engine::UiImage& Fill(engine::SceneObject& object, glm::vec4 color, const engine::Ref<engine::Sprite>& sprite) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.color = color;
    if (sprite) {
        image.sprite = sprite;
        image.type = engine::SpriteDrawMode::Sliced;
    }
    return image;
}

}  // namespace

InformationViewBuilder::InformationViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                               std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    if (!_fonts || !_texts) throw std::invalid_argument("InformationViewBuilder needs fonts and texts");
}

namespace {

// The button paints its face: its own colour at rest, a shade darker while pressed.
void PaintButton(engine::Button& button, engine::UiImage& face, glm::vec4 color) {
    constexpr float PressedShade = 0.88f;
    button.targetGraphic = &face;
    button.colors.normal = button.colors.highlighted = button.colors.selected = color;
    button.colors.pressed = {glm::vec3(color) * PressedShade, 1};
    button.colors.disabled = {glm::vec3(color), 0.5f};
    face.color = color;
}

struct LabelStyle {
    float size = 30;
    glm::vec4 color{0, 0, 0, 1};
    bool bold = false;
    bool autoSize = false;
};

tools::LocalizedText& Label(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                            const std::shared_ptr<services::localization::ILocalizationSystem>& texts,
                            const LabelStyle& style, const std::string& authoredKey = "") {
    auto& text = object.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.font = std::string(tools::LocalizedText::DefaultFamily);
    settings.size = style.size;
    settings.color = style.color;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    settings.autoSize = style.autoSize;
    settings.maxSize = style.size;
    settings.minSize = style.size * 0.6f;
    text.SetSettings(settings);
    if (style.bold) text.SetText("<b></b>");  // the labels keep bold in every language but Arabic
    text.raycastTarget = false;
    auto& localized = object.AddComponent<tools::LocalizedText>();
    localized.key = authoredKey;
    localized.Construct(texts);
    return localized;
}

}  // namespace

void InformationViewBuilder::Build(const std::string& viewId, engine::SceneObject& root,
                                   glm::ivec2 screenPixels) const {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = 100;  // above the windows
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = ReferenceResolution;
    canvas.Fit(screenPixels);
    root.AddComponent<engine::CanvasGroup>();
    using F = InformationScreenDataFactory;
    if (viewId == F::DefaultCustomAutoViewId)
        BuildAuto(root);
    else if (viewId == F::DefaultCustomActionViewId || viewId == F::GalleryPermissionViewId ||
             viewId == F::SavedToLibraryViewId || viewId == F::SavedToLibraryWithoutDownloadViewId)
        BuildAction(viewId, root);
    else
        throw std::invalid_argument("No information view is drawn for '" + viewId + "'");
}

void InformationViewBuilder::BuildAction(const std::string& viewId, engine::SceneObject& root) const {
    using F = InformationScreenDataFactory;
    auto rounded = RoundedSprite(CornerRadius);
    auto& dim = Child(root, "Dim");
    Place(dim, {0, 0}, {1, 1});
    Fill(dim, {Ink().r, Ink().g, Ink().b, 0.5f}, nullptr);  // takes the touches around the card

    auto& shade = Child(root, "CardShade");
    Place(shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -CardShade}, {CardWidth, CardHeight});
    Fill(shade, Hex(0xE9DFC9), rounded).raycastTarget = false;
    auto& card = Child(root, "Card");
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {CardWidth, CardHeight});
    Fill(card, Hex(0xFFFDF7), rounded);

    // The message area above the buttons: the one-line or the titled layout.
    constexpr float Inset = 40, ButtonsArea = ButtonHeight + 2 * 36;
    auto& one = Child(card, "OneLineMessage");
    Place(one, {0, 0}, {1, 1}, {0, ButtonsArea / 2}, {-2 * Inset, -ButtonsArea - 2 * Inset});
    auto& oneText = Label(one, _fonts, _texts, {34, Ink(), false, true});
    auto& two = Child(card, "TwoLineMessage");
    Place(two, {0, 0}, {1, 1}, {0, ButtonsArea / 2}, {-2 * Inset, -ButtonsArea - Inset});
    auto& header = Child(two, "Header");
    Place(header, {0, 1}, {1, 1}, {0, -36}, {0, 72});
    auto& headerText = Label(header, _fonts, _texts, {40, Ink(), true, true});
    auto& message = Child(two, "Message");
    Place(message, {0, 0}, {1, 1}, {0, -40}, {0, -80});
    auto& messageText = Label(message, _fonts, _texts, {30, Hex(0x55507F), false, true});

    auto& row = Child(card, "Buttons");
    Place(row, {0, 0}, {1, 0}, {0, 36 + ButtonHeight / 2}, {-2 * Inset + 8, ButtonHeight});
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 20;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;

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
    std::vector<Slot> slots;
    if (viewId != F::SavedToLibraryWithoutDownloadViewId)
        slots.push_back({AnswerType::Skip, SkipSwatch(), "button_not_now"});
    if (viewId == F::DefaultCustomActionViewId) slots.push_back({AnswerType::No, NoSwatch(), "button_no"});
    if (viewId != F::SavedToLibraryWithoutDownloadViewId)
        slots.push_back({AnswerType::Yes, YesSwatch(), "button_yes"});
    else
        slots.push_back({AnswerType::Skip, SkipSwatch(), "e_book_popup_button_continue"});
    for (const auto& slot : slots) {
        auto& object = Child(row, engine::EnumName(slot.answer) + "Button");
        object.AddComponent<engine::RectTransform>();
        auto& base = Child(object, "Shade");
        Place(base, {0, 0}, {1, 1}, {0, -ButtonShade / 2}, {0, -ButtonShade});
        Fill(base, slot.swatch.shade, rounded).raycastTarget = false;
        auto& face = Child(object, "Face");
        Place(face, {0, 0}, {1, 1}, {0, ButtonShade / 2}, {0, -ButtonShade});
        auto& faceImage = Fill(face, slot.swatch.base, rounded);
        PaintButton(object.AddComponent<engine::Button>(), faceImage, slot.swatch.base);
        auto& caption = Child(face, "Label");
        Place(caption, {0, 0}, {1, 1}, {0, 0}, {-24, -8});
        auto& captionText = Label(caption, _fonts, _texts, {30, slot.swatch.text, true, true}, slot.authoredKey);
        auto& answer = object.AddComponent<AnswerButton>();
        answer.lockOnSelect = false;
        answer.answerType = slot.answer;
        answer.buttonText = &captionText;
        view.answerButtons.emplace_back(&answer);
    }

    if (viewId == F::GalleryPermissionViewId) {
        auto& close = Child(card, "BackButton");
        Place(close, {1, 1}, {1, 1}, {-12, -12}, {72, 72});  // astride the card's corner
        auto& disc = Fill(close, YesSwatch().base, RoundedSprite(36));
        auto& button = close.AddComponent<engine::Button>();
        PaintButton(button, disc, YesSwatch().base);
        auto& cross = Child(close, "Cross");
        Place(cross, {0, 0}, {1, 1});
        auto& crossText = cross.AddComponent<engine::UiText>(_fonts);
        engine::TextSettings crossSettings;
        crossSettings.size = 48;
        crossSettings.color = YesSwatch().text;
        crossSettings.horizontal = engine::HorizontalAlignment::Center;
        crossSettings.vertical = engine::VerticalAlignment::Middle;
        crossText.SetSettings(crossSettings);
        crossText.SetText("<b>\u00D7</b>");
        crossText.raycastTarget = false;
        view.backButton = &button;
    }
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
}

void InformationViewBuilder::BuildAuto(engine::SceneObject& root) const {
    auto rounded = RoundedSprite(CornerRadius);
    root.GetComponent<engine::CanvasGroup>()->blocksRaycasts = false;  // a note never takes a touch
    auto& shade = Child(root, "NoteShade");
    Place(shade, {0.5f, 1}, {0.5f, 1}, {0, -100 - CardShade}, {NoteWidth, NoteHeight});
    Fill(shade, Hex(0xE9DFC9), rounded);
    auto& note = Child(root, "Note");
    Place(note, {0.5f, 1}, {0.5f, 1}, {0, -100}, {NoteWidth, NoteHeight});
    Fill(note, Hex(0xFFFDF7), rounded);

    auto& iconObject = Child(note, "Icon");
    Place(iconObject, {0, 0.5f}, {0, 0.5f}, {70, 0}, {76, 76});
    auto& icon = Fill(iconObject, glm::vec4(1), nullptr);
    icon.preserveAspect = true;

    auto& message = Child(note, "Message");
    Place(message, {0, 0}, {1, 1}, {50, 0}, {-160, -24});
    auto& messageText = Label(message, _fonts, _texts, {32, Ink(), true, true});

    auto made = engine::New<AutoInformationScreenView>();
    auto& view = *made;
    view.canvasGroup = root.GetComponent<engine::CanvasGroup>();
    view.icon = &icon;
    view.massageText = &messageText.Text();
    view.massageTextLocalizationSetter = &messageText;
    view.messageViewBinds = {{MessageType::None, nullptr, "", Ink()},
                             {MessageType::Success, IconSprite(false), "", Hex(0x47A84F)},
                             {MessageType::Error, IconSprite(true), "", Hex(0xE0574B)}};
    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
}

}  // namespace ui::information
