#include "menu/entry/information_popup.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_screens.hpp"
#include "ui/information/information_controllers.hpp"
#include "ui/information/information_view_builder.hpp"

#include <stdexcept>

namespace menu::entry {
namespace {

// Each popup view is drawn on an object of its own beside the menu's screens; the menu scene's
// factory removes what it made when the scene goes.
class BuiltInformationViews final : public ui::core::IViewFactory {
public:
    BuiltInformationViews(std::shared_ptr<const ui::information::InformationViewBuilder> builder,
                          engine::Handle<engine::SceneObject> root)
        : _builder(std::move(builder)), _root(root) {}
    ~BuiltInformationViews() override { BuiltInformationViews::Dispose(); }
    void Dispose() override {
        for (auto& made : _made)
            if (auto* object = made.TryGet(); object && !object->IsDestroyQueued()) object->Destroy();
        _made.clear();
    }

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const ui::core::ViewLookup& lookup) override {
        auto* root = _root.TryGet();
        if (!root) throw std::logic_error("The menu's screen root is gone");
        std::erase_if(_made, [](const engine::Handle<engine::SceneObject>& made) { return !made.IsAlive(); });
        auto& object = root->GetScene().CreateObject(key);
        _made.emplace_back(&object);
        glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                          static_cast<int>(foundation::ScreenUtils::Height()));
        _builder->Build(key, object, screen);
        auto* view = lookup.find(object);
        if (!view) throw std::logic_error("View '" + key + "' with type '" + lookup.typeName + "' not found.");
        return view;
    }

private:
    std::shared_ptr<const ui::information::InformationViewBuilder> _builder;
    engine::Handle<engine::SceneObject> _root;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

}  // namespace

void RegisterInformationPopup(engine::Ref<engine::FontLibrary> fonts,
                              std::shared_ptr<services::localization::ILocalizationSystem> texts,
                              engine::Ref<services::web::IConnectionChecker> connection) {
    if (!fonts) throw std::invalid_argument("fonts");
    if (!texts) throw std::invalid_argument("texts");
    if (!connection) throw std::invalid_argument("connection");
    auto builder = std::make_shared<const ui::information::InformationViewBuilder>(fonts, texts);
    auto make = [builder, texts, connection](MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
        if (!setup.screensRoot) return nullptr;
        // Each context its own popup and views.
        auto views = std::make_shared<BuiltInformationViews>(builder, setup.screensRoot);
        return engine::New<ui::information::InformationScreenControllerMediator>(
            std::make_shared<ui::information::NativeInformationScreenController>(texts),
            engine::New<ui::information::AutoInformationScreenController>(views),
            engine::New<ui::information::ActionInformationScreenController>(views), connection);
    };
    for (auto context : {MenuContextKind::Main, MenuContextKind::Authentication})
        MenuScreens::Register(ui::core::ScreenType::Information, MenuScreenKind::Popup, context, make);
}

}  // namespace menu::entry
