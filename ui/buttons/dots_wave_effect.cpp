/*
 * Drives a row of images through staggered height swings, using a coroutine that calls Advance
 * once a frame with the elapsed time. Play is the entry: it stops the last run, records the
 * resting sizes the first time, works out the timing the dots share, fills the spark pool and
 * starts Wave. Advance keeps three flags per dot so that one-off steps happen once a run, and
 * hands the final shrink and the sparks to the tween system. Finished sparks return to the pool,
 * while a second list keeps hold of them all so that Stop can destroy those still in flight.
 */
#include "ui/buttons/dots_wave_effect.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::buttons {

void BarPattern::Fields(engine::FieldTable<BarPattern>& t) {
    t.Add("minHeight", &BarPattern::MinHeight);
    t.Add("maxHeight", &BarPattern::MaxHeight);
    t.Add("oscillationDuration", &BarPattern::OscillationDuration);
}

void DotsWaveEffect::Fields(engine::FieldTable<DotsWaveEffect>& t) {
    t.Add("dots", &DotsWaveEffect::_dots);
    t.Add("waveDuration", &DotsWaveEffect::_waveDuration);
    t.Add("baseWaveDuration", &DotsWaveEffect::_baseWaveDuration);
    t.Add("morphDuration", &DotsWaveEffect::_morphDuration);
    t.Add("entryDuration", &DotsWaveEffect::_entryDuration);
    t.Add("loop", &DotsWaveEffect::_loop);
    t.Add("inactiveColor", &DotsWaveEffect::_inactiveColor).AsColor();
    t.Add("activeColor", &DotsWaveEffect::_activeColor).AsColor();
    t.Add("morphEase", &DotsWaveEffect::_morphEase);
    t.Add("patterns", &DotsWaveEffect::_patterns);
    t.Add("enableParticles", &DotsWaveEffect::_enableParticles);
    t.Add("particleParent", &DotsWaveEffect::_particleParent);
    t.Add("particleSprites", &DotsWaveEffect::_particleSprites);
    t.Add("particleColor", &DotsWaveEffect::_particleColor).AsColor();
    t.Add("particleCount", &DotsWaveEffect::_particleCount);
    t.Add("particleMinSize", &DotsWaveEffect::_particleMinSize);
    t.Add("particleMaxSize", &DotsWaveEffect::_particleMaxSize);
    t.Add("particleMinDistance", &DotsWaveEffect::_particleMinDistance);
    t.Add("particleMaxDistance", &DotsWaveEffect::_particleMaxDistance);
    t.Add("particleFadeDuration", &DotsWaveEffect::_particleFadeDuration);
}

void DotsWaveEffect::Play() {
    Stop();
    size_t count = _dots.size();
    // The sizes are read once, at the first Play, and serve as the resting sizes from then on.
    // Reading them again later could take a swinging bar's height for the resting one. A dead
    // handle still adds a zero size, which keeps the indices in step with the dots.
    if (!_sizesRemembered) {
        _sizesRemembered = true;
        _baseSizes.clear();
        _baseWidths.clear();
        for (auto& dot : _dots) {
            auto* image = dot.TryGet();
            glm::vec2 size = image ? image->Rect().SizeDelta() : glm::vec2(0);
            _baseSizes.push_back(size);
            _baseWidths.push_back(size.x);
        }
    }
    // Counting an empty pattern list as one keeps the subtraction below from wrapping when there
    // are no dots either.
    size_t patterns = std::max<size_t>(_patterns.size(), 1);
    // The step is chosen so that the last dot ends its active time exactly at the wave duration.
    // With 5 dots, 4 patterns and 6 seconds the step is 6 / 8 = 0.75 and each dot is active for 3
    // seconds; the last starts at 4 * 0.75 = 3 and ends at 6.
    _stepDelay = _waveDuration / static_cast<float>(count + patterns - 1);
    _activeDuration = _stepDelay * static_cast<float>(patterns);
    _activated.assign(count, false);
    _peakFired.assign(count, false);
    _morphStarted.assign(count, false);
    for (size_t i = 0; i < count; ++i)
        if (auto* image = _dots[i].TryGet()) {
            image->color = _inactiveColor;
            if (i < _baseSizes.size()) image->Rect().SetSizeDelta(_baseSizes[i]);
        }
    // Stop has emptied the pool, so this builds one run's worth of sparks and not a growing stock.
    if (_enableParticles) FillPool();
    foundation::FrameTaskExtensions::Run(Wave(Self<DotsWaveEffect>(), NewRun()));
}

