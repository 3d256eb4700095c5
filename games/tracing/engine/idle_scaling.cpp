/*
 * Holds two unrelated pieces: a component that loops a scale tween on an object, and a lookup of
 * an audio key by language. The component records the resting scale on creation, starts the tween
 * from it on start and ends it on destruction.
 */
#include "games/tracing/engine/idle_scaling.hpp"

#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::tracing {

void IdleScaling::Fields(engine::FieldTable<IdleScaling>& t) {
    t.Add("thisTransform", &IdleScaling::_thisTransform);
    t.Add("scaleMultiplayer", &IdleScaling::_scaleMultiplayer);
    t.Add("duration", &IdleScaling::_duration);
    t.Add("ease", &IdleScaling::_ease);
}

void IdleScaling::OnCreated() {
    if (!_thisTransform) _thisTransform = &Owner();
    // Read before any tween of this component runs, so the target is always reckoned from the
    // resting scale.
    _startLocalScale = _thisTransform->GetTransform().LocalScale();
}

void IdleScaling::OnStarted() {
    if (!_thisTransform) return;
    _tween = engine::DoScale(_thisTransform->GetTransform(), _startLocalScale * _scaleMultiplayer, _duration);
    // Yoyo plays every second loop backwards, so a scale of 1 with multiplier 1.1 goes to 1.1 and
    // returns without a jump.
    _tween->SetEase(_ease).SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
}

// An endless tween never finishes by itself, so it has to be killed along with the component.
void IdleScaling::OnDestroyed() { foundation::TweenExtensions::KillIfPlaying(_tween, false); }

void LocalizedAudioKey::Fields(engine::FieldTable<LocalizedAudioKey>& t) {
    t.Add("languages", &LocalizedAudioKey::Languages);
    t.Add("audioKey", &LocalizedAudioKey::AudioKey).Required();
}

void LocalizedAudioKey::Validate() const {
    if (!AudioKey.IsSet()) throw std::invalid_argument("A localized audio key names no audio value");
}

void LocalizedAudioKeyDescriptor::Fields(engine::FieldTable<LocalizedAudioKeyDescriptor>& t) {
    t.Add("localizedKeys", &LocalizedAudioKeyDescriptor::_localizedKeys);
}

// With entries for French and English, a request for German fails the first search and gets the
// English key from the second.
std::optional<engine::EnumKey> LocalizedAudioKeyDescriptor::GetAudioEnum(services::localization::Language language) {
    auto listing = [&](services::localization::Language wanted) -> LocalizedAudioKey* {
        for (auto& entry : _localizedKeys)
            if (std::find(entry.Languages.begin(), entry.Languages.end(), wanted) != entry.Languages.end())
                return &entry;
        return nullptr;
    };
    auto* entry = listing(language);
    if (!entry) entry = listing(services::localization::Language::English);
    if (!entry) return std::nullopt;
    return entry->AudioKey;
}

}  // namespace games::tracing
