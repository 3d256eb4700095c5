#pragma once
// A view factory that looks view ids up in an authored view container (loaded by its asset key
// on first use). When the screen turns, it destroys the views it made for the other orientation;
// their controllers make the fitting variant on their next view access.

#include "engine/data/enum_key.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/view_binds.hpp"
#include "ui/core/view_factory.hpp"

namespace ui::core {

class BoundViewFactory : public ViewFactory {
public:
    // Throws std::invalid_argument "containerId can`t be empty!" for an empty id.
    BoundViewFactory(engine::Ref<engine::Container> container, std::string containerId, engine::SceneObject* root);
    ~BoundViewFactory() override;

    void Dispose() override;

    // The first bind of the id that fits the current orientation. Throws std::invalid_argument for
    // an empty id and std::logic_error with the container's id when there is no container, no
    // bind of the id, none for this orientation, or a fitting bind without an asset.
    const IViewBind& FindBind(const std::string& viewId);

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root, const ViewLookup& lookup) override;

private:
    struct OrientedView {
        ViewOrientation orientation;
        engine::Handle<engine::Object> view;
    };

    void OnOrientationChanged();
    static bool Fits(ViewOrientation orientation);

    std::string _containerId;
    std::vector<OrientedView> _orientatedBind;
    std::shared_ptr<services::assets::BaseAsset> _viewContainer;
    engine::ListenerId _orientationListener = 0;
    bool _isBoundDisposed = false;
};

class IScreenViewFactory {
public:
    virtual ~IScreenViewFactory() = default;
    template <class TView>
        requires std::is_base_of_v<IView, TView>
    TView* Create(ScreenType screenType) {
        return dynamic_cast<TView*>(CreateScreenView(screenType, ViewLookup::Of<TView>()));
    }
    virtual void Dispose() = 0;

protected:
    virtual engine::Component* CreateScreenView(ScreenType screenType, const ViewLookup& lookup) = 0;
};

// A bound factory addressed by screen key: the usual way a screen controller makes its view.
class ScreenViewFactory final : public BoundViewFactory, public IScreenViewFactory {
public:
    ScreenViewFactory(engine::Ref<engine::Container> container, std::string containerId, engine::SceneObject* root)
        : BoundViewFactory(std::move(container), std::move(containerId), root), _root(root) {}
    void Dispose() override { BoundViewFactory::Dispose(); }
    using IScreenViewFactory::Create;
    using IViewFactory::Create;

protected:
    engine::Component* CreateScreenView(ScreenType screenType, const ViewLookup& lookup) override {
        return BoundViewFactory::CreateView(engine::EnumName(screenType), _root.TryGet(), lookup);
    }

private:
    engine::Handle<engine::SceneObject> _root;
};

}  // namespace ui::core
