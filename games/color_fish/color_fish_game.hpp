#pragma once
// The colour fish game: a castle under water loses its colour and fish of that colour swim out of
// it; the child drags each of them home, and every fish that arrives paints one part again. When
// all are home the whole castle is shown, its colour is named, and the next level plays the next
// colour of the table.

#include "engine/container/container.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/color_fish/color_fish_level.hpp"
#include "games/framework/game/game_base.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/touch_controllers.hpp"

namespace games::color_fish {

// Hands every finger-down's unit, or none, to the hand helper.
class ColorFishTouchController final : public BaseTouchController {
public:
    ColorFishTouchController(engine::Handle<HandHelperManager> handHelperManager, engine::Handle<GameHints> hints,
                             std::shared_ptr<IGamePlayInput> input);
    void ProcessTap(GameUnitBehaviour* unit);

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    engine::Handle<HandHelperManager> _handHelperManager;
    engine::ListenerId _fingerDown = 0;
};

// Lifts the camera on screens near 4:3, where the sea shows more of its height.
class CameraHeightFixer final : public engine::Component {
public:
    static constexpr float MinimalAspect = 1.3f;
    static constexpr float MaximalAspect = 1.4f;
    static constexpr float FixedHeight = 0.7f;
    static void Fields(engine::FieldTable<CameraHeightFixer>& t);
    // The camera's height for a screen's aspect: the fixed height near 4:3, else as it is.
    static float HeightFor(float aspect, float height);
    void Fix(float aspect);

protected:
    void OnCreated() override;
};

class ColorFishGameController final : public Game {
public:
    static constexpr float FaderAlpha = 0.6f;
    static constexpr float FaderSeconds = 1;
    static constexpr float LabelSeconds = 0.5f;
    static constexpr float VoiceShare = 0.9f;
    static constexpr float FinishPause = 2;

    static constexpr HintId TutorialHint{"helper_move_finger_and_item_to_point"};
    static constexpr HintId FingerHint{"helper_move_finger_to_point"};
    static constexpr HintId MissTapHint{"helper_move_finger_to_point_on_miss_tap"};

    static void Fields(engine::FieldTable<ColorFishGameController>& t);

    std::string LevelId() const override;
    engine::Task<> StartGameAsync() override;
    engine::Task<> StartLevelAsync(LevelRef levelData) override;
    engine::Task<> CompleteLevelAsync() override;
    engine::Task<> PrepareNextLevelAsync() override;

    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowFingerHelpAsync();
    engine::Task<> HideFingerHelpAsync(bool force);
    engine::Task<> FinishSequenceAsync();
    void SetActiveTouchController(bool enabled);
    engine::Task<> PlayLocalizedAudioAsync(engine::EnumKey key);
    void OnFishInteracted();
    void OnWrongFishInteracted();
    void OnCorrectFishInCastle();

    // For players and tests.
    ColorFishBootstrap& Bootstrap() const { return _miniGameBootstrap.Get(); }
    AvailableColors& Colors() noexcept { return _availableColors; }
    const ColorHolder& CurrentColor() const { return _colorHolder; }
    engine::SceneObject& ColorLabelHolder() const { return _colorTextHolder.Get(); }
    engine::UiText* ColorLabel() const { return _colorText.TryGet(); }
    bool IsFinishing() const noexcept { return _finishing; }

protected:
    std::optional<std::string> BackgroundMusicKey() const override;
    void InitializeGamePlay() override;
    void InitializeHelpers() override;
    // Hands the scene's fun elements the gameplay input and the scene's audio.
    void InitializeFunElements();
    void OnDestroyed() override;

private:
    engine::Handle<ColorFishBootstrap> _miniGameBootstrap;
    engine::Handle<engine::SpriteRenderer> _fader;
    engine::Handle<engine::SceneObject> _colorTextHolder;
    engine::Handle<engine::UiText> _colorText;
    std::vector<engine::Handle<engine::SceneObject>> _endConfetis;
    AvailableColors _availableColors;
    engine::Handle<SwarmManagerBehaviour> _swarmManagerBehaviour;

    foundation::RandomList<ColorFishAudioEnum> _motivationVoiceOvers{{ColorFishAudioEnum::Amazing_thanks,
                                                                      ColorFishAudioEnum::Champ_great_job,
                                                                      ColorFishAudioEnum::Great_job_move_on}};
    ColorHolder _colorHolder;
    bool _isFirstLaunch = false;
    bool _finishing = false;
    GameUnitType _targetUnitType = GameUnitType::Fish;
    HeldSound _ambience;
    // What the scene's fun elements (the puffer fish's show) are wired with.
    engine::Ref<engine::Container> _funElementsContainer;
    std::vector<engine::ListenerId> _swarmListeners;
};

}  // namespace games::color_fish
