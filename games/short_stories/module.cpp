/*
 * Makes the short stories game known to the rest of the program in two separate steps.
 * RegisterTypes enters its audio enum, data records and components in the type registry under
 * fixed strings, and Register hands over the built game that pairs its scene with its player.
 */
#include "games/short_stories/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/short_stories/choice_slides.hpp"
#include "games/short_stories/intro_slide.hpp"
#include "games/short_stories/right_letter_slide.hpp"
#include "games/short_stories/short_stories_enums.hpp"
#include "games/short_stories/short_stories_player.hpp"
#include "games/short_stories/short_stories_scene.hpp"
#include "games/short_stories/story_message_slide.hpp"

namespace games::short_stories {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ShortStoriesAudioEnum>();
    core::audio::AudioEnumConverter::Register<ShortStoriesAudioEnum>("games::short_stories");
    registry.Add<BaseSlideData>("BaseSlideData");
    // The second type argument names the base, which is registered before the records derived from
    // it.
    registry.Add<IntroSlideData, BaseSlideData>("IntroSlideData");
    registry.Add<MessageData>("MessageData");
    registry.Add<StorySlideData, BaseSlideData>("StorySlideData");
    registry.Add<ChoiceWithConsequenceSlideData, BaseSlideData>("ChoiceWithConsequenceSlideData");
    registry.Add<ThreeChoicesSlideData, BaseSlideData>("ThreeChoicesSlideData");
    registry.Add<LetterToFindData>("LetterToFindData");
    registry.Add<ChoseRightLetterSlideData, BaseSlideData>("ChoseRightLetterSlideData");
    // A registered string need not match the class: StoryData is entered as ShortStoriesStoryData,
    // and data naming a type must use the string.
    registry.Add<StoryData>("ShortStoriesStoryData");
    registry.Add<LevelsDataStorage>("ShortStoriesLevelsDataStorage");
    registry.Add<MessageHolder>("MessageHolder");
    registry.Add<IntroSlide>("IntroSlide");
    registry.Add<StorySlide>("StorySlide");
    registry.Add<ChoiceWithConsequenceSlide>("ChoiceWithConsequenceSlide");
    registry.Add<ChoiceButton>("ShortStoriesChoiceButton");
    registry.Add<ThreeChoicesSlide>("ThreeChoicesSlide");
    registry.Add<WordHolder>("WordHolder");
    registry.Add<ChoseRightLetterSlide>("ChoseRightLetterSlide");
    registry.Add<StoriesGamePart>("StoriesGamePart");
    registry.Add<ShortStoriesGame>("ShortStoriesGame");
}

void Register() {
    auto game = MakeBuiltGame<ShortStoriesScene, ShortStoriesPlayer>(GameType::ShortStories);
    game.Settings.Background = {0.99f, 0.95f, 0.86f, 1};
    // The settings have to be complete before this call, since game is moved from and not to be
    // used afterwards.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::short_stories
