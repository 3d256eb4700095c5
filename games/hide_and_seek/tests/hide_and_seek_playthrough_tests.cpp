// Hide and seek played through the framework's playthrough, with the game's own entry of the game
// tables: every location won by touch at each difficulty from the first-launch tutorial on, and
// left at random moments; then the game's own moments: the tutorial, the idle helps, a frozen
// action, a tapped icon, the outro's miss-tap sparkles, and the field's objects and hidden animals.

#include "cmake/build_tree.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/hide_and_seek/hide_and_seek_game.hpp"
#include "games/hide_and_seek/hide_and_seek_player.hpp"
#include "games/hide_and_seek/hide_and_seek_scene.hpp"
#include "games/hide_and_seek/module.hpp"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace games::hide_and_seek::testing {
namespace {

// Registers the game's content at start-up, describes the game to the shared playthrough and
// wrong-move suites, and then checks single moments through a fixture of its own. The tests drive
// a real game: they open it, pump frames with Frames or RunUntil, tap world points, and read the
// outcome from the game object. Content is the one shared state, used both by the content test and
// by the count of tasks a level gives. Animations, voices and fly-ins take many frames, so a step
// waits for its condition, mostly TakesTouches, before it acts. Each moment ends by expecting the
// fixture's error list to be empty.
auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &HideAndSeekScene::ClipSource,
    {&engine::TableOfEnum<HideAndSeekAudioEnum>(), &engine::TableOfEnum<AnimalVoicesAudionEnum>()});

// Four levels a difficulty: the launcher deals the four locations once each.
constexpr int LevelsPerDifficulty = 4;

// The two callbacks let the game-neutral suites tell when a level is won: the tasks done are
// compared with the tasks given. The second reads the live game, the first the level's record, so
// a level that hides fewer animals than its record names shows up as a mismatch.
games::testing::GameUnderTest HideAndSeek() {
    auto game =
        games::testing::UnderTestFromPack(&Register, GameType::HideAndSeek, PELLO_CONTENT_DIR, LevelsPerDifficulty);
    // A level finds the animals its location's record for the difficulty hides.
    game.TasksGiven = [](Game& game) {
        // The level id is the location's name, so it has to parse as a Location; together with the
        // difficulty it selects one record, and that record's animal count is the number of tasks.
        return static_cast<int>(
            Content->Asset<LevelsConfig>("hide_and_seek_levels")
                ->GetLevelData(game.CurrentDifficulty(), engine::ParseEnum<Location>(game.LevelId()))
                .Animals.size());
    };
    // The cast is to a reference, so a game of another type throws std::bad_cast here instead of
    // giving a wrong count.
    game.TasksDone = [](Game& game) { return dynamic_cast<HideAndSeekGame&>(game).AnimalsFound(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(HideAndSeek, GameWrongMovesTest, ::testing::Values(HideAndSeek()));
INSTANTIATE_TEST_SUITE_P(HideAndSeek, GamePlaythroughTest, ::testing::Values(HideAndSeek()));

// Checks the shipped data alone, with no game running, for each of the twelve pairs of location
// and difficulty. A bad record is thus reported under its own location and difficulty rather than
// as a level that cannot be won.
TEST(HideAndSeekContent, EveryShippedLevelIsDealtAndHasObjectsForItsAnimals) {
    auto levels = Content->Asset<LevelsConfig>("hide_and_seek_levels");
    auto animals = Content->Asset<AnimalsConfig>("hide_and_seek_animals");
    // Fatal, because both assets are dereferenced from here on.
    ASSERT_TRUE(levels && animals);
    EXPECT_EQ(animals->Data.size(), 9u);
    for (Location location : {Location::Winter, Location::Summer, Location::Autumn, Location::Castle})
        for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}) {
            SCOPED_TRACE(engine::EnumName(location) + " " + engine::EnumName(difficulty));
            const auto& level = levels->GetLevelData(difficulty, location);
            // Dealing has to give back as many animals as the record asks for; a shorter deal
            // would leave the level with fewer animals than TasksGiven reports.
            EXPECT_EQ(animals->DealLevelAnimals(level.Animals).size(), level.Animals.size());
            // Fake objects are left out of the sum since no animal can be placed behind them. With
            // four big objects and two fake ones the sum is 4: enough for four animals, too few
            // for five.
            int hiding = 0;
            for (const auto& [type, count] : level.ObjectsCount)
                if (type != HidingObjectType::FakeObject) hiding += count;
            EXPECT_GE(hiding, static_cast<int>(level.Animals.size()));
        }
}

}  // namespace
}  // namespace games::hide_and_seek::testing

