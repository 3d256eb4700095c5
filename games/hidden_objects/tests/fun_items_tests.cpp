/*
 * Drives the field's tappable props, and the controllers that tie them together, through an engine
 * scene and checks what a player would see and hear. A typical test builds its objects in code,
 * fills the component's fields, attaches it, then taps or raises an event and lets scene time pass
 * before looking at active states, colliders, sprites and sounds. The fixture's props share one
 * fake audio controller, whose list of played keys shows both that a sound was asked for and that
 * a second one was not. Skeletons come from small JSON rigs written here, so the animation lengths
 * the waits depend on are known.
 */
#include "games/hidden_objects/fun_items.hpp"

#include "engine/physics/collider.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace games::hidden_objects {
namespace {

class HiddenObjectsProps : public fun::testing::FunSceneTest {
protected:
    // A prop of `T` with a 1 x 1 box collider at `at`, created once `setup` has set its fields.
    template <class T>
    T& Prop(const std::string& name, glm::vec2 at, const std::function<void(T&, engine::SceneObject&)>& setup = {}) {
        auto& object = FunSceneTest::Prop(name, at);
        auto item = engine::New<T>();
        item->SetCollider(*object.GetComponent<engine::BoxCollider2D>());
        item->SetAudioController(&audio);
        // Runs before the component is attached, so whatever it does on joining the object already
        // finds its fields set. The object is passed too, because pieces made in `setup` have to
        // be its children.
        if (setup) setup(*item, object);
        // Taken before the move below, which hands the reference over to the object; from then on
        // the scene owns the item and the caller only borrows it.
        T* raw = item.Raw();
        object.AttachComponent(std::move(item), true);
        return *raw;
    }
    engine::SpriteRenderer& Piece(const std::string& name, engine::SceneObject& parent, glm::vec2 at) {
        auto& object = Create(name, &parent);
        object.GetTransform().SetLocalPosition({at, 0});
        return object.AddComponent<engine::SpriteRenderer>();
    }
    fun::testing::FakeAudioController audio;
};

TEST_F(HiddenObjectsProps, TheCrownRingsForItsTimeTakingNoTapMeanwhile) {
    auto& crown = Prop<CrownFunItem>("Crown", {0, 0});
    auto& one = Create("One", &crown.Owner());
    auto& two = Create("Two", &crown.Owner());
    // Starts with the first picture showing, so the swap at the tap can be told from the state the
    // scene began in.
    two.SetActive(false);
    crown._oneAlarmState = &one;
    crown._twoAlarmState = &two;
    crown._alarmSoundKey = HiddenObjectsAudioEnum::Alarm;
    crown._duration = 1;
    crown._switchStateDelay = 0.2f;
    Tap({0, 0});
    EXPECT_TRUE(two.ActiveSelf());
    EXPECT_FALSE(one.ActiveSelf());
    // The tap itself made the first swap; at 0.25 s one delay of 0.2 s has passed and the second,
    // at 0.4 s, has not, so exactly one more swap is due.
    Seconds(0.25f);  // the pictures take turns
    EXPECT_TRUE(one.ActiveSelf());
    EXPECT_FALSE(two.ActiveSelf());
    // Falls inside the 1 s of ringing, so the list of sounds must still hold a single alarm.
    Tap({0, 0});
    EXPECT_EQ(audio.played, std::vector<std::string>{"Effects.Alarm"});
    // Brings the total to 1.25 s, past the duration: the crown must be back at its first picture
    // and able to take taps again, whichever picture the last swap left.
    Seconds(1);
    EXPECT_FALSE(crown.IsRinging());
    EXPECT_TRUE(one.ActiveSelf());
    EXPECT_FALSE(two.ActiveSelf());
    EXPECT_TRUE(crown.Collider().Enabled());
}

// The skeleton's head and the statue's hands shake, fall and fade; the prop takes no tap until the
// field resets and activates it, which puts every piece back as it was.
TEST_F(HiddenObjectsProps, BrokenPiecesFallOnceALevelAndComeBackOnReset) {
    // Filled in by the setup callbacks below, since the pieces are children of objects that exist
    // only once `Prop` has made them.
    engine::SpriteRenderer *head = nullptr, *left = nullptr, *right = nullptr;
    auto& dino = Prop<DinosaurFunItem>("Skeleton", {-2, 0}, [&](DinosaurFunItem& prop, engine::SceneObject& at) {
        head = &Piece("Head", at, {0, 1});
        prop._head = head;
        prop._actionSound = HiddenObjectsAudioEnum::Skeleton_break;
        // Counted from where the piece starts, not from the prop's origin: the head stands at y =
        // 1 and ends at 1 - 2 = -1. The hands start at 0 and end at -1, with x unchanged.
        prop._breakYOffset = -2;
        prop._breakRotation = 40;
    });
    auto& statue = Prop<StatueFunItem>("Statue", {2, 0}, [&](StatueFunItem& prop, engine::SceneObject& at) {
        left = &Piece("Left", at, {-0.3f, 0});
        right = &Piece("Right", at, {0.3f, 0});
        prop._leftHand = left;
        prop._rightHand = right;
        prop._actionSound = HiddenObjectsAudioEnum::Statue_break;
        prop._handsBreakYOffset = -1;
        prop._leftHandBreakRotation = 30;
        prop._rightHandBreakRotation = -30;
    });

    Tap({-2, 0});
    Tap({2, 0});
    Seconds(1.2f);
    Tap({-2, 0});  // broken: no second sound
    EXPECT_EQ(audio.played, (std::vector<std::string>{"Effects.Skeleton_break", "Effects.Statue_break"}));
    struct Fallen {
        engine::SpriteRenderer* sprite;
        glm::vec3 at;
        float angle;
    };
    for (auto [sprite, at, angle] :
         {Fallen{head, {0, -1, 0}, 40}, Fallen{left, {-0.3f, -1, 0}, 30}, Fallen{right, {0.3f, -1, 0}, -30}}) {
        SCOPED_TRACE(sprite->Owner().Name());
        EXPECT_NEAR(glm::distance(sprite->GetTransform().LocalPosition(), at), 0, 1e-3f);
        // Angles are compared modulo a full turn, because -30 may be read back as 330: 330 - (-30)
        // = 360, whose remainder by 360 is 0.
        EXPECT_NEAR(std::remainder(sprite->GetTransform().LocalEulerAngles().z - angle, 360.0f), 0, 0.1f);
        EXPECT_NEAR(sprite->Color().a, 0, 1e-3f);
    }
    EXPECT_FALSE(dino.Collider().Enabled());
    EXPECT_FALSE(statue.Collider().Enabled());

    // The two props have different types, so both are cast to their common base to stand in one
    // list.
    for (fun::BaseFunItem* prop : {static_cast<fun::BaseFunItem*>(&dino), static_cast<fun::BaseFunItem*>(&statue)}) {
        prop->Reset();
        prop->Activate();
        EXPECT_TRUE(prop->Collider().Enabled());
    }
    EXPECT_EQ(head->GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(right->GetTransform().LocalPosition(), glm::vec3(0.3f, 0, 0));
    EXPECT_NEAR(left->GetTransform().LocalEulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(head->Color(), glm::vec4(1, 1, 1, 1));
}

// A single bone turning until 0.6 s, which sets the animation's length, with events at 0.1 s and
// 0.3 s. Waits of 0.8 s in the test outlast both events and the animation.
std::string MummyRig() {
    return R"({"bones": [{"name": "root"}], "slots": [], "skins": [{"name": "default"}],
        "events": {"open": {}, "creak": {}},
        "animations": {"mummy_open": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.6, "value": 4}]}},
                       "events": [{"time": 0.1, "name": "open"}, {"time": 0.3, "name": "creak"}]}}})";
}

