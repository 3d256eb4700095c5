#pragma once
// The talking buddy's scenario steps: items thrown away, fruit into the blender and the blender at
// work, an item or clothes shown in the middle of the screen, the shopping shown item by item, and
// the character saying a line.

#include "engine/data/enum_key.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/sequence.hpp"
#include "games/framework/scenario/scenario_actions.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace games::talking_buddy {

// The skeleton track the buddy's and the call's animations play on.
inline constexpr int MainTrack = 0;

// The talking buddy's sounds: the calls' voice lines and effects, the hang-up, the bubble's pop
// and the music. Voice keys are stored by member name, which is matched exactly.
PELLO_ENUM(TalkingBuddyAudioEnum, int32_t, None = 0, I_making_fresh_juice_what_i_should_put_in_it = 1,
           Yes_its_pineapple_what_is_it = 2, Yes_its_apple_can_you_guess_what_this = 3,
           I_show_you_my_favourite_recipe_do_you_know_what_this = 4, Hey_thanks_for_calling_me_do_you_like_cooking = 5,
           Mmm_tastes_amazing_lets_chat_again_soon_bye = 6, Yes_its_kiwi_whats_your_favorite_drink = 7, Disappear_1 = 8,
           Disappear_2 = 9, Blender_work = 10, Pouring = 11, Call = 12, Drink = 13,
           Ooh_i_love_yellow_look_good_on_me = 14, Good_idea_you_besstyle_youre_great_shopping_buddy_see_next_time = 15,
           Cool_whats_your_favorite_thing_to_wear = 16, Now_i_need_some_pants_what_think_them = 17,
           I_agree_maybe_get_something_like_dress = 18, Nice_check_out_this_shirt_what_color_is_it = 19,
           Hi_Its_Luna_do_you_like_shopping = 20, Bubble_destroy = 21,
           Hi_there_its_Sparky_do_you_like_grocery_shopping = 22,
           Yes_i_love_cereal_for_breakfast_do_you_know_what_it_is = 23,
           Yey_i_love_cookies_whats_your_favourite_breakfast = 24, Im_shopping_for_snacks_what_is_it = 25,
           Got_it_today_I_choose_this_what_is_it = 26, Yum_juice_it_is_do_you_have_your_favor_juice_flavor = 27,
           Wow_youre_great_at_this_see_you_next_time = 28, Well_my_cart_looks_full_how_many_things_we_added = 29,
           Disposal_garbage_0 = 30, Disposal_garbage_1 = 31, Background_music_23 = 32)

// Throws an item away: it appears where the hidden one stood, then jumps into its place while it
// shrinks to nothing.
class MoveItemToPlace final : public SoundingAction {
public:
    static constexpr float AppearDelay = 0.1f;
    static constexpr float ShowDelay = 1.5f;
    static constexpr float JumpPower = 6;
    static constexpr float JumpSeconds = 1;
    static constexpr float AfterJumpSeconds = 0.75f;

    // Authored.
    engine::Handle<engine::SceneObject> ItemToHide;
    engine::Handle<engine::SceneObject> ItemToMove;
    engine::Handle<engine::SceneObject> PlaceToMove;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// Fruit goes into the blender: the items appear where the hidden one stood, with a puff of
// particles, then jump in one after the other while they shrink, and their pieces show inside.
class MoveItemToBlenderAction final : public SoundingAction {
public:
    static constexpr float AppearDelay = 0.1f;
    static constexpr float ShowDelay = 1.5f;
    static constexpr float JumpPower = 6;
    static constexpr float JumpSeconds = 1;
    static constexpr float ShrinkSeconds = 1.2f;
    static constexpr float BetweenItems = 0.1f;
    static constexpr float AfterJumpsSeconds = 0.75f;
    static constexpr float PiecesFadeSeconds = 0.5f;

    // Authored.
    engine::Handle<engine::SceneObject> ItemToHide;
    engine::Handle<engine::SceneObject> ItemsToMoveHolder;
    std::vector<engine::Handle<engine::SceneObject>> ItemsToMove;
    engine::Handle<engine::ParticleSystem> Particles;
    engine::Handle<engine::SceneObject> PlaceToMove;
    std::vector<engine::Handle<engine::SpriteRenderer>> ItemsInBlenderToShow;

    // Without its holder, hidden item or particles it completes at once, next action and all.
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// Brings an item to the middle of the screen over a dimmed scene, pulses it and lets it go back.
// The two talking buddy steps that show an item differ in their order and ending only.
class ShowItemInCentreAction : public SoundingAction {
public:
    static constexpr int CentreSortingOrder = 100;
    static constexpr float JumpPower = 3;
    static constexpr float PulseSize = 1.2f;
    static constexpr float PulseCycleSeconds = 0.95f;
    static constexpr float FadeOutSeconds = 2;