namespace games::testing {
namespace {

using hide_and_seek::AnimalItem;
using hide_and_seek::HideAndSeekGame;
using hide_and_seek::HidingObjectType;

// The fixture for the game's own moments. It adds to the shared playthrough a typed view of the
// game, a tap that runs to its end, and a search for an object that hides nothing.
class HideAndSeekMoments : public GamePlaythroughTest {
protected:
    // Looks the game up anew on each call. A reference kept from it belongs to that one opening of
    // the game, so a test that leaves and opens again has to call it afterwards, as the
    // later-launch test does.
    HideAndSeekGame& Seek() { return CurrentGameAs<HideAndSeekGame>(); }
    // Runs until the field takes taps, its animals hidden.
    void UntilPlayable() {
        // Both conditions are needed, since the callers go on to use the field's pointer. The
        // limit is 40 seconds of game time, at 60 frames a second.
        ASSERT_TRUE(RunUntil([&] { return Seek().TakesTouches() && Seek().CurrentGameField(); }, 40))
            << "the field never took taps";
    }
    // Starts the touch as a task and then runs one frame more than a tap lasts, so that the tap is
    // over and the game has had a frame to answer it when this returns. Each call therefore also
    // moves game time on.
    void Tap(glm::vec3 world) {
        foundation::FrameTaskExtensions::Run(touches->TapAsync(world));
        Frames(GameTouches::TapFrames + 1);
    }
    // A standing object with nothing behind it, fake ones first; none when there is none.
    engine::Handle<hide_and_seek::HidingObject> EmptyObject() {
        // The result is the first match in the order of StandingObjects; the object's type is not
        // looked at here.
        auto* field = Seek().CurrentGameField();
        for (const auto& object : field->StandingObjects())
            if (!field->AnimalBehind(object.Get())) return object;
        // An empty handle stands for no such object, so callers assert on the result before they
        // dereference it.
        return {};
    }
};

// Opens the game and touches nothing: the one animal found has to come from the tutorial itself.
TEST_P(HideAndSeekMoments, TheFirstLaunchTutorialPointsAtTheFirstAnimalAndOpensItsObject) {
    Open(DifficultyType::Easy);
    auto& game = Seek();
    ASSERT_TRUE(RunUntil([&] { return game.CurrentGameField() && !game.Animals().empty(); }, 5));
    // Copied as a pair of type and handle before the tutorial acts, to compare with the list
    // afterwards.
    auto first = game.Animals().front();
    ASSERT_TRUE(RunUntil([&] { return game.AnimalsFound() == 1; }, 40)) << "the tutorial found no animal";
    // Finding an animal must not reorder the animal list; it is the icons that change their order
    // in the bar.
    EXPECT_EQ(game.Animals().front().first, first.first);
    // The first found icon is in front of the bar, marked found.
    EXPECT_EQ(game.AnimalIcons().front().second->Owner().SiblingIndex(), 0u);
    // Looked up by type, not by position, because the icons and the animals are separate lists.
    auto found = std::find_if(game.AnimalIcons().begin(), game.AnimalIcons().end(),
                              [&](const auto& entry) { return entry.first == first.first; });
    EXPECT_TRUE(found->second->IsFound());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// NextHelpAction names the help that is still to come, so it changes from Shake to Point when the
// shake is given, and back when the pointing is given. The test reads the timing of the helps from
// these changes.
TEST_P(HideAndSeekMoments, IdleHelpsAlternateShakeAndPointAfterTenSecondsOnTheFirstLaunch) {
    Open(DifficultyType::Easy);
    ASSERT_TRUE(RunUntil([&] { return Seek().AnimalsFound() == 1 && Seek().TakesTouches(); }, 40));
    auto& game = Seek();
    EXPECT_EQ(game.NextHelpAction(), hide_and_seek::HelpAction::Shake);
    // A touch starts the idle clock again.
    auto empty = EmptyObject();
    ASSERT_TRUE(empty);
    Tap(empty->GetTransform().Position());
    // 540 frames are nine seconds, just short of the ten-second wait. The help must then come
    // within the next three seconds, and the one after it within fourteen, which leaves room for
    // another ten-second wait and the help's own length.
    Frames(9 * 60);
    EXPECT_EQ(game.NextHelpAction(), hide_and_seek::HelpAction::Shake) << "a help came before 10 s";
    ASSERT_TRUE(RunUntil([&] { return game.NextHelpAction() == hide_and_seek::HelpAction::Point; }, 3));
    ASSERT_TRUE(RunUntil([&] { return game.NextHelpAction() == hide_and_seek::HelpAction::Shake; }, 14));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Winning a level and leaving makes the second Open a later launch, which is what turns the
// tutorial off and lengthens the wait for help.
TEST_P(HideAndSeekMoments, LaterLaunchesHaveNoTutorialAndHelpAfterTwentyFiveSeconds) {
    Open(DifficultyType::Easy);
    Play(1);
    Leave();
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto& game = Seek();
    // With no touch made since the field became playable, an animal already found could only be
    // the tutorial's doing.
    EXPECT_EQ(game.AnimalsFound(), 0) << "a later launch played the tutorial";
    // 1440 frames are 24 seconds, one short of the wait, and the three seconds allowed below take
    // in the 25th.
    Frames(24 * 60);
    EXPECT_EQ(game.NextHelpAction(), hide_and_seek::HelpAction::Shake);
    ASSERT_TRUE(RunUntil([&] { return game.NextHelpAction() == hide_and_seek::HelpAction::Point; }, 3));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Follows one animal through its action: started by opening its object, stopped by a tap on an
// empty object, and started again by a tap on the animal itself.
TEST_P(HideAndSeekMoments, AnEmptyTapFreezesAFoundAnimalsActionAndTappingItPlaysItAgain) {
    Open(DifficultyType::Medium);
    // The tutorial finds the first animal on a first launch, so the test starts from a count of
    // one.
    ASSERT_TRUE(RunUntil([&] { return Seek().AnimalsFound() == 1 && Seek().TakesTouches(); }, 40));
    auto& game = Seek();
    auto target = hide_and_seek::HideAndSeekPlayer::ObjectWithAnimal(game);
    ASSERT_TRUE(target);
    // The animal has to be fetched before the tap, while the object still stands and can be asked
    // what is behind it.
    auto animal = game.CurrentGameField()->AnimalBehind(target.Get());
    Tap(target->GetTransform().Position());
    // Once the name has been said the child may tap again: the action animation is running.
    ASSERT_TRUE(RunUntil([&] { return game.TakesTouches() && animal->CurrentAnimation() == "active animation"; }, 10));
    auto empty = EmptyObject();
    ASSERT_TRUE(empty) << "the level has no empty object";
    Tap(empty->GetTransform().Position());
    // A frozen action keeps its animation and has a time scale of 0, so the scale is what tells
    // frozen from running.
    EXPECT_EQ(animal->AnimationTimeScale(), 0) << "the action did not freeze";
    // Cutting the action short must not lose the find: the count still has to reach 2 and the
    // animal has to become clickable.
    ASSERT_TRUE(RunUntil([&] { return game.AnimalsFound() == 2 && animal->IsClickable(); }, 10));
    // The animal's origin is at its feet, so the tap is aimed 0.3 units higher, at its body.
    Tap(animal->GetTransform().Position() + glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(animal->AnimationTimeScale(), 1);
    EXPECT_EQ(animal->CurrentAnimation(), "active animation");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Tapping the icon of an animal that is still hidden should animate it where it hides, without
// opening the object or counting as a find.
TEST_P(HideAndSeekMoments, AnIconOfAHiddenAnimalPlaysItsActionBehindItsObject) {
    Open(DifficultyType::Easy);
    ASSERT_TRUE(RunUntil([&] { return Seek().AnimalsFound() == 1 && Seek().TakesTouches(); }, 40));
    auto& game = Seek();
    auto target = hide_and_seek::HideAndSeekPlayer::ObjectWithAnimal(game);
    ASSERT_TRUE(target);
    auto animal = game.CurrentGameField()->AnimalBehind(target.Get());
    EXPECT_EQ(animal->CurrentAnimation(), "idle");
    for (const auto& [type, icon] : game.AnimalIcons())
        if (game.CurrentGameField()->ObjectHiding(
                *std::find_if(game.Animals().begin(), game.Animals().end(), [&](const auto& entry) {
                     // Animals and icons are paired by type. ObjectHiding gives nothing for an
                     // animal already found, so the found one's icon is not tapped.
                     return entry.first == type;
                 })->second))
            Tap(icon->GetTransform().Position());
    EXPECT_EQ(animal->CurrentAnimation(), "active animation");
    // An opened object is destroyed, so a handle that is still alive shows that the object was
    // left standing.
    EXPECT_TRUE(target.IsAlive()) << "the icon opened the object";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Taps the same empty point before and during the outro, so that the only difference between the
// two counts is the state of the level.
TEST_P(HideAndSeekMoments, MissTapsSparkleOnlyOnceTheLastAnimalIsFound) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    const glm::vec3 nothing{-4.5f, 1.9f, 0};
    // The template stays inactive; each miss tap adds an active copy beside it.
    auto sparkles = [&] {
        // A std::function, since the lambda calls itself for each child and needs a name it can
        // capture. The walk also goes below inactive objects, but counts only those that are
        // active themselves.
        int count = 0;
        std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& object) {
            if (object.Name().starts_with("MissTap") && object.ActiveSelf()) ++count;
            for (const auto& child : object.Children()) visit(*child);
        };
        for (const auto& root : engine::SceneManager::Current().ActiveScene().Roots()) visit(*root);
        return count;
    };
    Tap(nothing);
    EXPECT_EQ(sparkles(), 0);
    auto player = GetParam().MakePlayer();
    // The level is won by the player's task while RunUntil pumps the frames, which lets the test
    // step in as soon as the outro begins.
    auto play = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return Seek().IsLevelOutroStarted(); }, 120));
    Tap(nothing);
    EXPECT_EQ(sparkles(), 1);
    // Waiting for the completed level shows that a tap in the outro does not hold up its end.
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 10));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Watches the bar frame by frame from the moment it appears: at first no icon shows its picture,
// and by the end the pictures have come in.
TEST_P(HideAndSeekMoments, TheBarShowsEmptyFramesThatFillOneByOneAsThePicturesFlyIn) {
    Open(DifficultyType::Hard);
    auto& game = Seek();
    // The icons can exist before they are shown, so having some is not enough: the first must also
    // be active with all its parents.
    auto inBar = [&] {
        return !game.AnimalIcons().empty() && game.AnimalIcons().front().second->Owner().ActiveInHierarchy();
    };
    ASSERT_TRUE(RunUntil(inBar, 10)) << "the icons never reached the bar";
    for (const auto& [type, icon] : game.AnimalIcons())
        EXPECT_FALSE(icon->IsContentVisible()) << engine::EnumName(type);
    std::set<int> fillFrames;
    // Runs for at most 240 frames, four seconds, and stops sooner once there are as many entries
    // as icons. An entry is the number of a frame, and a frame adds one at most.
    for (int frame = 0; frame < 4 * 60 && fillFrames.size() < game.AnimalIcons().size(); ++frame) {
        Frame();
        int filled = 0;
        for (const auto& [type, icon] : game.AnimalIcons()) filled += icon->IsContentVisible();
        if (filled > static_cast<int>(fillFrames.size())) fillFrames.insert(frame);
    }
    EXPECT_EQ(fillFrames.size(), game.AnimalIcons().size()) << "not every frame filled, or several at once";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Checks a freshly laid out field on the hardest difficulty: the link from animal to object, the
// object's place under its slot, the drawing order and the position.
TEST_P(HideAndSeekMoments, EachAnimalSitsAtASpotBehindItsOwnObjectAndEachSlotHoldsOneObject) {
    Open(DifficultyType::Hard);
    UntilPlayable();
    auto& game = Seek();
    auto* field = game.CurrentGameField();
    // Holds each object met so far; inserting one a second time returns false, which is how two
    // animals sharing an object are caught.
    std::set<const hide_and_seek::HidingObject*> hiding;
    for (const auto& [type, animal] : game.Animals()) {
        auto object = field->ObjectHiding(*animal);
        if (!object) continue;  // the tutorial's animal is found already
        SCOPED_TRACE(engine::EnumName(type));
        // An object is a child of its slot, so the slot's type and sorting order are read from the
        // object's parent.
        auto* slot = object->Owner().Parent()->GetComponent<hide_and_seek::HidingObjectPlaceholder>();
        ASSERT_NE(slot, nullptr);
        EXPECT_NE(slot->Type, HidingObjectType::FakeObject);
        EXPECT_TRUE(hiding.insert(object.TryGet()).second) << "two animals behind one object";
        // One step below the slot, so that the object covers its animal: with the slot at 12 the
        // animal has to be at 11.
        EXPECT_EQ(animal->SortingOrder(), slot->SortingOrder() - 1);
        EXPECT_NEAR(animal->GetTransform().LocalScale().x, 0.455f, 1e-4f);
        EXPECT_NEAR(animal->GetTransform().LocalScale().y, 0.455f, 1e-4f);
        const auto& spots = object->Spots();
        EXPECT_TRUE(std::any_of(spots.begin(), spots.end(), [&](const auto& spot) {
            return glm::distance(spot->GetTransform().Position(), animal->GetTransform().Position()) < 1e-3f;
        })) << "the animal sits at none of its object's spots";
    }
    // Keeps the test from passing with nothing checked, should the loop have skipped every animal.
    EXPECT_FALSE(hiding.empty());
    for (const auto& slot : field->Placeholders()) {
        int objects = 0;
        for (const auto& child : slot->Owner().Children())
            objects += child->GetComponent<hide_and_seek::HidingObject>() ? 1 : 0;
        // At most one and not exactly one, since a slot may stay empty.
        EXPECT_LE(objects, 1);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// An animal stands on its feet, at its origin: one found behind a tall object, up in a tree's
// crown say, drops to where the object stood rather than float in the sky.
TEST_P(HideAndSeekMoments, AFoundAnimalStandsWhereItsObjectStood) {
    // Opens every object that hides an animal, one after another, and compares each animal's
    // height before and after. The loop ends when the player finds no such object and its handle
    // is empty.
    Open(DifficultyType::Hard);
    UntilPlayable();
    auto& game = Seek();
    int dropped = 0;
    while (auto object = hide_and_seek::HideAndSeekPlayer::ObjectWithAnimal(game)) {
        auto animal = game.CurrentGameField()->AnimalBehind(object.Get());
        // Measured before the tap, since the object is gone by the time the animal stands.
        const auto shape = object->Collider().ComputeWorldShape();
        // The foot is the lowest point of the collider, or the object's origin if that is lower.
        // With the origin at 0.6 and the lowest corner at -0.2, the foot is -0.2.
        float foot = object->GetTransform().Position().y;
        for (const auto& part : shape.convexParts)
            for (auto point : part) foot = std::min(foot, point.y);
        const float hidAt = animal->GetTransform().Position().y;
        const int found = game.AnimalsFound();
        Tap(object->GetTransform().Position());
        // The count alone is not enough: the animal has come to rest only when the field takes
        // taps again.
        ASSERT_TRUE(RunUntil([&] { return game.AnimalsFound() > found && game.TakesTouches(); }, 20));
        const float standsAt = animal->GetTransform().Position().y;
        // An animal is lowered but not raised. With the foot at -0.2, one that hid at 1.4 has to
        // stand at -0.2, and one that hid at -0.5 has to stay there.
        EXPECT_NEAR(standsAt, std::min(hidAt, foot), 1e-3f);
        dropped += standsAt < hidAt - 1e-3f ? 1 : 0;
    }
    // Without a single drop, the comparison above would have been tried only on animals that never
    // needed to move.
    EXPECT_GT(dropped, 0) << "no animal hid above its object's foot";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Tests the limits of a field directly, on a second copy of the winter scene, so that the running
// game's own field is left as it is.
TEST_P(HideAndSeekMoments, AFieldMakesNoMoreObjectsThanSlotsAndRefusesMoreAnimalsThanObjects) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto roots =
        core::scene_tools::SceneContent::Load(engine::SceneManager::Current().ActiveScene(), "hide_and_seek_winter");
    ASSERT_EQ(roots.size(), 1u);
    auto& copy = *roots.front();
    auto* field = copy.GetComponent<hide_and_seek::GameFieldHideAndSeek>();
    ASSERT_NE(field, nullptr) << "the winter scene is no field";
    size_t big = 0, fake = 0;
    for (const auto& slot : field->Placeholders()) {
        big += slot->Type == HidingObjectType::BigObject;
        fake += slot->Type == HidingObjectType::FakeObject;
    }
    ASSERT_GT(big, 0u);
    // Asks for far more of both types than there are slots. With five big slots and three fake
    // ones, eight objects have to stand, not a hundred.
    field->CreateHidingObjects({{HidingObjectType::BigObject, 50}, {HidingObjectType::FakeObject, 50}});
    EXPECT_EQ(field->StandingObjects().size(), big + fake);
    // Fake objects hide nothing: one animal more than the big objects has nowhere to go.
    auto animal = Seek().Animals().front().second;
    // Only the length of the list matters here, so one animal's handle is repeated.
    std::vector<engine::Handle<AnimalItem>> crowd(big + 1, animal);
    EXPECT_THROW(field->PlaceAnimals(crowd), std::invalid_argument);
    EXPECT_THROW(field->CreateHidingObjects({{HidingObjectType::None, 1}}), std::invalid_argument);
    // The copy sits in the running game's scene, so it is removed and two frames are run, in which
    // an error caused by its removal would still reach the list below.
    copy.Destroy();
    Frames(2);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Follows the content pack through three levels and the exit: the pictures of the location being
// played are kept, those of the one before are not.
TEST_P(HideAndSeekMoments, ALevelReadsItsLocationsFieldAndTheNextLevelLetsItsPicturesGo) {
    // A picture that only that location's field shows.
    const std::map<std::string, std::string> ground{{"Winter", "hide_and_seek_ground_winter"},
                                                    {"Summer", "noto:tent"},
                                                    {"Autumn", "hide_and_seek_ground_autumn"},
                                                    {"Castle", "hide_and_seek_ground_castle"}};
    const engine::ContentPack& pack = core::scene_tools::SceneContent::Pack();
    Open(DifficultyType::Easy);
    std::vector<std::string> played;
    engine::Handle<hide_and_seek::GameFieldHideAndSeek> previous;
    for (int level = 0; level < 3; ++level) {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* field = Seek().CurrentGameField();
                // The field has to differ from the last one, or a finished level's field that
                // still stands could be taken for the next level's.
                return field && field != previous.TryGet() && Seek().TakesTouches();
            },
            40))
            << "the next level's field never took taps";
        previous = Seek().CurrentGameField();
        std::string location = previous->Owner().Name();
        ASSERT_TRUE(ground.contains(location)) << location;
        EXPECT_TRUE(pack.KeepsPicture(ground.at(location))) << location;
        // Two levels in a row at the same location rightly keep the picture, so the check runs
        // only when the location changes. After Winter and then Castle, the winter ground has to
        // be gone.
        if (!played.empty() && played.back() != location)
            EXPECT_FALSE(pack.KeepsPicture(ground.at(played.back()))) << played.back() << " before " << location;
        played.push_back(location);
        Play(1);
    }
    Leave();
    Frames(2);
    EXPECT_FALSE(pack.KeepsPicture(ground.at(played.back()))) << "left with the game";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Counts the field's events around two taps in quick succession on one object that hides nothing.
TEST_P(HideAndSeekMoments, AnEmptyObjectVanishesFindingNothingAndASecondTapOnItDoesNothing) {
    Open(DifficultyType::Medium);
    // The tutorial's animal is found and put away first.
    ASSERT_TRUE(RunUntil([&] { return Seek().AnimalsFound() == 1 && Seek().TakesTouches(); }, 40));
    auto* field = Seek().CurrentGameField();
    int clicks = 0, withAnimal = 0, found = 0;
    // The event's argument tells whether an animal was behind the object. Both listeners write to
    // locals of this test, so they are removed again before it ends.
    auto clicked = field->HidingObjectClicked().Add([&](bool animal) {
        ++clicks;
        withAnimal += animal;
    });
    auto finds = field->AnimalFound().Add([&](AnimalItem*) { ++found; });
    int foundBefore = Seek().AnimalsFound();
    auto empty = EmptyObject();
    ASSERT_TRUE(empty);
    glm::vec3 at = empty->GetTransform().Position();
    Tap(at);
    ASSERT_TRUE(empty.IsAlive()) << "the object went before it could shrink";
    // The second tap lands while the object is still there, which is the case that could count a
    // click twice.
    Tap(at);
    ASSERT_TRUE(RunUntil([&] { return !empty.IsAlive(); }, 3)) << "the tapped object stayed";
    // A further second of frames gives a late event time to arrive before the counts are compared.
    Frames(60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(withAnimal, 0);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(Seek().AnimalsFound(), foundBefore);
    field->HidingObjectClicked().Remove(clicked);
    field->AnimalFound().Remove(finds);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(HideAndSeekMoments, AnActionSpeaksAtTheOpenedMouthEventNotAtItsStart) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto target = hide_and_seek::HideAndSeekPlayer::ObjectWithAnimal(Seek());
    ASSERT_TRUE(target);
    auto animal = Seek().CurrentGameField()->AnimalBehind(target.Get());
    int said = 0;
    // The action is started directly, without a tap, so the callback counts nothing but this
    // action's own moment of speech.
    auto action = animal->PlayActionAnimationAsync([&] { ++said; }, engine::CancellationToken::None());
    Frame();
    EXPECT_EQ(said, 0) << "the voice came with the start";
    ASSERT_TRUE(RunUntil([&] { return action.IsDone(); }, 5));
    EXPECT_EQ(said, 1);
    EXPECT_EQ(animal->AnimationTimeScale(), 1) << "a finished action is not frozen";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Two levels are won and the third is checked. A listener added for every level and not removed
// would give a count of 3 by then.
TEST_P(HideAndSeekMoments, PooledAnimalsAndIconsHearOneListenerEachLevelAfterLevel) {
    Open(DifficultyType::Easy);
    Play(2);
    UntilPlayable();
    auto& game = Seek();
    for (const auto& [type, animal] : game.Animals())
        EXPECT_EQ(animal->Clicked().Count(), 1u) << engine::EnumName(type);
    for (const auto& [type, icon] : game.AnimalIcons())
        EXPECT_EQ(icon->Clicked().Count(), 1u) << engine::EnumName(type);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Taps through the whole change from one level to the next, then checks that the new level is
// complete and can still be won.
TEST_P(HideAndSeekMoments, TapsAllOverTheNextLevelsIntroLeaveItsObjectsToHideItsAnimals) {
    Open(DifficultyType::Easy);
    Play(1);
    // Where the fields' objects stand, tapped again and again until the new level takes taps.
    const float xs[] = {-3.9f, -3.1f, -1.95f, 0, 1.95f, 3.1f, 3.9f};
    const float ys[] = {0.35f, 0.6f, -2.2f, -2.45f};
    auto& game = Seek();
    auto playable = [&] { return game.TakesTouches() && game.CurrentGameField(); };
    // Each round taps 28 points, seven columns by four rows, and the taps themselves move time on.
    // The state is checked again before every tap, so none is made once the level can be played;
    // 40 rounds bound the wait.
    for (int round = 0; round < 40 && !playable(); ++round)
        for (float x : xs)
            for (float y : ys)
                if (!playable()) Tap({x, y, 0});
    ASSERT_TRUE(playable());
    // The finished level's field, animals and icons are gone.
    auto& scene = engine::SceneManager::Current().ActiveScene();
    int fields = 0;
    // Only fields active in the scene are counted, so one that exists but is switched off does not
    // matter.
    for (auto* field : scene.FindObjectsOfType<hide_and_seek::GameFieldHideAndSeek>())
        fields += field->Owner().ActiveInHierarchy();
    EXPECT_EQ(fields, 1);
    EXPECT_EQ(scene.FindObjectsOfType<hide_and_seek::AnimalIcon>().size(), game.Animals().size());
    for (const auto& [type, animal] : game.Animals())
        EXPECT_TRUE(game.CurrentGameField()->ObjectHiding(*animal)) << engine::EnumName(type) << " hides nowhere";
    // Winning the level shows that the early taps broke nothing the checks above do not look at.
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The found animals and the icon bar are drawn in front of the win's confetti, so that what was
// found is seen as the win is celebrated.
TEST_P(HideAndSeekMoments, TheFoundAnimalsAndTheirBarAreDrawnInFrontOfTheWinsConfetti) {
    Open(DifficultyType::Easy);
    UntilPlayable();
    auto& game = Seek();
    auto& scene = engine::SceneManager::Current().ActiveScene();
    auto* confetti = scene.Find("WinConfetti");
    auto* bar = scene.Find("Bar");
    ASSERT_TRUE(confetti && bar);
    std::vector<std::string> covered;
    size_t animalsSeen = 0;
    // The orders are compared inside the event, at the moment of the win, since animals and bar
    // may be put away by the time Play returns.
    auto listener = game.WinCelebrated().Add([&] {
        // Starts at the lowest int so that the first renderer's order replaces it; the highest of
        // all the confetti's renderers is the one to beat.
        int rainOrder = INT_MIN;
        for (auto* rain : confetti->GetComponentsInChildren<engine::ParticleRenderer>())
            rainOrder = std::max(rainOrder, rain->SortingOrder());
        for (const auto& [type, animal] : game.Animals()) {
            ++animalsSeen;
            // Every drawable of an animal has to be in front, and an equal order counts as
            // covered. With the confetti at 50, a part at 50 is reported and one at 51 is not.
            for (auto* drawn : animal->Owner().GetComponentsInChildren<engine::Drawable>())
                if (drawn->SortingOrder() <= rainOrder) covered.push_back(engine::EnumName(type));
        }
        if (bar->GetComponent<engine::Canvas>()->sort.order <= rainOrder) covered.push_back("the icon bar");
    });
    Play(1);
    game.WinCelebrated().Remove(listener);
    // If the event never came, the list of covered things would be empty too; this count tells the
    // two cases apart.
    EXPECT_GT(animalsSeen, 0u) << "the win was not celebrated over its animals";
    EXPECT_EQ(covered, std::vector<std::string>{}) << "drawn under the confetti";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A single parameter value, so each moment runs once, with the same description of the game as the
// shared suites use.
INSTANTIATE_TEST_SUITE_P(HideAndSeek, HideAndSeekMoments, ::testing::Values(hide_and_seek::testing::HideAndSeek()));

}  // namespace
}  // namespace games::testing
