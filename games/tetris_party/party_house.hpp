#pragma once
// The party at the end of a level: the house's animals dance, its decorations switch on, and Tibo,
// who opens the game with a two-part introduction whose events cue his lines, dances along.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/tetris_party/party_effects.hpp"

#include <string>
#include <vector>

namespace games::tetris_party {

// A dancing animal of the house.
class AnimalAnimationBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<AnimalAnimationBehaviour>& t);
    void SetParts(engine::SkeletonAnimation& skeleton, std::string danceAnimationKey);

    // How often the dance repeats after the first; -1 for ever.
    void Initialize(int dancesCount) { _dancesCount = dancesCount; }
    // Dances once more for each repeat left after `danceCount`.
    void PlayDance(int danceCount);

private:
    std::string _danceAnimationKey;
    std::string _cheerAnimationKey;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimationObject;
    int _dancesCount = -1;
};

struct PartyHouse {
    engine::Handle<engine::SceneObject> AnimalsContainer;
    std::vector<engine::Handle<engine::SceneObject>> FunElements;
    // Decorations that loop for ever from set-up on.
    std::vector<engine::Handle<AnimationObject>> AnimationObjects;
    int DancesCount = -1;
    static void Fields(engine::FieldTable<PartyHouse>& t);

    // Finds the animals under the container, hidden ones too, in hierarchy order, and starts the
    // decorations.
    void Initialize();
    void StartParty();
    void EnableFunElements(bool enable);
    void HideCharacters();
    void EndParty();
    const std::vector<AnimalAnimationBehaviour*>& Characters() const noexcept { return _characterBehaviours; }

private:
    std::vector<AnimalAnimationBehaviour*> _characterBehaviours;
};

// Tibo in the block puzzle: the two-part introduction, whose animation events are raised by name
// for the game to voice, and the party dance.
class TiboAnimationBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<TiboAnimationBehaviour>& t);
    void SetParts(engine::SkeletonAnimation& skeleton, std::string intro1, std::string intro2, std::string dance,
                  std::string cheer);

    void Enable(bool enable) { Owner().SetActive(enable); }
    void PlayIntro();
    void StartDance();
    // He cheers at the filled grid, on and on until he dances.
    void StartCheer();
    bool IntroIsPlaying() const noexcept { return _introIsPlaying; }

    // The name of each animation event of the introduction.
    engine::Event<std::string> LineRequiredAction;

private:
    void PlayNextIntroStep();
    engine::AnimationState* State() const;

    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    std::string _introAnimationKey1;
    std::string _introAnimationKey2;
    std::string _danceAnimationKey;
    std::string _cheerAnimationKey;
    bool _introIsPlaying = false;
    engine::ListenerId _lineRequired = 0;
};

}  // namespace games::tetris_party
