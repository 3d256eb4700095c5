#pragma once
// Tibo in his room: one of four spoken greetings as the room opens, a random idle move every few
// seconds, a random reaction when the child taps him and one when a sticker is put on the board.
// Each is a bind: an animation of his skeleton with a line or a sound, his mouth moving with a line
// when the bind says so. A thought cloud rises over the last line of two of the greetings.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_enums.hpp"
#include "games/christmas_sticker_pack/entry_greeting.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "services/audio/audio_stream.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games::christmas_sticker_pack {

class CloudAnimationController final : public engine::Component {
public:
    static constexpr float ShowSeconds = 0.5f;
    static constexpr float HideSeconds = 0.25f;

    static void Fields(engine::FieldTable<CloudAnimationController>& t);

    // Grows, then fades in.
    void Show();
    // Shrinks away; its alpha is left as it is.
    void Hide();
    bool IsShown() const noexcept { return _shown; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void SetAlpha(float alpha);
    void Kill();

    std::vector<engine::Handle<engine::SpriteRenderer>> _presentView;
    engine::Ref<engine::Sequence> _sequence;
    bool _shown = false;
};

class TiboController final : public engine::Component, public ITiboIntros {
public:
    // A track over his body's, where his mouth talks with a line.
    static constexpr int MouthTrack = 4;
    static constexpr const char* TalkAnimation = "Head_Talk";

    struct AnimationBind {
        std::string State;
        ChristmasStickerPackAudioEnum AudioEnum = ChristmasStickerPackAudioEnum::None;
        bool IsLocalized = false;
        bool UseLipSync = false;
        bool IsLoop = false;
        static void Fields(engine::FieldTable<AnimationBind>& t);
    };

    static void Fields(engine::FieldTable<TiboController>& t);

    void Construct(engine::Handle<GamePartHost> host) { _host = std::move(host); }

    void ResetLastInteractionTime();
    void StartIdleLoop(bool forcePlay);
    void StopIdleLoop();
    void PlayTapped();
    void PlayStickerAddedToScene();
    void PlayIntroNoNewStickers();
    void PlayIntroWithNewStickers();
    engine::Task<> PlayIntroWithDefaultStickerAsync();
    engine::Task<> PlayIntroWithUserGotNewStickerAsync();
    engine::Task<> PlayIntroWithNonDefaultStickerAndUserCanGetNewStickerTodayAsync();
    engine::Task<> PlayIntroWithNonDefaultStickerAndUserCannotGetNewStickerTodayAsync();
    engine::Task<> PlayIntroAsync(EntryIntro intro) override;
    // Stops the line and the mouth, unless a tap reaction plays: it keeps its voice.
    void StopAudio();
    engine::Task<> PlayBindAsync(AnimationBind bind);
    engine::Task<> PlayAnimationStateAsync(std::string stateName, bool loop);

    const engine::Ref<services::audio::IAudioStream>& AudioStream() const noexcept { return _audioStream; }
    bool IsIdleLoopRunning() const noexcept { return _idleCts.has_value(); }
    // The name of what plays on his body's track.
    std::string CurrentState() const;
    bool IsTalking() const;

protected:
    void OnCreated() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    engine::Task<> PlayIntroAsync(std::vector<AnimationBind> binds, bool withCloud);
    engine::Task<> IdleLoopAsync(engine::CancellationToken token, bool forcePlay);
    engine::Task<> TalkAsync(engine::Ref<services::audio::IAudioStream> stream);
    void StartBind(const AnimationBind& bind);
    void StopMouth();
    static double Now();

    engine::Handle<engine::SkeletonAnimation> _tiboAnimation;
    bool _tiboFakeLipSync = true;
    AnimationBind _introNoNewStickers;
    AnimationBind _introWithNewStickers;
    AnimationBind _stickerAddedBind;
    std::vector<AnimationBind> _tapBinds;
    std::vector<AnimationBind> _idleBinds;
    std::vector<AnimationBind> _introWithDefaultStickers;
    std::vector<AnimationBind> _introWhenUserGotNewSticker;
    std::vector<AnimationBind> _introWithNonDefaultStickerAndUserCanGetNewStickerToday;
    std::vector<AnimationBind> _introWithNonDefaultStickerAndUserCannotGetNewStickerToday;
    engine::Handle<CloudAnimationController> _cloudAnimationController;
    float _minIdleDelay = 5;
    float _maxIdleDelay = 10;
    // What he plays once a bind's animation that does not loop is done.
    std::string _restState = "Idle";

    engine::Handle<GamePartHost> _host;
    double _lastInteractionTime = 0;
    std::optional<engine::CancellationSource> _idleCts;
    engine::CancellationSource _destroyed;
    engine::Ref<services::audio::IAudioStream> _audioStream;
    int _talk = 0;
};

}  // namespace games::christmas_sticker_pack
