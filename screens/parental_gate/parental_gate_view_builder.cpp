#include "screens/parental_gate/parental_gate_view_builder.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "screens/parental_gate/parental_gate.hpp"
#include "ui/layout/language_layout.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::parental_gate {

namespace {

using Kit = ui::tools::KitDrawing;

// A key and the close button are a fingertip across (1.5 cm, 90 canvas units at 1280x720) and more.
constexpr float CardWidth = 760, CardHeight = 560, CornerRadius = 36;
constexpr float CellSize = 96, CellGap = 20, KeyWidth = 104, KeyHeight = 92, KeyGap = 16;
constexpr float CloseSize = 92;
constexpr float DeleteWidth = 84, DeleteGap = 16;

engine::UiText& Glyph(engine::SceneObject& object, const engine::Ref<engine::FontLibrary>& fonts,
                      const std::string& text, float size, glm::vec4 color) {
    auto& label = Kit::Child(object, "Label");
    Kit::Place(label, {0, 0}, {1, 1});
    auto& glyph = label.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.font = std::string(ui::tools::LocalizedText::DefaultFamily);
    settings.size = size;
    settings.color = color;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    glyph.SetSettings(settings);
    glyph.SetText(text);
    glyph.raycastTarget = false;
    return glyph;
}

}  // namespace

ParentalGateViewBuilder::ParentalGateViewBuilder(engine::Ref<engine::FontLibrary> fonts,
                                                 std::shared_ptr<services::localization::ILocalizationSystem> texts)
    : _fonts(std::move(fonts)), _texts(std::move(texts)) {
    if (!_fonts || !_texts) throw std::invalid_argument("ParentalGateViewBuilder needs fonts and texts");
}

ParentalGateScreenView& ParentalGateViewBuilder::Build(engine::SceneObject& root, glm::ivec2 screenPixels) const {
    Kit::PopupRoot(root, screenPixels);
    auto rounded = Kit::RoundedSprite(static_cast<int>(CornerRadius));
    auto disc = Kit::RoundedSprite(static_cast<int>(CloseSize / 2), 0);

    Kit::Dim(root);  // takes the touches around the card
    auto& card = Kit::Card(root, {Kit::CardWidthOn(root, CardWidth), CardHeight}, rounded);

    auto& title = Kit::Child(card, "Title");
    Kit::Place(title, {0, 1}, {1, 1}, {0, -56}, {-2 * CloseSize - 24, 60});  // clear of the close button
    Kit::Label(title, _fonts, _texts, {40, Kit::Ink(), true, true}, TitleKey);
    auto& message = Kit::Child(card, "Message");
    Kit::Place(message, {0, 1}, {1, 1}, {0, -106}, {-80, 44});
    Kit::Label(message, _fonts, _texts, {28, Kit::Hex(0x55507F), false, true}, MessageKey);

    auto made = engine::New<ParentalGateScreenView>();
    auto& view = *made;

    // The cells, with the delete key to their right.
    auto& cells = Kit::Child(card, "Cells");
    float rowWidth = ParentalGateScreenView::CodeLength * CellSize + (ParentalGateScreenView::CodeLength - 1) * CellGap;
    // The cells stand in the middle of the card; the delete key, shown only once a digit is typed,
    // stands beside them, so that the empty row never looks pushed aside.
    Kit::Place(cells, {0.5f, 1}, {0.5f, 1}, {0, -200}, {rowWidth, CellSize});
    for (int i = 0; i < ParentalGateScreenView::CodeLength; ++i) {
        auto& cell = Kit::Child(cells, "Cell" + std::to_string(i));
        Kit::Place(cell, {0, 0.5f}, {0, 0.5f}, {CellSize / 2 + i * (CellSize + CellGap), 0}, {CellSize, CellSize});
        Kit::Fill(cell, Kit::Hex(0xEEE9FF), Kit::RoundedSprite(24)).raycastTarget = false;
        view.pinCodeTexts.emplace_back(&Glyph(cell, _fonts, "", 60, Kit::Ink()));
    }
    auto& deleteButton = Kit::PillButton(card, "DeleteButton", Kit::Pale(), rounded);
    Kit::Place(deleteButton.Owner(), {0.5f, 1}, {0.5f, 1}, {rowWidth / 2 + DeleteGap + DeleteWidth / 2, -200},
               {DeleteWidth, CellSize - 8});
    Glyph(deleteButton.Owner(), _fonts, "\u2190", 44, Kit::Pale().text);
    view.deleteButton = &deleteButton;

    // The pad: two rows of five.
    auto& pad = Kit::Child(card, "Pad");
    float padWidth = 5 * KeyWidth + 4 * KeyGap;
    Kit::Place(pad, {0.5f, 0}, {0.5f, 0}, {0, 48 + KeyHeight + KeyGap / 2}, {padWidth, 2 * KeyHeight + KeyGap});
    auto& grid = pad.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = {KeyWidth, KeyHeight};
    grid.spacing = {KeyGap, KeyGap};
    for (int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        auto& key = Kit::PillButton(pad, "Digit" + std::to_string(digit), Kit::Violet(), rounded);
        Glyph(key.Owner(), _fonts, "<b>" + std::to_string(digit) + "</b>", 44, Kit::Violet().text);
        view.pinCodeButtons.push_back({&key, digit});
    }

    auto& close = Kit::Child(card, "CloseButton");
    // In the card's corner, so that on a narrow screen it stays on it.
    Kit::Place(close, {1, 1}, {1, 1}, {-CloseSize / 2 - 4, -CloseSize / 2 - 4}, {CloseSize, CloseSize});
    ui::layout::MirrorInRightToLeft(close, _texts);  // the corner where reading starts
    auto& closeFace = Kit::Fill(close, Kit::Coral().base, disc);
    auto& closeButton = close.AddComponent<engine::Button>();
    Kit::PaintButton(closeButton, closeFace, Kit::Coral().base);
    Glyph(close, _fonts, "<b>\u00D7</b>", 56, Kit::Coral().text);  // a line as tall as the button
    view.closeButton = &closeButton;

    root.AttachComponent(std::move(made), false);
    view.Awaken();
    view.Hide();
    return view;
}

}  // namespace screens::parental_gate
