#pragma once
// A cheering character: after a right action it pops in at a bottom corner of the view, plays a short
// random reaction with its sound and leaves; rationed by a random pause so that it does not show after
// every answer. At the end of a game it dances in a container of the game-over screen.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/sound/audio_source.hpp"
#include "engine/tween/tween.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace games::fun {

// The skeleton animation played for a value is named exactly like it.
PELLO_ENUM(CharacterAnimations, int32_t, Dance_1 = 0, Dance_2 = 1, Dance_3 = 2, Dance_4 = 3, Dance_5 = 4, Happy = 5,
           Like = 6, Show = 7, Wave = 8)

class CharacterController final : public engine::Component {
public:
    struct AnimationDescriptor {
        CharacterAnimations CharacterAnimation = CharacterAnimations::Happy;
        engine::AssetRef<engine::AudioClip> Sound;
        static void Fields(engine::FieldTable<AnimationDescriptor>& t);
    };

    static void Fields(engine::FieldTable<CharacterController>& t);

    // Scene parts for characters built in code.
    void SetParts(engine::SkeletonAnimation& character, engine::SkeletonRenderer& renderer, engine::AudioSource* audio);
    void SetAnimations(std::vector<AnimationDescriptor> rightAction, std::vector<AnimationDescriptor> dancing);
    void SetPause(float minimum, float maximum);
    void SetSideLocks(bool lockRight, bool lockLeft);

    // A reaction, when the pause since the last one has passed and none runs.
    void PlayRightAction();
    void ActivateGameOverFlow();
    void DeactivateGameOverFlow(bool force);

    bool IsBusy() const noexcept { return _characterIsBusy; }
    bool IsShown() const;

protected:
    void OnStarted() override;

private:
    void SetShown(bool shown);
    void PlaySound(const AnimationDescriptor& descriptor, float fadeSeconds);
    static double Now();

    engine::Handle<engine::SkeletonAnimation> _character;
    engine::Handle<engine::SkeletonRenderer> _renderer;
    engine::Handle<engine::AudioSource> _audioSource;
    std::vector<std::string> _characterSkins;
    bool _lockRightSide = false;
    bool _lockLeftSide = false;
    float _minTimeBetweenRightActions = 10;
    float _maxTimeBetweenRightActions = 15;
    std::vector<AnimationDescriptor> _rightActionAnimations;
    std::vector<AnimationDescriptor> _dancingAnimations;
    float _minCharacterVerticalOffset = 0;
    float _maxCharacterVerticalOffset = 0;
    float _characterAnimationHorizontalCorrection = 0;
    engine::Handle<engine::SceneObject> _gameOverCharacterContainer;
    engine::Handle<engine::ParticleSystem> _characterAppearEffect;

    double _lastRightActionAnimated = 0;
    float _timeBetweenRightActionAnimations = 0;
    glm::vec3 _characterCentralPosition{0};
    float _characterHorizontalOffset = 0;
    engine::Ref<engine::Tweener> _placement;
    bool _characterIsBusy = false;
};

}  // namespace games::fun
