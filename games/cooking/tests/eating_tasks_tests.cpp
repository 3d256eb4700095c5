// Feeding Tibo and wiping his face at a small table, played by drags: the meal is carried to his
// mouth part by part until it is eaten, a condiment over the meal shows on his face at the next
// bite, the napkin brought back before the face is clean leaves the task waiting, and a game left
// in the middle of either task goes on with nothing.

#include "engine/data/object_document.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "engine/tween/tween_system.hpp"
#include "games/cooking/cooking_mascot_clips.hpp"
#include "games/cooking/eating_tasks.hpp"
#include "games/cooking/tests/cooking_test_types.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace games::cooking {
namespace {

// Around (50, 0), where the tasks put the camera: Tibo's mouth and face above, the condiments on
// the left and the meal of three parts on the right, the napkin beside his face.
constexpr const char* Table = R"(
- name: Tibo
  SkeletonAnimation: {}
- name: Hand
  scale: 0
- name: Mouth
  position: [50, 0.9, 1]
  CircleCollider2D: { radius: 0.5, isTrigger: true }
- name: Face
  position: [50, 0.9, 1]
  BoxCollider2D: { size: [1.6, 1.2], isTrigger: true }
- name: OverMeal
  position: [51.8, -0.4, 1]
  BoxCollider2D: { size: [1.6, 1.0], isTrigger: true }
- name: Crumbs
  children:
    - { name: Crumb0, position: [49.6, 0.7], SpriteRenderer: {} }
    - { name: Crumb1, position: [49.8, 0.6], SpriteRenderer: {} }
    - { name: Crumb2, position: [50.0, 0.5], SpriteRenderer: {} }
    - { name: Crumb3, position: [50.2, 0.6], SpriteRenderer: {} }
    - { name: Crumb4, position: [50.4, 0.7], SpriteRenderer: {} }
- name: Pepper
  position: [47.4, -1.2]
  BoxCollider2D: { size: [0.7, 0.7] }
  Rigidbody2D: { type: Kinematic }
  InteractiveCondiment: { spriteRenderer: /Pepper/Target, collider: /Pepper, condimentType: Pepper, target: /Pepper/Target, condimentParticles: [/Pepper/Grain] }
  children:
    - { name: Target, SpriteRenderer: {} }
    - { name: Grain, active: false, SpriteRenderer: {} }
- name: Ketchup
  position: [48.6, -1.2]
  BoxCollider2D: { size: [0.7, 0.7] }
  Rigidbody2D: { type: Kinematic }
  InteractiveCondiment: { spriteRenderer: /Ketchup/Target, collider: /Ketchup, condimentType: Ketchup, target: /Ketchup/Target, condimentParticles: [/Ketchup/Drop] }
  children:
    - { name: Target, SpriteRenderer: {} }
    - { name: Drop, active: false, SpriteRenderer: {} }
- name: Meal
  active: false
  position: [51.8, -1.2]
  MealController: { defaultParent: /Meal/Plate, drag: /Meal/Spoon, mealParts: [/Meal/Plate/Part0, /Meal/Plate/Part1, /Meal/Plate/Part2] }
  children:
    - name: Plate
      children:
        - { name: Part0, position: [-0.3, 0], SpriteRenderer: {}, PartOfMealView: { spriteRenderer: /Meal/Plate/Part0, mealPartOffset: [0, 0.3, 0] } }
        - { name: Part1, position: [0, 0], SpriteRenderer: {}, PartOfMealView: { spriteRenderer: /Meal/Plate/Part1, mealPartOffset: [0, 0.3, 0] } }
        - { name: Part2, position: [0.3, 0], SpriteRenderer: {}, PartOfMealView: { spriteRenderer: /Meal/Plate/Part2, mealPartOffset: [0, 0.3, 0] } }
    - name: Spoon
      position: [-1.0, 0]
      BoxCollider2D: { size: [0.6, 0.6] }
      Rigidbody2D: { type: Kinematic }
      SpriteRenderer: {}
      DraggableMealPart: { spriteRenderer: /Meal/Spoon, collider: /Meal/Spoon }
- name: Napkin
  position: [48, 0.9]
  BoxCollider2D: { size: [0.8, 0.8] }
  Rigidbody2D: { type: Kinematic }
  SpriteRenderer: {}
  CookingDragItem: {}
  DraggableNapkin: { foldedSprite: folded, unfoldedSprite: unfolded, dragItem: /Napkin, itemSpriteRenderer: /Napkin, collider: /Napkin }
- name: Eating
  EatingCookingTask:
    tiboSkeletonAnimation: /Tibo
    condimentCollider2D: /OverMeal
    eatingAreaCollider2D: /Mouth
    condiments: [/Pepper, /Ketchup]
    crumbs: [/Crumbs/Crumb0, /Crumbs/Crumb1, /Crumbs/Crumb2, /Crumbs/Crumb3, /Crumbs/Crumb4]
    mouthPosition: [50, 0.9, 0]
    handHelper: /Hand
- name: Cleaning
  FaceCleaningCookingTask:
    napkin: /Napkin
    napkinCollidingArea: /Face
    crumbs: [/Crumbs/Crumb0, /Crumbs/Crumb1, /Crumbs/Crumb2, /Crumbs/Crumb3, /Crumbs/Crumb4]
    handHelper: /Hand
)";

