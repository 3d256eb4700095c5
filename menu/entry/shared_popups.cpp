/*
 * Registers two popups with the menu's screen registry and supplies the view factories they draw
 * with. Each register call checks its services at once, then leaves behind a lambda that builds
 * the screen's controller when a menu context is set up, so settings and the screen root are read
 * at that moment and not at registration. The policies popup draws its view in code on an object
 * of its own, while the contact note is made from a template and then given its texts.
 */
#include "menu/entry/shared_popups.hpp"

#include "engine/scene/scene.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "menu/entry/menu_screens.hpp"
#include "ui/policies/policies_screen.hpp"
#include "ui/policies/policies_view_builder.hpp"
#include "ui/shared_screens/we_will_contact_you_soon.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/web_view/web_view_controller.hpp"

#include <stdexcept>

namespace menu::entry {
namespace {

using ui::core::ScreenType;

// The legal texts' view, drawn beside the menu's screens for the screen's shape, and again after
// the view went.
class PoliciesViews final : public ui::core::IScreenViewFactory {
public:
    // The root is held as a handle, so this factory does not keep the menu's scene object alive
    // and must look it up again before each drawing.
    PoliciesViews(std::shared_ptr<const ui::policies::PoliciesViewBuilder> builder,
                  engine::Handle<engine::SceneObject> root)
        : _builder(std::move(builder)), _root(root) {}
    // The qualified call runs this class's own Dispose without virtual dispatch, which is the
    // version a destructor can reach anyway.
    ~PoliciesViews() override { PoliciesViews::Dispose(); }
    void Dispose() override {
        // The view may already have gone with its scene, or be queued for destruction. Both cases
        // are passed over, so Dispose can be called repeatedly.
        if (auto* made = _made.TryGet(); made && !made->IsDestroyQueued()) made->Destroy();
        _made = {};
    }

protected:
    engine::Component* CreateScreenView(ScreenType type, const ui::core::ViewLookup& lookup) override {
        if (type != ScreenType::Policies)
            throw std::invalid_argument("The policies' factory makes no view for " + engine::EnumName(type));
        auto* root = _root.TryGet();
        if (!root) throw std::logic_error("The menu's screen root is gone");
        // Removing the earlier view first keeps at most one "Policies" object per factory, even
        // when a view is asked for twice without a Dispose between.
        Dispose();
        auto& object = root->GetScene().CreateObject("Policies");
        // The handle is stored before Build runs. If Build or the type check below throws, the
        // half-made object is still known here and the next Dispose or the destructor removes it.
        _made = engine::Handle<engine::SceneObject>(&object);
        glm::ivec2 screen(static_cast<int>(foundation::ScreenUtils::Width()),
                          static_cast<int>(foundation::ScreenUtils::Height()));
        auto& view = _builder->Build(object, screen);
        if (!lookup.is(&view)) throw std::logic_error("The policies' view is no " + lookup.typeName);
        return &view;
    }

private:
    std::shared_ptr<const ui::policies::PoliciesViewBuilder> _builder;
    engine::Handle<engine::SceneObject> _root;
    engine::Handle<engine::SceneObject> _made;
};

// One screen's view made from its template by the menu's view factory, its labels shown through
// the app's texts.
class TemplateScreenView final : public ui::core::IScreenViewFactory {
public:
    TemplateScreenView(std::shared_ptr<ui::core::IViewFactory> views, ScreenType screen, std::string key,
                       std::shared_ptr<services::localization::ILocalizationSystem> texts)
        : _views(std::move(views)), _screen(screen), _key(std::move(key)), _texts(std::move(texts)) {}
    // Nothing is destroyed here: this factory keeps no record of the views it made.
    void Dispose() override {}

protected:
    engine::Component* CreateScreenView(ScreenType type, const ui::core::ViewLookup& lookup) override {
        if (type != _screen) throw std::invalid_argument("No template for the screen " + engine::EnumName(type));
        auto* view = _views->Create<ui::core::BaseScreenView>(_key);
        if (!view) return nullptr;
        // Labels that were constructed already are skipped, so each is given its texts once. This
        // happens before the view is returned, so the controller never receives it with unprepared
        // labels.
        for (auto* text : view->Owner().GetComponentsInChildren<ui::tools::LocalizedText>(true))
            if (!text->IsConstructed()) text->Construct(_texts);
        // The template's base view may itself be the type asked for. Otherwise the lookup searches
        // the same object for a component that is.
        if (lookup.is(view)) return view;
        return lookup.find(view->Owner());
    }

private:
    std::shared_ptr<ui::core::IViewFactory> _views;
    ScreenType _screen;
    std::string _key;
    std::shared_ptr<services::localization::ILocalizationSystem> _texts;
};

}  // namespace

void RegisterPoliciesPopup(PoliciesPopupServices services) {
    if (!services.fonts) throw std::invalid_argument("fonts");
    if (!services.texts) throw std::invalid_argument("texts");
    if (!services.policies) throw std::invalid_argument("policies");
    if (!services.configs) throw std::invalid_argument("configs");
    if (!services.connection) throw std::invalid_argument("connection");
    if (!services.deviceData) throw std::invalid_argument("deviceData");
    // The builder takes its fonts and texts before the next line moves the services away; swapping
    // the two lines would hand it empty pointers.
    auto builder = std::make_shared<const ui::policies::PoliciesViewBuilder>(services.fonts, services.texts);
    auto shared = std::make_shared<const PoliciesPopupServices>(std::move(services));
    MenuScreens::Register(ScreenType::Policies, MenuScreenKind::Popup, MenuContextKind::Main,
                          [builder, shared](MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
                              // Without a screens root there is nothing to draw on, so this
                              // context gets no policies controller.
                              if (!setup.screensRoot) return nullptr;
                              const auto& s = *shared;
                              auto model = engine::New<ui::policies::PoliciesScreenModel>(
                                  s.policies, ui::policies::PoliciesScreenModel::ReadSettings(*s.configs));
                              auto inApp = engine::New<ui::policies::PoliciesScreenController>(
                                  std::make_shared<PoliciesViews>(builder, setup.screensRoot), model);
                              const auto& settings = model->PoliciesSettings();
                              // With no settings or an empty web address the in-app screen is the
                              // whole popup, and no web controller is made.
                              if (!settings || settings->WebViewUrl.empty()) return inApp;
                              auto page =
                                  engine::New<ui::policies::PoliciesWebViewController>(model, inApp, s.deviceData);
                              // The mediator receives both forms and the connection checker, and
                              // both forms share one model, so they work from the same settings.
                              return engine::New<ui::web_view::WebViewMediator>(inApp, page, s.connection);
                          });
}

void RegisterContactSoonPopup(std::shared_ptr<services::localization::ILocalizationSystem> texts) {
    if (!texts) throw std::invalid_argument("texts");
    MenuScreens::Register(ScreenType::WeWillContactYouSoon, MenuScreenKind::Popup, MenuContextKind::Main,
                          [texts](MenuScreenSetup& setup) -> ui::core::ScreenControllerPtr {
                              // The view factory is resolved from the container of the menu being
                              // set up, so a later menu does not draw through the factory of an
                              // earlier one. Only the texts are carried over from registration.
                              auto views = std::make_shared<TemplateScreenView>(
                                  setup.container.Resolve<std::shared_ptr<ui::core::IViewFactory>>(),
                                  ScreenType::WeWillContactYouSoon, std::string(ContactSoonTemplate), texts);
                              return engine::New<ui::shared_screens::WeWillContactYouSoonScreenController>(views);
                          });
}

}  // namespace menu::entry