// Static, with the effect passed as a shared pointer, so the coroutine's frame keeps the effect
// alive across its waits.
engine::Task<> DotsWaveEffect::Wave(std::shared_ptr<DotsWaveEffect> self, engine::CancellationToken token) {
    float elapsed = 0;
    // The extra morph time lets the last dot reach its shrink, which starts when the wave duration
    // is up.
    float end = self->_waveDuration + self->_morphDuration;
    while (elapsed < end && !token.IsCancelled()) {
        self->Advance(elapsed);
        co_await engine::NextFrame();
        elapsed += engine::Scheduler::Current().Time().deltaTime;
    }
    // A cancelled run leaves without touching the effect, since whoever cancelled it may already
    // have started another run on the same fields.
    if (token.IsCancelled()) co_return;
    if (self->_loop) {
        // Play cancels this run's own token and starts a fresh coroutine, so this one must return
        // straight after.
        self->Play();
        co_return;
    }
    // Drops the finished run, because IsPlaying asks whether a run is held.
    self->CancelRun();
}

void DotsWaveEffect::Advance(float elapsed) {
    // Swing periods stretch with the wave: a wave of 3 seconds against a base of 6 gives 0.5, so a
    // period of 0.75 becomes 0.375. A base of zero or less leaves the periods as they are.
    float scale = _baseWaveDuration > 0 ? _waveDuration / _baseWaveDuration : 1;
    for (size_t i = 0; i < _dots.size(); ++i) {
        // Time on this dot's own clock; it is negative until the wave reaches the dot.
        float t = elapsed - _stepDelay * static_cast<float>(i);
        if (t < 0) continue;
        auto* image = _dots[i].TryGet();
        if (image == nullptr || _patterns.empty()) continue;
        // Patterns repeat along the row: with 4 of them, dot 4 uses pattern 0 again.
        const BarPattern& pattern = _patterns[i % _patterns.size()];
        glm::vec2 base = i < _baseSizes.size() ? _baseSizes[i] : glm::vec2(0);
        if (t < _activeDuration) {
            if (!_activated[i]) {
                _activated[i] = true;
                image->color = _activeColor;
            }
            float period = pattern.OscillationDuration * scale;
            // A raised cosine from 0 to 1 and back in each period, so the swing begins at the
            // lowest height without a jump. With a period of 0.75 it is 0 at the start and 1 at
            // 0.375, which gives heights of 25 and 55 for the first default pattern.
            float wave =
                period > 0 ? (1 - std::cos(2 * std::numbers::pi_v<float> * std::fmod(t, period) / period)) / 2 : 0;
            // Blends from the resting height into the swing; at 0.06 of a 0.12 second entry the
            // bar is halfway between the two.
            float entry = _entryDuration > 0 ? std::clamp(t / _entryDuration, 0.0f, 1.0f) : 1;
            float height =
                base.y + entry * (pattern.MinHeight + (pattern.MaxHeight - pattern.MinHeight) * wave - base.y);
            image->Rect().SetSizeDelta({base.x, height});
            // Half a period is the first top of the swing. Testing for at least that time, with a
            // flag, catches the peak even when no frame lands on it.
            if (!_peakFired[i] && t >= period / 2) {
                _peakFired[i] = true;
                SendSparks(i);
            }
        } else if (!_morphStarted[i]) {
            _morphStarted[i] = true;
            // The tween outlives this call, so it holds a handle and starts from whatever height
            // the swing had reached.
            engine::Handle<engine::RectTransform> rect(&image->Rect());
            auto tween =
                engine::Tween::To([rect] { return rect->SizeDelta(); },
                                  [rect](const glm::vec2& value) { rect->SetSizeDelta(value); }, base, _morphDuration);
            tween->SetEase(_morphEase).SetTarget(image->Owner());
        }
    }
}

// Creates the sparks inactive, enough for each dot to send the greatest number: 5 dots and a count
// of 3 to 4 make 20. Without a particle parent the first dot's parent is used; with neither, the
// pool stays empty and SendSparks does nothing.
void DotsWaveEffect::FillPool() {
    engine::RectTransform* parent = _particleParent.TryGet();
    if (parent == nullptr && !_dots.empty())
        if (auto* first = _dots.front().TryGet(); first != nullptr && first->Owner().Parent() != nullptr)
            parent = first->Owner().Parent()->GetComponent<engine::RectTransform>();
    if (parent == nullptr) return;
    auto& owner = parent->Owner();
    int perDot = static_cast<int>(std::max(_particleCount.x, _particleCount.y));
    for (size_t i = 0; i < _dots.size() * static_cast<size_t>(std::max(perDot, 0)); ++i) {
        auto& spark = owner.GetScene().CreateObject("dot_particle", &owner);
        spark.AddComponent<engine::RectTransform>();
        spark.AddComponent<engine::UiImage>().raycastTarget = false;
        spark.SetActive(false);
        _particlePool.emplace_back(&spark);
        _allParticles.emplace_back(&spark);
    }
}

