#pragma once
// The base of every screen controller: its one view at a time, its requests to the context.
// A controller either gets its view when built (SetView) or makes it on first use (CreateView);
// a view destroyed behind its back (a turn of the screen) is made again on the next View().

#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "ui/core/screen_controller_interface.hpp"
#include "ui/core/view.hpp"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace ui::core {

template <class TView>
    requires std::is_base_of_v<IView, TView>
class ScreenController : public IScreenController {
public:
    ScreenController() = default;
    ScreenController(const ScreenController&) = delete;
    ScreenController& operator=(const ScreenController&) = delete;

    engine::Event<engine::EnumKey, ScreenDataPtr>& ScreenRequested() final { return _screenRequested; }
    engine::Event<ScreenDataPtr>& PreviousWindowRequested() final { return _previousWindowRequested; }

    // Once: marks the controller disposed and disconnects it. Neither completes nor destroys.
    void Dispose() override {
        if (_isDisposed) return;
        _isDisposed = true;
        Unsubscribe();
    }

protected:
    // Makes the view when there is none (null when CreateView is not overridden).
    TView* View() {
        if (IsNullView()) {
            _view = nullptr;
            if (auto* created = CreateView()) _view = engine::Handle<TView>(created);
        }
        return _view.TryGet();
    }
    // Throws std::invalid_argument "Can`t set null view for: <type>" for null.
    void SetView(TView* view) {
        if (view == nullptr)
            throw std::invalid_argument("Can`t set null view for: " + std::string(typeid(*this).name()));
        _view = engine::Handle<TView>(view);
    }
    bool IsNullView() const { return ui::core::IsNullView(_view.TryGet()); }
    // The root object's own active flag; false without a view.
    bool IsActive() const { return !IsNullView() && _view.Raw()->Root()->Owner().ActiveSelf(); }
    // Never makes a view.
    void SetIsActive(bool active) {
        if (IsNullView()) return;
        auto& root = _view.Raw()->Root()->Owner();
        if (root.ActiveSelf() != active) root.SetActive(active);
    }
    // Destroys the root object and forgets the view; its asset handle stays with its view factory.
    void DestroyView() {
        if (IsNullView()) return;
        _view.Raw()->Root()->Owner().Destroy();
        _view = nullptr;
    }

    void RequestScreen(const engine::EnumKey& screenKey, const ScreenDataPtr& screenData) {
        if (_screenRequested.Count() > 0) _screenRequested.Raise(screenKey, screenData);
    }
    // Builds the data only when someone listens.
    void RequestScreen(const engine::EnumKey& screenKey, const std::string& from) {
        if (_screenRequested.Count() > 0) _screenRequested.Raise(screenKey, std::make_shared<ScreenData>(from));
    }
    void RequestPreviousWindow(const ScreenDataPtr& screenData) {
        if (_previousWindowRequested.Count() > 0) _previousWindowRequested.Raise(screenData);
    }

    virtual TView* CreateView() { return nullptr; }
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

    bool IsDisposed() const noexcept { return _isDisposed; }

private:
    engine::Handle<TView> _view;
    bool _isDisposed = false;
    engine::Event<engine::EnumKey, ScreenDataPtr> _screenRequested;
    engine::Event<ScreenDataPtr> _previousWindowRequested;
};

}  // namespace ui::core