// The napkin's two pictures, each its own.
class NapkinPictures final : public engine::AssetResolver {
public:
    // Makes a sprite at the first request for a name and returns the same object at each later
    // one, whatever type is asked for. Tests can therefore tell the pictures apart by address,
    // although their 4 by 4 images are made alike.
    std::shared_ptr<const void> ResolveAsset(const std::type_info&, std::string_view name) override {
        // For a name not seen before, operator[] inserts an empty pointer, and the reference lets
        // the code below fill that entry in place.
        auto& picture = _pictures[std::string(name)];
        if (!picture)
            picture = engine::ShareObject(engine::Sprite::Whole(engine::Texture::FromImage(engine::Image(4, 4))));
        return picture;
    }
    // Throws std::out_of_range for a name that was not resolved before, so a sprite name missing
    // from Table stops the test instead of comparing as null.
    const engine::Sprite* Get(const std::string& name) const { return _pictures.at(name).get(); }

private:
    std::map<std::string, std::shared_ptr<const engine::Sprite>> _pictures;
};

// Each test plays one of the two tasks over the same table. The task reports into `finished`, the
// fake host records sounds and vibrations, and the drag helpers follow the camera, so a test calls
// Started before it touches anything.
class EatingTasksTest : public games::testing::DrawnSceneTest {
public:
    // Long enough for a condiment to reach the meal while he chews.
    static constexpr float ClipSeconds = 1.5f;

