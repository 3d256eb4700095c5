#pragma once
// The reading train's stations. Both stand in the scrolling landscape as scenery chunks and share
// the game's drag controller, the train of the level and a hint hand. At the waypoint station the
// child drags the crane until its crate hangs over a free place of the train, then the word's first
// letter into the crate; at the final station the child drags the word carriages into the gaps of
// the level's sentence, which is then read under its picture.

#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/drag/drag_controller.hpp"
#include "games/elements/effects/environment_generation.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/reading_train/train_pieces.hpp"

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace games::reading_train {

class BaseStation : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseStation>& t);

    // Set by the game each time it makes a train.
    engine::Handle<TrainBehaviour> Train;

    // Once, at the game's set-up: what the station works with, and whether the scene began with the
    // first level of a session (kept for every level of the scene).
    void Initialize(engine::Handle<drag::DragController> dragController, engine::Handle<GamePartHost> host,
                    bool firstLevelInSession);
    float HorizontalSize() const;

    virtual engine::Task<> ShowTutorialHelpAsync(bool firstLaunch) = 0;
    // Stops the hint's voice and animation (letting them complete) and puts the hand away.
    engine::Task<> HideHelpAsync();

    bool IsInputEnabled() const noexcept { return _inputEnabled; }
    engine::SceneObject& HelpHand() const { return *_helpHand; }

protected:
    virtual glm::vec2 HelpStartPos() const = 0;
    virtual glm::vec2 HelpEndPos() const = 0;
    virtual void OnObjectDragged(engine::Collider& collider) {}
    virtual void OnObjectDragReset() = 0;
    virtual void OnObjectReleased() = 0;
    virtual void OnObjectPicked(engine::Collider& collider) = 0;
    virtual void OnClicked(glm::vec2 point) = 0;

    void EnableInput();
    void DisableInput();
    void ResetFunItems();
    void OnDestroyed() override;

    // A new hint animation in place of the one before.
    engine::Sequence& NewHelpSequence();
    void PlaceHand(glm::vec2 position);
    engine::Ref<services::audio::IAudioStream> PlayHelpVoice(ReadingTrainAudioEnum voice);
    // Hides the running hint without waiting (an input handler's response).
    void HideHelpNow();
    GameHints& Helpers() const { return Host->Hints(); }
    // Hand over hand: the sequence moves what follows the hand to `to` at once with it.
    // Set `released` when what moved is handed over, so that it moves no more.
    engine::Ref<engine::Tween> MoveWithHand(std::vector<engine::Handle<engine::SceneObject>> objects, glm::vec3 to,
                                            float duration, bool circle, std::shared_ptr<bool> released = nullptr);

    engine::Handle<drag::DragController> DragControllerRef;
    engine::Handle<GamePartHost> Host;
    // While a tutorial runs it owns the input; once it ends, in any way, the waiting step takes it.
    bool TutorialRunning = false;
    bool FirstLevelInSession = false;
    engine::Ref<engine::Sequence> HelpSequence;
    HeldSound HelpAudioStream;

private:
    void OnDraggedEvent(engine::Collider& collider) { OnObjectDragged(collider); }
    void OnPickedEvent(engine::Collider& collider) { OnObjectPicked(collider); }
    void OnReleasedEvent() { OnObjectReleased(); }
    void OnResetEvent() { OnObjectDragReset(); }
    void OnClickedEvent(glm::vec2 point) { OnClicked(point); }

    engine::Handle<engine::SceneObject> _helpHand;
    engine::Handle<effects::SpriteChunk> _chunk;
    std::vector<engine::Handle<fun::BaseFunItem>> _funItems;
    bool _inputEnabled = false;
};

}  // namespace games::reading_train