TEST_F(HiddenObjectsProps, TheMummySoundsTheEventsItHasSoundsForAndOpensAgainAfterwards) {
    auto& mummy = Prop<MummyFunItem>("Mummy", {0, 0});
    auto& skeleton = mummy.Owner().AddComponent<engine::SkeletonAnimation>();
    skeleton.SetData(engine::ReadSkeletonData(MummyRig(), "mummy.json"));
    mummy._animation = &skeleton;
    mummy._animationName = "mummy_open";
    // Only one of the rig's two events is mapped to a sound; the other must pass silently rather
    // than fail or borrow this one.
    mummy._animationData = {{"open", HiddenObjectsAudioEnum::Mummy_Open}};
    Step();
    Tap({0, 0});
    EXPECT_FALSE(mummy.Collider().Enabled());
    Seconds(0.8f);
    EXPECT_EQ(audio.played, std::vector<std::string>{"Effects.Mummy_Open"});  // "creak" has no sound
    // The collider was off while the animation played and comes back by itself at its end, with no
    // reset, unlike the props that break.
    EXPECT_TRUE(mummy.Collider().Enabled());
    Tap({0, 0});
    Seconds(0.8f);
    EXPECT_EQ(audio.played, (std::vector<std::string>(2, "Effects.Mummy_Open")));
}

