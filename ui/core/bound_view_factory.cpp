/*
 * Creates views by an id looked up in a view container asset, choosing the bind that suits the
 * current screen orientation. The container is loaded at the first request and kept. Views made
 * from a bind with a set orientation are remembered, and when the screen turns, those that no
 * longer fit are destroyed; nothing here creates their replacements. Dispose ends the orientation
 * listening and releases the container.
 */
#include "ui/core/bound_view_factory.hpp"

#include "engine/ui/canvas.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "services/assets/assets_system.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace ui::core {

using foundation::ScreenOrientation;
using foundation::ScreenUtils;

BoundViewFactory::BoundViewFactory(engine::Ref<engine::Container> container, std::string containerId,
                                   engine::SceneObject* root)
    : ViewFactory(std::move(container), root), _containerId(std::move(containerId)) {
    if (_containerId.empty()) throw std::invalid_argument("containerId can`t be empty!");
    // The listener captures this, so it has to be removed before the factory is gone; both Dispose
    // and the destructor see to that.
    _orientationListener = ScreenUtils::OnScreenOrientationChanged().Add([this] { OnOrientationChanged(); });
}

BoundViewFactory::~BoundViewFactory() {
    if (_orientationListener != 0) ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
}

bool BoundViewFactory::Fits(ViewOrientation orientation) {
    switch (orientation) {
        case ViewOrientation::Vertical:
            return ScreenUtils::Orientation() == ScreenOrientation::Portrait;
        case ViewOrientation::Horizontal:
            return ScreenUtils::Orientation() == ScreenOrientation::LandscapeLeft;
        default:
            // A bind with orientation None fits however the screen is held.
            return true;
    }
}

// The first fitting bind in container order wins. With a Vertical and a Horizontal bind under one
// id, Portrait gives the Vertical one; a None bind listed before them would be taken instead. The
// reference check applies just to the chosen bind, so an empty reference on a bind for another
// orientation does not throw.
const IViewBind& BoundViewFactory::FindBind(const std::string& viewId) {
    if (viewId.empty()) throw std::invalid_argument("viewId can`t be null to get view");
    if (services::assets::IsNullOrInvalid(_viewContainer)) {
        _viewContainer = services::assets::AssetsSystem::LoadAsset(_containerId, typeid(ViewContainer));
        if (services::assets::IsNullOrInvalid(_viewContainer))
            throw std::logic_error("View container not exist. Container: " + _containerId);
    }
    auto* container = _viewContainer->Source<ViewContainer>();
    if (container == nullptr) throw std::logic_error("View container not exist. Container: " + _containerId);

    std::vector<const IViewBind*> binds;
    for (auto* bind : container->ViewBinds())
        if (bind->Id() == viewId) binds.push_back(bind);
    if (binds.empty()) throw std::logic_error("View binds not found. Bind: " + viewId + ", Container: " + _containerId);
    for (auto* bind : binds) {
        if (!Fits(bind->Orientation())) continue;
        if (bind->Reference() == nullptr)
            throw std::logic_error("View is null. Bind: " + viewId + ", Container: " + _containerId);
        return *bind;
    }
    throw std::logic_error(fmt::format("View binds: {0} not found for Orientation: {1} in Container: {2}", viewId,
                                       engine::EnumName(ScreenUtils::Orientation()), _containerId));
}

engine::Component* BoundViewFactory::CreateView(const std::string& key, engine::SceneObject* root,
                                                const ViewLookup& lookup) {
    const auto& bind = FindBind(key);
    // Asked for as an IView rather than the caller's type, because the orientation tracking and
    // the search below work through that interface. The caller's type is matched afterwards, first
    // on this component and then on the view's root object.
    auto* component = ViewFactory::CreateView(bind.Reference()->Key(), root, ViewLookup::Of<IView>());
    auto* view = dynamic_cast<IView*>(component);
    // Views without an orientation are not tracked, so a turn of the screen leaves them alone.
    if (bind.Orientation() != ViewOrientation::None)
        _orientatedBind.push_back({bind.Orientation(), engine::Handle<engine::Object>(view)});
    if (lookup.is(component)) return component;
    auto* viewRoot = view->Root();
    auto* found = viewRoot != nullptr ? lookup.find(viewRoot->Owner()) : nullptr;
    if (found == nullptr)
        throw std::logic_error(fmt::format("View '{0}' with type '{1}' not found.", key, lookup.typeName));
    return found;
}

// After a turn from Portrait to LandscapeLeft, Vertical entries lose their root object and leave
// the list, while Horizontal ones stay. An entry that no longer fits and whose view is already
// gone is simply dropped.
void BoundViewFactory::OnOrientationChanged() {
    std::vector<OrientedView> kept;
    for (auto& pair : _orientatedBind) {
        if (Fits(pair.orientation)) {
            kept.push_back(pair);
            continue;
        }
        if (auto* view = dynamic_cast<IView*>(pair.view.TryGet()))
            if (auto* root = view->Root()) root->Owner().Destroy();
    }
    _orientatedBind = std::move(kept);
}

void BoundViewFactory::Dispose() {
    if (_isBoundDisposed) return;
    _isBoundDisposed = true;
    if (_orientationListener != 0) ScreenUtils::OnScreenOrientationChanged().Remove(_orientationListener);
    // Zero tells the destructor that the listener is already removed.
    _orientationListener = 0;
    // This only forgets the views; clearing the handles destroys none of them.
    _orientatedBind.clear();
    if (!services::assets::IsNullOrInvalid(_viewContainer)) _viewContainer->Release();
    ViewFactory::Dispose();
}

}  // namespace ui::core
