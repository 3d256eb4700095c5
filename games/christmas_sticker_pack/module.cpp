/*
 * Makes the game known to the app in two parts. RegisterTypes ties the game's C++ types to the
 * names its assets use, and Register builds the game's entry from its scene and player, fills in
 * its settings and hands it to BuiltGames.
 */
#include "games/christmas_sticker_pack/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_game.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_player.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_scene.hpp"
#include "games/framework/launch/built_games.hpp"

#include <utility>

namespace games::christmas_sticker_pack {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ChristmasStickerPackAudioEnum>();
    registry.AddEnum<StickerType>();
    // The audio enumeration is registered twice, with the type registry above and here with the
    // audio converter, under this namespace's name.
    core::audio::AudioEnumConverter::Register<ChristmasStickerPackAudioEnum>("games::christmas_sticker_pack");
    // The strings, not the C++ names, are what assets refer to: a class can be renamed freely, but
    // a changed string no longer matches assets already saved. The Christmas prefix, missing from
    // most of the class names, keeps general ones such as StickerBarView distinct in a registry
    // that other games use too.
    registry.Add<StickerMappingData>("ChristmasStickerMappingData");
    registry.Add<StickerMappingStorage>("ChristmasStickerMappingStorage");
    registry.Add<StickerObjectsStorage::StickerData>("ChristmasStickerData");
    registry.Add<StickerObjectsStorage>("ChristmasStickerObjectsStorage");
    registry.Add<GameSticker>("ChristmasGameSticker");
    registry.Add<BarSticker>("ChristmasBarSticker");
    registry.Add<ClosedBarSticker>("ChristmasClosedBarSticker");
    registry.Add<BoundedScrollView>("ChristmasBoundedScrollView");
    registry.Add<StickerBarView>("ChristmasStickerBarView");
    registry.Add<PresentButtonView>("ChristmasPresentButtonView");
    registry.Add<PresentView>("ChristmasPresentView");
    registry.Add<TrashCanView::StateSettings>("ChristmasTrashCanStateSettings");
    registry.Add<TrashCanView>("ChristmasTrashCanView");
    registry.Add<TiboController::AnimationBind>("ChristmasTiboAnimationBind");
    registry.Add<TiboController>("ChristmasTiboController");
    registry.Add<CloudAnimationController>("ChristmasCloudAnimationController");
    registry.Add<HelperHandView>("ChristmasHelperHandView");
    registry.Add<StickerRestrictedArea>("ChristmasStickerRestrictedArea");
    registry.Add<ChristmasStickerGameInstaller>("ChristmasStickerGameInstaller");
    registry.Add<ChristmasStickerPackGame>("ChristmasStickerPackGame");
    // The elf workshop registers the paths as well, before this module in the app.
    AddSharedType<paths::PathCreator>(registry, "PathCreator");
    // Like PathCreator, this type goes through AddSharedType and has no Christmas prefix, because
    // more than one game registers it under the same name. Types of this game alone use Add.
    AddSharedType<paths::BezierPath>(registry, "BezierPath");
}

void Register() {
    auto game = MakeBuiltGame<ChristmasStickerPackScene, ChristmasStickerPackPlayer>(GameType::ChristmasStickerPack);
    // The room right of Tibo: the board above the bar, the present in its middle.
    game.Settings.Board = WorldRect{{-3.2f, -3.55f}, {4.75f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    // The entry is moved away here, so settings have to be filled in before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::christmas_sticker_pack
