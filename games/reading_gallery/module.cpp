#include "games/reading_gallery/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/reading_gallery/mona_lisa_fun_item.hpp"
#include "games/reading_gallery/reading_gallery_player.hpp"
#include "games/reading_gallery/reading_gallery_scene.hpp"

namespace games::reading_gallery {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ReadingGalleryAudioEnum>();
    registry.AddEnum<ScrollItemType>();
    registry.AddEnum<ScrollType>();
    core::audio::AudioEnumConverter::Register<ReadingGalleryAudioEnum>("games::reading_gallery");
    registry.Add<WordDataHolder>("ReadingGalleryWordDataHolder");
    registry.Add<WordsItemsHolder>("ReadingGalleryWordsItemsHolder");
    registry.Add<LevelsDataStorage>("ReadingGalleryLevelsDataStorage");
    registry.Add<ScrollData>("ReadingGalleryScrollData");
    registry.Add<DifficultiesDataStorage>("ReadingGalleryDifficultiesDataStorage");
    registry.Add<BaseGalleryScrollController::ScrollItemsHolder>("ReadingGalleryScrollItemsHolder");
    registry.Add<ScrollItem>("ScrollItem");
    registry.Add<VerticalGalleryScrollItemsController>("VerticalGalleryScrollItemsController");
    registry.Add<VerticalScrollsGamePart>("VerticalScrollsGamePart");
    registry.Add<MonaLisaFunItem>("MonaLisaFunItem");
    registry.Add<ReadingGalleryGame>("ReadingGalleryGame");
}

void Register() {
    auto game = MakeBuiltGame<ReadingGalleryScene, ReadingGalleryPlayer>(GameType::ReadingGallery);
    // The columns in the middle of the gallery's wall, Tibo on the left, the tilted portrait on the
    // right. Tibo walks in and out, so the fit does not place him.
    game.Settings.Board = WorldRect{{-4.6f, -3.5f}, {4.6f, 3.3f}};
    // The columns' canvas grows with the view where the screen is narrower than 16:9; the lamps,
    // the portrait and the props keep their places beside the columns' frame.
    game.Settings.Beside = {"Portrait", "LampRight", "LampLeft", "Props"};
    game.Settings.Background = {0.96f, 0.91f, 0.84f, 1};
    game.Settings.Characters = {"Cactus"};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::reading_gallery
