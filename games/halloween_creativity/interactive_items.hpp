#pragma once
// The ghost house's props that answer a tap while the child is in the house: things that switch
// between two looks, eyes that appear with a look for a few seconds, and groups of eyes of which
// each tap shows one more for a few seconds.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/halloween_creativity/halloween_creativity_enums.hpp"
#include "services/audio/audio_stream.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games::halloween_creativity {

class ActorAbstract : public engine::Component {
public:
    static void Fields(engine::FieldTable<ActorAbstract>&) {}
    virtual void Act() = 0;
};

// Shows its on look and its off look in turn, the off look from the start.
class SwitchStateActor : public ActorAbstract {
public:
    static void Fields(engine::FieldTable<SwitchStateActor>& t);

    void Act() override;
    // The look the next Act shows: on when set.
    bool StateValue = false;
    void SetLooks(engine::SceneObject& on, engine::SceneObject& off) {
        _stateOn = &on;
        _stateOff = &off;
    }

protected:
    void OnStarted() override { Act(); }

private:
    engine::Handle<engine::SceneObject> _stateOn;
    engine::Handle<engine::SceneObject> _stateOff;
};

// Eyes that come with the on look: they fade in, stay two seconds and fade out.
class SingleEyesActor final : public SwitchStateActor {
public:
    static void Fields(engine::FieldTable<SingleEyesActor>& t);

    static constexpr float FadeDuration = 0.5f;
    static constexpr float ShowDuration = 2.0f;

    void Act() override;
    void ShowEyes();
    void KillTween();
    void SetEyes(engine::SpriteRenderer& eyes) { _eyes = &eyes; }

protected:
    void OnDestroyed() override;

private:
    engine::Handle<engine::SpriteRenderer> _eyes;
    engine::Ref<engine::Tween> _showTween;
};

// Each tap shows one more pair of eyes, dealt in a shuffled order, for a few seconds; a tap while
// as many shows run as there are eyes shows none.
class MultipleEyesActor final : public ActorAbstract {
public:
    static void Fields(engine::FieldTable<MultipleEyesActor>& t);

    void Act() override;
    void ShowEyes(engine::SpriteRenderer& eyes);
    void KillTween();
    size_t RunningShows() const noexcept { return _showTweenCollection.size(); }
    std::vector<engine::Handle<engine::SpriteRenderer>> Eyes;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::optional<foundation::RandomList<size_t>> _randomEyes;
    std::vector<engine::Ref<engine::Tween>> _showTweenCollection;
};

// A prop of the house: a tap lets its actor act and plays its sound.
class InteractiveItem final : public decor::ClickableUnit {
public:
    static void Fields(engine::FieldTable<InteractiveItem>& t);

    void Initialize(services::audio::IAudioController& audio) { _audioController = &audio; }
    void OnSingleTapHandler() override;
    void SetActor(ActorAbstract& actor) { _actor = &actor; }
    HalloweenCreativityAudioEnum InteractSound = HalloweenCreativityAudioEnum::None;

private:
    engine::Handle<ActorAbstract> _actor;
    services::audio::IAudioController* _audioController = nullptr;
};

}  // namespace games::halloween_creativity
