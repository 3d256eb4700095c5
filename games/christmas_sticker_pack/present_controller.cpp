/*
 * Takes the present from shown to gone. TryToShow collects the new rewards and starts the delay;
 * Open then starts the view's animation, and the view's two events lead back here to receive the
 * rewards and hide the present. The collected rewards are kept afterwards, so listeners can still
 * ask what was inside.
 */
#include "games/christmas_sticker_pack/present_controller.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"

namespace games::christmas_sticker_pack {

PresentController::PresentController(engine::Ref<engine::TaskScope> scope, IPresentView& view,
                                     engine::Handle<GamePartHost> host)
    : engine::ScopedObject(std::move(scope)), _view(view), _host(std::move(host)) {}

bool PresentController::TryToShow(const Rewards& rewards) {
    // Starts afresh, so a repeated call does not gather rewards twice.
    _newRewards.clear();
    for (const auto& reward : rewards)
        if (reward->Status() == core::rewards::Status::New) _newRewards.push_back(reward);
    if (_newRewards.empty()) {
        _view.Hide();
        return false;
    }
    // With statuses New, None, New the list holds the first and third reward, and the present
    // shows the third.
    _view.Initialize(_newRewards.back());
    _view.Show();
    // Detaching first leaves one handler per event however often the present is shown.
    _view.PresentOpened.RemoveAll(this);
    _view.PresentStartedOpening.RemoveAll(this);
    _view.PresentOpened.Add(this, &PresentController::OnPresentOpened);
    _view.PresentStartedOpening.Add(this, &PresentController::OnPresentStartedOpening);
    foundation::FrameTaskExtensions::Run(OpenAfterDelayAsync());
    return true;
}

void PresentController::Open() {
    // _isOpening is not reset, so the delay running out after a tap does nothing.
    if (_isOpening || _newRewards.empty()) return;
    _isOpening = true;
    _view.Open();
}

engine::Task<> PresentController::OpenAfterDelayAsync() {
    co_await engine::Delay(DelayToOpenPresent);
    Open();
}

void PresentController::OnPresentStartedOpening() {
    // Not muted by Tibo's greeting: the present is the child's own doing.
    _host->PlayEffect(ChristmasStickerPackAudioEnum::Box_explode);
    _host->Vibrate();
    // Received before PresentClicked is raised, so its listeners find the rewards already
    // received.
    for (const auto& reward : _newRewards) reward->Received();
    PresentClicked.Raise();
}

void PresentController::OnPresentOpened() {
    _view.Hide();
    PresentHide.Raise();
}

}  // namespace games::christmas_sticker_pack