void DotsWaveEffect::SendSparks(size_t dot) {
    if (!_enableParticles || _particlePool.empty()) return;
    auto* image = _dots[dot].TryGet();
    if (image == nullptr) return;
    auto& random = engine::Random::Shared();
    auto least = static_cast<int>(std::min(_particleCount.x, _particleCount.y));
    auto most = static_cast<int>(std::max(_particleCount.x, _particleCount.y));
    // The upper bound is left out of the range, hence the plus one: 3 and 4 become Range(3, 5).
    int count = random.Range(least, most + 1);
    auto* first = _particlePool.front().TryGet();
    if (first == nullptr || first->Parent() == nullptr) return;
    auto& parent = first->Parent()->GetTransform();
    auto& bar = image->Rect();
    const auto& box = bar.Rect();
    // The bar's top middle goes from its own space to world space and then into the space of the
    // sparks' parent, because the sparks are placed by local position.
    glm::vec3 top = bar.Owner().GetTransform().TransformPoint({box.Center().x, box.max.y, 0});
    glm::vec3 origin = parent.InverseTransformPoint(top);
    for (int n = 0; n < count && !_particlePool.empty(); ++n) {
        auto handle = _particlePool.front();
        _particlePool.pop_front();
        auto* spark = handle.TryGet();
        // A destroyed spark is dropped from the pool for good and still uses up one of the count.
        if (spark == nullptr) continue;
        // Ends tweens left from an earlier flight, which would otherwise pull against the new
        // ones.
        engine::TweenSystem::Current().KillTarget(*spark);
        auto& rect = *spark->GetComponent<engine::RectTransform>();
        auto& picture = *spark->GetComponent<engine::UiImage>();
        float size = random.Range(_particleMinSize, _particleMaxSize);
        rect.SetSizeDelta({size, size});
        glm::vec3 start = origin + glm::vec3(random.Range(-5.0f, 5.0f), random.Range(-3.0f, 3.0f), 0);
        spark->GetTransform().SetLocalPosition(start);
        if (!_particleSprites.empty()) {
            const auto& chosen =
                _particleSprites[static_cast<size_t>(random.Range(0, static_cast<int>(_particleSprites.size())))];
            if (chosen) picture.sprite = engine::ObjectOf(chosen);
        }
        // The alpha must be set anew, as the last fade left a reused spark at zero. The particle
        // colour's own alpha is not used.
        picture.color = {glm::vec3(_particleColor), 0.9f};
        spark->SetActive(true);
        float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
        float distance = random.Range(_particleMinDistance, _particleMaxDistance);
        glm::vec3 end = start + glm::vec3(std::cos(angle), std::sin(angle), 0) * distance;
        engine::Handle<engine::SceneObject> object(spark);
        engine::Handle<engine::UiImage> graphic(&picture);
        auto move =
            engine::Tween::To([object] { return object->GetTransform().LocalPosition(); },
                              [object](const glm::vec3& value) { object->GetTransform().SetLocalPosition(value); }, end,
                              _particleFadeDuration);
        move->SetEase(engine::Ease::OutQuad).SetTarget(*spark);
        auto fade =
            engine::Tween::To([graphic] { return graphic->color.a; },
                              [graphic](float value) { graphic->color.a = value; }, 0.0f, _particleFadeDuration);
        // A weak pointer, so a running fade does not keep the effect alive.
        std::weak_ptr<DotsWaveEffect> weak = Self<DotsWaveEffect>();
        fade->SetEase(engine::Ease::OutQuad).SetTarget(*spark).OnComplete([weak, object] {
            auto* live = object.TryGet();
            if (live == nullptr) return;
            live->SetActive(false);
            if (auto effect = weak.lock()) effect->_particlePool.push_back(object);
        });
    }
}

void DotsWaveEffect::Stop() {
    CancelRun();
    for (auto& spark : _allParticles)
        if (auto* live = spark.TryGet()) live->Destroy();
    _allParticles.clear();
    _particlePool.clear();
    // Before the first Play no sizes are known, so the dots are left as they stand.
    if (!_sizesRemembered) return;
    for (size_t i = 0; i < _dots.size(); ++i)
        if (auto* image = _dots[i].TryGet()) {
            // A morph still running would overwrite the size restored below.
            engine::TweenSystem::Current().KillTarget(image->Owner());
            image->color = _inactiveColor;
            if (i < _baseSizes.size()) image->Rect().SetSizeDelta(_baseSizes[i]);
        }
}

}  // namespace ui::buttons