TEST_F(HiddenObjectsProps, TheUniformShakesOffItsDustUntilReset) {
    auto& uniform = Prop<UniformFunItem>("Uniform", {0, 0});
    auto& dust = Piece("Dust", uniform.Owner(), {0, 0});
    auto& sleeve = Create("Sleeve", &uniform.Owner());
    uniform._dust = {&dust};
    uniform._itemsToShake = {&sleeve};
    uniform._audioKey = HiddenObjectsAudioEnum::Form_pollen;
    Tap({0, 0});
    Seconds(0.7f);
    EXPECT_NEAR(dust.Color().a, 0, 1e-3f);
    // Still off although the dust is gone: only the reset and activation below give the prop its
    // taps back.
    EXPECT_FALSE(uniform.Collider().Enabled());
    EXPECT_EQ(audio.played, std::vector<std::string>{"Effects.Form_pollen"});
    uniform.Reset();
    uniform.Activate();
    EXPECT_EQ(dust.Color(), glm::vec4(1, 1, 1, 1));
    EXPECT_TRUE(uniform.Collider().Enabled());
}

TEST_F(HiddenObjectsProps, ASwitchStartsAsTheSceneShowsItAndFlipsAtEachTap) {
    auto& object = FunSceneTest::Prop("Lamp", {0, 0});
    auto& on = Create("On", &object);
    auto& off = Create("Off", &object);
    // Hidden before the component is attached, because the switch takes its first state from which
    // picture the scene shows; here that must read as off.
    on.SetActive(false);
    auto item = engine::New<InteractiveItem>();
    item->_onState = &on;
    item->_offState = &off;
    item->_collider = object.GetComponent<engine::BoxCollider2D>();
    InteractiveItem* lamp = item.Raw();
    object.AttachComponent(std::move(item), true);
    EXPECT_FALSE(lamp->IsOn());
    // Called directly rather than through a touch, so this checks the flip alone and needs no
    // wait.
    lamp->OnTapDown();
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    lamp->OnTapDown();
    EXPECT_FALSE(lamp->IsOn());
    EXPECT_TRUE(off.ActiveSelf());
    lamp->SetInteractable(false);
    EXPECT_FALSE(object.GetComponent<engine::BoxCollider2D>()->Enabled());
}

