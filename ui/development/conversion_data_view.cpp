#include "ui/development/conversion_data_view.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"

namespace ui::development {

void ConversionDataDevelopmentView::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<integrations::AppsFlyerEndpoints>>());
}

void ConversionDataDevelopmentView::Show() {
    DevelopmentView::Show();
    Unlisten();
    _handler = _endpoints ? _endpoints->CallbacksHandlerObject() : nullptr;
    if (!_handler) {
        if (auto* field = input.TryGet()) field->SetTextWithoutNotify(NotFound);
        return;
    }
    if (auto* button = setButton.TryGet()) _setListener = button->Clicked.Add([this] { SetValue(); });
    Refresh();
    _dataListener = _handler->OnConversionDataReceived.Add([this] { Refresh(); });
}

void ConversionDataDevelopmentView::Hide() {
    DevelopmentView::Hide();
    Unlisten();
}

void ConversionDataDevelopmentView::Unlisten() {
    if (auto* button = setButton.TryGet(); button && _setListener) button->Clicked.Remove(*_setListener);
    if (_handler && _dataListener) _handler->OnConversionDataReceived.Remove(*_dataListener);
    _setListener.reset();
    _dataListener.reset();
}

void ConversionDataDevelopmentView::Refresh() {
    auto* field = input.TryGet();
    if (!field) return;
    auto stored = integrations::AppsFlyerCallbacksHandler::StoredConversionData();
    bool empty = !stored || stored->empty() || *stored == EmptyData;
    field->SetTextWithoutNotify(empty ? std::string(Empty) : *stored);
}

void ConversionDataDevelopmentView::SetValue() {
    auto* field = input.TryGet();
    if (!_handler || !field) return;
    _handler->SetCustomConversionData(field->Text().empty() ? std::string(EmptyData) : field->Text());
}

void ConversionDataDevelopmentView::Register(engine::Ref<engine::FontLibrary> fonts,
                                             std::function<glm::ivec2()> screenPixels) {
    using Kit = tools::KitDrawing;
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize, Inset = ConsoleLook::PanelInset;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "ConversionData", "Conversion data", 1000, screenPixels(), fonts);
            auto& field = Kit::Child(card, "Data");
            Kit::Place(field, {0, 0}, {1, 1}, {0, 0}, {-2 * Inset, -4 * Inset - 2 * KeySize});
            Kit::Fill(field, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(16));
            auto& typedObject = Kit::Child(field, "Text");
            Kit::Place(typedObject, {0, 0}, {1, 1}, {0, 0}, {-32, -24});
            auto& typed = typedObject.AddComponent<engine::UiText>(fonts);
            engine::TextSettings settings;
            settings.size = 24;
            settings.color = Kit::Hex(0x1C1C1E);
            settings.vertical = engine::VerticalAlignment::Top;
            settings.richText = false;
            settings.autoSize = true;
            settings.maxSize = 24;
            settings.minSize = 12;
            typed.SetSettings(settings);
            typed.raycastTarget = false;
            auto& input = field.AddComponent<engine::InputField>();
            input.textComponent = engine::Handle<engine::UiText>(&typed);
            input.lineType = engine::LineType::MultiLine;
            auto& set = ConsoleLook::KeyOn(card, "SetButton", "Set", ConsoleLook::Chosen(), fonts);
            Kit::Place(set.Owner(), {0.5f, 0}, {0.5f, 0}, {0, Inset + KeySize / 2}, {320, KeySize});
            auto& panel = root.AddComponent<ConversionDataDevelopmentView>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            panel.input = engine::Handle<engine::InputField>(&input);
            panel.setButton = engine::Handle<engine::Button>(&set);
            return panel;
        });
}

}  // namespace ui::development