    // Authored.
    engine::Handle<engine::SpriteRenderer> SpriteToFade;
    float FadeEndValue = 0.6f;
    float TimeToFade = 0.5f;
    bool ChangeXScale = false;
    float XScaleValue = 1;
    engine::Handle<engine::SceneObject> ItemToChangeScale;

    void TerminateExecution() override;

protected:
    // Runs `build` on a fresh sequence, then awaits it when the action waits, and the next action.
    engine::Task<> RunSequenceAsync();
    virtual void BuildSequence(engine::Sequence& sequence) = 0;

    void AppendToCentre(engine::Sequence& sequence, engine::SpriteRenderer& item, float seconds, float endScale);
    void AppendPulse(engine::Sequence& sequence, engine::SpriteRenderer& item, glm::vec3 startScale);
    void AppendXScale(engine::Sequence& sequence);
    void AppendFadeOutAndRestore(engine::Sequence& sequence, engine::SpriteRenderer& item, int sortingOrder);
    std::function<void()> Sound(TalkingBuddyAudioEnum sound);

    engine::Ref<engine::Sequence> AnimationSequence;
};

class MoveItemToCenterOfScreenWithFadeAction final : public ShowItemInCentreAction {
public:
    // Authored.
    engine::Handle<engine::SpriteRenderer> Item;
    float TimeToMove = 1;
    float ItemEndScale = 2;

    engine::Task<> ExecuteAsync() override { return RunSequenceAsync(); }

protected:
    void BuildSequence(engine::Sequence& sequence) override;
};

class ShowClothesAction final : public ShowItemInCentreAction {
public:
    static constexpr float LeaveShrinkSeconds = 1.5f;
    static constexpr float LeaveJumpSeconds = 1;

    // Authored.
    engine::Handle<engine::SpriteRenderer> Clothes;
    engine::Handle<engine::SceneObject> Hanger;
    engine::Handle<engine::SceneObject> PlaceToMoveAfterCenter;
    float TimeToMoveToCenter = 1;
    float ItemInCenterScale = 2;

    engine::Task<> ExecuteAsync() override { return RunSequenceAsync(); }

protected:
    void BuildSequence(engine::Sequence& sequence) override;
};

struct BoughtItemDataHolder {
    engine::Handle<engine::SpriteRenderer> ItemSprite;
    engine::EnumKey CountAudioKey;
    engine::Handle<engine::SceneObject> StartPosition;
    float StartScale = 1;
};

// The shopping is shown: the scene dims, the items pop up one after the other, each grows as its
// count is said, and then they all vanish and the scene brightens again.
class ShowBoughtItemsAction final : public SoundingAction {
public:
    static constexpr int ItemSortingOrder = 150;

    // Authored.
    std::vector<BoughtItemDataHolder> BoughtItems;
    engine::Handle<engine::SpriteRenderer> SpriteFader;
    float FadeEndValue = 0.6f;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// The blender makes juice: its cap closes, it whirs, the glass appears and it pours. Every step is
// waited for.
class BlenderStartWorkingAction final : public SoundingAction {
public:
    static constexpr float ScaleSeconds = 0.6f;
    static constexpr const char* WorkAnimation = "blender_work";
    static constexpr const char* PourAnimation = "blender_pours";

    // Authored.
    engine::Handle<engine::SceneObject> BlenderSprite;
    engine::Handle<engine::SkeletonAnimation> BlenderSpine;
    engine::Handle<engine::SceneObject> Cap;
    engine::Handle<engine::SceneObject> Glass;

    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;

private:
    engine::Task<> ScaleInAsync(engine::Handle<engine::SceneObject> item);
    engine::Task<> AnimateAsync(std::string animation, TalkingBuddyAudioEnum sound);

    engine::Ref<engine::Sequence> _animationSequence;
};
// The character says one line: its talking animation loops while the voice plays, then it idles.
// The run always lasts the line; the scenario decides whether the next step waits for it.
class TalkAction final : public SoundingAction {
public:
    // Authored.
    engine::Handle<engine::SkeletonAnimation> Spine;
    engine::EnumKey AudioKey;
    std::string TalkAnimationName = "talk";
    std::string IdleAnimationName = "idle";
    std::optional<Sound> FirstSound() const override { return Sound{AudioKey, true}; }
    engine::Task<> ExecuteAsync() override;
    void TerminateExecution() override;
};

}  // namespace games::talking_buddy
