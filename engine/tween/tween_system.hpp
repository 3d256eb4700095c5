#pragma once
// Plays every tween, in the Update phase after the scenes. One system exists at a time, registered
// on the Runtime for its life; tweens register with it when created.
//
// A tween whose target is destroyed is killed (without completing) at the end of that frame, or
// before it would play again if that comes first.
// A callback that throws is logged as an error and its tween killed; the others play on.

#include "engine/runtime/runtime.hpp"
#include "engine/tween/tween.hpp"

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace engine {

class TweenSystem final : public FrameSystem {
public:
    static constexpr int SystemOrder = 100;  // after the scenes' Update (order 0)

    // Destroy the system before its runtime.
    explicit TweenSystem(Runtime& runtime);
    // Kills every tween left, without completing it.
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Throws std::logic_error when there is none.
    static TweenSystem& Current();
    static bool Exists() noexcept;

    // An endless loop of IdleLoopSeconds or more (a sun breathing, a flag swaying, a glint) is an
    // idle motion: it steps IdleLoopSteps times a second, on the beats that Tibo's idle steps on
    // too, which looks the same, and asks for no frame between. Every other tween plays in every
    // frame.
    static constexpr float IdleLoopSeconds = 0.5f;
    static constexpr float IdleLoopSteps = 30;

    void Update(const FrameTime& time) override;
    void EndFrame() override;

    // Tweens playing or waiting to, steps of sequences not counted (a sequence counts once).
    size_t ActiveCount() const;

    // Each returns how many tweens it ended. Steps inside sequences are reached too.
    int KillAll(bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    int KillTarget(const Object& target, bool complete = false);

    // Seeds the randomness of shakes, so that a run can be repeated.
    void SetSeed(uint32_t seed) { _random.seed(seed); }
    uint32_t NextRandom() { return static_cast<uint32_t>(_random()); }

private:
    friend class Tween;
    void Add(Tween& tween);
    void Prune();
    template <class Match>
    int KillWhere(Match match, bool complete);

    Runtime& _runtime;
    std::vector<Ref<Tween>> _tweens;
    std::minstd_rand _random;
    TweenSystem* _previous;
};

}  // namespace engine
