/*
 * Binds the slide records to their named data fields, finds a story by its id, and works out the
 * progress bar's value and visibility. One walk over a story's slides, ForEachPicture, hands the
 * sprite references to a callback; prefetching, releasing and counting are that same walk with
 * different callbacks. The three therefore agree on which pictures a story has, and a new kind of
 * slide with pictures needs its own branch in the walk.
 */
#include "games/short_stories/short_stories_data.hpp"

#include <algorithm>
#include <stdexcept>

namespace games::short_stories {

void IntroSlideData::Fields(engine::FieldTable<IntroSlideData>& t) {
    t.Inherit<BaseSlideData>();
    t.Add("BookSprite", &IntroSlideData::BookSprite).Required();
    // This field and LastSlide are the two here not marked Required; LastSlide starts as false,
    // which makes the record an opening book.
    t.Add("BookIconSprite", &IntroSlideData::BookIconSprite);
    t.Add("BookNameLocalizationKey", &IntroSlideData::BookNameLocalizationKey).Required();
    t.Add("BookNameAudioKey", &IntroSlideData::BookNameAudioKey).Required();
    t.Add("LastSlide", &IntroSlideData::LastSlide);
}

void MessageData::Fields(engine::FieldTable<MessageData>& t) {
    t.Add("IconSprite", &MessageData::IconSprite).Required();
    t.Add("LocalizationKey", &MessageData::LocalizationKey).Required();
    t.Add("AudioKey", &MessageData::AudioKey).Required();
}

void StorySlideData::Fields(engine::FieldTable<StorySlideData>& t) {
    t.Inherit<BaseSlideData>();
    t.Add("StorySprite", &StorySlideData::StorySprite).Required();
    t.Add("MessagesData", &StorySlideData::MessagesData).Required();
}

void ChoiceWithConsequenceSlideData::Fields(engine::FieldTable<ChoiceWithConsequenceSlideData>& t) {
    t.Inherit<BaseSlideData>();
    t.Add("StorySprite", &ChoiceWithConsequenceSlideData::StorySprite).Required();
    t.Add("QuestionAudioKey", &ChoiceWithConsequenceSlideData::QuestionAudioKey).Required();
    t.Add("PositiveChoiceData", &ChoiceWithConsequenceSlideData::PositiveChoiceData).Required();
    t.Add("NegativeChoiceData", &ChoiceWithConsequenceSlideData::NegativeChoiceData).Required();
}

void ThreeChoicesSlideData::Fields(engine::FieldTable<ThreeChoicesSlideData>& t) {
    t.Inherit<BaseSlideData>();
    t.Add("StorySprite", &ThreeChoicesSlideData::StorySprite).Required();
    t.Add("RightChoiceSprite", &ThreeChoicesSlideData::RightChoiceSprite).Required();
    t.Add("WrongChoiceSprites", &ThreeChoicesSlideData::WrongChoiceSprites).Required();
    t.Add("QuestionAudioKey", &ThreeChoicesSlideData::QuestionAudioKey).Required();
}

void LetterToFindData::Fields(engine::FieldTable<LetterToFindData>& t) {
    t.Add("LetterToFind", &LetterToFindData::LetterToFind).Required();
    t.Add("QuestionAudioKey", &LetterToFindData::QuestionAudioKey).Required();
}

void ChoseRightLetterSlideData::Fields(engine::FieldTable<ChoseRightLetterSlideData>& t) {
    t.Inherit<BaseSlideData>();
    t.Add("StorySprite", &ChoseRightLetterSlideData::StorySprite).Required();
    t.Add("TextLocalizationKey", &ChoseRightLetterSlideData::TextLocalizationKey).Required();
    t.Add("LettersToFindData", &ChoseRightLetterSlideData::LettersToFindData).Required();
}

void StoryData::Fields(engine::FieldTable<StoryData>& t) {
    t.Add("StoryLevelId", &StoryData::StoryLevelId).Required();
    t.Add("SlidesData", &StoryData::SlidesData).Required();
}

namespace {

using PictureVisit = std::function<void(const engine::LazyAssetRef<engine::Sprite>&)>;

// Serves both the chats in the slide list and the two answer slides of a choice record, which are
// members of that record and not entries of the list.
void VisitStorySlide(const StorySlideData& slide, const PictureVisit& visit) {
    visit(slide.StorySprite);
    for (const auto& message : slide.MessagesData) visit(message.IconSprite);
}

}  // namespace

void StoryData::ForEachPicture(const PictureVisit& visit) const {
    for (const auto& record : SlidesData) {
        // A null record fails each cast below and is passed over, as is a slide of a kind that has
        // no branch. The record classes are final, so at most one branch can match and their order
        // does not matter.
        const BaseSlideData* slide = record.get();
        if (const auto* intro = dynamic_cast<const IntroSlideData*>(slide)) {
            visit(intro->BookSprite);
            // Visited whether or not the data named an icon, so a callback may meet a reference
            // left unset.
            visit(intro->BookIconSprite);
        } else if (const auto* story = dynamic_cast<const StorySlideData*>(slide)) {
            VisitStorySlide(*story, visit);
        } else if (const auto* choice = dynamic_cast<const ChoiceWithConsequenceSlideData*>(slide)) {
            visit(choice->StorySprite);
            // Both answers are walked, since the child's choice is not part of the data.
            VisitStorySlide(choice->PositiveChoiceData, visit);
            VisitStorySlide(choice->NegativeChoiceData, visit);
        } else if (const auto* three = dynamic_cast<const ThreeChoicesSlideData*>(slide)) {
            visit(three->StorySprite);
            visit(three->RightChoiceSprite);
            for (const auto& wrong : three->WrongChoiceSprites) visit(wrong);
        } else if (const auto* letters = dynamic_cast<const ChoseRightLetterSlideData*>(slide)) {
            visit(letters->StorySprite);
        }
    }
}

void StoryData::PrefetchPictures() const {
    ForEachPicture([](const engine::LazyAssetRef<engine::Sprite>& picture) { picture.Prefetch(); });
}

void LevelsDataStorage::ReleasePictures() const {
    for (const auto& story : _storyData)
        story.ForEachPicture([](const engine::LazyAssetRef<engine::Sprite>& picture) { picture.Release(); });
}

int LevelsDataStorage::HeldPictures() const {
    // Counts fields, not distinct pictures: a sprite named by two messages adds 2 when both
    // references are loaded.
    int held = 0;
    for (const auto& story : _storyData)
        story.ForEachPicture(
            [&held](const engine::LazyAssetRef<engine::Sprite>& picture) { held += int(picture.IsLoaded()); });
    return held;
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("storyData", &LevelsDataStorage::_storyData).Required();
}

// Searches in list order. The result refers into _storyData, so it holds only while that vector is
// neither changed nor destroyed.
const StoryData& LevelsDataStorage::GetStoryData(const std::string& storyLevelId) const {
    auto found = std::find_if(_storyData.begin(), _storyData.end(),
                              [&storyLevelId](const StoryData& story) { return story.StoryLevelId == storyLevelId; });
    if (found == _storyData.end()) throw std::invalid_argument("Story with id " + storyLevelId + " not found");
    return *found;
}

float StoryProgress(int done, int total) {
    // With 7 slides this is 4: done 1 gives 0, done 3 gives 0.5 and done 5 gives 1.
    const int middle = total - 3;
    // Three slides or fewer would make the divisor below zero or negative.
    if (middle <= 0) return 1;
    // The clamp covers the ends: of 7 slides, done 0 would give -0.25 and done 6 would give 1.25.
    return std::clamp(static_cast<float>(done - 1) / static_cast<float>(middle), 0.0f, 1.0f);
}

// With 7 slides the bar is hidden at 0, shown from 1 to 5 and hidden at 6; StoryProgress reaches 1
// at 5, the last step before it hides.
bool IsStoryProgressShown(int done, int total) { return done >= 1 && done != total - 1; }

}  // namespace games::short_stories