    void SetUp() override {
        DrawnSceneTest::SetUp();
        cooking::testing::RegisterTestTypesOnce();
        // The host below is built on game->Tasks(), so the game has to be entered first.
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "cooking");
        (void)engine::Ref<GameHints>(&host->hints).Detach();
        host->input = std::make_shared<AutoTestGamePlayInput>([] { return ScreenSize; });
        host->camera = camera;
        engine::SceneDocumentOptions options;
        // Points at a member of the fixture rather than a local, because the napkin test asks the
        // same resolver for its sprites after the load.
        options.assets = &pictures;
        engine::LoadSceneDocument(*scene, engine::ObjectDocument::ParseYaml(Table, "table.yaml"), nullptr, options);
        tibo = scene->Find("Tibo")->GetComponent<engine::SkeletonAnimation>();
        // Table leaves Tibo's SkeletonAnimation empty, so his rig is given here, built from the
        // clip names in clips::Eating and ClipSeconds. Playing() later compares against the same
        // names.
        tibo->SetData(engine::ReadSkeletonData(cooking::testing::ClipsRig(clips::Eating, ClipSeconds), "table.json"));
        recipe.Id = "pizza";
        // The path of the Meal object in Table. That object is inactive, so the tests reach the
        // meal in play through task.Meal() and not through the scene.
        recipe.MealTemplate = "/Meal";
    }
    void TearDown() override {
        // The host refers to the task scope of the game entered in SetUp, so it is let go before
        // the base fixture tears down.
        host = {};
        DrawnSceneTest::TearDown();
    }

    // Prepares the named task, counts its finishes and steps until its start is over. The
    // subscription comes before the start so that no finish can be missed. The check at the end is
    // an EXPECT because gtest's ASSERT macros need a function that returns void.
    template <class T>
    T& Started(const char* name) {
        auto& task = *scene->Find(name)->GetComponent<T>();
        task.Initialize(engine::Handle<GamePartHost>(host.Raw()), recipe, false);
        task.TaskFinished().Add([this] { ++finished; });
        auto start = task.StartTaskAsync();
        // At most 600 frames, so a start that hangs fails the check below instead of blocking the
        // run.
        for (int frame = 0; frame < 60 * 10 && !start.IsDone(); ++frame) Step();
        EXPECT_TRUE(start.IsDone());
        return task;
    }
    // A world point as the fixture's touches take it, under the moved camera.
    glm::vec2 OnScreen(glm::vec3 world) const {
        // Takes the camera's place away from the point: with the camera at (50, 0), the meal at
        // (51.8, -1.2) is touched at (1.8, -1.2). The camera is read at each call, so the result
        // holds only as long as it stays put.
        return glm::vec2(world) - glm::vec2(camera->GetTransform().Position());
    }
    // A finger from `from` to `to` in a few moves, held there for `holdFrames`, lifted there.
    void Drag(glm::vec3 from, glm::vec3 to, int holdFrames = 10) {
        // Each change of the touch gets a frame of its own, so the press is seen at `from` before
        // the finger moves.
        Press(OnScreen(from));
        Step();
        // Moves by sixths of the way: i = 3 is halfway and i = 6 is exactly `to`. The cast
        // matters, as i / 6 in whole numbers would be 0 until the last move.
        for (int i = 1; i <= 6; ++i) {
            MoveTo(OnScreen(from + (to - from) * (static_cast<float>(i) / 6)));
            Step();
        }
        // With holdFrames at 0 the finger is lifted right after the frame of the last move, which
        // the tests use to step in while a bite is still going on.
        Step(holdFrames);
        Release(OnScreen(to));
        Step();
    }
    // Carries the next part to Tibo's mouth and waits until the carrier takes a drag again.
    void Bite(EatingCookingTask& task) {
        // The part's place is read anew for each bite, because the carrier has travelled since the
        // last one. Nothing is checked here: if the carrier does not come back within 300 frames
        // the wait just ends, so callers look at PartsLeft themselves.
        auto& meal = *task.Meal();
        Drag(meal.DragPart().Position(), task.MouthPosition());
        for (int frame = 0; frame < 60 * 5 && !(meal.Carrier().IsInteractable() && !meal.Carrier().IsDragCompleted());
             ++frame)
            Step();
        // The carrier may be ready before Tibo has finished his clip, so one more clip length
        // passes before the caller goes on.
        Seconds(ClipSeconds);
    }
    // Name of the clip on track 0, or an empty string when nothing plays there, so a comparison
    // with a clip name fails instead of reading through null.
    std::string Playing() const {
        const auto* entry = tibo->State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
    // A crumb counts when its renderer is enabled and more than half opaque, so it can be hidden
    // either by switching it off or by fading it, and one in the middle of a fade falls on one
    // side or the other.
    int ShownCrumbs() const {
        int shown = 0;
        for (const char* name : {"Crumb0", "Crumb1", "Crumb2", "Crumb3", "Crumb4"})
            if (const auto* crumb = scene->Find(std::string("Crumbs/") + name)->GetComponent<engine::SpriteRenderer>();
                crumb->Enabled() && crumb->Color().a > 0.5f)
                ++shown;
        return shown;
    }
    // Tests take this number right after leaving the game and compare it later, so any sound in
    // between shows as a difference.
    size_t Sounds() const { return host->audio->played.size(); }

    NapkinPictures pictures;
    engine::Ref<games::testing::FakePartHost> host;
    engine::SkeletonAnimation* tibo = nullptr;
    RecipeData recipe;
    int finished = 0;
};

TEST_F(EatingTasksTest, TheMealIsEatenPartByPartAndItsLastBiteEndsTheTaskOnce) {
    auto& task = Started<EatingCookingTask>("Eating");
    ASSERT_TRUE(task.IsFeeding());
    ASSERT_NE(task.Meal(), nullptr);
    auto& meal = *task.Meal();
    EXPECT_NE(&meal.Owner(), scene->Find("Meal")) << "the level eats a copy of the recipe's meal";
    for (const auto& condiment : task.Condiments()) EXPECT_NEAR(condiment->GetTransform().LocalScale().x, 1, 1e-3f);
    // The starting point for the rising count below: crumbs already showing here would make the
    // later comparisons mean little.
    EXPECT_EQ(ShownCrumbs(), 0);

    // Let go beside his mouth: the part goes back and nothing is eaten.
    Drag(meal.DragPart().Position(), meal.DragPart().Position() + glm::vec3(0, 1.2f, 0));
    // Waits past the drag timeout with a second to spare, so the part has had time to go back
    // before the meal is counted.
    Seconds(DraggableMealPart::DragTimeOut + 1);
    EXPECT_EQ(meal.PartsLeft(), 3);
    EXPECT_GE(host->errorVibrations, 1);

    int crumbs = 0;
    // `left` is the number of parts expected after the bite: 2, 1 and 0 for the meal of three.
    // After the last bite `finished` is left unchecked here, since the task may already end during
    // Bite's own waiting.
    for (int left = 2; left >= 0; --left) {
        Bite(task);
        EXPECT_EQ(meal.PartsLeft(), left);
        EXPECT_GE(ShownCrumbs(), crumbs) << "crumbs stay on his face";
        crumbs = ShownCrumbs();
        if (left > 0) EXPECT_EQ(finished, 0) << "the meal is not eaten yet";
    }
    // Compared with the game's own CrumbsShown for the five crumbs of Table, so the test does not
    // repeat the rule as a fixed number.
    EXPECT_EQ(crumbs, CrumbsShown(1, 5));
    Seconds(3);
    // A counter rather than a flag, so a task that reports its end twice gives 2 and fails.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(task.IsFeeding());
    EXPECT_NEAR(meal.GetTransform().LocalScale().x, 0, 1e-3f);
    for (const auto& condiment : task.Condiments()) EXPECT_NEAR(condiment->GetTransform().LocalScale().x, 0, 1e-3f);
    EXPECT_EQ(std::count(host->audio->played.begin(), host->audio->played.end(), "Voice.Mmm_that_was_tasty_thank_you"),
              1);
}

