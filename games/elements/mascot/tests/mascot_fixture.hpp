/*
 * Sets up what a mascot test needs: an open content pack, installed recipes and a scene. MakeTibo
 * builds a skeleton in that scene, Play starts a scenario on it, and two small readers report the
 * track's animation and a slot's attachment. The recipes and the SpineExtensions caches are shared
 * by the whole process, so each test clears both when it ends.
 */
#pragma once
// Tibo's real rig on a stepped frame loop with tweens, and the shipped recipe table installed.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/elements/mascot/spine_extensions.hpp"
#include "games/elements/mascot/tibo_animation_recipes.hpp"
#include "games/elements/mascot/tibo_animation_scenario.hpp"

namespace games::mascot::testing {

class MascotTest : public engine::testing::TweenSceneTest {
protected:
    static constexpr float Step = 1.0f / 60;

    void SetUp() override {
        TweenSceneTest::SetUp();
        // Opened before the recipes are installed, as their settings file is read from the pack's
        // folder.
        pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
        TiboAnimationRecipes::Install(std::make_shared<TiboAnimationRecipes>(
            TiboAnimationRecipes::FromSettingsFile(pack->Folder() / "settings.json")));
        scenes->CreateScene("mascot");
    }
    void TearDown() override {
        TiboAnimationRecipes::Uninstall();
        // The caches are keyed by skeleton address, and a later test may get the same address for
        // another skeleton.
        SpineExtensions::Reset();
        pack = {};
        TweenSceneTest::TearDown();
    }

    engine::SkeletonAnimation& MakeTibo(const std::string& name = "Tibo") {
        auto& object = Create(name);
        auto& rig = object.AddComponent<engine::SkeletonAnimation>();
        rig.SetData(pack->Skeleton("tibo"));
        return rig;
    }

    engine::Ref<TiboAnimationScenario> Play(engine::SkeletonAnimation& tibo, AnimationTibo animation,
                                            bool waitForEnd = false, float duration = -1,
                                            std::optional<AnimationTibo> transition = {},
                                            std::function<void()> done = {}, bool hold = false) {
        auto scenario = engine::New<TiboAnimationScenario>(
            TiboAnimationScenarioData(engine::Handle<engine::SkeletonAnimation>(&tibo), animation, waitForEnd, duration,
                                      transition, false, hold));
        // The scenario is already running when the caller gets it.
        scenario->StartScenario(std::move(done));
        return scenario;
    }

    static std::string TrackName(engine::SkeletonAnimation& tibo, int track) {
        // A track with nothing on it gives an empty name.
        auto* entry = tibo.State().Current(track);
        return entry ? entry->AnimationName() : std::string();
    }
    static std::string SlotAttachment(engine::SkeletonAnimation& tibo, const std::string& slot) {
        // The slot has to exist in the rig, since the lookup's result is used directly.
        return tibo.GetSkeleton().FindSlot(slot)->attachmentName;
    }

    engine::Ref<engine::ContentPack> pack;
};

}  // namespace games::mascot::testing
