/*
 * Ends a screen through the choice that was clicked. Subscribe gives each choice its listeners: an
 * immediate one goes straight to EndWith, a deferred one stores its key until the confirm view
 * leads to OnConfirmClicked. UnSubscribe drops the listeners and OnHide the stored key. The
 * installer builds the choices from its configs and binds the controller with them.
 */
#include "flows/screens_graph/branching_screen.hpp"

namespace flows::graph {

void BranchingScreenController::Construct(std::vector<BranchChoice> branchChoices) {
    _branchChoices = std::move(branchChoices);
}

void BranchingScreenController::Subscribe() {
    ScreenController::Subscribe();
    for (const auto& choice : _branchChoices) {
        if (!choice.View) continue;
        std::string key = choice.BranchKey;
        // A deferred choice without a confirm view takes the other path and ends the screen on its
        // first click.
        if (choice.IsDeferred && choice.ConfirmView) {
            _choiceSubscriptions.emplace_back(choice.View,
                                              choice.View->Clicked.Add(this, [this, key](screens::IClickableView&) {
                                                  _pendingBranchKey = key;
                                                  BranchSelected.Raise(key);
                                              }));
            _confirmSubscriptions.emplace_back(
                choice.ConfirmView, choice.ConfirmView->Clicked.Add(
                                        this, [this, key](screens::IClickableView&) { OnConfirmClicked(key); }));
        } else {
            _choiceSubscriptions.emplace_back(
                choice.View, choice.View->Clicked.Add(this, [this, key](screens::IClickableView&) { EndWith(key); }));
        }
    }
}

void BranchingScreenController::UnSubscribe() {
    ScreenController::UnSubscribe();
    for (auto& [view, id] : _choiceSubscriptions) view->Clicked.Remove(id);
    for (auto& [view, id] : _confirmSubscriptions) view->Clicked.Remove(id);
    _choiceSubscriptions.clear();
    _confirmSubscriptions.clear();
}

void BranchingScreenController::OnConfirmClicked(const std::string& branchKey) {
    // If choices "x" and "y" share a confirm view, one confirm click calls this for both; with "y"
    // pending, the call for "x" returns here. With nothing pending no key matches, so confirming
    // first does nothing.
    if (_pendingBranchKey != branchKey) return;
    // Cleared before ending, so a repeated confirm does not end the screen again.
    _pendingBranchKey.reset();
    EndWith(branchKey);
}

void BranchingScreenController::EndWith(const std::string& branchKey) {
    if (branchKey.empty()) {
        Complete();
        return;
    }
    // The key is captured by value, so the callback does not depend on the caller's string.
    End(screens::ScreenEvent::Completed, [this, branchKey] { BranchCompleted.Raise(branchKey); });
}

void BranchingScreenController::OnHide() {
    ScreenController::OnHide();
    // A selection left unconfirmed must not be committed the next time the screen is shown.
    _pendingBranchKey.reset();
}

std::vector<BranchChoice> BranchingScreenControllerInstaller::BranchChoices() const {
    std::vector<BranchChoice> choices;
    for (const auto& config : _branchChoices) {
        screens::IClickableView* view = config.View ? config.View->Value() : nullptr;
        if (!view) continue;
        // The confirm view starts empty and stays so if a deferred config has no usable one.
        BranchChoice choice{engine::Ref<screens::IClickableView>(view), config.BranchKey, config._isDeferred, {}};
        if (config._isDeferred && config._confirmView)
            if (auto* confirm = config._confirmView->Value())
                choice.ConfirmView = engine::Ref<screens::IClickableView>(confirm);
        choices.push_back(std::move(choice));
    }
    return choices;
}

void BranchingScreenControllerInstaller::BindController(screens::ScreenSetup setup) {
    // Continue views are dropped, leaving the choices to lead forward.
    setup.continueViews.clear();
    BindScreen<BranchingScreenController>(std::move(setup), BranchChoices());
}

}  // namespace flows::graph
