#pragma once
// The short stories' table: each story by its level id, as the slides it is told in, and the records
// of every kind of slide. A story opens and closes with a book, tells its scenes as chats and asks
// the child about them on its task slides. The slides' pictures are held only while their story
// is told: read ahead as it starts, let go with it.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/short_stories/story_slide.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace games::short_stories {

// The book that opens a story, or with `LastSlide` the one that closes it.
class IntroSlideData final : public BaseSlideData {
public:
    static void Fields(engine::FieldTable<IntroSlideData>& t);

    engine::LazyAssetRef<engine::Sprite> BookSprite;
    engine::LazyAssetRef<engine::Sprite> BookIconSprite;
    std::string BookNameLocalizationKey;
    engine::EnumKey BookNameAudioKey;
    bool LastSlide = false;
};

// One line of a chat: who says it, its text and its voice, whose name also names its word times.
struct MessageData {
    static void Fields(engine::FieldTable<MessageData>& t);

    engine::LazyAssetRef<engine::Sprite> IconSprite;
    std::string LocalizationKey;
    engine::EnumKey AudioKey;
};

class StorySlideData final : public BaseSlideData {
public:
    static void Fields(engine::FieldTable<StorySlideData>& t);

    engine::LazyAssetRef<engine::Sprite> StorySprite;
    std::vector<MessageData> MessagesData;
};

// A question on what a character should do; each answer leads to its own story slide.
class ChoiceWithConsequenceSlideData final : public BaseSlideData {
public:
    static void Fields(engine::FieldTable<ChoiceWithConsequenceSlideData>& t);

    engine::LazyAssetRef<engine::Sprite> StorySprite;
    engine::EnumKey QuestionAudioKey;
    StorySlideData PositiveChoiceData;
    StorySlideData NegativeChoiceData;
};

// A question with one right picture among the answers.
class ThreeChoicesSlideData final : public BaseSlideData {
public:
    static void Fields(engine::FieldTable<ThreeChoicesSlideData>& t);

    engine::LazyAssetRef<engine::Sprite> StorySprite;
    engine::LazyAssetRef<engine::Sprite> RightChoiceSprite;
    std::vector<engine::LazyAssetRef<engine::Sprite>> WrongChoiceSprites;
    engine::EnumKey QuestionAudioKey;
};

// A letter the words task may ask for, with the voice that asks for it.
struct LetterToFindData {
    static void Fields(engine::FieldTable<LetterToFindData>& t);

    std::string LetterToFind;  // one letter
    engine::EnumKey QuestionAudioKey;
};

// The words of a text, of which the child taps those that hold the asked letter.
class ChoseRightLetterSlideData final : public BaseSlideData {
public:
    static void Fields(engine::FieldTable<ChoseRightLetterSlideData>& t);

    engine::LazyAssetRef<engine::Sprite> StorySprite;
    std::string TextLocalizationKey;
    std::vector<LetterToFindData> LettersToFindData;
};

struct StoryData {
    static void Fields(engine::FieldTable<StoryData>& t);

    std::string StoryLevelId;
    std::vector<std::shared_ptr<BaseSlideData>> SlidesData;

    // Every picture its slides name (the answers' story slides too), each as often as named.
    void ForEachPicture(const std::function<void(const engine::LazyAssetRef<engine::Sprite>&)>& visit) const;
    // Has the pack decode the story's pictures ahead on its decoder threads.
    void PrefetchPictures() const;
};

class LevelsDataStorage final {
public:
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The first story of the id, compared exactly. Throws std::invalid_argument "Story with id ID
    // not found".
    const StoryData& GetStoryData(const std::string& storyLevelId) const;
    // Lets every story's pictures go, so that the pack frees those nothing shows any more.
    void ReleasePictures() const;
    // How many of the stories' picture fields hold their picture.
    int HeldPictures() const;

    std::vector<StoryData> _storyData;
};

// Where the progress bar stands once `done` of a story's `total` slides are done: the intro is
// before the bar and the closing slide after it, so the middle slides' share is (done - 1) / (total
// - 3); a story too short to have that share shows the bar full.
float StoryProgress(int done, int total);
// Whether the bar shows: from the intro's end until only the closing slide is left.
bool IsStoryProgressShown(int done, int total);

}  // namespace games::short_stories
