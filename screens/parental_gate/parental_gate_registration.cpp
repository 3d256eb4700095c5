#include "screens/parental_gate/parental_gate_registration.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/parental_gate/parental_gate.hpp"
#include "screens/parental_gate/parental_gate_view_builder.hpp"

namespace screens::parental_gate {
namespace {

// Draws the gate's one view beside the menu's screens, in the same scene, and again after the
// view went (a new menu scene makes a new factory anyway).
class GateViewFactory final : public ui::core::IScreenViewFactory {
public:
    GateViewFactory(std::shared_ptr<const ParentalGateViewBuilder> builder, engine::Handle<engine::SceneObject> root)
        : _builder(std::move(builder)), _root(root) {}
    void Dispose() override {
        if (auto* made = _made.TryGet(); made && !made->IsDestroyQueued()) made->Destroy();
        _made = {};
    }

protected:
    engine::Component* CreateScreenView(ui::core::ScreenType type, const ui::core::ViewLookup&) override {
        if (type != ui::core::ScreenType::ParentalGate)
            throw std::invalid_argument("The gate's factory makes no view for " + engine::EnumName(type));
        auto* root = _root.TryGet();
        if (!root) throw std::logic_error("The menu's screen root is gone");
        auto& object = root->GetScene().CreateObject("ParentalGate");
        _made = engine::Handle<engine::SceneObject>(&object);
        glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                          static_cast<int>(foundation::ScreenUtils::Height()));
        return &_builder->Build(object, screen);
    }

private:
    std::shared_ptr<const ParentalGateViewBuilder> _builder;
    engine::Handle<engine::SceneObject> _root;
    engine::Handle<engine::SceneObject> _made;
};

}  // namespace

void RegisterParentalGate(engine::Ref<engine::FontLibrary> fonts,
                          std::shared_ptr<services::localization::ILocalizationSystem> texts,
                          std::shared_ptr<core::vibration::IVibration> vibration) {
    auto builder = std::make_shared<const ParentalGateViewBuilder>(std::move(fonts), std::move(texts));
    menu::entry::MenuScreens::Register(
        ui::core::ScreenType::ParentalGate, menu::entry::MenuScreenKind::Popup, menu::entry::MenuContextKind::Main,
        [builder, vibration](menu::entry::MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
            if (!setup.screensRoot) return nullptr;
            return engine::New<ParentalGateAdapter>(std::make_shared<GateViewFactory>(builder, setup.screensRoot),
                                                    vibration);
        });
}

}  // namespace screens::parental_gate
