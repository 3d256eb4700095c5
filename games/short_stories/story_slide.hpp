#pragma once
// The short stories game's scenario step: a story slide that holds the script until the child has
// seen it through.

#include "engine/data/field_table.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/scenario/base_action.hpp"

#include <memory>
#include <string>

namespace games::short_stories {

// What every slide's record names: the template of the slide to create for it. The kinds of slide
// add what they show.
class BaseSlideData {
public:
    virtual ~BaseSlideData() = default;
    static void Fields(engine::FieldTable<BaseSlideData>& t);

    std::string SlidePrefab;
};

// A slide of a story: what the short stories game shows one after the other.
class IStorySlide : public virtual engine::Object {
public:
    // Starts the slide on its record. Throws std::invalid_argument "Invalid slide data type" for a
    // record of another kind of slide.
    virtual void Initialize(std::shared_ptr<const BaseSlideData> slideData, engine::Handle<GameHints> hints,
                            bool isFirstLevelInSession, Language language) = 0;
    // Tested every frame: the child has seen the slide through.
    virtual bool IsSlideDone() const = 0;

protected:
    ~IStorySlide() override = default;
};

class ShortStoryAction final : public BaseAction {
public:
    ShortStoryAction(engine::Handle<IStorySlide> storySlide, std::shared_ptr<const BaseSlideData> storySlideData,
                     engine::Handle<GameHints> hints, bool isFirstLevelInSession, bool waitForInternalCompletion,
                     Language language, bool needNextAction, engine::Ref<BaseAction> nextAction);

    engine::Task<> ExecuteAsync() override;

private:
    engine::Handle<IStorySlide> _storySlide;
    std::shared_ptr<const BaseSlideData> _storySlideData;
    engine::Handle<GameHints> _hints;
    bool _isFirstLevelInSession;
    Language _language;
};
}  // namespace games::short_stories
