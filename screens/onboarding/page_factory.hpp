#pragma once
// Builds each onboarding page from its view settings: the page type picks a builder from a fixed
// table, the view settings' asset key names the view template. The view is made under the parent
// the coordinator gives and found on the template by its page type's contract
// (page_view_contracts.hpp); the controller and its model get the services the menu bound in its
// container (PageServices). A page type without a builder runs as a plain page.

#include "engine/container/container.hpp"
#include "screens/onboarding/page_controller_interface.hpp"
#include "screens/onboarding/page_services.hpp"
#include "ui/core/view_factory.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace screens::onboarding {

class PageFactory final : public IPageFactory {
public:
    using Builder =
        std::function<std::shared_ptr<IPageController>(const std::string& assetKey, engine::SceneObject* parent)>;

    // Throws std::invalid_argument naming "diContainer" or "viewFactory".
    PageFactory(engine::Ref<engine::Container> diContainer, std::shared_ptr<ui::core::IViewFactory> viewFactory);

    // Throws std::invalid_argument "OnBoardingEngineViewSettings required" for other view settings;
    // the view factory's errors for a template it cannot make or without the expected view, and
    // std::logic_error when the container has no PageServices.
    std::shared_ptr<IPageController> Create(const std::shared_ptr<IOnBoardingViewSettings>& viewSettings,
                                            engine::SceneObject* parent) override;
    // Releases every view it made.
    void Dispose() override;

    bool HasBuilder(onboarding::PageType type) const { return _pages.contains(type); }

private:
    const PageServices& Services();
    // The view of the template, given the services its texts are shown with.
    template <class TView>
    TView& MakeView(const std::string& assetKey, engine::SceneObject* parent);
    void GiveTextServices(engine::SceneObject& page);
    void AddBuilders();

    engine::Ref<engine::Container> _container;
    std::shared_ptr<ui::core::IViewFactory> _viewFactory;
    std::optional<PageServices> _services;
    std::map<onboarding::PageType, Builder> _pages;
};

}  // namespace screens::onboarding
