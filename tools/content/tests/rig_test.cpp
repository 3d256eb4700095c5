/*
 * Bakes rig files and plays the result in the engine's skeleton to find broken animations, poses
 * and error messages. BakeFile takes a rig through the baker and then through the engine's JSON
 * reader; Tibo keeps the mascot's data for all its tests, which each pose skeletons of their own.
 * PlayChecked is the shared core: it layers animations on tracks, checks the pose at every frame
 * and returns the names of the events fired. The last tests write small rigs to a temporary
 * folder, or call RigClip directly, to check how motions combine, how attachments are placed and
 * where faults are reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <set>

#include "cmake/build_tree.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "tools/content/atomic_file.hpp"
#include "tools/content/rig.hpp"
#include "tools/content/rig_motions.hpp"

namespace content_baker {
namespace {

// Points into the source tree, so these tests bake the rigs themselves and do not depend on a
// baked pack.
const std::filesystem::path Content = pello::build_tree::Source() / "content";

// Any diagnostic fails the test, even if a rig comes back. The skeleton is read back from the
// JSON, so the tests see what the engine gets from the baker and not the baker's own structures.
engine::Ref<engine::SkeletonData> BakeFile(const std::filesystem::path& file) {
    Diagnostics diagnostics;
    auto rig = BakeRig(file, "shared", diagnostics);
    EXPECT_TRUE(diagnostics.Empty()) << (diagnostics.Empty() ? "" : diagnostics.Lines().front());
    // There is nothing to return here, and a fatal assertion cannot be used in a function with a
    // result. GoogleTest reports the exception as a failure of the test that called.
    if (!rig) throw std::runtime_error("the rig did not bake");
    return engine::ReadSkeletonData(rig->skeletonJson, rig->name);
}

// The mascot is baked at the first call and then shared. If the bake throws, the static stays
// uninitialised and the next caller tries again, so every mascot test fails and not just the
// first.
const engine::Ref<engine::SkeletonData>& Tibo() {
    static auto data = BakeFile(Content / "mascot/tibo.rig.yaml");
    return data;
}

// The base animations the mascot's composites are built from.
const std::vector<std::string> BaseAnimations = {"Bend",
                                                 "Bend_Play",
                                                 "Bend_Take",
                                                 "Bend_Touch",
                                                 "Catch_2_Hands",
                                                 "Clap",
                                                 "Controller_Eyes",
                                                 "Controller_Show",
                                                 "Cook",
                                                 "Cook_Eat",
                                                 "Cook_Hold",
                                                 "Cook_Idle",
                                                 "Cook_No",
                                                 "Crumble",
                                                 "Cry",
                                                 "Dance",
                                                 "Dance_Hands_Hold_Item",
                                                 "Drag_Drop",
                                                 "Drink",
                                                 "Drink_Sit",
                                                 "Drive_Bicycle",
                                                 "Eat_Right",
                                                 "Glass",
                                                 "Glass_Sit",
                                                 "Hand_2_Hold_Item",
                                                 "Hand_2_Sit",
                                                 "Hand_2_Sit_Back",
                                                 "Hand_Closed",
                                                 "Hand_Closed_Top",
                                                 "Hand_Closed_Top_Umbrella",
                                                 "Hand_Closed_Top_Umbrella_Bend",
                                                 "Hand_Dress",
                                                 "Hand_Eat",
                                                 "Hand_Hold_Item",
                                                 "Hand_Run",
                                                 "Hand_Right",
                                                 "Hand_Show",
                                                 "Hand_Think",
                                                 "Hands_Hold_Item",
                                                 "Hands_Hold_Item_Happy",
                                                 "Hands_Hold_Item_Show",
                                                 "Hands_Pandle",
                                                 "Hands_Pandle_Swim",
                                                 "Hands_Pandle_Tap",
                                                 "Hands_Top_Items",
                                                 "Happy",
                                                 "Happy_Item",
                                                 "Head_Closed_Eyes",
                                                 "Head_Dance",
                                                 "Head_Drink",
                                                 "Head_Eat",
                                                 "Head_Hair",
                                                 "Head_Hair2",
                                                 "Head_Happy",
                                                 "Head_Idle",
                                                 "Head_Irony",
                                                 "Head_Laugh",
                                                 "Head_Look",
                                                 "Head_No",
                                                 "Head_No_Open_Eyes",
                                                 "Head_Sad",
                                                 "Head_Scare",
                                                 "Head_Serious",
                                                 "Head_Shock",
                                                 "Head_Sleep",
                                                 "Head_Sniff",
                                                 "Head_Talk",
                                                 "Head_Think",
                                                 "Head_Whistle",
                                                 "Head_Wink",
                                                 "Hello",
                                                 "Hello_Sit",
                                                 "Hungry",
                                                 "Idle",
                                                 "Idle_Jump_Win",
                                                 "Idle_Halloween_Funny_1",
                                                 "Idle_Halloween_Tap",
                                                 "Idle_Shock_Hand",
                                                 "Jump",
                                                 "Knocks",
                                                 "Laugh",
                                                 "Lie",
                                                 "Lie_Back",
                                                 "Like_Sit",
                                                 "Lift_Up_2_Hands",
                                                 "Pear_Move",
                                                 "Pick_Up_2_Hands",
                                                 "Play_Ring",
                                                 "Rub",
                                                 "Run",
                                                 "Shakes",
                                                 "Show_Right",
                                                 "Scratches_Head",
                                                 "Sit",
                                                 "Sit_Animal",
                                                 "Sit_Bicycle",
                                                 "Sit_Feather_Take",
                                                 "Sit_Laugh",
                                                 "Sit_Moto",
                                                 "Sit_Sleight",
                                                 "Sit_Sleight_Leg",
                                                 "Sit_Stop",
                                                 "Sit_Sun",
                                                 "Sit_Top",
                                                 "Sleep_Fall",
                                                 "Sleep_Fall2",
                                                 "Sneeze",
                                                 "Snowball_Shoot",
                                                 "Step",
                                                 "Step_Back",
                                                 "Swim",
                                                 "Sweater",
                                                 "Sweater_Caress",
                                                 "Take",
                                                 "Take_Pockets",
                                                 "Tap",
                                                 "Tap_Bicycle",
                                                 "Tap_Sit",
                                                 "Think",
                                                 "Think_Sit",
                                                 "Think_Sit_Top",
                                                 "Throw_2_Hands",
                                                 "Throws_Stick",
                                                 "Touch_Head",
                                                 "Touch_Nose",
                                                 "Wait",
                                                 "Walk",
                                                 "Walk_Duck",
                                                 "Walk_Nose",
                                                 "Win"};

// One composite for the recipes test. Adding a look to the list needs only names that exist in the
// rig: animations, slots, attachments and a skin.
struct RigRecipe {
    // The position is the track number, so the body comes first and the layers that go over it
    // follow.
    std::vector<std::string> tracks;
    std::vector<std::pair<std::string, std::string>> items;  // slot, attachment
    // Empty means that no skin is set and the skeleton keeps the one it starts with.
    std::string skin;
};

// Composites as the mascot's scenario layers them: body, body layers, head layers, controllers.
const std::vector<RigRecipe> Recipes = {
    {{"Wait", "Head_Happy"}, {}, ""},
    {{"Idle", "Take", "Head_Happy"},
     {{"ITEMS_22_2", "ITEMS/juice"}, {"ITEMS_33_2", "ITEMS/glass2"}, {"ITEMS_44_2", "ITEMS/glass"}},
     ""},
    {{"Idle", "Drink", "Head_Talk", "Head_Drink"}, {{"ITEMS_3", "ITEMS/tubule"}}, ""},
    {{"Bend", "Head_Serious", "Head_Talk", "Controller_Eyes"}, {}, ""},
    {{"Sit_Bicycle", "Drive_Bicycle", "Head_Serious"}, {}, "_Bicycle"},
    {{"Head_Happy", "Bend_Play"}, {{"ITEMS_1", "ITEMS/snowball"}}, ""},
    {{"Bend_Take"}, {{"ITEMS_1", "ITEMS/snowball"}}, ""},
    {{"Idle", "Hands_Hold_Item", "Head_Serious"}, {{"ITEMS_1", "ITEMS/basket 2"}, {"ITEMS_2", "ITEMS/basket 1"}}, ""},
    {{"Idle", "Hand_Dress", "Head_Serious"}, {}, "_Headphones"},
    {{"Idle", "Hand_Show", "Head_Happy", "Controller_Eyes"}, {}, ""},
    {{"Idle", "Hand_Think", "Head_Think", "Controller_Eyes"}, {}, ""},
    {{"Idle", "Head_Idle", "Head_Talk"}, {}, ""},
    {{"Lie", "Head_Serious"}, {}, ""},
    {{"Idle", "Hand_Closed_Top_Umbrella", "Head_Serious"},
     {{"ITEMS_11", "ITEMS/umbrella 1"}, {"ITEMS_22", "ITEMS/umbrella 2"}, {"ITEMS_44", "ITEMS/umbrella 4"}},
     ""},
    {{"Idle", "Head_Serious"}, {{"ITEMS_11", "ITEMS/umbrella 1"}, {"ITEMS_33", "ITEMS/umbrella 3"}}, ""},
    {{"Sit", "Sit_Feather_Take", "Head_Serious", "Controller_Eyes"}, {{"ITEMS_3", "ITEMS/feather"}}, ""},
    {{"Sit", "Pear_Move", "Head_Happy", "Head_Talk"}, {{"ITEMS_3", "ITEMS/feather"}}, ""},
    {{"Sit", "Glass_Sit", "Head_Serious", "Head_Talk"}, {{"ITEMS_4", "ITEMS/glass"}, {"ITEMS_3", "ITEMS/tubule"}}, ""},
    {{"Sit", "Sit_Top", "Think_Sit_Top", "Head_Serious", "Head_Talk", "Controller_Eyes"}, {}, ""},
    {{"Sit", "Head_Happy", "Head_Talk"}, {{"ITEMS_2", "ITEMS/basket 1"}, {"ITEMS_4", "ITEMS/basket 2"}}, ""},
    {{"Sit", "Sweater", "Head_Happy"}, {}, "_Sweater"},
    {{"Walk", "Hands_Hold_Item", "Head_No_Open_Eyes"},
     {{"ITEMS_33_2", "ITEMS/basket 1"}, {"ITEMS_44_2", "ITEMS/basket 2"}},
     ""},
    {{"Walk", "Hands_Hold_Item", "Head_Wink"},
     {{"ITEMS_33_2", "ITEMS/basket 1"}, {"ITEMS_44_2", "ITEMS/basket 2"}},
     ""},
    {{"Controller_Eyes"}, {{"ITEMS_1", "ITEMS/red ball"}}, "_Winter"},
    {{"Idle", "Win", "Jump", "Head_Shock"}, {}, ""},
};

// One controller bone pulled to one point. The point and the limit are separate things: (-30.42,
// 5.5) is itself about 30.9 long while the eyes may move only 19, so the rig has to hold the bone
// back.
struct Override {
    const char* bone;
    glm::vec2 point;
    // The 19 for the eyes is 46 - 27, the distance a pupil's centre can move before its edge
    // crosses that of the white.
    float reach;  // how far the bone may get from its parent, in drawing units
};

// The farthest points the composites pull the controllers to. The pupils (radius 27) must stay
// inside the whites (radius 46); the head leans, it does not leave the neck; the hand reaches.
const std::vector<Override> FarPoints = {
    {"EYES_CONTROLLER", {-30.42f, 5.5f}, 19},
    {"EYES_CONTROLLER", {-5.93f, -0.22f}, 19},
    {"HEAD_EYES_CONTROLLER", {-3.68f, -1.08f}, 8},
    {"HEAD_EYES_CONTROLLER", {-3.57f, 1.03f}, 8},
    {"HAND_CONTROLLER", {43, 1}, 60},
    {"HAND_CONTROLLER", {-30.42f, 5.5f}, 60},
};

// Plays the tracks to the end of the longest, checking every frame; returns the events fired.
std::set<std::string> PlayChecked(engine::Skeleton& skeleton, const std::vector<std::string>& tracks,
                                  const std::string& what, bool mayVanish = false) {
    // The state is made anew for each call, so no track or mix from an earlier play takes part.
    auto state = engine::New<engine::AnimationState>(skeleton.DataRef());
    std::set<std::string> fired;
    // Names go into a set, so a walk that steps many times still reports step once: the result
    // tells which events fired, not how often.
    state->EventFired.Add(
        [&](engine::TrackEntry&, const engine::SkeletonEvent& event) { fired.insert(event.data->name); });
    float duration = 0;
    // All tracks start together. Each name must exist in the data, because the duration is read
    // directly through the pointer that FindAnimation returns.
    for (size_t i = 0; i < tracks.size(); ++i) {
        state->SetAnimation(static_cast<int>(i), tracks[i], false);
        duration = std::max(duration, skeleton.Data().FindAnimation(tracks[i])->duration);
    }
    // Taken before any animation is applied, as the measure for the width check in the loop.
    glm::vec4 setup = skeleton.Bounds();
    // Runs slightly past the end, so that the final pose and any event keyed there are reached.
    // For a duration of 1 the loop makes 32 steps and takes the state to about 1.07 seconds.
    for (float time = 0; time <= duration + 0.05f; time += 1.0f / 30) {
        // The order matters: the state moves on in time, its tracks are written to the skeleton,
        // and only then are the world positions worked out that the checks below read. Without the
        // last call they would see the frame before.
        state->Update(1.0f / 30);
        state->Apply(skeleton);
        skeleton.UpdateWorldTransform();
        for (auto& bone : skeleton.Bones()) {
            auto p = bone.WorldPosition();
            // Checked for every bone, drawn or not, so a bad value shows at the bone where it
            // arises and not only in the bounds.
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << what << ": bone " << bone.data->name;
            // Everything stays within about one body of where the character stands.
            EXPECT_LT(glm::length(p), 700.0f) << what << " at " << time << ": bone " << bone.data->name;
        }
        auto box = skeleton.Bounds();
        // The width, right minus left, must stay above half of what it was at the start: a
        // character 200 wide may not drop to 100. This finds a scale near zero or parts that are
        // no longer shown. An animation meant to hide the character passes mayVanish.
        if (!mayVanish)
            EXPECT_GT(box.z - box.x, (setup.z - setup.x) * 0.5f) << what << ": the character shrank or vanished";
    }
    // The skeleton is left in its last pose, which callers go on to measure.
    return fired;
}

// Plays each base animation alone, so that a failure points at one clip and not at a mixture. The
// recipes test covers the layering.
TEST(TiboRig, HasEveryBaseAnimationAndEachPlaysSoundly) {
    const auto& data = Tibo();
    for (const auto& name : BaseAnimations) {
        // Fatal, because PlayChecked uses the animation without testing for null.
        ASSERT_NE(data->FindAnimation(name), nullptr) << name;
        // A new skeleton for each name: bones that the next animation does not key would otherwise
        // keep the pose of the last one.
        engine::Skeleton skeleton(data);
        skeleton.UpdateWorldTransform();
        PlayChecked(skeleton, {name}, name);
    }
}

// Beyond the frame checks, each state must key the mouth itself, because no head layer plays
// beside it that could set the face.
TEST(TiboRig, ViewStatesPlayAloneOnOneTrack) {
    // The mascot view plays one clip on track 0: each state shows the whole character, face included.
    const auto& data = Tibo();
    for (const char* name :
         {"View_Initial", "View_Waiting", "View_PickupPhone", "View_Analysing", "View_CompleteAnalysing",
          "View_Appearance", "View_HideInitial", "View_Nod", "View_Noting"}) {
        ASSERT_NE(data->FindAnimation(name), nullptr) << name;
        engine::Skeleton skeleton(data);
        skeleton.UpdateWorldTransform();
        // Only this state is allowed to shrink away, so the width check is lifted for it alone.
        bool hides = std::string(name) == "View_HideInitial";
        PlayChecked(skeleton, {name}, name, hides);
        // Measured after playing, on the final pose, where the hiding state must have come down to
        // less than 20 units of width.
        auto box = skeleton.Bounds();
        if (hides) EXPECT_LT(box.z - box.x, 20.0f) << "the mascot stays in sight";
        // Looks for any attachment timeline on the mouth slot. Timelines hold the slot as an index
        // into the data's slots, so the name is looked up there.
        bool keysFace = false;
        for (const auto& timeline : data->FindAnimation(name)->attachments)
            keysFace |= data->slots[timeline.slot].name == "mouth";
        EXPECT_TRUE(keysFace) << name << " leaves the mouth to another track";
    }
}

// Plays the layered looks with their held items and outfits, to find combinations that break
// although each animation passes alone.
TEST(TiboRig, ComposedRecipesLayerWithTheirItemsAndSkins) {
    const auto& data = Tibo();
    for (const auto& recipe : Recipes) {
        engine::Skeleton skeleton(data);
        // Failures are labelled with the first track only, so recipes that start with the same
        // animation read alike in the output.
        std::string what = recipe.tracks.front() + "...";
        // A skeleton wears one skin at a time, so the outfit is merged with base into a new skin
        // and that one is put on.
        if (!recipe.skin.empty()) skeleton.SetSkin(skeleton.MergeSkins({"base", recipe.skin}, "combined"));
        // The items are attached once, before playing. An exception over a slot or attachment
        // fails the test here, with the recipe's own names at hand.
        for (const auto& [slot, attachment] : recipe.items) ASSERT_NO_THROW(skeleton.SetAttachment(slot, attachment));
        skeleton.UpdateWorldTransform();
        PlayChecked(skeleton, recipe.tracks, what);
    }
}

// Layers can be combined freely only while they key different targets: where two tracks key the
// same bone, one of them disturbs the other's pose.
TEST(TiboRig, TracksLayerOnSeparateBones) {
    // A body pose must leave the head, eyes and mouth to the head layers, and talking only the mouth.
    const auto& data = Tibo();
    // Collects the names of all bones and slots that an animation keys. Both kinds share one set,
    // so a name such as mouth is found whether it is a bone or a slot.
    auto keyed = [&](const std::string& name) {
        std::set<std::string> targets;
        const auto* animation = data->FindAnimation(name);
        for (const auto& timeline : animation->bones) targets.insert(data->bones[timeline.bone].name);
        for (const auto& timeline : animation->attachments) targets.insert(data->slots[timeline.slot].name);
        return targets;
    };
    // The group is read from the start of the name; rfind with position 0 is a test for a prefix.
    // Hand_Show counts as a body animation, Head_Wink as a head layer.
    for (const auto& name : BaseAnimations) {
        auto targets = keyed(name);
        // Must come before the prefix branches: Head_Talk also starts with Head_, where it would
        // get only the looser check and could key the eyes unnoticed.
        if (name == "Head_Talk") {
            // Compared as a whole set, so talking can be laid over any other head animation
            // without changing more than the mouth.
            EXPECT_EQ(targets, std::set<std::string>{"mouth"});
        } else if (name.rfind("Controller_", 0) == 0) {
            // A controller animation may key controller bones and nothing else, which leaves the
            // visible parts to the tracks below it.
            for (const auto& target : targets) EXPECT_NE(target.find("CONTROLLER"), std::string::npos) << name;
        } else if (name.rfind("Head_", 0) != 0) {
            // Everything without one of the two prefixes lands here, so a new body animation is
            // held to this rule as soon as its name is in the list.
            for (const char* face : {"head", "eyes", "pupils", "mouth", "EYES_CONTROLLER", "HEAD_EYES_CONTROLLER"})
                EXPECT_FALSE(targets.contains(face)) << name << " keys " << face;
        } else {
            // The reverse rule for head layers: keying any of these would move the body out of the
            // pose that the first track gives it.
            for (const char* bodyPart : {"body", "mover", "arm-left", "arm-right", "foot-left", "foot-right"})
                EXPECT_FALSE(targets.contains(bodyPart)) << name << " keys " << bodyPart;
        }
    }
}

// Holds a controller at a point for a whole play and then measures how far the bone ended from its
// parent.
TEST(TiboRig, ControllersAtTheirFarPointsStayWithinReach) {
    const auto& data = Tibo();
    for (const auto& far : FarPoints) {
        engine::Skeleton skeleton(data);
        auto* bone = skeleton.FindBone(far.bone);
        ASSERT_NE(bone, nullptr) << far.bone;
        // All three fields are set before playing and nothing resets them, so the override is in
        // force at every frame.
        bone->overridden = true;
        bone->overrideAlpha = 1;
        bone->overridePosition = far.point;
        // The tracks include Controller_Eyes, which keys controllers, so the override is tested
        // while an animation also drives such bones.
        PlayChecked(skeleton, {"Idle", "Hand_Show", "Head_Happy", "Controller_Eyes"}, far.bone);
        // The parent is an index into the same list of bones. A bone listed in FarPoints must
        // therefore have a parent; a root would give no usable index.
        auto& parent = skeleton.Bones()[static_cast<size_t>(bone->data->parent)];
        // The distance is taken between world positions, after the rig has had its effect, and on
        // the last frame only. Along the way PlayChecked applies just its general limits.
        float reach = glm::length(bone->WorldPosition() - parent.WorldPosition());
        EXPECT_LE(reach, far.reach) << far.bone << " pulled out of reach";
    }
}

// These names are looked up as text, so a renamed slot, item or skin would still bake without
// complaint; the lists here make it fail.
TEST(TiboRig, ItemsSkinsAndEventsExist) {
    const auto& data = Tibo();
    // FindSlot returns an index, and a negative one stands for a slot that was not found. Index 0
    // is valid.
    for (const char* slot : {"ITEMS_1", "ITEMS_2", "ITEMS_3", "ITEMS_4", "ITEMS_5", "ITEMS_11", "ITEMS_22", "ITEMS_33",
                             "ITEMS_44", "ITEMS_22_2", "ITEMS_33_2", "ITEMS_44_2"})
        EXPECT_GE(data->FindSlot(slot), 0) << slot;
    std::set<std::string> items;
    // Attachments are keyed by slot and name. Taking only the name merges an item that sits in
    // several slots into one entry.
    for (const auto& [key, attachment] : data->skins.front().attachments) items.insert(key.second);
    for (const char* item :
         {"bean",     "red ball",   "bean2",       "cookie part",      "spoon",      "snowball", "basket 1",
          "basket 2", "bean 1",     "blueberries", "basket_halloween", "Malina",     "Mango",    "Pandle",
          "kiwi",     "umbrella 1", "umbrella 2",  "umbrella 3",       "umbrella 4", "pear",     "tubule",
          "glass",    "ring",       "lamp",        "watering can",     "feather",    "stick",    "CakeBox",
          "juice",    "glass2"})
        EXPECT_TRUE(items.contains(std::string("ITEMS/") + item)) << item;
    for (const char* skin : {"_Beach", "_Bicycle", "_Coat", "_Cook", "_Cosmos", "_Diving", "_Green_Foots",
                             "_Headphones", "_Sunglasses(ON_Slot)", "_Sweater", "_Winter", "_Hard_hat"}) {
        // Fatal, since the next line looks inside the skin. An outfit that exists but holds no
        // attachments is a failure too, as it would change nothing when worn.
        ASSERT_NE(data->FindSkin(skin), nullptr) << skin;
        EXPECT_FALSE(data->FindSkin(skin)->attachments.empty()) << skin;
    }
    // Each event gets its own skeleton, so that the end of one animation is not the start of the
    // next. Only the event's name is checked, not its time.
    engine::Skeleton walker(data);
    EXPECT_TRUE(PlayChecked(walker, {"Walk"}, "Walk").contains("step"));
    engine::Skeleton clapper(data);
    EXPECT_TRUE(PlayChecked(clapper, {"Clap"}, "Clap").contains("clap"));
    engine::Skeleton thrower(data);
    EXPECT_TRUE(PlayChecked(thrower, {"Snowball_Shoot"}, "Snowball_Shoot").contains("throw"));
}

// An avatar has exactly one bone, and all its animations are taken from the data, so a new one is
// tested without being listed here.
TEST(AvatarRigs, EachIsOnePictureOnOneBoneThatMoves) {
    for (const char* name : {"sparky", "luna", "jack", "tofu"}) {
        auto data = BakeFile(Content / "avatars" / (std::string(name) + ".rig.yaml"));
        EXPECT_EQ(data->bones.size(), 1u) << name;
        for (const auto& animation : data->animations) {
            engine::Skeleton skeleton(data);
            skeleton.UpdateWorldTransform();
            PlayChecked(skeleton, {animation.name}, std::string(name) + " " + animation.name);
            // An animation may still play without error when it has no bone timeline, but then the
            // avatar would stand still.
            EXPECT_FALSE(animation.bones.empty()) << animation.name << " moves nothing";
        }
    }
}

// Adding keys for a bone and property that already has some merges the two curves. The result has
// a key at every time that either of them has, and the curve without a key there is sampled.
TEST(RigMotions, TwoMotionsOnOneBoneCombine) {
    RigClip clip;
    clip.AddBoneKeys("body", "translate", {{0, 0, 0}, {1, 0, 10}});
    clip.AddBoneKeys("body", "translate", {{0, 5, 0}, {0.5, 5, 0}, {1, 5, 0}});
    const auto& keys = clip.bones["body"]["translate"];
    // The times 0 and 1 joined with 0, 0.5 and 1 give three keys, the shared ones appearing once.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_DOUBLE_EQ(keys[1].time, 0.5);
    // Translations add up. At 0.5 the first motion gives (0, 5), halfway from 0 to 10, and the
    // second gives (5, 0), which makes (5, 5).
    EXPECT_DOUBLE_EQ(keys[1].x, 5);
    EXPECT_DOUBLE_EQ(keys[1].y, 5);  // halfway, eased
    clip.AddBoneKeys("body", "scale", {{0, 1, 1}, {1, 2, 2}});
    clip.AddBoneKeys("body", "scale", {{0, 3, 3}, {1, 3, 3}});
    // Scales multiply: at the end 2 times 3 is 6, where adding them would give 5.
    EXPECT_DOUBLE_EQ(clip.bones["body"]["scale"].back().x, 6);
}

// Two outfits fill the same slot under the same key, hat, so their pictures must be kept apart by
// the skin's name; an item's place is given per slot.
TEST(RigAttachments, OutfitsKeepTheirOwnPicturesAndItemsSitPerSlot) {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("pello-rig-outfit-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The rig has no drawing of its own: the hat slot shows something that only the skins supply,
    // and held starts empty.
    WriteFileAtomically(
        folder / "doll.rig.yaml",
        "bones:\n  root: { at: [0, 0] }\n  hand: { parent: root, at: [50, 0] }\n"
        "slots:\n  hat: { bone: root, show: hat }\n  held: { bone: hand }\n"
        "attachments:\n  ball: { slots: { held: [60, -10] }, picture: noto:softball, size: 20 }\n"
        "skins:\n  _Sun (ON): { hat: { slot: hat, picture: noto:billed-cap, at: [0, -90], size: 40 } }\n"
        "  _Snow: { hat: { slot: hat, picture: noto:snowflake, at: [0, -90], size: 40 } }\n"
        "animations:\n  Idle: { duration: 1 }\n");
    Diagnostics diagnostics;
    auto rig = BakeRig(folder / "doll.rig.yaml", "shared", diagnostics);
    // Removed before the assertion below, which would leave the test at once and the folder
    // behind.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(rig) << diagnostics.Lines().front();
    std::set<std::string> pictures;
    for (const auto& picture : rig->pictures) pictures.insert(picture.name + "=" + picture.icon);
    // The icon's name comes without its noto: prefix. In the skin's name the space and both
    // brackets each become an underscore, so _Sun (ON) turns into _Sun__ON_.
    EXPECT_EQ(pictures, (std::set<std::string>{"doll/ball=softball", "doll/_Sun__ON_/hat=billed-cap",
                                               "doll/_Snow/hat=snowflake"}));
    auto data = engine::ReadSkeletonData(rig->skeletonJson, rig->name);
    // An attachment that belongs to no outfit is found in the first skin, under its slot's index
    // and its name. A missing one throws here and fails the test.
    const auto& ball = data->skins.front().attachments.at({data->FindSlot("held"), "ball"});
    // Drawing points are y down; the hand's bone is at (50, 0), so the ball sits 10 right and 10 up of it.
    EXPECT_FLOAT_EQ(ball.offset.x, 10);
    // The offset's y points up, so -10 in the drawing comes out as +10.
    EXPECT_FLOAT_EQ(ball.offset.y, 10);
}

// Each case breaks one thing in a small rig and expects no rig back, with a first message that
// gives the file, the line and the reason.
TEST(RigErrors, FaultsNameTheFileAndLine) {
    auto folder = std::filesystem::temp_directory_path() / ("pello-rig-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The drawing has a single group, blob, with a pivot. The head below relies on it twice, for
    // the root bone's position and for the slot's picture.
    WriteFileAtomically(folder / "part.svg",
                        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                        "<g id=\"blob\" data-pivot=\"50 90\"><circle cx=\"50\" cy=\"50\" r=\"40\"/></g></svg>");
    const std::string head =
        "drawing: part.svg\nbones:\n  root: { at: blob }\nslots:\n  blob: { bone: root, show: blob }\n";
    struct Case {
        std::string text;
        // Counted from 1, as in the message.
        int line;
        // A part of the message is enough, so the rest of the wording can change freely.
        std::string message;
    };
    const std::vector<Case> cases = {
        {head + "animations:\n  Idle: [breathe]\n", 7, "needs 'bone'"},
        {head + "animations:\n  Idle: [{ spin: {} }]\n", 7, "unknown motion 'spin'"},
        {head + "animations:\n  Idle: [{ wobble: { bone: tail } }]\n", 7, "unknown bone 'tail'"},
        {head + "animations:\n  Idle: [{ hop: { bone: root, height: high } }]\n", 7, "'height' must be a number"},
        {head + "animations:\n  Idle:\n    keys: { blob: { attachment: [[0, hat]] } }\n", 8, "no attachment 'hat'"},
        {head + "animations:\n  Idle: { duration: 1, events: { boom: 0.5 } }\n", 7, "unknown event 'boom'"},
        {"drawing: part.svg\nbones:\n  root: {}\n  arm: { parent: leg }\nslots: {}\n", 4, "parent 'leg'"},
        {"drawing: part.svg\nbones:\n  root: {}\nslots:\n  a: { bone: root, show: tail }\n", 5, "'tail' is no group"},
        {head + "attachments:\n  hat: { slot: blob, picture: noto:tophat }\n", 7, "needs 'at'"},
    };
    for (const auto& fault : cases) {
        // The same file is overwritten for each case, while the diagnostics are new each time, so
        // the first line belongs to the case in hand.
        WriteFileAtomically(folder / "bad.rig.yaml", fault.text);
        Diagnostics diagnostics;
        EXPECT_FALSE(BakeRig(folder / "bad.rig.yaml", "shared", diagnostics)) << fault.text;
        // Fatal, because front() on an empty list is undefined.
        ASSERT_FALSE(diagnostics.Empty()) << fault.text;
        auto line = diagnostics.Lines().front();
        EXPECT_NE(line.find("bad.rig.yaml:" + std::to_string(fault.line) + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(fault.message), std::string::npos) << line;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace content_baker
