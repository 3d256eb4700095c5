/*
 * Plays each member of AnimationTibo on a rig of its own and compares the skeleton with the recipe
 * in the installed table, then feeds TiboAnimationRecipes::Read small JSON records that it must
 * reject. The first test drives the simulation by hand: it starts a composite, samples it once
 * midway, steps until the completion callback has run and then looks for leftovers. A composite
 * without recipe only has to report completion.
 */
#include "mascot_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "games/elements/mascot/spine_controller_override.hpp"
#include "games/elements/mascot/tibo_skeleton_extensions.hpp"

namespace games::mascot::testing {
namespace {

using RecipeTableTest = MascotTest;

bool IsController(AnimationTiboBase base) {
    return base == AnimationTiboBase::Controller_Eyes || base == AnimationTiboBase::Controller_Show;
}

// Every composite plays its recipe on the real rig and reaches its end: the primary track
// completes, then the composite's items, pulls and skin are undone.
TEST_F(RecipeTableTest, EveryCompositePlaysToItsEndOnTheRealRig) {
    const auto& recipes = TiboAnimationRecipes::Installed();
    EXPECT_EQ(recipes.Count(), 292u);
    engine::Log::ResetCounts();
    for (const auto& member : engine::TableOfEnum<AnimationTibo>().Members()) {
        SCOPED_TRACE(member.name);
        auto animation = static_cast<AnimationTibo>(member.value);
        auto& tibo = MakeTibo(member.name);
        // Read before Play, because a recipe whose skinDelay is 0 can change the skin within that
        // call.
        auto initialSkin = tibo.GetSkeleton().Skin().name;
        bool completed = false;
        auto scenario = Play(tibo, animation, true, -1, {}, [&] { completed = true; });
        const auto* recipe = recipes.Find(animation);
        if (!recipe) {
            EXPECT_TRUE(completed);  // nothing to wait for
            tibo.Owner().Destroy();
            continue;
        }

        // The recipe's rules: talking names talk, controllers come last.
        bool talks = std::find(recipe->tracks.begin(), recipe->tracks.end(), AnimationTiboBase::Head_Talk) !=
                     recipe->tracks.end();
        if (member.name.find("Talk") != std::string::npos && member.name != "Sit_Pear_Talk") EXPECT_TRUE(talks);
        // Once a controller track appears, the rest must be controllers too: Idle,
        // Controller_Eyes, Head_Talk would fail at i = 1. Writing the bound as i + 1 keeps an
        // empty list from wrapping size() - 1 around.
        for (size_t i = 0; i + 1 < recipe->tracks.size(); ++i)
            if (IsController(recipe->tracks[i])) EXPECT_TRUE(IsController(recipe->tracks[i + 1]));

        for (size_t i = 0; i < recipe->tracks.size(); ++i)
            EXPECT_EQ(TrackName(tibo, static_cast<int>(i)), engine::EnumName(recipe->tracks[i]));
        EXPECT_TRUE(scenario->IsPlaying());

        // Every item and skin shows once its delay has passed, while the composite lasts.
        constexpr float Checked = 0.7f;
        bool checked = false;
        float elapsed = 0;
        // Ten simulated seconds cap the wait, so a track that never completes fails below instead
        // of hanging the test.
        while (!completed && elapsed < 10) {
            runtime->Step(Step);
            elapsed += Step;
            // The sample is taken once, on the first step at or past 0.7 s, and is skipped for a
            // composite that completes sooner. Items are compared whatever their delay, so a
            // recipe that lasts this long needs its item delays to have passed by then; a skin due
            // later, say at 1 s, is left out.
            if (completed || checked || elapsed < Checked) continue;
            checked = true;
            for (const auto& item : recipe->items)
                EXPECT_EQ(SlotAttachment(tibo, TiboSkeletonExtensions::GetItemSlotName(item.slot)),
                          TiboSkeletonExtensions::GetItemAttachmentName(item.item));
            if (recipe->skin && recipe->skinDelay < Checked)
                EXPECT_NE(tibo.GetSkeleton().Skin().name.find(TiboSkeletonExtensions::GetSkinName(*recipe->skin)),
                          std::string::npos);
        }
        ASSERT_TRUE(completed) << "the primary track never completed";
        EXPECT_FALSE(scenario->IsPlaying());
        for (const auto& item : recipe->items)
            EXPECT_EQ(SlotAttachment(tibo, TiboSkeletonExtensions::GetItemSlotName(item.slot)), "");
        EXPECT_EQ(tibo.GetSkeleton().Skin().name, initialSkin);
        if (!recipe->overrides.empty()) {
            auto& overrides = SpineExtensions::GetSpineControllerOverride(tibo);
            for (const auto& pull : recipe->overrides) EXPECT_FALSE(overrides.IsOverride(pull.controller));
        }
        tibo.Owner().Destroy();
        Frames(1);
    }
    // The count covers the whole loop and the SCOPED_TRACE has ended by now, so a failure here
    // does not name the composite.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);  // delayed items and skins found what they named
}

TEST_F(RecipeTableTest, TheTableRefusesWhatIsNoCompositeOrHasNoTracks) {
    // Gives the error text, or "accepted", which contains none of the fragments searched for
    // below. Another type of exception escapes and fails the test.
    auto refuse = [](const std::string& json) {
        try {
            TiboAnimationRecipes::Read(engine::JsonData::Parse(json, "recipes.json"));
        } catch (const engine::DataError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_NE(refuse(R"({"Idle_Dance_Tango": {"tracks": ["Idle"]}})").find("not a composite"), std::string::npos);
    EXPECT_NE(refuse(R"({"Idle": {"tracks": []}})").find("1 to 6 tracks"), std::string::npos);
    // With a single track, 0 is the only valid primary.
    EXPECT_NE(refuse(R"({"Idle": {"tracks": ["Idle"], "primary": 1}})").find("primary"), std::string::npos);
    EXPECT_NE(refuse(R"({"Idle": {"tracks": ["Idle_Moonwalk"]}})").find("recipes.json"), std::string::npos);
}

}  // namespace
}  // namespace games::mascot::testing
