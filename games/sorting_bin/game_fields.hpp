#pragma once
// What both scenes of a sorting bins level share: the field on screen with its tappable props, and
// the controller that plays it, shows its hints and reports to the game.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/sorting_bin/sorting_bin_data.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace games::sorting_bin {

class BaseGarbageItem;
class GarbageItemFactory;

inline constexpr HintTrigger MissTap{"miss_tap"};

class BaseGameField : public engine::Component {
public:
    static void Fields(engine::FieldTable<BaseGameField>& t) {}
    void SetItemsFactory(engine::Handle<GarbageItemFactory> factory) { _itemsFactory = std::move(factory); }
    // Takes the game its pieces report to, finds the field's props, inactive ones included (the
    // field is built inactive), and readies each with the game's audio controller.
    void Initialize(engine::Handle<GamePartHost> game);
    void ResetAllItemsSize();
    const std::vector<engine::Handle<fun::BaseFunItem>>& FunItems() const noexcept { return _funItems; }

protected:
    engine::Handle<GarbageItemFactory> _itemsFactory;
    engine::Handle<GamePartHost> _game;
    std::vector<engine::Handle<fun::BaseFunItem>> _funItems;
};

class BaseGameFieldController : public engine::ScopedObject {
public:
    static constexpr float PulseScale = 1.25f;

    // `game`: the level's sounds, voices, vibration, hints, overlay and camera, and where mistakes
    // are reported. `finger`: the hint hand. `touch`: the drags of the pieces, off while a tutorial
    // plays. `firstLevelInSession`: the level is the session's first.
    BaseGameFieldController(engine::Ref<engine::TaskScope> scope, engine::Handle<GamePartHost> game,
                            engine::Handle<effects::HintHand> finger, engine::Ref<ITouchController> touch,
                            bool firstLevelInSession);
    ~BaseGameFieldController() override;

    virtual void Dispose();
    virtual void Activate(const std::vector<ItemConfig>& items, bool tutorial) = 0;
    virtual engine::Task<> PlayAsync() = 0;
    virtual engine::Task<> HideHelperAsync() = 0;
    virtual engine::Task<> ShowFingerImitationHelperAsync() = 0;
    virtual engine::Task<> ShowItemPulsationHelpAsync() = 0;
    virtual engine::Task<> ShowTutorialHelpAsync() = 0;
    virtual engine::Task<> ShowTutorialAsync() = 0;
    virtual engine::Task<> ShowErrorHelpAsync() = 0;

protected:
    void StopHelperVoice();
    void KillHelperSequence(bool complete);
    // The finger presses at `from` and moves to `to` over `seconds`, with the hint's voice.
    engine::Task<> FingerMoveAsync(glm::vec3 from, glm::vec3 to, float seconds, SortingBinAudioEnum voice);
    void PlaceCircle(glm::vec3 world);
    // The finger's press where it stands, as a tween of its own or awaited.
    // The finger pressing down, from its released size.
    void AppendPress(engine::Sequence& sequence);
    engine::Task<> PressAsync();
    // The pulsation hint on `item` (none: nothing shows): it swells by PulseScale and back twice,
    // each way in `legSeconds`.
    engine::Task<> PulseItemAsync(engine::Component* item, float legSeconds);
    // The tutorial's move: with the voice, the scene darkens around the piece given by `pick`, the
    // finger presses it and carries it to `to`, then the scene clears. Touch is off meanwhile and
    // left off; false when there was no piece.
    engine::Task<bool> GuideAsync(std::function<BaseGarbageItem*()> pick, std::function<glm::vec3()> to,
                                  SortingBinAudioEnum voice, float carrySeconds, float pause);

    // The intro hint, then on a session's first level after the first launch, the hint that follows
    // the tutorial.
    engine::Task<> OfferIntroAsync(HintTrigger intro, HintTrigger afterTutorial);

    engine::Handle<GamePartHost> _game;
    engine::Handle<effects::HintHand> _finger;
    engine::Ref<ITouchController> _touch;
    bool _firstLevelInSession = false;
    engine::Ref<engine::Tween> _helperSequence;
    HeldSound _helperAudioStream;
};

}  // namespace games::sorting_bin