// Builds a skeleton with one bone and, for each name, an animation 0.5 s long. Doubled braces in
// the format strings come out as single ones in the JSON. The names are pasted in unescaped, so
// they must not contain quotes or backslashes.
std::string OneBoneRig(const std::vector<std::string>& names) {
    std::string animations;
    for (const auto& name : names) {
        // A comma goes only between entries, since JSON allows none after the last; an empty list
        // of names gives an empty but valid object.
        if (!animations.empty()) animations += ",";
        animations += fmt::format(
            R"("{}": {{"bones": {{"root": {{"rotate": [{{"time": 0, "value": 0}}, {{"time": 0.5, "value": 4}}]}}}}}})",
            name);
    }
    return fmt::format(R"({{"bones": [{{"name": "root"}}], "slots": [], "skins": [{{"name": "default"}}],
        "animations": {{{}}}}})",
                       animations);
}

TEST_F(HiddenObjectsProps, TheSeagullLoopsItsFlySoundAfterItsDelayUntilItHasFlownOff) {
    // Makes the fake keep its sounds in `held`, so that the test can later ask whether the loop
    // was stopped and not just started.
    audio.holdSounds = true;
    fun::WaterJiggle* jiggle = nullptr;
    auto& gull = Prop<SeagullFunItem>("Seagull", {0, 0}, [&](SeagullFunItem& prop, engine::SceneObject& at) {
        auto& skeleton = at.AddComponent<engine::SkeletonAnimation>();
        skeleton.SetData(engine::ReadSkeletonData(OneBoneRig({"idle", "fly"}), "seagull.json"));
        prop.SetAnimations(skeleton, "idle", "fly");
        prop.SetPath({{3, 0, 0}}, 1);
        jiggle = &at.AddComponent<fun::WaterJiggle>();
        prop._waterJiggle = jiggle;
        prop._flyAudioEnum = HiddenObjectsAudioEnum::Seagull_Fly;
        prop._flyAudioDelay = 0.3f;
    });
    Step();
    Tap({0, 0});
    EXPECT_FALSE(jiggle->IsEnabled());
    // The sound waits 0.3 s after the tap: at 0.1 s it must be silent, and at 0.4 s, after the
    // next wait, it must be playing.
    Seconds(0.1f);
    EXPECT_FALSE(gull.FlySoundPlaying());
    Seconds(0.3f);
    ASSERT_TRUE(gull.FlySoundPlaying());
    Seconds(1);
    EXPECT_FALSE(gull.FlySoundPlaying());
    EXPECT_TRUE(audio.held.back()->stopped);
    EXPECT_FALSE(gull.Owner().ActiveSelf());
    EXPECT_EQ(audio.played.back(), "Effects.Seagull_Fly");
    gull.Reset();
    gull.Activate();
    EXPECT_TRUE(jiggle->IsEnabled());
    EXPECT_TRUE(gull.Owner().ActiveSelf());
}

