#pragma once
// Props that stand alone: a coconut tree, a door with eyes, a little poop character, a radio and a
// volcano.

#include "games/elements/fun/scene_prop.hpp"
#include "games/framework/game/held_sound.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace games::fun {

class Coconuts final : public ScenePropBase {
public:
    static constexpr float ClickPeriod = 0.2f;
    // Taps a whole number of frames apart land a rounding step either side of the period.
    static constexpr double ClickPeriodTolerance = 1e-4;
    static constexpr int ClicksToActivate = 10;
    static void Fields(engine::FieldTable<Coconuts>& t);

    // Counts fast taps; enough of them drop the coconuts one by one.
    void Act() override;
    // Records where the coconuts hang; collider on.
    void Activate() override;
    // Stops the fall and hangs them back.
    void Reset() override;
    bool IsFalling() const noexcept { return _nextFall >= 0; }

    std::vector<engine::Handle<engine::Rigidbody2D>> _coconuts;

protected:
    // The coconuts hang, unsimulated, until they fall.
    void OnCreated() override;
    void Update(const engine::FrameTime& time) override;

private:
    int _clicksCount = 0;
    double _lastClickTime = -1000;
    std::vector<glm::vec2> _originalPositions;
    // The next coconut to drop, -1 when none falls; the wait before it.
    int _nextFall = -1;
    float _fallWait = 0;
};

class DoorFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<DoorFunItem>& t);
    // Opens, the eyes blink, it closes.
    void Act() override;
    void Activate() override {}
    void Reset() override {}

    std::vector<engine::Handle<engine::SpriteRenderer>> _eyes;
    engine::Handle<engine::SpriteRenderer> _closeDoor;
    engine::EnumKey _creakSound;
    engine::Handle<engine::SpriteRenderer> _openDoor;

protected:
    // Starts closed, the eyes unseen, without a sound.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetOpen(bool open);
    engine::Ref<engine::Tween> _sequence;
};

class PoopFunItem final : public ScenePropBase {
public:
    static constexpr int ClickToFall = 3;
    static constexpr float TimeGapToFall = 2.5f;
    static constexpr float TimeToWaitForIdleAnimations = 1.5f;
    static void Fields(engine::FieldTable<PoopFunItem>& t);

    // Steps through three idles to a fall.
    void Act() override;
    void Activate() override {}
    // Stops listening to the animation's events.
    void Reset() override;
    int Clicks() const noexcept { return _clicksCount; }

    engine::EnumKey _squishSound;  // at the fall's "sound" event

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void BackToFirstIdle();
    // The wait before the next idle: what is left of 1.5 s since `since`, or a full 1.5 s.
    static float DelayAfter(double since, double now);
    int _clicksCount = 0;
    double _lastClickTime = 0;
    double _secondIdleAnimationStartTime = 0;
    double _thirdIdleAnimationStartTime = 0;
    // What a delayed step plays: 0 none, 3 the third idle, 4 the fall.
    int _pending = 0;
    float _pendingLeft = 0;
    std::optional<engine::ListenerId> _eventListener;
};

class RadioFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<RadioFunItem>& t);
    // Plays a random tune, or stops the one playing.
    void Act() override;
    void Activate() override {}
    void Reset() override;
    bool IsPlaying() const noexcept { return _isPlayed; }

    engine::Handle<engine::ParticleSystem> _particleSystem;
    std::vector<engine::EnumKey> _audioKeys;

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void StopParticles();
    bool _isPlayed = false;
    HeldSound _sound;
    bool _soundEnded = false;
};

class VolcanoFunItem final : public ScenePropBase {
public:
    static void Fields(engine::FieldTable<VolcanoFunItem>& t);
    // Rumbles, and erupts at a second tap during the rumble.
    void Act() override;
    void Activate() override {}
    void Reset() override {}

    engine::EnumKey _rumbleSound;
    engine::EnumKey _eruptionSound;

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void Erupt();
    engine::Handle<engine::TrackEntry> _currentTrackEntry;
    std::optional<engine::ListenerId> _rumbleListener;
    HeldSound _erruptionAudioStream;
    float _eruptionLeft = -1;
    bool _erupting = false;
};

}  // namespace games::fun