// Each condiment held over the meal: pepper makes him sneeze at once, the others show on his face
// at the next bite; the last bite ends the meal also when pepper cuts its chewing short.
TEST_F(EatingTasksTest, ACondimentShowsOnHisFaceAndPepperDuringTheLastChewStillEndsTheMeal) {
    auto& task = Started<EatingCookingTask>("Eating");
    auto& meal = *task.Meal();
    const auto over = scene->Find("OverMeal")->GetTransform().Position();
    // The indices follow the `condiments` list in Table: pepper first, ketchup second.
    auto& pepper = *task.Condiments()[0];
    auto& ketchup = *task.Condiments()[1];

    // Held for 40 frames instead of the usual 10, to leave the condiment over the meal for a while
    // before it is let go.
    Drag(ketchup.GetTransform().Position(), over, 40);
    Seconds(1);
    EXPECT_EQ(Playing(), clips::EatingIdle) << "a condiment other than pepper waits for the bite";
    auto& carrier = meal.Carrier();
    // Drags directly instead of calling Bite, whose waiting could run past the spicy face that the
    // next loop has to catch.
    Drag(meal.DragPart().Position(), task.MouthPosition());
    bool tasted = false;
    // The clip passes by, so it is looked for in each of up to 180 frames. The step sits in the
    // loop's last clause, which means the clip is checked before time moves on.
    for (int frame = 0; frame < 60 * 3 && !tasted; ++frame, Step()) tasted = Playing() == clips::TastesSpicy;
    EXPECT_TRUE(tasted) << "ketchup's face at the bite";
    for (int frame = 0; frame < 60 * 5 && !(carrier.IsInteractable() && !carrier.IsDragCompleted()); ++frame) Step();

    Drag(pepper.GetTransform().Position(), over, 40);
    EXPECT_EQ(Playing(), clips::Sneezes) << "pepper makes him sneeze at once";
    // Longer than ClipSeconds, so the sneeze is over before the next bite begins.
    Seconds(2);

    Bite(task);
    ASSERT_EQ(meal.PartsLeft(), 1);
    // No hold and only five frames after it, so that he is still chewing when the pepper arrives.
    Drag(meal.DragPart().Position(), task.MouthPosition(), 0);
    Step(5);
    // The rest of the test proves something only if the chewing is under way here, hence an
    // ASSERT.
    ASSERT_EQ(Playing(), clips::Chew);
    // This drag takes 1 + 6 + 40 + 1 = 48 frames, about 0.8 seconds at 60 a second. It therefore
    // fits into the 1.5 seconds of the chewing clip; a much shorter ClipSeconds would let the
    // chewing end first.
    Drag(pepper.GetTransform().Position(), over, 40);
    ASSERT_EQ(Playing(), clips::Sneezes) << "the sneeze came after the chewing, not over it";
    Seconds(4);
    EXPECT_EQ(meal.PartsLeft(), 0);
    EXPECT_EQ(finished, 1) << "the sneeze replaced the last chewing and the meal never ended";
}

