#pragma once
// What both halves of a hungry frogs level hold alike: the host, the level's cards and how the
// session began, the helper hand with its voice and motion, the end of its round, and the hints the
// half offers, a group of the game's hints that is available only while it plays.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/hungry_frogs/hungry_frogs_data.hpp"
#include "services/audio/audio_stream.hpp"

namespace games::hungry_frogs {

class FrogsGamePart : public engine::Component {
public:
    // Authored: `helper`, the hand the hints move.
    static void Fields(engine::FieldTable<FrogsGamePart>& t);

    // The level's record is the game's storage's own, kept by reference while the game lives.
    void SetLevelData(const SpeechCardsData& data, bool isFirstLevelInSession, bool isFirstLaunch);
    bool GamePartFinished() const noexcept { return _gamePartFinished; }
    // Ends when the part's round is over (at once when it is); ends as cancelled when the part goes.
    engine::Task<> FinishedAsync() const { return _finished.GetTask(); }
    // Stops the helper's voice and motion and hides the hand.
    engine::Task<> HideHelpAsync(bool force);
    // For players and tests: the hand the hints move.
    engine::SceneObject& Hand() const { return _helper.Get(); }

protected:
    // Takes the host and its language and hides the hand.
    void InitializeHost(engine::Handle<GamePartHost> host);
    // The round is over: FinishedAsync ends.
    void FinishPart();
    // A new round: FinishedAsync waits again.
    void RestartPart();
    // Called once SetLevelData has kept the level.
    virtual void OnLevelData() {}
    void PlaceCircle(glm::vec3 world);

    engine::Handle<engine::SceneObject> _helper;
    engine::Handle<GamePartHost> _host;
    const SpeechCardsData* _speechCardsData = nullptr;
    Language _language = Language::English;
    bool _isFirstLevelInSession = false;
    bool _isFirstLaunch = false;
    bool _gamePartFinished = false;
    HeldSound _helperAudioStream;
    engine::Ref<engine::Tween> _helperSequence;

private:
    engine::CompletionSource<> _finished;
};

}  // namespace games::hungry_frogs
