#pragma once
// A wave along a row of dots: one after another each dot grows into a bar whose height swings,
// sends up a few sparks at its first peak, and morphs back into a dot. It plays once or loops and
// stands in any effect list.

#include "engine/data/asset_ref.hpp"
#include "engine/render/sprite.hpp"
#include "ui/buttons/effects.hpp"

#include <deque>
#include <vector>

namespace engine {
class UiImage;
}

namespace ui::buttons {

struct BarPattern {
    float MinHeight = 25;
    float MaxHeight = 55;
    float OscillationDuration = 0.75f;
    static void Fields(engine::FieldTable<BarPattern>& t);
};

class DotsWaveEffect final : public RunningEffect, public IPlayableEffect {
public:
    static void Fields(engine::FieldTable<DotsWaveEffect>& t);

    std::vector<engine::Handle<engine::UiImage>> _dots;
    float _waveDuration = 6;
    float _baseWaveDuration = 6;
    float _morphDuration = 0.5f;
    float _entryDuration = 0.12f;
    bool _loop = false;
    glm::vec4 _inactiveColor{0.6f, 0.6f, 0.6f, 1};
    glm::vec4 _activeColor{0, 1, 0, 1};
    engine::Ease _morphEase = engine::Ease::OutBack;
    std::vector<BarPattern> _patterns{{25, 55, 0.75f}, {32, 62, 0.7f}, {20, 52, 0.8f}, {30, 60, 0.73f}};
    bool _enableParticles = true;
    engine::Handle<engine::RectTransform> _particleParent;
    std::vector<engine::AssetRef<engine::Sprite>> _particleSprites;
    glm::vec4 _particleColor{1, 0.78f, 0.25f, 1};
    glm::vec2 _particleCount{3, 4};  // sparks a peak: the least and the most, both included
    float _particleMinSize = 9;
    float _particleMaxSize = 16;
    float _particleMinDistance = 32;
    float _particleMaxDistance = 80;
    float _particleFadeDuration = 0.6f;

    void Execute() override { Play(); }
    void Reset() override { Stop(); }
    void Play();
    // Stops the wave, removes the sparks and gives every dot its resting colour and size.
    void Stop();
    bool IsPlaying() const override { return HasRun(); }

    float StepDelay() const noexcept { return _stepDelay; }
    float ActiveDuration() const noexcept { return _activeDuration; }
    size_t SparkCount() const noexcept { return _allParticles.size(); }

private:
    static engine::Task<> Wave(std::shared_ptr<DotsWaveEffect> self, engine::CancellationToken token);
    void Advance(float elapsed);
    void FillPool();
    void SendSparks(size_t dot);

    float _stepDelay = 0;
    float _activeDuration = 0;
    std::vector<glm::vec2> _baseSizes;
    std::vector<float> _baseWidths;
    std::vector<bool> _activated;
    std::vector<bool> _peakFired;
    std::vector<bool> _morphStarted;
    bool _sizesRemembered = false;
    std::deque<engine::Handle<engine::SceneObject>> _particlePool;
    std::vector<engine::Handle<engine::SceneObject>> _allParticles;
};

}  // namespace ui::buttons
