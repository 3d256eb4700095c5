/*
 * Makes the game known to the rest of the program in two separate steps. RegisterTypes enters its
 * enumerations, data types and components in the type registry under text names, and Register
 * builds the game from its scene and player types, fills in its settings and hands it to
 * BuiltGames. A type's text name is given by hand and often differs from its class name.
 */
#include "games/hidden_objects/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/hidden_objects/fun_items.hpp"
#include "games/hidden_objects/hidden_objects_game.hpp"
#include "games/hidden_objects/hidden_objects_player.hpp"
#include "games/hidden_objects/hidden_objects_scene.hpp"
#include "games/hidden_objects/side_props.hpp"

#include <utility>

namespace games::hidden_objects {

// LocationId and LevelId are read by their members alone: another game names enumerations alike.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ItemCategory>();
    registry.AddEnum<HiddenObjectType>();
    registry.AddEnum<HiddenObjectsAudioEnum>();
    registry.AddEnum<GameActionType>();
    registry.AddEnum<HiddenObjectsWordsAudioEnum>();
    // These two may already be in the registry when this runs, so each is added only if its name
    // is not found. The enumerations above are added without such a test.
    if (!registry.FindEnum("LetterAudioEnum")) registry.AddEnum<LetterAudioEnum>();
    if (!registry.FindEnum("NumbersAudioEnum")) registry.AddEnum<NumbersAudioEnum>();
    core::audio::AudioEnumConverter::Register<HiddenObjectsAudioEnum>("games::hidden_objects");
    core::audio::AudioEnumConverter::Register<HiddenObjectsWordsAudioEnum>("games::hidden_objects");

    // The text is the name the registry knows the type by, so renaming a class does not change it,
    // while editing the text does. A prefixed name leaves the plain one free: LocationData is
    // entered as HiddenObjectsLocationData.
    registry.Add<BaseGameItemData>("HiddenObjectsBaseGameItemData");
    // The second type argument names the base, which is entered on the line before. A new kind of
    // item data needs its own line here with the same base.
    registry.Add<NumberGameItemData, BaseGameItemData>("NumberGameItemData");
    registry.Add<TextGameItemData, BaseGameItemData>("TextGameItemData");
    registry.Add<SpriteGameItemData, BaseGameItemData>("SpriteGameItemData");
    registry.Add<GameItemsDataHolder>("GameItemsDataHolder");
    registry.Add<GameItemData>("HiddenObjectsGameItemData");
    registry.Add<GameItemsConfig>("GameItemsConfig");
    registry.Add<FakeObjectNumberByDifficulty>("FakeObjectNumberByDifficulty");
    registry.Add<FakeObjectNumberByAge>("FakeObjectNumberByAge");
    registry.Add<FakeObjectNumberByCombination>("FakeObjectNumberByCombination");
    registry.Add<FakeObjectsNumberData>("FakeObjectsNumberData");
    registry.Add<PlacementData>("HiddenObjectsPlacementData");
    registry.Add<PlaceholderCategoryData>("PlaceholderCategoryData");
    registry.Add<PlaceholderItemData>("PlaceholderItemData");
    registry.Add<ColorData>("HiddenObjectsColorData");
    registry.Add<ItemsColorData>("ItemsColorData");
    registry.Add<CategoryLocations>("CategoryLocations");
    registry.Add<ViewTypeData>("HiddenObjectsViewTypeData");
    registry.Add<LocationData>("HiddenObjectsLocationData");
    registry.Add<HiddenObjectsCurveKey>("HiddenObjectsCurveKey");
    registry.Add<MummyAnimationData>("MummyAnimationData");

    registry.Add<AnimationController>("HiddenObjectsAnimationController");
    registry.Add<MoveController>("HiddenObjectsMoveController");
    registry.Add<BaseGameItemView>("BaseGameItemView");
    // The picture and text views name their base here, and their Fields also call Inherit for it.
    // The base is abstract, since its Size is pure virtual, so only these two can be created as
    // views.
    registry.Add<SpriteGameItemView, BaseGameItemView>("SpriteGameItemView");
    registry.Add<TextGameItemView, BaseGameItemView>("TextGameItemView");
    registry.Add<Placeholder>("Placeholder");
    registry.Add<GameField>("HiddenObjectsGameField");
    registry.Add<ItemView>("HiddenObjectsItemView");
    registry.Add<ItemsPanel>("HiddenObjectsItemsPanel");
    registry.Add<CrownFunItem>("CrownFunItem");
    registry.Add<DinosaurFunItem>("DinosaurFunItem");
    registry.Add<StatueFunItem>("StatueFunItem");
    registry.Add<MummyFunItem>("MummyFunItem");
    registry.Add<SeagullFunItem>("SeagullFunItem");
    registry.Add<UniformFunItem>("UniformFunItem");
    registry.Add<InteractiveItem>("InteractiveItem");
    registry.Add<SideProps>("HiddenObjectsSideProps");
    registry.Add<DinoWorldAnimationsController>("DinoWorldAnimationsController");
    registry.Add<LevelCompleteAnimation>("LevelCompleteAnimation");
    registry.Add<HiddenObjectsGameController>("HiddenObjectsGameController");
    // The hint hand comes from the shared game elements and not from this game, so it goes through
    // AddSharedType where the types above use Add.
    AddSharedType<effects::HintHand>(registry, "HintHand");
}

void Register() {
    auto game = MakeBuiltGame<HiddenObjectsScene, HiddenObjectsPlayer>(GameType::HiddenObjects);
    // The field's items lie within the 4:3 board below the items panel; the location's picture runs
    // on to 21:9, and Tibo stands on its left.
    game.Settings.Board = WorldRect{{-4.0f, -3.3f}, {4.6f, 2.4f}};
    game.Settings.Mascot = "Tibo";
    // The game is moved away here, so every setting has to be filled in before this line; a change
    // to the local afterwards would not reach the registered game.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::hidden_objects
