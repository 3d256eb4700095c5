/*
 * Runs one screen from showing to its ending. Initialize attaches the click handlers, which lead
 * to Complete, Close or Revoke; these share End, which plays the effects and announces the result
 * afterwards. Ending a screen does not hide it: that takes a separate call to Hide.
 */
#include "flows/screens/screen_controller.hpp"

#include "foundation/tasks/task_extensions.hpp"

namespace flows::screens {

void ScreenController::Construct(ScreenSetup setup, std::optional<engine::Ref<IScreenStatefulEffects>> effects) {
    _setup = std::move(setup);
    // Missing or null effects become a do-nothing object, so Show and End can use _effects without
    // a check.
    _effects =
        effects && *effects ? *effects : engine::Ref<IScreenStatefulEffects>(engine::New<NullScreenStatefulEffects>());
}

bool ScreenController::IsShown() const { return _setup.rootCanvas.IsAlive() && _setup.rootCanvas->ActiveSelf(); }

void ScreenController::Initialize() { Subscribe(); }

void ScreenController::Dispose() { UnSubscribe(); }

void ScreenController::Show() {
    OnShow();
    Shown.Raise();
    // Shown is raised before its effects start, whereas an ending is announced after them.
    foundation::FrameTaskExtensions::Run(_effects->PlayAsync(ScreenEvent::Shown));
}

void ScreenController::Hide() { OnHide(); }

void ScreenController::Complete() { End(ScreenEvent::Completed, Completed); }
void ScreenController::Revoke() { End(ScreenEvent::Revoked, Revoked); }
void ScreenController::Close() { End(ScreenEvent::Closed, Closed); }

void ScreenController::End(ScreenEvent screenEvent, engine::Event<>& ending) {
    End(screenEvent, [&ending] { ending.Raise(); });
}

void ScreenController::End(ScreenEvent screenEvent, std::function<void()> announce) {
    // If Close comes while the effects of Complete are running, it returns here and only Completed
    // is raised.
    if (_ending) return;
    _ending = true;
    // Keeps the controller alive until the effects finish, and with it the member event that the
    // announcement refers to.
    engine::Ref<ScreenController> self(this);
    foundation::FrameTaskExtensions::Run(_effects->PlayAsync(screenEvent), [self, announce = std::move(announce)] {
        // Cleared before the announcement, so that a listener can show this screen again and end
        // it anew.
        self->_ending = false;
        announce();
    });
}

void ScreenController::OnShow() {
    if (_setup.rootCanvas.IsAlive() && !_setup.rootCanvas->ActiveSelf()) _setup.rootCanvas->SetActive(true);
}

void ScreenController::OnHide() {
    if (_setup.rootCanvas.IsAlive()) _setup.rootCanvas->SetActive(false);
}

void ScreenController::Subscribe() {
    auto add = [this](const std::vector<engine::Ref<IClickableView>>& views,
                      void (ScreenController::*handler)(IClickableView&)) {
        for (const auto& view : views) {
            if (!view) continue;
            // Calling through the member pointer still dispatches virtually, so handlers
            // overridden in a derived screen are used.
            auto id = view->Clicked.Add(this, [this, handler](IClickableView& clicked) { (this->*handler)(clicked); });
            _listeners.emplace_back(view, id);
        }
    };
    add(_setup.continueViews, &ScreenController::OnContinueClicked);
    add(_setup.closeViews, &ScreenController::OnCloseClicked);
    add(_setup.backViews, &ScreenController::OnBackClicked);
}

void ScreenController::UnSubscribe() {
    // Removed by id, which leaves other listeners on the same view in place. The stored references
    // keep the views valid for this call.
    for (auto& [view, id] : _listeners) view->Clicked.Remove(id);
    _listeners.clear();
}

void ScreenController::OnContinueClicked(IClickableView&) { Complete(); }
void ScreenController::OnCloseClicked(IClickableView&) { Close(); }
void ScreenController::OnBackClicked(IClickableView&) { Revoke(); }

}  // namespace flows::screens
