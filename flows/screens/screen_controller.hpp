#pragma once
// One screen of a template flow. It shows and hides its root, turns clicks on its continue, close
// and back views into the three endings (completed, closed, revoked), and plays its effects for
// each. What comes next is the screens manager's decision.
//
// An ending plays its effects and then raises its event; while the effects run, a further ending
// of the same screen (a second tap) is ignored, so that one tap leaves one screen.

#include "engine/container/container.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/scene_object.hpp"
#include "flows/screens/clickable_view.hpp"
#include "flows/screens/screen_stateful_effects.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace flows::screens {

class IScreenController : public virtual engine::Object, public engine::IDisposable {
public:
    // An overlay is drawn over the screen below it, which stays visible.
    virtual bool IsOverlay() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Complete() = 0;
    virtual void Revoke() = 0;
    virtual void Close() = 0;

    engine::Event<> Shown;
    engine::Event<> Completed;
    engine::Event<> Revoked;
    engine::Event<> Closed;
};

// What the screen is made of, as its installer hands it over.
struct ScreenSetup {
    engine::Handle<engine::SceneObject> rootCanvas;
    std::vector<engine::Ref<IClickableView>> continueViews;
    std::vector<engine::Ref<IClickableView>> closeViews;
    std::vector<engine::Ref<IClickableView>> backViews;
    bool isOverlay = false;
};

class ScreenController : public virtual IScreenController, public engine::IInitializable {
public:
    using Contracts = engine::ContractList<IScreenController>;

    void Construct(ScreenSetup setup, std::optional<engine::Ref<IScreenStatefulEffects>> effects);

    bool IsOverlay() const override { return _setup.isOverlay; }
    bool IsShown() const;
    void Initialize() override;
    void Show() override;
    void Hide() override;
    void Complete() override;
    void Revoke() override;
    void Close() override;
    void Dispose() override;

protected:
    virtual void OnShow();
    virtual void OnHide();
    virtual void Subscribe();
    virtual void UnSubscribe();
    virtual void OnContinueClicked(IClickableView& view);
    virtual void OnCloseClicked(IClickableView& view);
    virtual void OnBackClicked(IClickableView& view);
    // Plays the effects of `screenEvent`, then raises `ending`, unless an ending is under way.
    void End(ScreenEvent screenEvent, engine::Event<>& ending);
    // The same with any announcement once the effects have ended.
    void End(ScreenEvent screenEvent, std::function<void()> announce);

    IScreenStatefulEffects& Effects() const { return *_effects; }
    const ScreenSetup& Setup() const { return _setup; }

private:
    ScreenSetup _setup;
    engine::Ref<IScreenStatefulEffects> _effects;
    std::vector<std::pair<engine::Ref<IClickableView>, engine::ListenerId>> _listeners;
    bool _ending = false;
};

}  // namespace flows::screens
