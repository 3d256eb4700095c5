#pragma once
// Builds screens whose view is chosen at run time: the view asset is instantiated by a view
// factory, then the container constructs what drives it with the view offered as an argument.
//   controller and view (CV): the controller gets [view, controller arguments...]
//   adapter, view and model (MVA): the model gets [model arguments...] (or is given), then the
//     adapter gets [view, model, adapter arguments...]
// The caller owns what is returned; nothing is registered anywhere.

#include "engine/container/arguments.hpp"
#include "engine/container/container.hpp"
#include "ui/core/view_factory.hpp"

#include <memory>
#include <stdexcept>

namespace ui::core {

template <class TAdapter, class TView, class TModel>
class MVAFactory final {
public:
    explicit MVAFactory(engine::Ref<engine::Container> container) : _container(std::move(container)) {}

    engine::Ref<TAdapter> Create(TView& view) { return Create(view, _container->Instantiate<TModel>(), {}); }
    engine::Ref<TAdapter> Create(TView& view, const engine::Arguments& adapterArgs,
                                 const engine::Arguments& modelArgs) {
        return Create(view, _container->Instantiate<TModel>(modelArgs), adapterArgs);
    }
    engine::Ref<TAdapter> Create(TView& view, engine::Ref<TModel> model, const engine::Arguments& adapterArgs = {}) {
        engine::Arguments arguments;
        arguments.Add(engine::Ref<TView>(&view)).Add(std::move(model)).Append(adapterArgs);
        return _container->Instantiate<TAdapter>(std::move(arguments));
    }

private:
    engine::Ref<engine::Container> _container;
};

template <class TController, class TView>
class CVFactory final {
public:
    explicit CVFactory(engine::Ref<engine::Container> container) : _container(std::move(container)) {}

    engine::Ref<TController> Create(TView& view, const engine::Arguments& controllerArgs = {}) {
        engine::Arguments arguments;
        arguments.Add(engine::Ref<TView>(&view)).Append(controllerArgs);
        return _container->Instantiate<TController>(std::move(arguments));
    }

private:
    engine::Ref<engine::Container> _container;
};

class ScreenFactory final {
public:
    // Throws std::invalid_argument naming the missing container or view factory.
    ScreenFactory(engine::Ref<engine::Container> container, std::shared_ptr<IViewFactory> viewFactory)
        : _container(std::move(container)), _viewFactory(std::move(viewFactory)) {
        if (!_container) throw std::invalid_argument("container");
        if (!_viewFactory) throw std::invalid_argument("viewFactory");
    }

    template <class TAdapter, class TView, class TModel>
    engine::Ref<TAdapter> BuildAdapter(const std::string& assetKey, engine::SceneObject* parent = nullptr) {
        return MVAFactory<TAdapter, TView, TModel>(_container).Create(*MakeView<TView>(assetKey, parent));
    }
    template <class TAdapter, class TView, class TModel>
    engine::Ref<TAdapter> BuildAdapter(const std::string& assetKey, engine::SceneObject* parent,
                                       const engine::Arguments& adapterArgs, const engine::Arguments& modelArgs) {
        return MVAFactory<TAdapter, TView, TModel>(_container)
            .Create(*MakeView<TView>(assetKey, parent), adapterArgs, modelArgs);
    }
    template <class TController, class TView>
    engine::Ref<TController> Build(const std::string& assetKey, engine::SceneObject* parent = nullptr,
                                   const engine::Arguments& controllerArgs = {}) {
        return CVFactory<TController, TView>(_container).Create(*MakeView<TView>(assetKey, parent), controllerArgs);
    }
    // No view: the controller (typically one that builds its own screens) from arguments only.
    template <class TController>
    engine::Ref<TController> Build(const engine::Arguments& args) {
        return _container->Instantiate<TController>(args);
    }

    // Releases every view this factory's builds made.
    void Dispose() { _viewFactory->Dispose(); }

    engine::Container& Container() const { return *_container; }
    IViewFactory& ViewFactory() const { return *_viewFactory; }

private:
    template <class TView>
    TView* MakeView(const std::string& assetKey, engine::SceneObject* parent) {
        auto* view = _viewFactory->Create<TView>(assetKey, parent);
        if (view == nullptr) throw std::logic_error("View '" + assetKey + "' was not made");
        return view;
    }

    engine::Ref<engine::Container> _container;
    std::shared_ptr<IViewFactory> _viewFactory;
};

}  // namespace ui::core
