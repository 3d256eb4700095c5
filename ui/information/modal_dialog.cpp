/*
 * Builds the dialog from nothing at each Present: the texts are measured first, the card's height
 * follows from them, and the children are then placed inside it. The open root and a generation
 * number live in a shared state, which button callbacks hold only weakly. A press checks that
 * number, closes its dialog and then calls back with the button's index. Ask is the same path with
 * two fixed captions and the index turned into a bool.
 */
#include "ui/information/modal_dialog.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text_label.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>

namespace ui::information {

namespace {

using Kit = tools::KitDrawing;

// Text gets the card's width less the inset on both sides, 600 - 2 * 36 = 528, both when it is
// measured and when it is placed.
constexpr float DialogWidth = 600, Inset = 36, DialogButtonHeight = 76, TitleSize = 36, MessageSize = 28;

// The system's look rather than the kit's: grey card, blue captions.
const glm::vec4 Card = Kit::Hex(0xF4F4F6);
const glm::vec4 Line = Kit::Hex(0xC9C9CE);
const glm::vec4 Caption = Kit::Hex(0x1F6FD6);
const glm::vec4 Text = Kit::Hex(0x1C1C1E);

engine::UiText& Words(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                      const std::string& text, float size, glm::vec4 color) {
    auto& label = object.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.font = std::string(tools::LocalizedText::DefaultFamily);
    settings.size = size;
    settings.color = color;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    settings.richText = false;  // the words as given
    // Text too large for its rect may shrink to 60 percent of its size, so a message goes from 28
    // down to 16.8 at the least.
    settings.autoSize = true;
    settings.maxSize = size;
    settings.minSize = size * 0.6f;
    label.SetSettings(settings);
    label.SetText(text);
    // Otherwise the label would take the touch meant for the button beneath it.
    label.raycastTarget = false;
    return label;
}

// The height a text takes at `size` when wrapped inside the card, in canvas units.
float TextHeight(const engine::Ref<engine::FontLibrary>& fonts, const std::string& text, float size) {
    // Zero height tells Present to leave out the gap as well.
    if (text.empty()) return 0;
    engine::TextSettings settings;
    settings.font = std::string(tools::LocalizedText::DefaultFamily);
    settings.size = size;
    settings.richText = false;
    // A label of its own, attached to no object, is used for measuring, because the card's height
    // must be known before its children are placed. Font, size and the plain-text setting must
    // stay equal to those in Words, or the measured height will not fit what is drawn.
    auto label = engine::New<engine::TextLabel>(fonts);
    label->SetSettings(settings);
    label->SetText(text);
    return label->PreferredSize(DialogWidth - 2 * Inset).y;
}

}  // namespace

// Held by shared pointer so that a press can find out whether the dialog's owner still exists.
struct ModalDialog::State {
    engine::Ref<engine::FontLibrary> fonts;
    std::function<glm::ivec2()> screenPixels;
    std::shared_ptr<services::localization::ILocalizationSystem> localization;
    engine::Handle<engine::SceneObject> root;
    // Bumped at each opening and closing: a press reaches only its own dialog.
    uint64_t generation = 0;
};

ModalDialog::ModalDialog(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels,
                         std::shared_ptr<services::localization::ILocalizationSystem> localization)
    : _state(std::make_shared<State>()) {
    _state->fonts = std::move(fonts);
    _state->screenPixels = std::move(screenPixels);
    _state->localization = std::move(localization);
}

ModalDialog::~ModalDialog() { Close(); }

engine::SceneObject* ModalDialog::Open() const { return _state->root.TryGet(); }

void ModalDialog::Close() {
    // The number moves even when nothing is open, which does no harm: it is only compared for
    // equality.
    ++_state->generation;
    if (auto* root = _state->root.TryGet()) root->Destroy();
    _state->root = {};
}

void ModalDialog::Present(const std::string& title, const std::string& message,
                          const std::vector<std::string>& captions, std::function<void(size_t pressed)> pressed) {
    // Must come before the generation is read below, since it changes the number that the new
    // buttons will carry.
    Close();
    auto& scenes = engine::SceneManager::Current();
    auto& root = scenes.ActiveScene().CreateObject("ModalDialog");
    scenes.DontDestroyOnLoad(root);
    _state->root = engine::Handle<engine::SceneObject>(&root);
    auto generation = _state->generation;
    const auto& fonts = _state->fonts;

    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = CanvasOrder;
    root.AddComponent<engine::CanvasScaler>().referenceResolution = Kit::ReferenceResolution;
    // The size is asked for once per opening, so screenPixels must hold a callable.
    canvas.Fit(_state->screenPixels());
    root.AddComponent<engine::CanvasGroup>();

    auto& dim = Kit::Child(root, "Dim");
    Kit::Place(dim, {0, 0}, {1, 1});
    Kit::Fill(dim, {0, 0, 0, 0.4f}, nullptr);  // takes every touch around the card

    // Stacked buttons when there are more than two answers, as the system lays them out.
    bool stacked = captions.size() > 2;
    // Only the message is capped, at 300; a longer one relies on the shrinking in Words. The title
    // takes whatever height it measures.
    float titleHeight = TextHeight(fonts, title, TitleSize);
    float messageHeight = std::min(TextHeight(fonts, message, MessageSize), 300.0f);
    // Two captions share one row of 76, three are stacked to 228, and none leaves no button area.
    float buttonsHeight = captions.empty() ? 0 : (stacked ? DialogButtonHeight * captions.size() : DialogButtonHeight);
    float textHeight = titleHeight + messageHeight + (titleHeight > 0 && messageHeight > 0 ? 12 : 0);
    // A title of 40, a message of 100 and two captions give 72 + 152 + 76 = 300, where 152
    // includes the gap of 12.
    float cardHeight = 2 * Inset + textHeight + buttonsHeight;

    auto rounded = Kit::RoundedSprite(24);
    auto& card = Kit::Child(root, "Card");
    Kit::Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {DialogWidth, cardHeight});
    Kit::Fill(card, Card, rounded);