// Clean only once more than 80% of the crumbs are wiped: of five, four is not enough.
TEST_F(EatingTasksTest, TheNapkinBroughtBackBeforeTheFaceIsCleanWaitsAndAllCrumbsWipedEndTheTask) {
    auto& task = Started<FaceCleaningCookingTask>("Cleaning");
    auto& napkin = task.Napkin();
    int early = 0, cleaned = 0;
    napkin.EarlyReleased().Add([&] { ++early; });
    napkin.FaceCleaned().Add([&] { ++cleaned; });
    // Sprites are compared by address below, which works because the resolver keeps one object for
    // each name.
    auto* renderer = napkin.Owner().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->sprite.Raw(), pictures.Get("folded"));

    // Rubs over the face until `wiped` crumbs are off, then lets go.
    auto rub = [&](int wiped) {
        // Read at each call, because the napkin has been carried away and back between two rubs.
        const glm::vec3 home = napkin.GetTransform().Position();
        const glm::vec3 face = task.Face().GetTransform().Position();
        Press(OnScreen(home));
        Step();
        MoveTo(OnScreen(face));
        Step();
        EXPECT_EQ(renderer->sprite.Raw(), pictures.Get("unfolded")) << "held open";
        // The finger jumps between 0.2 left and 0.2 right of the face, so the napkin keeps moving
        // in each frame. `wiped` is the total to reach, not a number to add, and the loop stops in
        // the frame that reaches it, which lets four crumbs be wiped without the fifth.
        for (int frame = 0; frame < 60 * 5 && napkin.WipedCount() < wiped; ++frame) {
            MoveTo(OnScreen(face + glm::vec3(frame % 2 ? 0.2f : -0.2f, -CookingDragItem::ShiftY, 0)));
            Step();
        }
        Release(OnScreen(face));
        Step();
        EXPECT_EQ(napkin.WipedCount(), wiped);
        // Adds up the steps of the way home: the drag timeout, the flight back and two fold times,
        // with 0.2 seconds to spare. A shorter wait could start the next rub with the napkin still
        // on its way.
        Seconds(CookingDragItem::DragTimeOut + DraggableNapkin::BackSeconds + 2 * DraggableNapkin::FoldSeconds + 0.2f);
    };
    // Four of five is exactly 80%, which is not more than 80%, so this is the closest case that
    // must still count as early.
    rub(4);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(cleaned, 0);
    EXPECT_TRUE(task.IsWiping());
    EXPECT_EQ(renderer->sprite.Raw(), pictures.Get("folded")) << "folded again at home";

    rub(5);
    EXPECT_EQ(cleaned, 1);
    Seconds(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(task.IsWiping());
    EXPECT_NEAR(napkin.GetTransform().LocalScale().x, 0, 1e-3f);
    EXPECT_EQ(std::count(host->audio->played.begin(), host->audio->played.end(), "Effects.Win_7"), 1);
}

TEST_F(EatingTasksTest, LeavingDuringTheLastBiteLeavesNothingRunning) {
    auto& eating = Started<EatingCookingTask>("Eating");
    auto& meal = *eating.Meal();
    Bite(eating);
    Bite(eating);
    // Lets go without a hold and steps only five frames, so the game is left before the last part
    // counts as eaten.
    Drag(meal.DragPart().Position(), eating.MouthPosition(), 0);
    Step(5);
    ASSERT_EQ(meal.PartsLeft(), 1) << "the last part is on its way";
    LeaveGame();
    // Taken after LeaveGame, so sounds played up to that moment are not held against the task.
    const size_t sounds = Sounds();
    Seconds(5);
    EXPECT_EQ(finished, 0) << "the meal ended after the game was left";
    EXPECT_EQ(Sounds(), sounds) << "a sound came after the game was left: " << host->audio->played.back();
    // Catches what makes no sound: an endless tween would still be counted after these five
    // seconds.
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(EatingTasksTest, LeavingWhileTheNapkinFliesBackLeavesNothingRunning) {
    auto& cleaning = Started<FaceCleaningCookingTask>("Cleaning");
    auto& napkin = cleaning.Napkin();
    // One counter for both events, since neither may come once the game is left.
    int reports = 0;
    napkin.EarlyReleased().Add([&] { ++reports; });
    napkin.FaceCleaned().Add([&] { ++reports; });
    Drag(napkin.GetTransform().Position(), cleaning.Face().GetTransform().Position());
    // Just past the timeout that comes before the flight home, so LeaveGame falls into that flight
    // and not before or after it.
    Seconds(CookingDragItem::DragTimeOut + 0.1f);
    LeaveGame();
    const size_t sounds = Sounds();
    Seconds(5);
    EXPECT_EQ(reports, 0) << "the napkin reported after the game was left";
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Sounds(), sounds);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

}  // namespace
}  // namespace games::cooking