TEST_F(HiddenObjectsProps, TheDinosaurWorldsPropsAnswerEachOther) {
    auto& egg = Prop<fun::DinoEggFunItem>("Egg", {-3, 0});
    auto& child = Prop<fun::DinoChildFunItem>("Child", {-1, 0});
    auto& rig = child.Owner().AddComponent<engine::SkeletonAnimation>();
    rig.SetData(engine::ReadSkeletonData(OneBoneRig({"dino_kid_idle"}), "child.json"));
    child.SetSkeleton(rig);
    // Switched off by hand, so that finding the collider on later can only be the egg's doing.
    child.SetInteractable(false);
    auto& cactus = Prop<fun::CactusFunItem>("Cactus", {1, 0});
    auto& tentacle = Prop<fun::TentacleFunItem>("Tentacle", {3, 0});
    auto& kraken = Prop<fun::KrakenFunItem>("Kraken", {3, 2});
    auto& fisherman = Prop<fun::TiboFishermanFunItem>("Fisherman", {-3, 2});
    auto& a = Create("A", &fisherman.Owner());
    auto& b = Create("B", &fisherman.Owner());
    fisherman._randomLetters = {{"A", &a}, {"B", &b}};

    std::string onField = "B";
    auto wiring = engine::New<DinoWorldAnimationsController>();
    wiring->_dinoEggFunItem = &egg;
    wiring->_dinoChildFun = &child;
    wiring->_cactusFunItem = &cactus;
    wiring->_tentacleFunItem = &tentacle;
    wiring->_krakenFunItem = &kraken;
    wiring->_tiboFishermanFunItem = &fisherman;
    // Captures `onField` by reference: assigning a new name further down changes the answer
    // without wiring anything again.
    wiring->HiddenObjectTypeExistOnScene = [&](const std::string& name) { return name == onField; };
    auto& holder = Create("DinoWorld");
    holder.AttachComponent(std::move(wiring), true);

    egg.EggBroken.Raise();
    EXPECT_TRUE(child.Collider().Enabled());
    EXPECT_EQ(child.CurrentAnimation(), "dino_kid_idle");
    cactus.WheelStartedMovement.Raise();
    EXPECT_FALSE(kraken.Collider().Enabled());
    // The tentacle's event has to bring back the cactus as well as the kraken; turning the cactus
    // off first makes that visible.
    cactus.SetInteractable(false);
    tentacle.WheelReturnedToStartPlace.Raise();
    EXPECT_TRUE(kraken.Collider().Enabled());
    EXPECT_TRUE(cactus.Collider().Enabled());
    // The catch is a letter on the field; with none there the letters stay as they are.
    fisherman.StartCatchLetter.Raise();
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(a.ActiveSelf());
    onField = "Z";
    fisherman.StartCatchLetter.Raise();
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(a.ActiveSelf());

    // Gone with its scene, it answers no more.
    holder.Destroy();
    Step();
    cactus.WheelStartedMovement.Raise();
    // The kraken's collider was left on by the tentacle's event, and this same cactus event turned
    // it off earlier, so a listener that outlived its controller would show here.
    EXPECT_TRUE(kraken.Collider().Enabled());
}

TEST_F(HiddenObjectsProps, TheWinOverlayEndsOnceTiboHasCheeredAndTheScreenIsDimmed) {
    auto& faderObject = Create("Fader");
    auto& fader = faderObject.AddComponent<engine::SpriteRenderer>();
    fader.SetColor({0, 0, 0, 0});
    faderObject.SetActive(false);
    auto& tiboObject = Create("Tibo");
    auto& tibo = tiboObject.AddComponent<engine::SkeletonAnimation>();
    tibo.SetData(engine::ReadSkeletonData(OneBoneRig({"Win"}), "tibo.json"));
    tiboObject.SetActive(false);
    auto made = engine::New<LevelCompleteAnimation>();
    made->_fader = &fader;
    made->_tiboAnimation = &tibo;
    auto* overlay = made.Raw();
    Create("Overlay").AttachComponent(std::move(made), true);

    bool shown = false;
    foundation::FrameTaskExtensions::Run(overlay->Show(), [&] { shown = true; });
    Step();
    EXPECT_TRUE(faderObject.ActiveSelf());
    EXPECT_TRUE(tiboObject.ActiveSelf());
    EXPECT_EQ(tibo.State().Current(0)->AnimationName(), "Win");
    // The cheer lasts 0.5 s, so the task is still pending at 0.3 s and done at 0.7 s.
    Seconds(0.3f);
    EXPECT_FALSE(shown);
    Seconds(0.4f);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(fader.Color().a, LevelCompleteAnimation::FadeAlpha, 1e-3f);
    // Takes effect at once, with no frame in between, and also clears the fader's alpha, so the
    // next showing starts undimmed.
    overlay->Hide();
    EXPECT_FALSE(faderObject.ActiveSelf());
    EXPECT_FALSE(tiboObject.ActiveSelf());
    EXPECT_EQ(fader.Color().a, 0);
}

}  // namespace
}  // namespace games::hidden_objects
