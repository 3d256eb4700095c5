#pragma once
// Tibo in the kitchen: his reactions to the food the child taps, and his eating, each played
// alone on his first track with the sounds of its events. His reactions' own waits belong to the
// game's tasks, so that nothing of them sounds once the game is left.

#include "engine/core/object.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/cooking/cooking_rules.hpp"
#include "games/framework/game/game_part_host.hpp"

#include <functional>
#include <string_view>
#include <utility>

namespace games::cooking {

// His cooking over falling food: the nod at a right ingredient and a rejection of a wrong one,
// each going back to his kitchen idle when it ends unless another has replaced it.
class TiboCookingAnimationController : public engine::ScopedObject {
public:
    TiboCookingAnimationController(engine::SkeletonAnimation& tibo, engine::Handle<GamePartHost> host)
        : TiboCookingAnimationController(tibo, std::move(host), false) {}
    ~TiboCookingAnimationController() override;

    void PlayTiboCorrectProductAnimation();
    // A rejection drawn at random; the caller knocks the food along its points.
    const TiboCookingAnimation& PlayTiboWrongProductAnimation(engine::Random& random);
    // A clip of his, as the task's script asks (the greeting, the request, the finish).
    void Play(std::string_view clip, bool loop);

protected:
    TiboCookingAnimationController(engine::SkeletonAnimation& tibo, engine::Handle<GamePartHost> host,
                                   bool standingFood);

private:
    void PlayTiboAnimationAndBackToIdle(std::string_view clip);
    void OnEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    engine::Task<> SquatSoundAsync();

    engine::Handle<engine::SkeletonAnimation> _tibo;
    engine::Handle<GamePartHost> _host;
    bool _standingFood;
};

// The same over standing food, whose rejections start nearer him and whose only sounding event is
// the kick's shout.
class TiboCookingAnimationControllerVariation final : public TiboCookingAnimationController {
public:
    TiboCookingAnimationControllerVariation(engine::SkeletonAnimation& tibo, engine::Handle<GamePartHost> host)
        : TiboCookingAnimationController(tibo, std::move(host), true) {}
};

// His eating: waiting, the open mouth, the chewing (or the taste of the condiment owed) and the
// sneeze at pepper.
class TiboEatingAnimationController final : public engine::ScopedObject {
public:
    TiboEatingAnimationController(engine::SkeletonAnimation& tibo, engine::Handle<GamePartHost> host);
    ~TiboEatingAnimationController() override;

    void PlayIdleAnimation();
    void PlayOpenMouthAnimation();
    void PlaySneezingAnimation();
    // Chews, or shows the taste owed, with the chewing sound; `onComplete` runs once when the clip
    // ends or another replaces it (a sneeze), and he waits again only when it ended.
    void PlayChewingAnimation(std::function<void()> onComplete);
    CondimentTaste& Taste() noexcept { return _taste; }

private:
    void OnEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    engine::Task<> ChewSoundAsync();

    engine::Handle<engine::SkeletonAnimation> _tibo;
    engine::Handle<GamePartHost> _host;
    CondimentTaste _taste;
};

}  // namespace games::cooking
