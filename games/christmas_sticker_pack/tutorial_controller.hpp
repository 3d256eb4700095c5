#pragma once
// The first present a child opens here is a lesson, once per installation: the room dims around the
// present and a hand taps it (the present opens by itself if the child does not), the sticker that
// came out flies into the bar's first slot, and then the hand shows, again and again, how to pull a
// sticker out of the bar onto the board, until the child makes a board sticker from the bar.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/christmas_sticker_pack/room_views.hpp"
#include "games/christmas_sticker_pack/sticker_bar.hpp"
#include "games/framework/hints/tutorial_fader.hpp"

#include <optional>

namespace games::christmas_sticker_pack {

class HelperHandView final : public engine::Component {
public:
    static constexpr float FaderSeconds = 0.5f;
    static constexpr float FaderAlpha = 0.6f;

    static void Fields(engine::FieldTable<HelperHandView>& t);

    // The tutorials' overlay of the game's scene.
    void SetFader(TutorialFader* fader, const engine::SceneCamera* camera) {
        _tutorialFader = fader;
        _camera = camera;
    }
    // The overlay fades away.
    void HideFader();
    void Show();
    void Hide();
    void SetHandImagePosition(float x, float y);
    glm::vec3 HandPosition() const;
    // The room dims around the present and the hand taps it, pausing between taps, for at most
    // `maxDuration`; a cancellation ends it at once, quietly.
    engine::Task<> ShowHelperHandTapOnPresentAsync(float maxDuration, engine::CancellationToken token);
    // The hand grows where it stands and moves to the board; completes with the gesture.
    engine::Task<> ImitateMoveWithStickerAsync();
    engine::SceneObject& Hand() const { return *_handImage; }
    bool IsShown() const { return Owner().ActiveSelf(); }

protected:
    void OnDestroyed() override;

private:
    void KillSequence();

    engine::Handle<engine::SceneObject> _handImage;
    TutorialFader* _tutorialFader = nullptr;
    const engine::SceneCamera* _camera = nullptr;
    float _delayToShowHandInPresentTapAnimation = 2;
    engine::Handle<engine::SceneObject> _tapOnTo;
    engine::Handle<engine::SceneObject> _positionToImitateMovementWithSticker;
    float _moveDuration = 1;
    engine::Ref<engine::Sequence> _sequence;
};

class TutorialController final : public engine::ScopedObject {
public:
    static constexpr float PresentPartDuration = 15;
    static constexpr const char* HelperPlayedKey = "christmas_sticker_pack_helper_played";
    static constexpr float BeforeFlight = 0.5f;
    static constexpr float FlightSeconds = 1;
    static constexpr float AfterFlight = 0.5f;
    static constexpr float BetweenGestures = 2;

    TutorialController(engine::Ref<engine::TaskScope> scope, PresentController& present, PresentView& presentView,
                       ITutorialBar& bar, HelperHandView& hand);
    ~TutorialController() override;

    engine::Task<> TryToPlayTutorialAsync();
    void Dispose();

    bool IsDone() const noexcept { return _isDone; }
    bool IsPlaying() const noexcept { return _isPlaying; }
    // The sticker has flown into the bar: the hand shows how to pull one out.
    bool IsDemonstrating() const noexcept { return _isDemonstrating; }

private:
    engine::Task<> PresentPartTimerAsync(engine::CancellationToken token);
    void OnPresentClicked();
    void OnPresentHide();
    void OnCreateGameSticker(const RewardRef&, glm::vec2);
    engine::Task<> MoveStickerToBarAsync();
    void EndPresentPart();

    PresentController& _present;
    PresentView& _presentView;
    ITutorialBar& _bar;
    HelperHandView& _hand;
    foundation::PlayerPrefsBool _isHelperPlayedPrefs;
    std::optional<engine::CancellationSource> _presentPart;
    engine::Ref<engine::Sequence> _sequence;
    bool _isDone = false;
    bool _isPlaying = false;
    bool _isDemonstrating = false;
};

}  // namespace games::christmas_sticker_pack