    // Runs downwards from the card's centre, where the children are anchored. In the example of
    // 300 it starts at 114, the title is centred at 94, top falls to 62 and the message is centred
    // at 12. The message ends at -38, one inset above the button row, which begins at -74.
    float top = cardHeight / 2 - Inset;
    auto& titleObject = Kit::Child(card, "Title");
    Kit::Place(titleObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, top - titleHeight / 2},
               {DialogWidth - 2 * Inset, titleHeight});
    Words(titleObject, fonts, title, TitleSize, Text);
    top -= titleHeight + (titleHeight > 0 ? 12 : 0);
    auto& messageObject = Kit::Child(card, "Message");
    Kit::Place(messageObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, top - messageHeight / 2},
               {DialogWidth - 2 * Inset, messageHeight});
    Words(messageObject, fonts, message, MessageSize, Text);

    auto& row = Kit::Child(card, "Buttons");
    // Anchored to the card's bottom edge across its full width, hence the offset of half its own
    // height.
    Kit::Place(row, {0, 0}, {1, 0}, {0, buttonsHeight / 2}, {0, buttonsHeight});
    auto& rule = Kit::Child(row, "Rule");
    Kit::Place(rule, {0, 1}, {1, 1}, {0, 0}, {0, 2});
    Kit::Fill(rule, Line, nullptr).raycastTarget = false;
    // Side by side, the answers read from the right in a right-to-left language, as the system's do.
    const auto& localization = _state->localization;
    // Stacked buttons span the full width, so mirroring is left out for them. It also needs a
    // localization system, either the given one or one found in the container.
    bool mirrored = !stacked && (localization || ui::layout::FindContainerLocalizationSystem() != nullptr);
    std::weak_ptr<State> weak = _state;
    for (size_t index = 0; index < captions.size(); ++index) {
        auto& object = Kit::Child(row, "Button" + std::to_string(index));
        // Two captions get the halves 0 to 0.5 and 0.5 to 1. Three stacked ones get thirds counted
        // from the top, so index 0 spans 2/3 to 1. With no captions the loop body, and so the
        // division, is not reached.
        float share = 1.0f / static_cast<float>(captions.size());
        if (stacked)
            Kit::Place(object, {0, 1 - share * (index + 1)}, {1, 1 - share * index});
        else
            Kit::Place(object, {share * index, 0}, {share * (index + 1), 1});
        if (mirrored) ui::layout::MirrorInRightToLeft(object, localization);
        // A clear face over the card, so that its rounded corners show; it still takes the press.
        auto& face = Kit::Fill(object, {Card.r, Card.g, Card.b, 0}, nullptr);
        auto& button = object.AddComponent<engine::Button>();
        Kit::PaintButton(button, face, {Card.r, Card.g, Card.b, 0});
        // The first button needs no divider, as the row's own rule or the card's edge bounds it.
        if (index > 0) {
            auto& divider = Kit::Child(object, "Rule");
            if (stacked)
                Kit::Place(divider, {0, 1}, {1, 1}, {0, 0}, {0, 2});
            else
                Kit::Place(divider, {0, 0}, {0, 1}, {0, 0}, {2, 0});
            if (mirrored)
                ui::layout::MirrorInRightToLeft(divider, localization);  // between this answer and the one before
            Kit::Fill(divider, Line, nullptr).raycastTarget = false;
        }
        auto& label = Kit::Child(object, "Label");
        Kit::Place(label, {0, 0}, {1, 1}, {0, 0}, {-16, -8});
        Words(label, fonts, captions[index], 30, Caption);
        // The callback owns copies of all it needs, including the caller's function, and refers to
        // the state weakly so that it does not prolong its life.
        button.Clicked.Add([weak, generation, index, pressed] {
            auto state = weak.lock();
            if (!state || state->generation != generation) return;
            // Bumped before anything else happens, so a further press on this dialog fails the
            // test above and the answer is given once.
            ++state->generation;
            if (auto* open = state->root.TryGet()) open->Destroy();
            state->root = {};
            // Called last, when the state is already cleared, so a dialog that the callback
            // presents is not closed by this press. The local pointer keeps the state alive during
            // the call.
            if (pressed) pressed(index);
        });
    }
}

void ModalDialog::Ask(const std::string& question, std::function<void(bool granted)> answer) {
    // The empty title takes no height, so the question starts at the top inset. The order of the
    // captions fixes the meaning of the index: 0 denies and 1 allows, which the comparison below
    // depends on.
    Present("", question, {std::string(DenyCaption), std::string(AllowCaption)},
            [answer = std::move(answer)](size_t pressed) {
                if (answer) answer(pressed == 1);
            });
}

}  // namespace ui::information
