#pragma once
// The colouring book's hints, one controller for each of its two screens, made anew each time the
// screen shows: a hand that flies to a button and taps it, pulsing buttons, a dimmed screen with a
// highlight circle, and voice lines asking the child to pick a picture or a tool.
//
// A tutorial switches the event system off, so that no tap reaches the screen while the hand shows
// what to do, and on again at every way it ends: done, failed, or cut short as the game is left.

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/sequence.hpp"
#include "games/coloring/brush_bar.hpp"
#include "games/coloring/category_levels_screen.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace games::coloring {

// The event system off for as long as it lives.
class EventSystemPause final {
public:
    EventSystemPause();
    ~EventSystemPause();
    EventSystemPause(const EventSystemPause&) = delete;
    EventSystemPause& operator=(const EventSystemPause&) = delete;
};

class ColoringBaseHelperController : public engine::ScopedObject {
public:
    static constexpr float HandScaleSeconds = 0.5f;
    static constexpr float HandPause = 0.25f;
    static constexpr float PulseSize = 1.2f;
    static constexpr float HandPulseCycle = 1;
    static constexpr float ItemPulseCycle = 0.3f;
    static constexpr float CircleSeconds = 0.5f;
    static constexpr float CirclePause = 0.5f;

    // `hand` is the hints' hand, shared by both screens; it starts at zero scale.
    ColoringBaseHelperController(GamePartHost& game, engine::Handle<engine::SceneObject> hand);

    virtual engine::Task<> ShowTutorialAsync() = 0;
    virtual engine::Task<> ShowPulsateItemsAsync() = 0;
    virtual engine::Task<> ShowTapOnRandomItemImitationAsync() = 0;
    virtual engine::Task<> CancelAllPulsationsAsync() = 0;

    // Ends the running animation where it would end and starts an empty one.
    void ResetAnimations();
    engine::Task<> PlayHandAnimationAsync(glm::vec3 world, int pulseCycles);
    // The targets pulse one after another.
    engine::Task<> PlayPulsationAnimationAsync(std::vector<engine::Handle<engine::SceneObject>> targets);
    // Hides the hand at once; with `stopAudio` the voice line stops too.
    engine::Task<> HideHandHelperAsync(bool stopAudio);

    bool IsVoicePlaying() const { return _audioStream.IsPlaying(); }

protected:
    void PlayVoice(ColoringAudioEnum key);
    engine::Task<> VoiceEndAsync();
    // The tutorial around a button: the dimming with its circle opened on the button, the voice,
    // the hand's tap, `select` (as a tap would), and all of it put away again.
    engine::Task<> TutorialAtAsync(glm::vec3 button, ColoringAudioEnum voice, std::function<void()> select);

    engine::Handle<GamePartHost> _game;
    engine::Handle<engine::SceneObject> _helpHand;
    engine::Ref<engine::Sequence> _helpSequence;
    HeldSound _audioStream;
};

// The drawing screen: brush buttons and palette buttons.
class ColoringDrawingHelperController final : public ColoringBaseHelperController {
public:
    static constexpr std::string_view EraserToolKey = "Eraser";

    ColoringDrawingHelperController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                    engine::Handle<BrushSelectionController> brushes,
                                    engine::Handle<BrushSettingsController> palette);

    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowPulsateItemsAsync() override;
    engine::Task<> ShowTapOnRandomItemImitationAsync() override;
    engine::Task<> ShowPulsateColourPaletteAsync();
    engine::Task<> CancelAllPulsationsAsync() override;

    // The brush buttons a hint may point at: none selected, and with `withEraser` false no eraser.
    std::vector<engine::Handle<BrushView>> Candidates(bool withEraser) const;

private:
    engine::Handle<BrushSelectionController> _brushSelectionController;
    engine::Handle<BrushSettingsController> _brushSettingsController;
};

// The category screen: category buttons and page buttons.
class ColoringSelectionHelperController final : public ColoringBaseHelperController {
public:
    ColoringSelectionHelperController(GamePartHost& game, engine::Handle<engine::SceneObject> hand,
                                      CategoryLevelsScreenController& screen);

    engine::Task<> ShowTutorialAsync() override;
    engine::Task<> ShowPulsateItemsAsync() override;
    engine::Task<> ShowTapOnRandomItemImitationAsync() override;
    engine::Task<> ShowTapOnRandomCategoryImitationAsync();
    engine::Task<> CancelAllPulsationsAsync() override;

    // A category button other than the selected one, and than the last unless `includeLast`, each
    // as likely. Throws std::logic_error when there is none.
    engine::Handle<CategoryView> GetRandomCategoryView(bool includeLast) const;

private:
    CategoryLevelsScreenController* _categoryLevelsScreenController;
};

}  // namespace games::coloring
