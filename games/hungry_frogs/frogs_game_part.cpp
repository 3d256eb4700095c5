/*
 * Holds the state both halves share and the signal that a half is over. Level data goes in through
 * SetLevelData, which then calls the half's own OnLevelData; FinishPart completes the source that
 * FinishedAsync waits on, and RestartPart arms a new one.
 */
#include "games/hungry_frogs/frogs_game_part.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

namespace games::hungry_frogs {

void FrogsGamePart::Fields(engine::FieldTable<FrogsGamePart>& t) {
    t.Add("helper", &FrogsGamePart::_helper).Required();
}

void FrogsGamePart::InitializeHost(engine::Handle<GamePartHost> host) {
    _host = host;
    _language = host->GameLanguage();
    _helper->GetTransform().SetLocalScale(glm::vec3(0));
}

void FrogsGamePart::SetLevelData(const SpeechCardsData& data, bool isFirstLevelInSession, bool isFirstLaunch) {
    _speechCardsData = &data;
    _isFirstLevelInSession = isFirstLevelInSession;
    _isFirstLaunch = isFirstLaunch;
    // Called last, so an override can already read the cards and both flags.
    OnLevelData();
}

void FrogsGamePart::FinishPart() {
    _gamePartFinished = true;
    _finished.TrySetResult();
}

void FrogsGamePart::RestartPart() {
    _gamePartFinished = false;
    // A completed source stays completed, so another round needs a new one.
    _finished = engine::CompletionSource<>();
}

void FrogsGamePart::PlaceCircle(glm::vec3 world) { _host->Fader().PlaceCircleAtWorldPoint(world, _host->Camera()); }

engine::Task<> FrogsGamePart::HideHelpAsync(bool) {
    _helperAudioStream.Stop();
    if (_helper) _helper->GetTransform().SetLocalScale(glm::vec3(0));
    if (_helperSequence) _helperSequence->Kill(true);
    _helperSequence = {};
    co_return;
}

}  // namespace games::hungry_frogs
